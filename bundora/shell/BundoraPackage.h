#pragma once
// What Bundora holds of the package it runs in: the folder, the patient chosen from "PatDet.txt", that
// patient's visits, the case of the visit being viewed and what the case page shows.
#include <filesystem>
#include <string>
#include <vector>

#include "bundora/shell/PackedPatients.h"
#include "suite/cases/CaseSession.h"
#include "suite/cases/RsyFormat.h"

namespace bundora {

struct BundoraPackage {
  std::filesystem::path folder;
  PackedPatient patient;  // the chosen patient; regNo empty while there is none
  std::string physician;  // the physician line of "PatDet.txt"
  std::vector<suite::RsyVisit> visits;
  suite::CaseSession session;  // the loaded visit's symptoms
  std::string visitDate;         // the date of the visit being viewed

  bool HasPatient() const { return !patient.regNo.empty(); }
  // Makes `chosen` the patient; another patient than before frees the loaded visit.
  void Choose(const PackedPatient& chosen, const std::string& physicianLine, std::vector<suite::RsyVisit> list);
};

}  // namespace bundora

#pragma once
// What Bundora holds of the package it runs in: the folder, the patient chosen from "PatDet.txt", that
// patient's visits, the case of the visit being viewed and what the case page shows.
#include <filesystem>
#include <string>
#include <vector>

#include "bundora/shell/PackageVisits.h"
#include "bundora/shell/PackedPatients.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFiles.h"
#include "suite/cases/CaseSession.h"
#include "suite/cases/RsyFormat.h"

namespace bundora {

// Said when the package folder's name no longer leads to the folder the viewer holds (renamed or removed, maybe
// with another package extracted under its name).
inline constexpr const char* kPackageFolderMoved =
    "The package's folder was renamed or removed while Bundora showed it, so its files can no longer be read. The "
    "patient was let go: start Bundora again in the package's folder.";

struct BundoraPackage {
  std::filesystem::path folder;
  platform::FileIdentity folderIdentity;  // the folder held, as it was when the viewer started
  PackedPatient patient;  // the chosen patient; regNo empty while there is none
  std::string physician;  // the physician line of "PatDet.txt"
  std::vector<suite::RsyVisit> visits;
  suite::CaseSession session;  // the loaded visit's symptoms
  std::string visitDate;         // the date of the visit being viewed
  bool visitRead = false;        // the visit being viewed was read from its file
  std::string visitProblem;      // what the load of the visit being viewed found wrong; empty when it was read

  // Takes the folder the viewer holds from now on.
  void Hold(const std::filesystem::path& heldFolder);
  // Whether `folder` still leads to the folder held.
  bool FolderUnchanged() const;
  // Loads visit `index` of the chosen patient as the case viewed, in place of the case viewed before and of all
  // that was kept for it.
  PackageVisitLoad LoadVisit(std::size_t index);

  // Why Save As writes nothing of the visit being viewed: what its load found.
  std::string NotSavedMessage() const;

  bool HasPatient() const { return !patient.regNo.empty(); }
  // Makes `chosen` the patient; another patient than before frees the loaded visit.
  void Choose(const PackedPatient& chosen, const std::string& physicianLine, std::vector<suite::RsyVisit> list);
};

// The name of the package's own file (one the viewer reads) that a save to `path` would replace, letter case
// aside and through links; empty when `path` is no such file.
std::string PackageFileNamed(const BundoraPackage& package, const std::filesystem::path& path);
// The viewer's rule of its own files for every Save of a text: the package's files.
platform::OwnFileRule PackageFiles(const BundoraPackage& package);

}  // namespace bundora

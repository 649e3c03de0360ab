#pragma once
// The case viewer's follow-up page: each packed follow-up as a dated heading over a table of its complaints,
// prescription, potency, repetition and evaluation.
#include <string>
#include <vector>

#include "suite/patients/PackageFiles.h"

namespace bundora {

// The page of the follow-ups read from "<regno>.flw". Every value is escaped; an empty one shows "--", and a
// blank-colon-blank inside one starts a new line.
std::string WritePackedFollowupHtml(const std::vector<suite::FollowUpFields>& followUps);

// "5/11/2003" as the heading shows it ("05 Nov, 2003"); empty when it names no day.
std::string FollowupDateText(const std::string& date);

}  // namespace bundora

#pragma once
// The follow-up visits of one patient (table FOLLOW) as the case package writes them out.
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DateTime.h"

namespace lumetra {

struct FollowUpVisit {
  platform::db::DateTime visitDate;
  std::string comp;    // complaints
  std::string prescn;  // prescription
  std::string potency, repetition;
  std::string evaln;  // evaluation code
};

// The patient's visits in order of visit date (visits of one date in the order they were added).
std::vector<FollowUpVisit> SelectFollowUps(platform::db::Database& db, long regNo);

}  // namespace lumetra

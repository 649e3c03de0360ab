#pragma once
// The patient that the patient records program hands over for quick repertorisation: it writes
// [Current Pat] Regno, Name ("title,first,middle,last") and QuickRep "TRUE" and starts the main program, which
// takes the patient over and writes QuickRep and RepTotality back to "FALSE".
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Profile.h"

namespace suite {

// What the main program shows when the handed-over registration number is not a number.
inline constexpr const char* kBadHandOverRegno = "The patient handed over has an invalid registration number.";

struct HandOverName {
  std::string title, firstName, middleName, lastName;
};

struct PatientHandOver {
  std::string regno;                 // the registration number up to its first blank; empty when it is none
  std::optional<HandOverName> name;  // nullopt when Name is empty: only the number is taken over
  bool repTotality = false;          // RepTotality was "TRUE": the quick view runs the handed-over symptom texts
};

// Splits "title,first,middle,last" at its commas, in that order; a missing part is empty. The title keeps at
// most 14 characters, the names at most 49 each.
HandOverName SplitHandOverName(std::string_view name);

// The Name written for a patient: "title,first,middle,last", an empty part left empty ("Dr.,A,,B").
std::string HandOverNameText(const HandOverName& name);

// The patient records program's side: writes [Current Pat] Regno, Name and QuickRep "TRUE", which the main
// program takes over at its start.
void GiveHandOver(platform::ProfileFile& ini, const std::string& regno, const HandOverName& name);

// The registration number of a hand-over: the text up to its first blank, which must be a decimal number of
// at most 14 digits (the case file is named by it). nullopt for anything else.
std::optional<std::string> HandOverRegno(std::string_view text);

// Start-up's reading of [Current Pat]: when Name is the marker "LUMETRA" it is replaced by
// "Mr Current Patient" and QuickRep set to "FALSE". Returns whether a hand-over is asked for (QuickRep "TRUE").
bool HandOverRequested(platform::ProfileFile& ini);

// Reads the handed-over patient (RepTotality included) and resets QuickRep and RepTotality to "FALSE", whatever it
// finds. With an
// empty Name only the registration number is taken (empty when it is not a number); with a Name, a Regno
// that is not a number throws ReportedError with kBadHandOverRegno (a warning).
PatientHandOver TakeHandOver(platform::ProfileFile& ini);

// A start of the main program that ends before its window (declined beside a running one) withdraws the
// hand-over made for it: no later start is to take it.
void WithdrawHandOver(platform::ProfileFile& ini);

}  // namespace suite

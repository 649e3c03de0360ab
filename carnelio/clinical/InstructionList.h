#pragma once
// The list of clinical conditions that have a patient instruction sheet ("pilist.dat" in each language
// folder): records of title, "*", file name, "~" with nothing between them, e.g. "Asthma*Asthma.txt~".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace carnelio {

// Longest title and longest file name a record holds.
inline constexpr std::size_t kInstructionFieldLimit = 98;

struct InstructionCondition {
  std::string title;
  std::string file;  // with its extension
  // Where the record lies in the list file, so that it can be removed without touching the others.
  std::size_t begin = 0, end = 0;
};

// The records in file order. A field ends at its delimiter, after kInstructionFieldLimit bytes (the byte after
// them is dropped, as the list was always read), or at the end of the file; one last stray byte is ignored.
// A damaged file is read as far as it goes and never past its end.
std::vector<InstructionCondition> ParseInstructionList(std::string_view bytes);

// The conditions as the list shows them: by title, letter case aside; equal titles keep their file order.
void SortInstructionList(std::vector<InstructionCondition>& conditions);

// Whether a title and file name can be written as a record that reads back the same.
bool IsInstructionTitle(std::string_view title);
bool IsInstructionFileName(std::string_view file);

// The list file with a record appended, and with one record (found by ParseInstructionList) taken out.
std::string WithInstructionAdded(std::string_view bytes, std::string_view title, std::string_view file);
std::string WithInstructionRemoved(std::string_view bytes, const InstructionCondition& condition);

}  // namespace carnelio

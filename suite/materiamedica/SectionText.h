#pragma once
// What the section dialog shows of one section of a topic.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/BookTables.h"

namespace suite {

inline constexpr std::size_t kSectionLinePiece = 1000;

// The section's text as one paragraph: its first line (the heading line) as it is and a line feed, then every
// further line, in pieces of at most `linePiece` bytes, right-trimmed and followed by one blank; without "#".
// `section` is what FindTopicSection gives (at most kMaxSectionBodyChars bytes are taken).
std::string SectionDialogText(std::string_view section, std::size_t linePiece = kSectionLinePiece);

// "#Mind" -> "Mind".
std::string SectionName(std::string_view anchor);
// "<anchor> Section of <topic> By <author>" without any "#".
std::string SectionCaption(std::string_view anchor, std::string_view topic, std::string_view author);
// The message for a topic without the section.
std::string SectionMissingMessage(std::string_view anchor);

// The catalogue's materia medica book with the code; nullptr when it is not listed.
const MatMedBookInfo* FindMatMedBook(const std::vector<MatMedBookInfo>& catalogue, std::string_view code,
                                     std::string_view kind = kMatMedBookKind);

}  // namespace suite

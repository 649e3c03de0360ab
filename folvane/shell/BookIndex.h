#pragma once
// The index of the current book kind, loaded when a kind is made current: its book list (fnamemap.txt), its topic
// list (filedesc.txt), the book of each topic number and the word index's letter table (comb.cdx), all read from
// the kind's folder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "suite/materiamedica/BookTables.h"

namespace folvane {

inline constexpr const char* kCombCdxOpenError = "Error Opening Comb.cdx File !";
inline constexpr const char* kFnamemapOpenError = "Error Opening fnamemap.txt File !";
inline constexpr const char* kFiledescOpenError = "Error Opening filedesc.txt File !";
inline constexpr const char* kTooManyBooks = "Files are more than 200";
// A filedesc.txt line whose topic number lies outside 0..19999 is skipped with this message.
inline constexpr const char* kTopicOutOfRange = "Topic number out of range in filedesc.txt";
inline constexpr std::size_t kLetterCount = 26;

struct BookIndex {
  suite::MatMedTables tables;                           // books (m_books) and topics (m_topics)
  std::vector<int> topicBook;                             // topic number -> book number (m_pTopicBook), 20000
  std::array<std::uint32_t, kLetterCount> letterIndex{};  // comb.cdx (m_letterIndex)
  int BookCount() const { return int(tables.books.size()); }
};

// Loads the index of `folder` into `index`. Each failure adds its message to `messages` and stops the load
// there; what was stored before it stays.
void LoadBookIndex(const std::filesystem::path& folder, BookIndex& index, std::vector<std::string>& messages);

}  // namespace folvane

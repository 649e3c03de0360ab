/*
 * Prepares the texts with which a dialog shows one section of a topic, namely body, caption and
 * failure message, and looks up a book's catalogue entry. The texts lose their "#" marks through
 * WithoutHashes.
 */
#include "suite/materiamedica/SectionText.h"

#include <algorithm>

#include "suite/materiamedica/TopicText.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

std::string WithoutHashes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '#'), text.end());
  return text;
}

// The next piece from `at`: up to and with a line feed, at most `limit` bytes.
std::string_view NextPiece(std::string_view text, std::size_t at, std::size_t limit) {
  std::size_t lineFeed = text.find('\n', at);
  std::size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
  return text.substr(at, std::min(end - at, limit));
}

}  // namespace

std::string SectionDialogText(std::string_view section, std::size_t linePiece) {
  section = section.substr(0, std::min(section.size(), kMaxSectionBodyChars));
  // A limit of zero would give empty pieces, and the loop below would never advance.
  linePiece = std::max<std::size_t>(linePiece, 1);
  std::string_view first = NextPiece(section, 0, linePiece);
  // The first piece keeps its own line feed and gets another, setting the heading apart.
  // "#Mind\nfear \ndark" becomes "Mind\n\nfear dark " when the pieces are long enough.
  std::string text = std::string(first) + "\n";
  for (std::size_t at = first.size(); at < section.size();) {
    std::string_view piece = NextPiece(section, at, linePiece);
    at += piece.size();
    std::size_t last = piece.find_last_not_of(" \t\r\n");
    // Later pieces are joined by blanks in place of their line ends. A line longer than the limit
    // is cut there too, even inside a word.
    text += std::string(piece.substr(0, last == std::string_view::npos ? 0 : last + 1)) + " ";
  }
  return WithoutHashes(std::move(text));
}

std::string SectionName(std::string_view anchor) { return WithoutHashes(std::string(anchor)); }

std::string SectionCaption(std::string_view anchor, std::string_view topic, std::string_view author) {
  // A topic title keeps the blank before the suffix the topic list cut off; the caption has one blank there.
  return WithoutHashes(std::string(anchor) + " Section of " + platform::Trim(topic) + " By " + std::string(author));
}

std::string SectionMissingMessage(std::string_view anchor) {
  return SectionName(anchor) + " Section not available in Selected Remedy";
}

const MatMedBookInfo* FindMatMedBook(const std::vector<MatMedBookInfo>& catalogue, std::string_view code,
                                     std::string_view kind) {
  // Kind and code must both match in letter case. The pointer refers into the caller's catalogue.
  for (const MatMedBookInfo& book : catalogue)
    if (book.kind == kind && book.code == code) return &book;
  return nullptr;
}

}  // namespace suite

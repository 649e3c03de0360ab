/*
 * Makes materia medica topics current one after another and opens views on them. MakeOpenRequest
 * turns a topic number into a request; OpenMatMedBook takes the requests in order, and for each
 * one the index entries are resolved to a byte range through ReadTopicRange before the shared
 * MatMedCurrentTopic is filled and handed to the context's openView. That one structure is
 * overwritten for the next request. MakeHitCurrent fills the same structure from a search hit,
 * without reading a book file or opening a view.
 */
#include "suite/dataroot/MatMedOpening.h"

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/MatSrCls.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

// The last topic number of the book before `book` in the book table; 0 for the first book or one not listed.
int TopicsBefore(const std::vector<MatMedBookName>& books, std::string_view book) {
  // Topic numbers run on from book to book, so the previous entry's last topic is the base of this
  // one. With last topics 100 and 250, the second book has base 100 and topic 130 is its number
  // 30.
  for (std::size_t i = 0; i < books.size(); ++i)
    if (platform::EqualsNoCase(books[i].name, book)) return i == 0 ? 0 : books[i - 1].lastTopic;
  return 0;
}

void Report(const BookFileError& e) {
  platform::Prompt(e.Missing() ? kBookFileOpenError : e.what(), platform::PromptButtons::Ok, platform::PromptIcon::None,
                   e.Path().string());
}

// Reads the byte range before it writes to `current`, so a request that fails leaves the topic
// made current earlier as it was.
bool MakeCurrent(int number, const MatMedOpenRequest& request, MatMedCurrentTopic& current,
                 const MatMedOpenContext& context) {
  TopicRange range;
  try {
    range = ReadTopicRange(context.matMedFolder, request.book, request.startEntry, request.endEntry);
  } catch (const BookFileError& e) {
    Report(e);
    return false;
  }
  current.m_nTopicNumber = number - TopicsBefore(context.books, request.book);
  current.m_nTopicStart = range.start;
  current.m_nTopicEnd = range.end;
  current.m_strTopicFile = request.book + ".mat";
  // Only the captions are cut; the file name above keeps the whole book code, since a shortened
  // one would name another file.
  current.m_strTopicBook = request.book.substr(0, kTopicCaptionChars);
  current.m_strTopicName = request.topic.substr(0, kTopicCaptionChars);
  // Search state left by an earlier MakeHitCurrent would otherwise show up in this topic's view.
  current.m_nSearchHitOffset = 0;
  current.m_nTopicHitCount = 0;
  current.m_HighlightWords.clear();
  ++current.m_nTopicsOpened;
  return true;
}

}  // namespace

void MakeHitCurrent(MatMedCurrentTopic& current, const MatHitPlace& place,
                    const std::vector<std::string>& highlightWords) {
  current.m_nTopicNumber = place.topicNumber;
  current.m_nTopicStart = place.topicStart;
  current.m_nTopicEnd = place.topicEnd;
  current.m_strTopicFile = place.matFile;
  current.m_strTopicBook = place.bookFile.substr(0, kTopicCaptionChars);
  current.m_strTopicName = place.title.substr(0, kTopicCaptionChars);
  current.m_nSearchHitOffset = place.lineOffset;
  current.m_nTopicHitCount = place.hitCount;
  current.m_HighlightWords = highlightWords;
  // A page number left by an earlier batch must not stay, as this topic belongs to none.
  current.m_nHtmlTopicIndex = 0;
  ++current.m_nTopicsOpened;
}

std::optional<MatMedOpenRequest> MakeOpenRequest(const MatMedTables& tables, int number) {
  auto found = tables.topics.find(number);
  if (found == tables.topics.end()) return std::nullopt;
  const MatMedTopic& topic = found->second;
  MatMedOpenRequest request{topic.book, topic.topic, topic.indexPosition, std::nullopt, topic.number};
  // The next topic ends this one only in the same book and at a higher position: positions 40 and
  // 55 give the end entry 55, while a next topic at 40 or in another book leaves the end open.
  auto next = tables.topics.find(number + 1);
  if (next != tables.topics.end() && platform::EqualsNoCase(next->second.book, topic.book) &&
      next->second.indexPosition > topic.indexPosition)
    request.endEntry = next->second.indexPosition;
  return request;
}

int TopicViewKind(std::string_view displayType, const TopicViewKinds& kinds) {
  // Unless the program's kinds ignore case, "html" in small letters gives the text view.
  const bool html = kinds.typeIgnoresCase ? platform::EqualsNoCase(displayType, "HTML") : displayType == "HTML";
  return html ? kinds.html : kinds.text;
}

int OpenMatMedBook(const TopicOpening& opening, MatMedCurrentTopic& current, const MatMedOpenContext& context) {
  current.m_nHtmlTopicIndex = 0;
  // Without an anchor from the caller, the one set by an earlier opening stays.
  if (opening.sectionAnchor) current.m_strSectionAnchor = *opening.sectionAnchor;
  int opened = 0;
  bool first = true;
  for (const auto& [number, request] : opening.topics) {
    // Successes are counted, not attempts: with a limit of 10 and the third of 12 requests
    // failing, the eleventh is still tried and the twelfth dropped.
    if (std::size_t(opened) == context.maxTopics) break;
    // The request without a view is the first one, whether or not it can be opened.
    const bool noView = first && opening.firstWithoutView;
    first = false;
    if (!MakeCurrent(number, request, current, context)) continue;
    ++opened;
    // The index advances for the topic without a view too, so the first view opened after it gets
    // page 2.
    ++current.m_nHtmlTopicIndex;
    if (!noView && context.openView)
      context.openView(TopicViewKind(context.displayType ? context.displayType() : "", context.viewKinds), current);
  }
  return opened;
}

}  // namespace suite

#pragma once
// Opening materia medica topics. The dialogs that choose topics (open, favourites, search, comparison,
// extraction) hand their requests in one TopicOpening to OpenMatMedBook, which makes each topic in turn the
// current topic and opens a topic view on it: the text and HTML views are opened with that topic in their request.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/materiamedica/BookTables.h"
#include "suite/workspace/ViewKinds.h"

namespace suite {

struct MatHitPlace;

// One topic to open.
struct MatMedOpenRequest {
  std::string book;                       // the book code: "<book>.mat" and "<book>.ndx" in the folder
  std::string topic;                      // the topic title
  std::uint32_t startEntry = 0;           // ".ndx" position of the topic's line 0
  std::optional<std::uint32_t> endEntry;  // ".ndx" position of the next topic; none: to the end of ".mat"
  int remedy = 0;
};
// The topics of one opening, by global topic number.
using MatMedOpenList = std::map<int, MatMedOpenRequest>;

// The request for topic `number` of the topic table. Its end entry is the next topic number's position when
// the table lists that topic for the same book after this one; otherwise the topic runs to the end of its
// ".mat". nullopt when the table does not list `number`.
std::optional<MatMedOpenRequest> MakeOpenRequest(const MatMedTables& tables, int number);

// The current topic that OpenMatMedBook hands to the topic views, with the search state the search results
// and the section commands add before they open a view.
struct MatMedCurrentTopic {
  int m_nTopicsOpened = 0;                           // since start
  int m_nTopicNumber = 0;                            // the topic's number within its book
  std::uint32_t m_nTopicStart = 0, m_nTopicEnd = 0;  // its bytes in the ".mat"
  std::string m_strTopicFile;                        // "<book>.mat"
  std::string m_strTopicBook;                        // the book code, as caption (at most 24 characters)
  std::string m_strTopicName;                        // the topic title (at most 24 characters)
  std::uint32_t m_nSearchHitOffset = 0;       // ".mat" offset of the line of a search hit; 0: none
  int m_nTopicHitCount = 0;                   // search hits in the topic
  std::vector<std::string> m_HighlightWords;  // search words the views mark (m_nHighlightWords is its size)
  std::string m_strSectionAnchor;             // the section ("#Mind") the section dialog shows
  int m_nHtmlTopicIndex = 0;                  // the page (1 to 10) a new HTML view of the batch writes; 0 alone
};

// What a text view (kFileDisp) is opened with: the topic it shows.
struct TopicRequest {
  MatMedCurrentTopic topic;
};

// The page an HTML view (kMyBrowserView) opens on: mode 0 `topic`, 1 `topic` with its search words marked and
// scrolled to the first one, 2 "MetMad\Compare\SymStat.html" (printable) under the caption `title`.
struct HtmlPageRequest {
  int mode = 0;
  std::string title;
  MatMedCurrentTopic topic;
};

inline constexpr std::size_t kMaxTopicsPerOpen = 10;
inline constexpr std::size_t kTopicCaptionChars = 24;

// Makes the topic of a search hit current, at the hit's line, with the search words to mark; its page is the
// lone "Template.html".
void MakeHitCurrent(MatMedCurrentTopic& current, const MatHitPlace& place,
                    const std::vector<std::string>& highlightWords);

// The text and HTML view kinds of a program, and whether its [Display] Type is compared without regard to case.
struct TopicViewKinds {
  int text = kFileDisp;
  int html = kMyBrowserView;
  bool typeIgnoresCase = false;
};

// The view kind that [Display] Type asks for: "HTML" the HTML view, any other value the text view.
int TopicViewKind(std::string_view displayType, const TopicViewKinds& kinds = {});

// One opening of topics: the requests by topic number; whether the first of them is only made current, no view
// opening for it (its caller shows it in a view of its own); and the section ("#Mind") the section dialog is to
// show, when the caller names one.
struct TopicOpening {
  MatMedOpenList topics;
  bool firstWithoutView = false;
  std::optional<std::string> sectionAnchor;
};

// What OpenMatMedBook needs of the program.
struct MatMedOpenContext {
  std::filesystem::path matMedFolder;
  std::vector<MatMedBookName> books;         // the book table, for the topic's number within its book
  std::function<std::string()> displayType;  // reads [Display] Type of "LumetraD.ini" ("NULL" when missing)
  // Opens a view of the kind on the topic; nothing while the kind has no view.
  std::function<void(int kind, const MatMedCurrentTopic& topic)> openView;
  TopicViewKinds viewKinds;
  std::size_t maxTopics = kMaxTopicsPerOpen;  // requests made current per call; the others are dropped
};

// Makes each request of the opening current in turn, in topic-number order, and opens its view; at most
// context.maxTopics (ten unless set) per call, the others are dropped. A request whose book files cannot be opened or
// do not hold the topic is reported ("Error opening file !" with the path as caption, or what is wrong) and skipped.
// Returns the number of topics made current.
int OpenMatMedBook(const TopicOpening& opening, MatMedCurrentTopic& current, const MatMedOpenContext& context);

}  // namespace suite

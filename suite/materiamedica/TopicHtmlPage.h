#pragma once
// The page the HTML topic view shows: the topic as a table under its book and heading rows, each section a red
// heading row over its body, optionally with the search words marked as anchors; and the frame page that
// scrolls a marked page to the first search word. Every inserted text is escaped; anchors are percent-encoded.
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// The page files of a topic view with page number n (0 to 10) in "MetMad\": "Template.html" and "frame.html"
// for 0, "Template<n>.html" and "frame<n>.html" otherwise.
std::string TopicTemplateName(int page);
std::string TopicFrameName(int page);
inline constexpr int kMaxTopicPages = 10;

// The files a topic view writes and shows. Page 0 and the search-result mode show "frame.html", written by the
// view over the page it wrote (an installed frame page of that name does not exist, and "frame<n>.html" would
// not scroll to the search word); the other views show the installed "frame<n>.html" over "Template<n>.html".
struct TopicPageFiles {
  std::string templateName;
  std::string frameName;
  bool writeFrame = false;
};
TopicPageFiles PlanTopicPageFiles(int page, bool searchResult);
// Every page the topic views write: "Template.html" and "Template1.html" to "Template10.html".
std::vector<std::string> TopicTemplateNames();

// The help topic of an HTML topic view: by mode, and for a ready page (mode 2) by its title.
int BrowserHelpContext(int mode, std::string_view title);

// A body as the page shows it: right-trimmed, with a paragraph marker after every line feed that another line
// feed follows two to five characters later, escaped, and the forms of each search word (as stored, lower
// case, upper case, first letter capitalised) marked wherever they occur in the text, also inside longer words.
std::string TopicBodyHtml(std::string_view body, const std::vector<std::string>& markWords);

// The whole page. `markWords` empty: nothing is marked. `percentAsPer`: every '%' of a section's name and text
// reads "per " (the library browser's pages).
std::string BuildTopicPage(std::string_view bookTitle, std::string_view topicText,
                           const std::vector<std::string>& markWords, bool percentAsPer = false);

// The frame page that shows `templateName` scrolled to `firstWord`'s anchor (at its top without a word) above
// "left.htm".
std::string BuildSearchFramePage(std::string_view templateName, std::string_view firstWord);

// Every byte outside A-Z a-z 0-9 - _ . ~ as %XX.
std::string PercentEncode(std::string_view text);

}  // namespace suite

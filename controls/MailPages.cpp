/*
 * Builds the text and HTML used around sending mail, and the features page. The string functions
 * work purely on their arguments; the path functions place files under the data root, and
 * BuildFeaturesPage joins the two by reading the source page, stripping its images and writing the
 * result.
 */
#include "controls/MailPages.h"

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Html.h"
#include "platform/base/Text.h"

namespace controls {
namespace {

// Whether an element name ends at `pos` ("<img>" and "<img src=..." but not "<imgx").
bool EndsName(std::string_view html, std::size_t pos) {
  // The end of the text also ends a name, so a trailing "<img" counts as an unfinished element.
  if (pos >= html.size()) return true;
  const char c = html[pos];
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

}  // namespace

// Replaces what follows the last dash: "Program - Bug" with type "Question" becomes "Program -
// Question". A dash in first position is not a separator, and trailing blanks are trimmed so that
// the new separator has one space before it.
std::string SwitchFeedbackSubject(std::string_view subject, std::string_view type) {
  const std::size_t dash = subject.rfind('-');
  if (dash != std::string_view::npos && dash > 0) subject = subject.substr(0, dash);
  const std::size_t end = subject.find_last_not_of(" \t\r\n");
  subject = end == std::string_view::npos ? std::string_view() : subject.substr(0, end + 1);
  return std::string(subject) + " - " + std::string(type);
}

// The fields go in unescaped, one per line, with an empty line before the message.
std::string SavedMailText(const platform::MailRequest& mail) {
  return mail.sender + "\n" + mail.recipients + "\n" + mail.subject + "\n\n" + mail.message;
}

std::string MailPreviewPage(const platform::MailRequest& mail) {
  const std::string subject = platform::EscapeHtml(mail.subject);
  std::string page =
      "<html><head>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<title>" +
      subject + "</title></head><body>";
  page += "<table border=\"0\" width=\"400\">";
  page += "<tr><td align = center width=\"400\"></td></tr>";
  page += "<tr><td width=\"400\" height=\"50\" bgcolor=\"white\">";
  page +=
      "<p align=\"center\"><b><font face=\"Times New Roman\" size=\"4\"><u>" + subject + "</u></font></b></td></tr>";
  // Reads the raw fields, not the escaped subject from above, so that nothing is escaped twice.
  for (const std::string* text : {&mail.sender, &mail.recipients, &mail.subject, &mail.message}) {
    page += "<tr><td width=\"400\"><font color=\"#800040\" size=\"2\">";
    page += platform::EscapeHtml(*text) + "<p></font></td></tr>";
  }
  return page + "</table></body></html>";
}

std::string StripImgElements(std::string_view html) {
  std::string out;
  std::size_t from = 0;
  while (true) {
    // Searching resumes four characters on, past "<img", so a longer name such as "<imgx" is
    // passed over and stays in the output.
    std::size_t img = platform::FindNoCase(html, "<img", from);
    while (img != std::string_view::npos && !EndsName(html, img + 4)) img = platform::FindNoCase(html, "<img", img + 4);
    if (img == std::string_view::npos) break;
    // Copies the text between elements: "a<IMG src=x>b" adds "a" here and "b" after the loop.
    out.append(html.substr(from, img - from));
    const std::size_t close = html.find('>', img);
    if (close == std::string_view::npos) return out;  // an unfinished element runs to the end
    from = close + 1;
  }
  out.append(html.substr(from));
  return out;
}

std::filesystem::path FeaturesSourcePath(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "MetMad\\Compare\\features.htm");
}

std::filesystem::path FeaturesPagePath(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "MetMad\\Compare\\Lumetra.html");
}

std::filesystem::path MailPreviewPath(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "MetMad\\SendPriew.html");
}

// A failed read is reported with one fixed message and leaves the existing page untouched. The
// write is outside the try block, so its errors reach the caller unchanged.
void BuildFeaturesPage(const std::filesystem::path& dataRoot) {
  std::string features;
  try {
    features = platform::ReadFileText(FeaturesSourcePath(dataRoot));
  } catch (const platform::IoError&) {
    throw platform::IoError("Cannot Open File");
  }
  platform::AtomicWriteFile(FeaturesPagePath(dataRoot), StripImgElements(features));
}

}  // namespace controls

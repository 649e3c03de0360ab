/*
 * Loads the list of evaluations and turns an evaluation's text into an HTML page. The file name of
 * a list entry is what ShowEvaluationFile takes to read the text, build the page and write it to
 * disk. Rows are appended from the top down inside one table, which the page builder closes. File
 * errors become prompts and an empty result instead of reaching the caller.
 */
#include "carnelio/clinical/SecondPrescription.h"

#include <algorithm>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Html.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace carnelio {
namespace {

constexpr std::string_view kBreak = "<BR>";
constexpr std::string_view kFont = "Times New Roman";

void MissingFile() {
  platform::Prompt("Sec Presc File Does not exist", platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

// Opens the BODY and TABLE that BuildSecondPrescriptionPage closes, so it has to come before the
// other rows. Like them it inserts its text as it stands: the caller escapes it first.
std::string TitleRow(std::string_view title) {
  return "<BODY><TABLE border=1 width=100% bordercolor=\"#C0C0C0\"><TR name=a>"
         "<TD HEIGHT=50 ALIGN=\"CENTER\" BGCOLOR=\"#C0C0C0\" name=mainheading><FONT COLOR=\"MAROON\" SIZE=\"4\" "
         "FACE=\"" +
         std::string(kFont) + "\" name=\"mainheading\"><B>" + std::string(title) + "</B></FONT></TD></TR>";
}

std::string BodyRow(std::string_view body) {
  return "<TR name=b><TD name=bodybg><FONT name=bodytxt COLOR=\"MAROON\" SIZE=\"3\" FACE=\"" + std::string(kFont) +
         "\">" + std::string(body) + "</FONT></TD></TR>";
}

std::string HeadingRow(std::string_view heading) {
  return "<TR name=c><TD BGCOLOR=\"#C0C0C0\" name=subheading><FONT name=subheading SIZE=\"3\" FACE=\"" +
         std::string(kFont) + "\"><B>" + std::string(heading) + "</B></FONT></TD></TR>";
}

// The end of a heading that starts at `from`: just after its line's "<BR>", or the end of the text.
std::size_t HeadingEnd(std::string_view text, std::size_t from) {
  std::size_t br = text.find(kBreak, from);
  return br == std::string_view::npos ? text.size() : br + kBreak.size();
}

}  // namespace

std::vector<Evaluation> ParseEvalFiles(std::string_view text) {
  std::vector<Evaluation> evaluations;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) lf = text.size();
    std::string_view line = text.substr(start, lf - start);
    start = lf + 1;
    std::size_t star = line.find('*');
    if (star == std::string_view::npos) continue;
    Evaluation e{std::string(line.substr(0, star)), std::string(platform::Trim(line.substr(star + 1)))};
    if (e.name.empty() || !platform::IsPlainFileName(e.file)) continue;
    evaluations.push_back(std::move(e));
  }
  std::stable_sort(evaluations.begin(), evaluations.end(), [](const Evaluation& a, const Evaluation& b) {
    return platform::AsciiLowerCopy(a.name) < platform::AsciiLowerCopy(b.name);
  });
  // Added after the sort, which would put a name starting with a digit ahead of "_".
  evaluations.insert(evaluations.begin(), Evaluation{"_None", ""});
  return evaluations;
}

std::vector<Evaluation> LoadEvaluations(const std::filesystem::path& dataRoot) {
  try {
    return ParseEvalFiles(platform::ReadFileText(platform::ResolveDataPath(dataRoot, "iipresc/EvalFiles.dat")));
  } catch (const platform::IoError&) {
    MissingFile();
    return {};
  }
}

std::string BuildSecondPrescriptionPage(std::string_view content) {
  std::string text;
  // Escaping comes before the breaks go in, so the tags added here stay tags and a "<BR>" typed in
  // the text cannot pass for the end of a line.
  for (char c : platform::EscapeHtml(content)) {
    if (c == '\n')
      text += kBreak;
    else if (c != '\r')
      text += c;
  }
  std::string page =
      "<HTML><HEAD>"
      "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<TITLE>Patient Instructions</TITLE><script language= 'javascript' src='patintmp.js'></script>"
      "<script language= 'javascript'>function printme()\n{\n\twindow.focus();\n\twindow.self.print();\n}\n"
      "</script></HEAD>";
  const std::size_t hash = text.find('#');
  const std::size_t titleStart = hash == std::string::npos ? 0 : hash + 1;
  std::size_t bodyStart = HeadingEnd(text, titleStart);
  page += TitleRow(std::string_view(text).substr(titleStart, bodyStart - titleStart));
  // A "#" starts a heading wherever it stands in a body, but a second one inside a heading's line
  // stays text, since the search resumes after that line.
  for (std::size_t next = text.find('#', bodyStart); next != std::string::npos; next = text.find('#', bodyStart)) {
    // The length counts the escaped text with its breaks: "abc" and a line feed make 3 + 4 = 7 and
    // are dropped, three blank lines make 12 and are shown.
    if (next - bodyStart > 10) page += BodyRow(std::string_view(text).substr(bodyStart, next - bodyStart));
    const std::size_t end = HeadingEnd(text, next + 1);
    page += HeadingRow(std::string_view(text).substr(next + 1, end - next - 1));
    bodyStart = end;
  }
  page += BodyRow(std::string_view(text).substr(bodyStart));
  return page + "</TABLE></BODY></HTML>";
}

std::optional<std::string> ShowEvaluationFile(const std::filesystem::path& dataRoot, const std::string& file) {
  std::string content;
  try {
    // Thrown into the catch below, so a name that is not plain is reported as a missing file
    // before a path is made from it.
    if (!platform::IsPlainFileName(file)) throw platform::IoError("not a plain file name: " + file);
    content = platform::ReadFileText(platform::ResolveDataPath(dataRoot, "iipresc/" + file));
  } catch (const platform::IoError&) {
    MissingFile();
    return std::nullopt;
  }
  // Kept apart from the read because a failed write has its own message. Each call replaces the
  // same template.html, and the page is returned only once written.
  try {
    std::string page = BuildSecondPrescriptionPage(content);
    platform::AtomicWriteFile(platform::ResolveDataPath(dataRoot, "metmad/template.html"), page);
    return page;
  } catch (const platform::IoError&) {
    platform::Prompt("Enable to open file. Please try again.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    return std::nullopt;
  }
}

}  // namespace carnelio

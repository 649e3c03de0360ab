/*
 * Works out which book and chapter a book view is showing. A chapter with a description takes its
 * code, number and texts from there; one without is matched first by file name, then by the kind
 * of book being opened. The file-name tests are exact, so they count on the lower-case form that
 * ChapterFileName() makes.
 */
#include "suite/repertory/BookChapter.h"

#include "suite/repertory/BookCodes.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

// Cuts the last four characters whatever they are: "hvmind.new" gives "hvmind".
std::string WithoutNewExtension(const std::string& fileName) {
  return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : fileName;
}

int MatMedFileNumber(const std::string& fileName) {
  if (fileName == "mind.new") return 500;
  if (fileName == "generalities.new") return 502;
  return 501;
}

// The time chapter of the Grisen book is filed under Generalities.
bool IsGrisenTime(const ChapterDescription& d) {
  return platform::EqualsNoCase(d.folder, "Grisen") && d.chapterName == "Generalities";
}

void IdentifyListed(const ChapterDescription& d, ChapterIdentity& id) {
  id.listed = true;
  id.bookCode = BookCodeFromFolder(d.folder);
  id.fileNumber = d.fileNumber;
  id.crossRefName = d.crossRefDescription.substr(0, kMaxCrossRefChars);
  const std::string chapter = IsGrisenTime(d) ? "Time" : d.chapterName;
  id.title = d.folder + "->" + chapter;
  // Folder "Haverell" and chapter "Mind" give "[Haverell ] [Mind]", cut off at kMaxCaptionChars.
  id.caption = ("[" + d.folder + " ]" + " [" + chapter + "]").substr(0, kMaxCaptionChars);
}

// The two fixed file names win over the caption. When nothing matches, the book code stays 0 and
// title and caption stay empty.
void IdentifyUserMade(const std::string& bookViewCaption, ChapterIdentity& id) {
  const std::string name = WithoutNewExtension(id.fileName);
  if (id.fileName == "curesym.new") {
    id.bookCode = kCuredSymptomCode;
    id.title = bookViewCaption;
    id.caption = "[CU]";
  } else if (id.fileName == "combsym.new") {
    id.bookCode = kCombinedSymptomBookCode;
    id.title = bookViewCaption;
  } else if (bookViewCaption == kUserRepertoryCaption) {
    id.bookCode = kUserRepertoryCode;
    id.title = bookViewCaption + " -" + name;
    id.caption = "[UR]";
  } else if (bookViewCaption == kMatMedRepertoryCaption) {
    id.bookCode = kMatMedRepertoryCode;
    id.fileNumber = MatMedFileNumber(id.fileName);
    id.title = bookViewCaption + " - " + platform::AsciiUpperCopy(name);
  }
}

}  // namespace

std::string ChapterFileName(const std::string& chapterPath) {
  std::size_t cut = chapterPath.find_last_of("\\/");
  std::string name = cut == std::string::npos ? chapterPath : chapterPath.substr(cut + 1);
  return platform::AsciiLowerCopy(name + ".new");
}

// Tests the last folder only: "repdata\MatSym\mind" is cut to "repdata\MatSym", then to "MatSym".
// A bare name without a separator has no folder and gives false.
bool IsMatMedRepertoryChapter(const std::string& chapterPath) {
  const std::size_t cut = chapterPath.find_last_of("\\/");
  if (cut == std::string::npos) return false;
  const std::string folder = chapterPath.substr(0, cut);
  const std::size_t start = folder.find_last_of("\\/");
  return platform::EqualsNoCase(start == std::string::npos ? folder : folder.substr(start + 1), "MatSym");
}

ChapterIdentity IdentifyChapter(const std::string& fileName, const std::optional<ChapterDescription>& description,
                                const std::string& bookViewCaption) {
  ChapterIdentity id;
  id.fileName = fileName;
  id.bookKind = bookViewCaption;
  if (description)
    IdentifyListed(*description, id);
  else
    IdentifyUserMade(bookViewCaption, id);
  return id;
}

}  // namespace suite

#pragma once
// Who a chapter shown in a book view is: its book code, file number, caption and title, from its file name,
// its entry in the chapter descriptions ("filedesc.txt") and the kind of book the application is opening.
#include <optional>
#include <string>
#include <string_view>

namespace suite {

// The book codes of the books the user makes (1..17 are the installed folders, BookCodes.h).
inline constexpr int kMatMedRepertoryCode = 19;
inline constexpr int kCuredSymptomCode = 20;
inline constexpr int kUserRepertoryCode = 21;

// The kinds of book the application names when it opens a book view of a book the user made.
inline constexpr char kUserRepertoryCaption[] = "User Repertory";
inline constexpr char kCuredSymptomCaption[] = "Cured Symptom Repertory";
inline constexpr char kCombinedSymptomCaption[] = "Combined Symptom Repertory";
inline constexpr char kMatMedRepertoryCaption[] = "Matmed Repertory";

// The two sample rubrics every book the user makes starts with; they are never recorded.
inline constexpr char kSampleRubric1[] = "Sample1 :";
inline constexpr char kSampleRubric2[] = "Sample2:";
inline bool IsSampleRubricText(std::string_view text) { return text == kSampleRubric1 || text == kSampleRubric2; }
inline bool HoldsSampleRubricText(std::string_view text) {
  return text.find(kSampleRubric1) != std::string_view::npos || text.find(kSampleRubric2) != std::string_view::npos;
}

// A chapter's entry in the chapter descriptions.
struct ChapterDescription {
  std::string folder;  // the book folder under "repdata"
  std::string chapterName;
  int fileNumber = 0;
  std::string crossRefDescription;  // empty when the chapter has none
};

struct ChapterIdentity {
  std::string fileName;  // lower case with ".new" ("hvmind.new")
  int bookCode = 0;
  int fileNumber = 0;
  bool listed = false;  // the file has a description
  std::string caption;  // put in front of the rubric path ("[Haverell ] [Mind]")
  std::string title;    // the window title ("Haverell->Mind")
  std::string crossRefName;
  std::string bookKind;  // the kind of book it was opened as ("User Repertory", ...; empty for an installed book)
};

inline constexpr std::size_t kMaxCaptionChars = 47;
inline constexpr std::size_t kMaxCrossRefChars = 99;

// The file name of a chapter path without extension (the last element, either separator): lower case + ".new".
std::string ChapterFileName(const std::string& chapterPath);

// Whether the chapter path lies in the materia medica repertory's folder ("...\repdata\MatSym\mind"). Its
// chapters may share a file name with a chapter of an installed book ("mind.new") and are never that book's.
bool IsMatMedRepertoryChapter(const std::string& chapterPath);

// `bookViewCaption` is the kind of book being opened ("User Repertory", ..., or anything else for a book of
// the data root).
ChapterIdentity IdentifyChapter(const std::string& fileName, const std::optional<ChapterDescription>& description,
                                const std::string& bookViewCaption);

}  // namespace suite

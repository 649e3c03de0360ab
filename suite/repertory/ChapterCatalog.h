#pragma once
// The chapter catalogue: "repdata\filedesc.txt", one line per chapter file of every repertory book,
//   file name ":" book folder ":" description ":" decimal file number CR LF
// and what "repdata\crosdesc.txt" adds to it, lines of
//   file name ":" cross-reference description CR LF
// It is read-only once parsed: every table that lists chapters (the search engine's, the book views', the
// chapter descriptions) is built from it and keeps its own "selected" flags beside it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// The non-empty lines of an installed text file without their CR LF; the last line may lack its line end.
std::vector<std::string_view> TextLines(std::string_view text);

struct CatalogChapter {
  std::string fileName;  // lower case, with its extension ("hvmind.new")
  std::string folder;    // the book folder under "repdata"
  std::string description;
  int number = 0;  // the chapter file number of postings and results
  // 0 for the first book folder of the file, one more each time a line's folder differs (ignoring case) from
  // the line before: a folder that comes back later gets a new index.
  int bookIndex = 0;
  std::string crossRefDescription;  // from "crosdesc.txt"; empty when the chapter has none
};

// One matching line of "crosdesc.txt", in file order.
struct CrossReference {
  std::size_t chapter = 0;  // index into Chapters()
  std::string description;
};

class ChapterCatalog {
 public:
  static constexpr const char* kFile = "repdata\\filedesc.txt";
  static constexpr const char* kCrossRefFile = "repdata\\crosdesc.txt";

  // Lines without four fields, and lines whose number is not a decimal number, are left out and counted.
  static ChapterCatalog Parse(std::string_view filedesc);

  // Gives the chapters named in `crosdesc` their cross-reference descriptions; a name may stand in several
  // books, and the last chapter of that name takes it. Names the catalogue lacks are ignored.
  void AddCrossReferences(std::string_view crosdesc);

  const std::vector<CatalogChapter>& Chapters() const { return chapters_; }
  const std::vector<CrossReference>& CrossReferences() const { return crossRefs_; }
  int LinesWithoutFields() const { return linesWithoutFields_; }
  int LinesWithoutNumber() const { return linesWithoutNumber_; }

 private:
  std::vector<CatalogChapter> chapters_;
  std::vector<CrossReference> crossRefs_;
  int linesWithoutFields_ = 0;
  int linesWithoutNumber_ = 0;
};

}  // namespace suite

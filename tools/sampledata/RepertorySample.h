#pragma once
// The repertory books of the sample root, for the writers of later steps (the word index lists their chapters).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/RubricRecord.h"

namespace sampledata {

struct SampleChapter {
  std::string fileName;                        // as written in the book folder, with ".new" ("hvmind.new", "MIND.new")
  std::string description;                     // the chapter's title ("Mind")
  std::vector<suite::RubricRecord> records;  // level, text and remedies, in file order
};

struct SampleBook {
  std::string folder;  // under "repdata" ("HAVERELL")
  std::vector<SampleChapter> chapters;
};

// The books, their remedy numbers taken from the remedy table already written under `root` ("datfile").
std::vector<SampleBook> SampleRepertoryBooks(const std::filesystem::path& root);

// A chapter from lines "level text | Abbr:grade ...", the remedies looked up in the remedy table under `root`.
SampleChapter SampleChapterFromText(const std::filesystem::path& root, std::string fileName, std::string description,
                                    std::string_view text);

// Writes every book under root/repdata with the chapter writer.
void WriteSampleRepertoryBooks(const std::filesystem::path& root);

// The books the user makes, as the sample root has them: "Curesym\curesym.new" and "Combsym\Combsym.new",
// each starting with the two sample rubrics.
std::vector<SampleBook> SampleUserMadeBooks(const std::filesystem::path& root);
void WriteSampleUserMadeBooks(const std::filesystem::path& root);

}  // namespace sampledata

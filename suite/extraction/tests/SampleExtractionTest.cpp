// The engine over every chapter of the sample books against a tally made in plain loops: the rubrics kept by
// the mode's rule, their ancestors found through the records' parent offsets, and the summaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "suite/extraction/RepExtractor.h"
#include "suite/repertory/ChapterReader.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/RepertorySample.h"
#include "tools/sampledata/SampleData.h"

namespace {

using namespace suite;

// Recomputes each extraction in a slow, direct way and compares it with what CRepExtractor gives
// for the same records. Expected goes through a chapter's rubrics, takes each one's grades from
// GradesOf, asks Kept whether the rule holds, and adds the ancestors that the reader reports. The
// test repeats this for four rules and two grade masks per chapter, with remedies picked by
// FrequentRemedies so that there is something to find. Both sides must get the same records,
// remedies and mask, or the comparison means nothing.
struct Tally {
  std::vector<int> rows;       // included rubric indices in chapter order
  std::map<int, int> parents;  // rubric index -> parent rubric index
  // One value per selected remedy: the kept rubrics that hold it, and the sum of its grades there.
  // Rubrics included just as ancestors add nothing.
  std::vector<int> covered, gradeTotals;
};

// The grade of each selected remedy's first entry in the rubric, 0 when absent or unwanted.
std::vector<int> GradesOf(const RubricRecord& rubric, const std::vector<int>& remedies, std::uint32_t mask) {
  std::vector<int> grades(remedies.size(), 0);
  // Kept apart from the grade, because a first entry with an unwanted grade leaves 0 and a later
  // entry of the same remedy must not replace it.
  std::vector<bool> seen(remedies.size(), false);
  for (const RemedyEntry& e : rubric.Entries()) {
    for (std::size_t s = 0; s < remedies.size(); ++s) {
      if (seen[s] || remedies[s] != e.remedy) continue;
      seen[s] = true;
      // The range check comes first so that the shift stays between 0 and 6. Mask 5 is binary 101
      // and wants grades 1 and 3.
      if (e.grade >= 1 && e.grade <= 7 && (mask & (1u << (e.grade - 1)))) grades[s] = e.grade;
    }
  }
  return grades;
}

bool Kept(const std::string& rule, const std::vector<int>& grades, std::size_t remedyCount) {
  int present = 0;
  for (int g : grades) present += g != 0;
  int slots = static_cast<int>(grades.size());
  // Without this, an empty selection would pass the compare rule, as 0 present equals 0 slots.
  if (remedyCount == 0) return false;
  if (rule == "differentiate") return present == 1 && slots >= 2;
  if (rule == "compare") return present == slots;
  if (rule == "complete") return present >= 1;
  // A rubric with a single remedy is out even if that remedy is selected. With three slots, two
  // present are enough.
  return remedyCount >= 2 && (present == slots || present >= 2);  // grouped, minimum 2
}

Tally Expected(const ChapterReader& reader, const std::vector<RubricRecord>& records, const std::string& rule,
               const std::vector<int>& remedies, std::uint32_t mask) {
  Tally t;
  t.covered.assign(remedies.size(), 0);
  t.gradeTotals.assign(remedies.size(), 0);
  std::map<std::uint32_t, int> indexOfOffset;
  for (std::size_t i = 0; i < records.size(); ++i) indexOfOffset[records[i].offset] = static_cast<int>(i);
  // The set drops ancestors shared by several kept rubrics and yields the rows in chapter order.
  std::set<int> included;
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::vector<int> grades = GradesOf(records[i], remedies, mask);
    if (!Kept(rule, grades, records[i].RemedyCount())) continue;
    for (std::size_t s = 0; s < grades.size(); ++s) {
      t.covered[s] += grades[s] != 0;
      t.gradeTotals[s] += grades[s];
    }
    included.insert(static_cast<int>(i));
    int child = static_cast<int>(i);
    auto ancestors = reader.ReadAncestors(records[i]);
    // Walks from the nearest ancestor outwards. For rubric 3 with ancestors 0 and 1, it stores 1
    // as the parent of 3, then 0 as the parent of 1; rubric 0 gets no entry.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
      // Throws if an ancestor is not among the records, so the list must hold the whole chapter.
      int parent = indexOfOffset.at(it->offset);
      t.parents[child] = parent;
      included.insert(parent);
      child = parent;
    }
  }
  t.rows.assign(included.begin(), included.end());
  return t;
}

// The chapter's three most frequent remedies.
std::vector<int> FrequentRemedies(const std::vector<RubricRecord>& records) {
  std::map<int, int> counts;
  for (const auto& r : records)
    for (const auto& e : r.Entries()) ++counts[e.remedy];
  std::vector<std::pair<int, int>> byCount;
  // The negative count sorts the most frequent first, and ties go to the lower number: remedy 7
  // four times, 5 and 9 twice each gives 7, 5, 9.
  for (auto [remedy, count] : counts) byCount.push_back({-count, remedy});
  std::sort(byCount.begin(), byCount.end());
  std::vector<int> remedies;
  for (std::size_t i = 0; i < byCount.size() && i < 3; ++i) remedies.push_back(byCount[i].second);
  return remedies;
}

}  // namespace

TEST(SampleExtraction, AgreesWithAPlainTallyOnEveryChapter) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "LumetraD.ini");
  int nonEmpty = 0, chapters = 0;
  for (const auto& book : sampledata::SampleRepertoryBooks(tmp / "root")) {
    for (const auto& chapter : book.chapters) {
      // Resolve is given the chapter's path without its extension, so the file name is cut at the
      // first dot.
      ChapterReader reader(ChapterPaths::Resolve(
          tmp / "root", "repdata\\" + book.folder + "\\" + chapter.fileName.substr(0, chapter.fileName.find('.'))));
      auto records = reader.ReadAllInOrder();
      auto remedies = FrequentRemedies(records);
      ++chapters;
      for (std::string rule : {"differentiate", "compare", "complete", "group"}) {
        for (std::uint32_t mask : {127u, 5u}) {
          SCOPED_TRACE(book.folder + "/" + chapter.fileName + " " + rule + " mask " + std::to_string(mask));
          bool group = rule == "group";
          // A grouped run has no mode of its own; it is Compare with the group flag set.
          ExtractMode mode = rule == "differentiate" ? ExtractMode::Differentiate
                             : rule == "complete"    ? ExtractMode::Complete
                                                     : ExtractMode::Compare;
          // The final 2 has to agree with the minimum written into the last rule of Kept.
          CRepExtractor x(mode, "t", "f", "p", ExtractSelection{remedies, 0, mask, group, 2}, {});
          ASSERT_FALSE(x.EncodeRemedies());
          x.Run(records);
          Tally want = Expected(reader, records, rule, remedies, mask);
          std::vector<int> rows;
          for (const auto& row : x.Rows()) {
            rows.push_back(row.rubric);
            auto parent = want.parents.find(row.rubric);
            // A rubric without an entry in the map is at the top, which the extractor marks with
            // -1.
            EXPECT_EQ(row.parent, parent == want.parents.end() ? -1 : parent->second) << row.text;
          }
          EXPECT_EQ(rows, want.rows);
          EXPECT_EQ(x.CoveredCounts(), want.covered);
          EXPECT_EQ(x.GradeTotals(), want.gradeTotals);
          nonEmpty += !rows.empty();
        }
      }
    }
  }
  EXPECT_GT(chapters, 3);
  // Eight runs per chapter, so on average more than half must keep something; two empty results
  // would also agree.
  EXPECT_GT(nonEmpty, chapters * 4);
}

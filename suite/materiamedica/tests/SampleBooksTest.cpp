// The sample root's materia medica books, read back with the readers.
#include <gtest/gtest.h>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/TopicText.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace suite {
namespace {

// Builds a fresh sample root and reads it through the same readers as real books. Besides checking
// that each topic is readable, it makes sure the samples contain the unusual forms, so that other
// code tried on them meets those forms too.
TEST(SampleMatMedBooks, EveryTopicReadsBackWithTheFormsTheViewsMeet) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "LumetraD.ini");
  const std::filesystem::path folder = tmp / "root" / "matmed";
  MatMedTables tables{ReadMatMedBookList(folder), ReadMatMedTopicList(folder)};
  std::vector<MatMedBookInfo> catalogue = ReadBookCatalogue(tmp / "root");

  ASSERT_GE(tables.books.size(), 5u);
  for (const char* code : {"Haverell", "Mervale", "Yarlow", "Ostley"})
    EXPECT_TRUE(std::any_of(tables.books.begin(), tables.books.end(), [&](const auto& b) { return b.name == code; }));
  ASSERT_FALSE(catalogue.empty());
  EXPECT_EQ(catalogue[0].code, "Haverell");
  EXPECT_EQ(catalogue[0].title, "Materia Medica by Haverell T.");
  EXPECT_EQ(catalogue[0].kind, kMatMedBookKind);

  std::map<std::string, int> topicsPerBook;
  bool withoutAnchors = false, generalitiesOnly = false, severalPieces = false, subtitle = false;
  for (auto it = tables.topics.begin(); it != tables.topics.end(); ++it) {
    const MatMedTopic& topic = it->second;
    auto next = std::next(it);
    std::optional<std::uint32_t> nextEntry;
    // A topic ends where the next one of the same book begins. The last topic of a book gets no
    // next entry, because the following position belongs to another book's index.
    if (next != tables.topics.end() && next->second.book == topic.book) nextEntry = next->second.indexPosition;
    TopicRange range = ReadTopicRange(folder, topic.book, topic.indexPosition, nextEntry);
    std::string text = ReadTopic(folder, topic.book + ".mat", range.start, range.end);
    // A short read stops the test here, since the checks below would otherwise judge a truncated
    // topic.
    ASSERT_EQ(text.size(), range.end - range.start) << topic.topic;
    TopicParts parts = SplitTopic(text);
    EXPECT_FALSE(parts.heading.empty()) << topic.topic;
    ++topicsPerBook[topic.book];
    // These flags gather over the whole loop: one topic of each form, in whichever book, is
    // enough.
    subtitle |= !parts.subtitle.empty();
    withoutAnchors |= ListTopicSections(text).anchors.empty();
    generalitiesOnly |= parts.sections.size() == 1 && parts.sections[0].heading == "Generalities\r\n" &&
                        FindTopicSection(text, "#General")->starts_with("Generalities");
    int pieces = 0;
    // The text is read a second time in view-sized pieces. More than two pieces are wanted, so
    // that at least one topic has a piece that is neither the first nor the last.
    ReadTopicText(folder, topic.book + ".mat", range.start, range.end, kTextViewPieceSize,
                  [&](const TopicPiece&) { ++pieces; });
    severalPieces |= pieces > 2;
  }
  EXPECT_TRUE(withoutAnchors && generalitiesOnly && severalPieces && subtitle);
  // Books are counted from the topics themselves, so a book listed without topics would not appear
  // here.
  for (const auto& [book, count] : topicsPerBook) EXPECT_GE(count, 30) << book;
}

}  // namespace
}  // namespace suite

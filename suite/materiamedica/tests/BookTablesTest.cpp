// The book and topic lists and the book catalogue, read from small files written byte by byte here.
#include <gtest/gtest.h>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/BookTables.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Each test writes its lists into a fresh data root.
struct BookTablesTest : ::testing::Test {
  // The folders are made first because the tests name files in subfolders of an empty root. The
  // data path cache is cleared after the write, so that a path looked up earlier is not reused for
  // the new file.
  void Write(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((root / relative).parent_path());
    platform::AtomicWriteFile(root / relative, bytes);
    platform::ClearDataPathCache();
  }
  platform::TempDir root;
};

// Lines that cannot be used are dropped without an error: a book without a number after its colon,
// and topics whose number is 20000 or no number, whose index position is negative, or whose fields
// are too few. The number 19999 is still taken, which fixes the upper limit. Of three books and
// six topics, two of each remain.
TEST_F(BookTablesTest, BooksAndTopics) {
  Write("matmed/fnamemap.txt", "yarlow.mat:120\r\nquillan.v1.mat:300\r\nnonumber.mat:\r\n");
  Write("matmed/filedesc.txt",
        "yarlow:Aconitum napellus-Acon:5:400:7\r\n"
        "quillan:Arnica-montana-Arn:19999:8:1\r\n"
        "quillan:Too far-X:20000:8:1\r\n"
        "quillan:No number-X:abc:8:1\r\n"
        "quillan:Below zero-X:12:-8:1\r\n"
        "quillan:Short-X:12\r\n");
  std::vector<MatMedBookName> books = ReadMatMedBookList(root / "matmed");
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(books[0].name, "yarlow");
  EXPECT_EQ(books[0].lastTopic, 120);
  EXPECT_EQ(books[1].name, "quillan");  // up to the first full stop
  std::map<int, MatMedTopic> topics = ReadMatMedTopicList(root / "matmed");
  ASSERT_EQ(topics.size(), 2u);
  const MatMedTopic& acon = topics.at(5);
  EXPECT_EQ(acon.book, "yarlow");
  EXPECT_EQ(acon.topic, "Aconitum napellus");
  EXPECT_EQ(acon.indexPosition, 400u);
  EXPECT_EQ(acon.number, 7);
  EXPECT_FALSE(acon.chosen);
  EXPECT_EQ(topics.at(19999).topic, "Arnica-montana");  // cut before the last '-' only
}

// The line "bad" has no fields and is skipped, and the last line counts although no line feed ends
// it. The blanks and the carriage return after the first kind must go, or it would not equal
// kMatMedBookKind.
TEST_F(BookTablesTest, CatalogueKeepsItsOrderAndTrimsTheKind) {
  Write("matmed/fullnameNew.txt",
        "Haverell:Materia Medica by Haverell T.:T. Haverell:Materia Medica  \r\nbad\nOrg:Cure:L. O.:Philosophy");
  std::vector<MatMedBookInfo> books = ReadBookCatalogue(root.Path());
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(books[0].title, "Materia Medica by Haverell T.");
  EXPECT_EQ(books[0].kind, kMatMedBookKind);
  EXPECT_EQ(books[1].author, "L. O.");
  EXPECT_EQ(books[1].kind, "Philosophy");
}

// Nothing is written here, so even the matmed folder is missing. ADD_FAILURE after each call
// catches a reader that returns an empty list instead of throwing.
TEST_F(BookTablesTest, AMissingListNamesItsFile) {
  try {
    ReadMatMedTopicList(root / "matmed");
    ADD_FAILURE();
  } catch (const BookFileError& e) {
    EXPECT_TRUE(e.Missing());
    EXPECT_STREQ(e.what(), "Error opening file !");
    EXPECT_EQ(e.Path().filename(), "filedesc.txt");
  }
  EXPECT_THROW(ReadMatMedBookList(root / "matmed"), BookFileError);
  try {
    ReadBookCatalogue(root.Path());
    ADD_FAILURE();
  } catch (const BookFileError& e) {
    EXPECT_STREQ(e.what(), kCatalogueOpenError);
  }
}

}  // namespace
}  // namespace suite

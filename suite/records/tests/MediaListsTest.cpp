#include <gtest/gtest.h>

#include "suite/records/MediaLists.h"

namespace suite {
namespace {

TEST(MediaLists, AddRemoveAndTheNamesAListMayHold) {
  struct Case {
    const char* list;
    const char* name;
    MediaAdd result;
    const char* after;
  } cases[] = {
      {"", "a.wav", MediaAdd::Added, "a.wav"},
      {"a.wav", "b.wav", MediaAdd::Added, "a.wav:b.wav"},
      {"1:2:3:4", "5", MediaAdd::Added, "1:2:3:4:5"},
      {"1:2:3:4:5", "6", MediaAdd::Full, "1:2:3:4:5"},
      {"a.wav", "c:d.wav", MediaAdd::BadName, "a.wav"},
      {"", "..", MediaAdd::BadName, ""},
      {"", "../x.jpg", MediaAdd::BadName, ""},
      {"", "", MediaAdd::BadName, ""},
      {":a.jpg::", "b.jpg", MediaAdd::Added, "a.jpg:b.jpg"},  // empty parts are no names
      {"a.jpg:b.jpg", "b.jpg", MediaAdd::Listed, "a.jpg:b.jpg"},  // never listed twice
      {"1:2:3:4:5", "3", MediaAdd::Listed, "1:2:3:4:5"},
      {"1:1:2:3:4", "5", MediaAdd::Added, "1:1:2:3:4:5"},  // the cap counts a name listed twice once
      {"1:1:2:3:4:5", "6", MediaAdd::Full, "1:1:2:3:4:5"},
      // A name in another letter case is the same name; a letter above ASCII is not folded.
      {"a.jpg:Fairholm1.jpg", "FAIRHOLM1.JPG", MediaAdd::Listed, "a.jpg:Fairholm1.jpg"},
      {"1:A:a:2:3", "4", MediaAdd::Added, "1:A:a:2:3:4"},
      {"x ray \xD6.jpg", "X RAY \xF6.jpg", MediaAdd::Added, "x ray \xD6.jpg:X RAY \xF6.jpg"},
  };
  for (const Case& c : cases) {
    std::string list = c.list;
    EXPECT_EQ(AddMediaName(list, MediaName(c.name)), c.result) << c.list << " + " << c.name;
    EXPECT_EQ(list, c.after) << c.list << " + " << c.name;
  }
  EXPECT_EQ(SplitMediaList("b.jpg:c.jpg"), (std::vector<std::string>{"b.jpg", "c.jpg"}));
  std::string list = "a:b:c:D:d";
  EXPECT_TRUE(RemoveMediaName(list, MediaName("b")));
  EXPECT_EQ(list, "a:c:D:d");
  EXPECT_FALSE(RemoveMediaName(list, MediaName("b")));
  EXPECT_TRUE(RemoveMediaName(list, MediaName("A")));
  EXPECT_TRUE(RemoveMediaName(list, MediaName("d")));  // the one spelt alike first
  EXPECT_EQ(list, "c:D");
  EXPECT_EQ(FindMediaName(list, MediaName("d")), 1u);
  EXPECT_TRUE(RemoveMediaName(list, MediaName("C")));
  EXPECT_TRUE(RemoveMediaName(list, MediaName("d")));
  EXPECT_EQ(list, "");
  EXPECT_FALSE(MediaFile("/data", MediaName("../Patdata.db")));
  EXPECT_EQ(MediaFile("/data", MediaName("a.jpg"))->filename(), "a.jpg");
}

// A list holds a name in the database's text; its file is named as the file system spells names.
TEST(MediaLists, ANameIsListedInTheDatabasesTextAndItsFileAsTheFileSystemNamesIt) {
  struct Case {
    const char* file;
    const char* listed;  // nullptr: a list cannot hold it
  } cases[] = {
      {"x ray \xC3\xB6.jpg", "x ray \xF6.jpg"},                       // U+00F6
      {"\xE2\x82\xAC price.jpg", "\x80 price.jpg"},                    // the euro sign
      {"my x ray.jpg", "my x ray.jpg"},
      {"x ray \xC5\x91.jpg", nullptr},                                 // U+0151: no Windows-1252 letter
      {"x ray \xF6.jpg", nullptr},                                      // not UTF-8
  };
  for (const Case& c : cases) {
    const std::optional<MediaName> name = MediaName::OfFile(c.file);
    ASSERT_EQ(name.has_value(), c.listed != nullptr) << c.file;
    if (!name) continue;
    EXPECT_EQ(name->Listed(), c.listed);
    EXPECT_EQ(name->FileName(), c.file);
    EXPECT_EQ(MediaFile("/data", *name)->filename(), c.file);
    EXPECT_EQ(MediaPlace(*name), std::string("Media\\") + c.file);
  }
  EXPECT_EQ(MediaName("Fairholm1.JPG"), MediaName("fairholm1.jpg"));
  EXPECT_NE(MediaName("\xD6.jpg"), MediaName("\xF6.jpg"));
  EXPECT_EQ(CountMediaNames("a.jpg:A.JPG:b.jpg"), 2u);
}

TEST(MediaLists, ImagePageNamesTheFileAsAnEncodedUrl) {
  const std::string page = BuildImagePage("/data/Patdata/Media/my \"photo\" & <1>.jpg");
  EXPECT_NE(page.find("<IMG SRC=\"file:///data/Patdata/Media/my%20%22photo%22%20%26%20%3C1%3E.jpg\">"),
            std::string::npos)
      << page;
}

}  // namespace
}  // namespace suite

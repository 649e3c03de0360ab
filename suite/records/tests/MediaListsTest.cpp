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
  };
  for (const Case& c : cases) {
    std::string list = c.list;
    EXPECT_EQ(AddMediaName(list, c.name), c.result) << c.list << " + " << c.name;
    EXPECT_EQ(list, c.after) << c.list << " + " << c.name;
  }
  EXPECT_EQ(SplitMediaList("b.jpg:c.jpg"), (std::vector<std::string>{"b.jpg", "c.jpg"}));
  std::string list = "a:b:c";
  EXPECT_TRUE(RemoveMediaName(list, "b"));
  EXPECT_EQ(list, "a:c");
  EXPECT_FALSE(RemoveMediaName(list, "b"));
  EXPECT_TRUE(RemoveMediaName(list, "a"));
  EXPECT_TRUE(RemoveMediaName(list, "c"));
  EXPECT_EQ(list, "");
  EXPECT_FALSE(MediaFile("/data", "../Patdata.db"));
  EXPECT_EQ(MediaFile("/data", "a.jpg")->filename(), "a.jpg");
}

TEST(MediaLists, ImagePageNamesTheFileAsAnEncodedUrl) {
  const std::string page = BuildImagePage("/data/Patdata/Media/my \"photo\" & <1>.jpg");
  EXPECT_NE(page.find("<IMG SRC=\"file:///data/Patdata/Media/my%20%22photo%22%20%26%20%3C1%3E.jpg\">"),
            std::string::npos)
      << page;
}

}  // namespace
}  // namespace suite

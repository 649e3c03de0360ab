/*
 * Checks the path splitter against a table: the folder keeps its closing slash, the extension
 * starts at the last dot (".gz" of "quotes.tar.gz"), missing parts are empty, and so is the drive
 * in each case.
 */
#include <gtest/gtest.h>

#include "lumetra/shell/CSplitPath.h"

namespace lumetra {
namespace {

TEST(CSplitPath, SplitsFolderNameAndExtension) {
  struct Case {
    const char* path;
    const char* dir;
    const char* fname;
    const char* ext;
  };
  const Case cases[] = {
      {"/data/tips/quotes.txt", "/data/tips/", "quotes", ".txt"},
      {"quotes.tar.gz", "", "quotes.tar", ".gz"},
      {"/README", "/", "README", ""},
      {"tips/", "tips/", "", ""},
  };
  for (const Case& c : cases) {
    CSplitPath split(c.path);
    EXPECT_EQ(split.Drive(), "") << c.path;
    EXPECT_EQ(split.Dir(), c.dir) << c.path;
    EXPECT_EQ(split.Fname(), c.fname) << c.path;
    EXPECT_EQ(split.Ext(), c.ext) << c.path;
  }
}

}  // namespace
}  // namespace lumetra

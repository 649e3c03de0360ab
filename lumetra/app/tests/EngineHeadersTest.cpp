// The generated source includes every engine header; building it is the test. This checks that the list is
// the one it should be: engine folders in, Qt folders out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

const std::vector<std::string_view>& AllEngineHeaders();

namespace {

bool Listed(std::string_view header) {
  const auto& all = AllEngineHeaders();
  return std::find(all.begin(), all.end(), header) != all.end();
}

TEST(EngineHeaders, OneSourceIncludesEveryEngineHeaderAndNoView) {
  for (std::string_view header :
       {"suite/cases/RecordedCase.h", "suite/cases/RecordedSymptom.h", "suite/repertorisation/RepWorkingLists.h",
        "suite/repertory/RubricRecord.h", "platform/base/Prompt.h", "folvane/shell/ProgramName.h",
        "carnelio/shell/ProgramName.h", "bundora/shell/ProgramName.h"})
    EXPECT_TRUE(Listed(header)) << header;
  for (std::string_view header : AllEngineHeaders()) {
    EXPECT_EQ(header.find("/ui/"), std::string_view::npos) << header;
    EXPECT_EQ(header.find("/tests/"), std::string_view::npos) << header;
  }
}

}  // namespace

/*
 * Runs a table of single scroll steps on ScrollModel and checks three results of each: the final
 * position, the positions handed to the write callback, and the texts a scripted prompter
 * collected. Every row gets its own model and prompter, so no row depends on another. The table
 * pins how vertical and horizontal steps differ at the ends: LineUp at 0 and LineDown at 100 still
 * write, while LineLeft and LineRight write nothing there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/ScrollModel.h"
#include "platform/base/Prompt.h"

using controls::ScrollModel;

namespace {

struct Step {
  const char* name;
  int start;
  std::function<void(ScrollModel&)> op;
  int expected;
  // Positions written by op alone, in order; empty means the step must not write, even where the
  // position changes, as when LineLeft takes -3 to 0.
  std::vector<int> writes;
};

}  // namespace

TEST(ScrollModel, EveryStepAndItsWrites) {
  // Range maximum 100, page 10.
  auto lineUp = [](ScrollModel& m) { m.LineUp(); };
  auto lineDown = [](ScrollModel& m) { m.LineDown(); };
  auto lineLeft = [](ScrollModel& m) { m.LineLeft(); };
  auto lineRight = [](ScrollModel& m) { m.LineRight(); };
  auto pageUp = [](ScrollModel& m) { m.PageUp(); };
  auto pageLeft = [](ScrollModel& m) { m.PageLeft(); };
  auto pageDown = [](ScrollModel& m) { m.PageDown(); };
  const std::vector<Step> steps = {
      {"SetPos", 0, [](ScrollModel& m) { m.SetPos(42); }, 42, {42}},
      {"SetPos beyond range", 0, [](ScrollModel& m) { m.SetPos(150); }, 150, {150}},
      {"LineUp", 5, lineUp, 4, {4}},
      {"LineUp at 0 still writes", 0, lineUp, 0, {0}},
      {"LineUp keeps a negative position", -3, lineUp, -3, {-3}},
      {"LineDown", 5, lineDown, 6, {6}},
      {"LineDown at the end", 100, lineDown, 100, {100}},
      {"LineLeft", 5, lineLeft, 4, {4}},
      {"LineLeft at 0 writes nothing", 0, lineLeft, 0, {}},
      {"LineLeft repairs a negative position", -3, lineLeft, 0, {}},
      {"LineRight", 5, lineRight, 6, {6}},
      {"LineRight at the end writes nothing", 100, lineRight, 100, {}},
      {"LineRight repairs a negative position", -3, lineRight, 1, {1}},
      {"PageUp", 25, pageUp, 15, {15}},
      {"PageUp below a page goes to 0", 7, pageUp, 0, {0}},
      {"PageLeft", 25, pageLeft, 15, {15}},
      {"PageLeft below a page stays", 7, pageLeft, 7, {}},
      {"PageLeft at exactly a page", 10, pageLeft, 0, {0}},
      {"PageDown", 50, pageDown, 60, {60}},
      {"PageDown one short of the last page", 89, pageDown, 99, {99}},
      {"PageDown near the end stops at the maximum", 90, pageDown, 100, {100}},
      {"PageDown at the end", 100, pageDown, 100, {100}},
      {"PageDown from a negative position", -3, pageDown, 7, {7}},
  };
  for (const Step& step : steps) {
    std::vector<int> writes;
    ScrollModel model([&writes](int pos) { writes.push_back(pos); });
    model.SetRangeMax(100);
    model.SetPage(10);
    model.SetPos(step.start);
    // SetPos in the set-up writes too, so without this the start position would stand ahead of the
    // step's own writes.
    writes.clear();
    platform::ScriptedPrompter prompter;
    step.op(model);
    EXPECT_EQ(model.Pos(), step.expected) << step.name;
    EXPECT_EQ(writes, step.writes) << step.name;
    // Worked out from the row's name and start: just the LineLeft row starting at -3 expects the
    // warning, so renaming that row changes the expectation.
    const bool warned = step.start < 0 && std::string(step.name).starts_with("LineLeft");
    EXPECT_EQ(prompter.Texts(),
              warned ? std::vector<std::string>{"In LineMagnitude SBLineLeft"} : std::vector<std::string>{})
        << step.name;
  }
}

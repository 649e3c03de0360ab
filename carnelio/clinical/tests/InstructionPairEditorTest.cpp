// Walking the sub-heading/body pairs of a new sheet with Back, Fwd, Insert and Delete.
#include <gtest/gtest.h>

#include <string>

#include "carnelio/clinical/InstructionPairEditor.h"

using carnelio::InstructionPair;
using carnelio::InstructionPairEditor;

namespace {

// The stored pairs as "A/a B/b", the index, and the boxes, for comparing whole states.
std::string State(const InstructionPairEditor& editor, const InstructionPair& boxes) {
  std::string out;
  for (const InstructionPair& p : editor.Pairs()) out += p.subHeading + "/" + p.body + " ";
  return out + "@" + std::to_string(editor.Index()) + " [" + boxes.subHeading + "/" + boxes.body + "]";
}

}  // namespace

TEST(InstructionPairEditor, StepsThroughThePairs) {
  enum Op { Fwd, Back, Insert, Delete };
  struct Step {
    Op op;
    InstructionPair typed;  // what the boxes hold before the step
    const char* expected;
  };
  const Step steps[] = {
      {Fwd, {}, "@0 [/]"},                        // nothing typed: nothing stored
      {Back, {"A", "a"}, "@0 [A/a]"},             // at the first position Back does nothing
      {Fwd, {"A", "a"}, "A/a @1 [/]"},            // a new pair is stored
      {Fwd, {"B", ""}, "A/a B/ @2 [/]"},          // one box is enough
      {Back, {"C", "c"}, "A/a B/ C/c @1 [B/]"},   // typed on the new place: kept, then back one
      {Fwd, {"B", "b"}, "A/a B/b C/c @2 [C/c]"},  // changes kept when moving on
      {Fwd, {}, "A/a B/b C/c @2 [/]"},            // the last pair with empty boxes stays
      {Back, {"C", "c"}, "A/a B/b C/c @1 [B/b]"},
      {Insert, {"B", "b2"}, "A/a / B/b2 C/c @1 [/]"},  // an empty pair before the current one
      {Delete, {}, "A/a B/b2 C/c @1 [B/b2]"},
      {Fwd, {"B", "b2"}, "A/a B/b2 C/c @2 [C/c]"},
      {Delete, {"C", "c"}, "A/a B/b2 @1 [B/b2]"},  // the last one gone: its neighbour shows
      {Fwd, {"B", "b2"}, "A/a B/b2 @2 [/]"},
      {Delete, {"D", "d"}, "A/a B/b2 @2 [/]"},        // on the new place Delete only empties the boxes
      {Insert, {"D", "d"}, "A/a B/b2 / D/d @2 [/]"},  // the typed pair is kept first
  };
  InstructionPairEditor editor;
  for (const Step& step : steps) {
    InstructionPair shown;
    switch (step.op) {
      case Fwd: shown = editor.Forward(step.typed); break;
      case Back: shown = editor.Back(step.typed); break;
      case Insert: shown = editor.Insert(step.typed); break;
      case Delete: shown = editor.Delete(step.typed); break;
    }
    ASSERT_EQ(State(editor, shown), step.expected) << "after step " << (&step - steps);
  }
}

TEST(InstructionPairEditor, KeepStoresTheBoxesWhereverTheyAre) {
  InstructionPairEditor editor({{"A", "a"}, {"B", "b"}});
  EXPECT_EQ(State(editor, editor.Keep({"A", "a2"})), "A/a2 B/b @0 [A/a2]");
  editor.Forward({"A", "a2"});
  editor.Forward({"B", "b"});
  EXPECT_EQ(State(editor, editor.Keep({"N", "n"})), "A/a2 B/b N/n @2 [N/n]");
  InstructionPairEditor empty;
  EXPECT_EQ(State(empty, empty.Keep({"", ""})), "@0 [/]");
  EXPECT_EQ(State(empty, empty.Delete({"", ""})), "@0 [/]");
}

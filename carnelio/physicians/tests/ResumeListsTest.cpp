// The resume's lists as the user walks them with Back, Delete, Insert and Fwd.
#include <gtest/gtest.h>

#include "carnelio/physicians/ResumeLists.h"

namespace carnelio {
namespace {

enum class Op { Fwd, Back, Insert, Delete, Commit };

// A list of `entries`, walked to `position` as the user would, with `edit` typed there.
ItemList ListAt(const std::vector<std::string>& entries, int position, std::string& edit, int limit = 20) {
  // Each Fwd gets back the text it has just shown, so walking changes nothing as long as no entry
  // is empty. The position may be at most the number of entries: Fwd on an untouched blank slot
  // stays there, and the loop would not end.
  ItemList list(limit);
  list.Assign(entries, int(entries.size()));
  std::string shown = list.ShowFirst();
  while (list.Position() < position) list.Fwd(shown);
  // The caller's edit is replaced here with the shown text when it is "=", so a case can test an
  // operation on an unchanged entry.
  edit = edit == "=" ? shown : edit;
  return list;
}

std::vector<std::string> Entries(const ItemList& list) {
  // Slots() can hold more than the stored entries, so the copy stops at Count().
  return {list.Slots().begin(), list.Slots().begin() + list.Count()};
}

std::vector<std::string> Full(int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back("i" + std::to_string(i));
  return items;
}

// The edit goes both ways: the operation reads what was typed and leaves in it what the user would
// see next.
ListOutcome Apply(ItemList& list, Op op, std::string& edit) {
  switch (op) {
    case Op::Fwd: return list.Fwd(edit);
    case Op::Back: return list.Back(edit);
    case Op::Insert: return list.Insert(edit);
    case Op::Delete: return list.Delete(edit);
    case Op::Commit: return list.Commit(edit);
  }
  return {};
}

// Runs each row of the table on a fresh list and compares entries, position, edit, warning and
// removal. The blank slot is the position equal to Count(), where a new entry is typed; with 20
// entries it is position 20, and text typed there is refused.
TEST(ResumeLists, ItemListRules) {
  std::vector<std::string> full = Full(20);
  std::vector<std::string> fullChanged = full;
  fullChanged[19] = "last";
  // With 19 entries there is room for one more. Insert on the blank slot needs two, one for the
  // typed entry and one for the empty entry opened before it, so it is refused and nothing
  // changes.
  std::vector<std::string> nineteenMoved = Full(19);
  // Rows leave out warned and removed when both are false. The two flags are separate because a
  // refusal keeps the entries as they were, while a removal gives no warning.
  const struct Case {
    const char* what;
    std::vector<std::string> entries;
    int position;
    std::string edit;  // "=" keeps what the edit shows there
    Op op;
    std::vector<std::string> after;
    int positionAfter;
    std::string editAfter;
    bool warned = false;
    bool removed = false;
  } cases[] = {
      {"typed on the blank slot of an empty list", {}, 0, "a", Op::Fwd, {"a"}, 1, ""},
      {"back from the blank slot shows the last", {"a"}, 1, "", Op::Back, {"a"}, 0, "a"},
      {"back from the blank slot stores the typed one", {"a", "b"}, 2, "z", Op::Back, {"a", "b", "z"}, 1, "b"},
      {"fwd changes an entry and shows the next", {"a", "b"}, 0, "A", Op::Fwd, {"A", "b"}, 1, "b"},
      {"a cleared middle entry goes on fwd", {"a", "b", "c"}, 1, "", Op::Fwd, {"a", "c"}, 1, "c", false, true},
      {"a cleared last entry stays on fwd", {"a", "b", "c"}, 2, "", Op::Fwd, {"a", "b", "c"}, 2, ""},
      {"a cleared entry 0 goes on fwd", {"a"}, 0, "", Op::Fwd, {}, 0, "", false, true},
      {"a cleared entry goes on back", {"a", "b"}, 1, "", Op::Back, {"a"}, 0, "a", false, true},
      {"back at entry 0 keeps the edit", {"a"}, 0, "x", Op::Back, {"a"}, 0, "x"},
      {"fwd on the blank slot with nothing typed", {"a"}, 1, "", Op::Fwd, {"a"}, 1, ""},
      {"insert at 0", {"a", "b"}, 0, "A", Op::Insert, {"", "A", "b"}, 0, ""},
      {"insert in the middle of 5",
       {"a", "b", "c", "d", "e"},
       2,
       "=",
       Op::Insert,
       {"a", "b", "", "c", "d", "e"},
       2,
       ""},
      {"insert at the end", {"a", "b"}, 2, "z", Op::Insert, {"a", "b", "", "z"}, 2, ""},
      {"insert in an empty list", {}, 0, "z", Op::Insert, {}, 0, "z"},
      {"delete the last of 3", {"a", "b", "c"}, 2, "=", Op::Delete, {"a", "b"}, 1, "b", false, true},
      {"delete the only one", {"a"}, 0, "=", Op::Delete, {}, 0, "", false, true},
      {"delete on the blank slot clears the edit", {"a"}, 1, "z", Op::Delete, {"a"}, 1, ""},
      {"delete in an empty list", {}, 0, "z", Op::Delete, {}, 0, "z"},
      {"commit of the blank slot", {"a"}, 1, "b", Op::Commit, {"a", "b"}, 1, "b"},
      {"commit of a changed entry", {"a", "b"}, 0, "A", Op::Commit, {"A", "b"}, 0, "A"},
      {"a full list walks forward", full, 0, "=", Op::Fwd, full, 1, "i1"},
      {"a full list walks back", full, 5, "=", Op::Back, full, 4, "i4"},
      {"a full list's last entry changes", full, 19, "last", Op::Fwd, fullChanged, 20, ""},
      {"a full list refuses an appended entry", full, 20, "x", Op::Fwd, full, 20, "x", true},
      {"a full list keeps a typed entry on back", full, 20, "x", Op::Back, full, 20, "x", true},
      {"a full list's blank slot goes back", full, 20, "", Op::Back, full, 19, "i19"},
      {"a full list refuses insert", full, 3, "=", Op::Insert, full, 3, "i3", true},
      {"insert on the blank slot needs two slots", nineteenMoved, 19, "x", Op::Insert, nineteenMoved, 19, "x", true},
      {"a full list commits once", full, 20, "x", Op::Commit, full, 20, "x", true},
  };
  for (const Case& c : cases) {
    // The edit is copied because ListAt and the operation both write to it, while the table row is
    // const.
    std::string edit = c.edit;
    ItemList list = ListAt(c.entries, c.position, edit);
    const ListOutcome out = Apply(list, c.op, edit);
    EXPECT_EQ(Entries(list), c.after) << c.what;
    EXPECT_EQ(list.Position(), c.positionAfter) << c.what;
    EXPECT_EQ(edit, c.editAfter) << c.what;
    // Comparing the whole vector also catches a warning given twice for one refused entry.
    EXPECT_EQ(out.warnings, c.warned ? std::vector<std::string>{kListFullWarning} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(out.removed, c.removed) << c.what;
    EXPECT_LE(list.Count(), list.Limit()) << c.what;
  }
}

// Record lists follow the item list's rules, with differences in when a record counts as empty and
// in what Insert does on an empty list.
TEST(ResumeLists, ArticlesHoldFiftyAndInsertOnTheBlankSlotStoresTheTypedOne) {
  ArticleList articles(kArticleListLimit);
  ArticleRecord edit{"", "1999", ""};
  // Without a description the article counts as empty for Fwd, so the year is thrown away and
  // nothing is stored.
  articles.Fwd(edit);  // no description: the fields are cleared in an empty list
  EXPECT_EQ(edit, ArticleRecord{});

  edit = {"On provings", "2001", "Journal"};
  // In an empty list this differs from the item list, which leaves "z" in the edit and stores
  // nothing. Here the typed article goes to slot 1, behind a new blank one at slot 0 that becomes
  // the current record.
  articles.Insert(edit);
  ASSERT_EQ(articles.Count(), 2);
  EXPECT_EQ(articles.Slots()[0], ArticleRecord{});
  EXPECT_EQ(articles.Slots()[1], (ArticleRecord{"On provings", "2001", "Journal"}));
  EXPECT_EQ(articles.Position(), 0);
  EXPECT_EQ(edit, ArticleRecord{});

  ArticleList many(kArticleListLimit);
  for (int i = 0; i < kArticleListLimit; ++i) {
    // The edit is filled anew each time because a successful Fwd leaves the fields of the next,
    // blank record in it.
    edit = {"Article " + std::to_string(i), "", ""};
    ASSERT_TRUE(many.Fwd(edit).warnings.empty()) << i;
  }
  edit = {"One too many", "", ""};
  EXPECT_EQ(many.Fwd(edit).warnings, std::vector<std::string>{kArticlesFullWarning});
  EXPECT_EQ(many.Count(), kArticleListLimit);
  // A refused article stays in the edit, so the user's typing is not lost.
  EXPECT_EQ(edit.Description, "One too many");

  // Only the date typed: empty for Fwd, but not for Back.
  SeminarList seminars;
  SeminarRecord seminar{"Keynotes", "", ""};
  seminars.Fwd(seminar);
  seminar = {"", "2004", ""};
  // The position is the blank slot 1 after "Keynotes". Back stores the record before moving, since
  // a date alone is enough for it, and the count becomes 2.
  seminars.Back(seminar);
  EXPECT_EQ(seminars.Count(), 2);
  EXPECT_EQ(seminars.Slots()[1].Date, "2004");
}

TEST(ResumeLists, AnExperienceRecordKeepsTheLineBeingTyped) {
  ExperienceList list;
  ExperienceRecord edit;
  edit.Duration = "1995-2000";
  edit.Organisation = "Harwick Hospital";
  edit.Title = "Registrar";
  edit.AchievementText = "first line";
  // Puts the first line into the record's own list; the second is left in the edit text on
  // purpose.
  edit.Achievements.Fwd(edit.AchievementText);
  edit.AchievementText = "second line";
  // Storing the record first commits the line still being typed, which is why two lines are
  // expected although one was added by Fwd.
  list.Fwd(edit);
  ASSERT_EQ(list.Count(), 1);
  const ItemList& lines = list.Slots()[0].Achievements;
  EXPECT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines.Slots()[1], "second line");
  EXPECT_EQ(edit.Achievements.Count(), 0);  // the new blank record has no lines

  // Back shows the record on its first line.
  list.Back(edit);
  EXPECT_EQ(edit.Organisation, "Harwick Hospital");
  // The edit text is refreshed together with the list position; text left from another record
  // would otherwise be stored as this one's line.
  EXPECT_EQ(edit.AchievementText, "first line");
  EXPECT_EQ(edit.Achievements.Position(), 0);

  // Delete on the blank slot drops the lines typed for the new record.
  list.Fwd(edit);
  // The Fwd before this one moved from record 0 to the blank slot. With nothing typed there, this
  // one stays on it and adds no record.
  list.Fwd(edit);
  edit.Duration = "2001";
  edit.AchievementText = "typed";
  edit.Achievements.Fwd(edit.AchievementText);
  // The position is past the last stored record, so this clears the edit and its nested lines and
  // leaves the stored record alone.
  list.Delete(edit);
  EXPECT_EQ(edit.Duration, "");
  EXPECT_EQ(edit.Achievements.Count(), 0);

  // A record with 20 lines is stored with them; a 21st typed line is refused with the warning.
  ExperienceRecord busy;
  busy.Duration = "2002";
  // Fills the nested list to its limit, so the text set after the loop has no slot left.
  for (int i = 0; i < 20; ++i) {
    busy.AchievementText = "line " + std::to_string(i);
    busy.Achievements.Fwd(busy.AchievementText);
  }
  busy.AchievementText = "line 20";
  ExperienceList other;
  EXPECT_EQ(other.Fwd(busy).warnings, std::vector<std::string>{kListFullWarning});
  EXPECT_EQ(other.Count(), 1);
  EXPECT_EQ(other.Slots()[0].Achievements.Count(), 20);
}

}  // namespace
}  // namespace carnelio

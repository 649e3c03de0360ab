// The selected topics of the open materia medica dialog, its button rules, the sections a topic offers and the
// favourite an entry makes.
#include <gtest/gtest.h>

#include "suite/materiamedica/SelectedTopicList.h"

namespace suite {
namespace {

// A list made without arguments holds ten entries. Add() answers with an empty string on success
// and otherwise with the message to show, leaving the list unchanged.
TEST(SelectedTopicList, TakesTenEntriesAndRefusesAnEleventhOrTheSameTextInAnyCase) {
  SelectedTopicList list;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list.Add("Book", "Topic " + std::to_string(i)), "") << i;
  EXPECT_EQ(list.Entries().back(), "Book : Topic 9");
  EXPECT_EQ(list.Add("Book", "Topic 10"), kTooManyTopics);
  EXPECT_EQ(list.Size(), 10u);

  // A place has to be freed first, because a full list answers with its capacity message before it
  // looks for duplicates.
  list.Remove(9);
  EXPECT_EQ(list.Add("BOOK", "topic 0"), kTopicAlreadySelected);  // the first entry
  // Checking the first and the last entry shows that the duplicate search covers both ends of the
  // list.
  EXPECT_EQ(list.Add("book", "TOPIC 8"), kTopicAlreadySelected);  // the last entry
  EXPECT_EQ(list.Add("Book", "Topic 10"), "");
}

// The library browser keeps eight entries and says so in its own words.
TEST(SelectedTopicList, TheCapacityAndItsMessageAreTheCallers) {
  SelectedTopicList list(8, "Only eight topics can be selected");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list.Add("Book", "Topic " + std::to_string(i)), "") << i;
  EXPECT_EQ(list.Add("Book", "Topic 8"), "Only eight topics can be selected");
  EXPECT_EQ(list.Add("book", "topic 3"), "Only eight topics can be selected");  // full comes first
  // This removes "Topic 0". "Topic 3" is still listed, so with room available the duplicate
  // message now appears.
  list.Remove(0);
  EXPECT_EQ(list.Add("book", "topic 3"), kTopicAlreadySelected);
}

// Remove() returns the index to highlight next: the same index if an entry moved into it, the one
// before if the last entry went, and nothing once the list is empty.
TEST(SelectedTopicList, RemovingHighlightsTheEntryThatTookItsPlace) {
  SelectedTopicList list;
  for (const char* topic : {"A", "B", "C"}) list.Add("Book", topic);
  EXPECT_EQ(list.Remove(1), std::optional<std::size_t>(1));  // C moved up
  EXPECT_EQ(list.Remove(1), std::optional<std::size_t>(0));  // the last went: the previous one
  EXPECT_EQ(list.Remove(0), std::nullopt);
}

TEST(SelectedTopicList, ButtonStates) {
  struct Case {
    std::size_t entries;
    bool highlighted;
    bool open, openAll, compare;
  };
  // Opening everything needs one entry and comparing needs two, with or without a highlight.
  // Actions on a single entry depend on the highlight alone, so one entry without it offers
  // openAll but not open.
  for (const Case& c :
       {Case{0, false, false, false, false}, Case{1, false, false, true, false}, Case{1, true, true, true, false},
        Case{2, false, false, true, true}, Case{3, true, true, true, true}}) {
    const SelectedTopicButtons b = SelectedButtons(c.entries, c.highlighted);
    EXPECT_EQ(b.open, c.open) << c.entries << c.highlighted;
    EXPECT_EQ(b.favorite && b.clear && b.sections, c.open) << c.entries << c.highlighted;
    EXPECT_EQ(b.openAll, c.openAll) << c.entries;
    EXPECT_EQ(b.clearAll, c.openAll) << c.entries;
    EXPECT_EQ(b.compare, c.compare) << c.entries;
  }
}

TEST(SelectedTopicList, SectionsOfATopic) {
  struct Case {
    const char* text;
    std::vector<std::string> main;
    std::vector<std::string> names;
  };
  // The main sections come in a fixed order, General, Mind, Relation, although the text of the
  // first row has Relation first. The full name list starts with them and then adds the rest, here
  // Head. A topic may have sections and still no main ones.
  const Case cases[] = {
      {"$ACON]\n#Relation\nr\n#Mind\nm\n#Head\nh\n#General\ng\n",
       {"#General", "#Mind", "#Relation"},
       {"General", "Mind", "Relation", "Head"}},
      {"$BELL]\n#Head\nh\n", {}, {"Head"}},
      {"$CHAM]\nNo anchors at all.\n", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MainSectionAnchors(c.text), c.main) << c.text;
    EXPECT_EQ(TopicSectionNames(c.text), c.names) << c.text;
  }
  // "#Mind" gains the word Section in its caption, while "#Amelioration" just loses its marker.
  EXPECT_EQ(SectionMenuCaption("#Mind"), "Mind Section");
  EXPECT_EQ(SectionMenuCaption("#Amelioration"), "Amelioration");
}

TEST(SelectedTopicList, FindsTheTopicAnEntryNames) {
  // Two books share a title and differ in kind, and both have a topic "Acon " with a trailing
  // blank, so the kind alone decides which one an entry means.
  const std::vector<MatMedBookInfo> catalogue = {{"Ost", "Pocket Manual", "M. O.", "Philosophy"},
                                                 {"Hav", "Pocket Manual", "T. H.", "Materia Medica"}};
  MatMedTables tables;
  tables.topics[3] = {"Ost", "Acon ", 0, false, 1};
  tables.topics[7] = {"Hav", "Acon ", 0, false, 1};
  tables.topics[8] = {"Hav", "Bell", 0, false, 2};
  // Without a kind the materia medica book is taken, which gives topic 7 rather than 3. The book
  // title is matched without case.
  EXPECT_EQ(FindEntryTopic(catalogue, tables, "POCKET MANUAL : Acon "), std::optional<int>(7));
  EXPECT_EQ(FindEntryTopic(catalogue, tables, "Pocket Manual : bell"), std::nullopt);  // titles match exactly
  EXPECT_EQ(FindEntryTopic(catalogue, tables, "Other : Bell"), std::nullopt);
  // Another kind's book of the same title: the library browser names the kind it reads.
  EXPECT_EQ(FindEntryTopic(catalogue, tables, "Pocket Manual : Acon ", "philosophy"), std::optional<int>(3));
  // The blank at the end of the stored title counts: without it the topic is not found.
  EXPECT_EQ(FindEntryTopic(catalogue, tables, "Pocket Manual : Acon", "Philosophy"), std::nullopt);
}

// The author is looked up with the book title as the entry spells it, while the stored texts have
// each apostrophe replaced. "Haverell's" therefore still finds its author although the favourite
// says "Haverell`s".
TEST(SelectedTopicList, FavoriteOfAnEntryStoresApostrophesAsGraveAccents) {
  const std::vector<MatMedBookInfo> catalogue = {{"Hav", "Haverell's Notes", "T. Haverell", "Materia Medica"}};
  const EntryFavorite f = FavoriteOfEntry(catalogue, "Haverell's Notes : Nux-v'x");
  EXPECT_EQ(f.book, "Haverell`s Notes");
  EXPECT_EQ(f.topic, "Nux-v`x");
  EXPECT_EQ(f.author, "T. Haverell");
  // An unknown book, or one of another kind as in the next check, leaves the author empty; the
  // favourite is made all the same.
  EXPECT_EQ(FavoriteOfEntry(catalogue, "Unknown : Acon").author, "");
  EXPECT_EQ(FavoriteOfEntry(catalogue, "Haverell's Notes : Acon", "Philosophy").author, "");
  // The message is built from the converted favourite, so it shows the grave accents too. The flag
  // tells a new favourite from one that was already there.
  EXPECT_EQ(FavoriteAddedMessage(f, true),
            " ' Haverell`s Notes '  with Nux-v`x \n successfully added to your Favorites.");
  EXPECT_EQ(FavoriteAddedMessage(f, false), " ' Haverell`s Notes '  with Nux-v`x \n is already added in Favorites.");
}

}  // namespace
}  // namespace suite

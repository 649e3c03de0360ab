// The drug mark and author filters of a repertorisation: the dialogs' choices, and the Methods commands that
// run them on a sample case through the modal runner.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "suite/remedies/ui/AuthorFilterDlg.h"
#include "suite/remedies/ui/DrugFilterDlg.h"
#include "suite/remedies/ui/DrugMarkFilterDlg.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "suite/remedies/ui/MineralFilterDlg.h"
#include "suite/remedies/ui/RepDrugFilterDlg.h"
#include "suite/remedies/ui/RepFilterDialogs.h"
#include "suite/repertorisation/RemedyTableCatalog.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Each test gets a sample program from the base fixture plus the filter dialogs registered on its
// targets. Prompts and modal dialogs are scripted: a test queues one handler per dialog it
// expects, runs a command on the view, then compares the engine's table with one that Direct
// computes without view or dialog.
class RepFilterDialogsTest : public RepViewFixture {
 protected:
  void SetUp() override {
    RepViewFixture::SetUp();
    // The dialogs take the targets and the data path of the running app, so they can only be built
    // once the base has set the app up.
    filters.emplace(app->Workspace().Targets(), app->m_szDataPath, [](unsigned long) {});
  }
  void TearDown() override {
    // Goes before the base teardown, because the dialogs were built on the app's targets and must
    // not outlive them.
    filters.reset();
    RepViewFixture::TearDown();
  }
  // Entries are {grade, remedy}. The three symptoms come from books 16, 1 and 4, use only grades 1
  // to 3 and name remedies 1 to 5; the expected masks, book lists and the missing grade 5 below
  // all rest on this.
  CRepView* Open() {
    Record(MakeSymptom('M', 16, "[OSTLEY ] [Mind] ANXIETY", {{3, 1}, {2, 2}, {1, 4}}));
    Record(MakeSymptom('M', 1, "[MERVALE ] [Mind] FEAR", {{3, 1}, {1, 3}}));
    Record(MakeSymptom('G', 4, "[HAVERELL ] [Generalities] COLD agg.", {{2, 2}, {1, 3}, {2, 5}}));
    return Repertorise();
  }
  // Rows keep the order of Sorted(), so comparing two results checks the ranking as well as the
  // scores.
  std::vector<std::pair<std::string, int>> Shown(const RepEngine& e) {
    std::vector<std::pair<std::string, int>> rows;
    for (const RepResult* r : e.Sorted()) rows.emplace_back(r->name, r->score);
    return rows;
  }
  // Computes the expected table with a second engine that has its own working lists but reads the
  // same session case. The setup callback runs between Start and ApplyMethods, so the flags and
  // masks it sets are in place when the methods are applied.
  std::vector<std::pair<std::string, int>> Direct(const std::function<void(RepEngine&, RepWorkingLists&)>& setup) {
    RepWorkingLists lists;
    RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
    RepEngine e(app->Session().Case(), lists, catalog);
    e.Start();
    setup(e, lists);
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns rows.
    EXPECT_TRUE(e.ApplyMethods());
    e.Recalculate();
    return Shown(e);
  }

  std::optional<RepFilterDialogs> filters;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

TEST_F(RepFilterDialogsTest, DrugMarkBoxesAndMask) {
  CDrugMarkFilterDlg dialog({});
  EXPECT_EQ(dialog.GradeMask(), 0);
  dialog.GradeBox(1)->click();
  dialog.GradeBox(4)->click();
  // Grade g is bit g - 1: grade 1 gives 1 and grade 4 gives 8, together 9.
  EXPECT_EQ(dialog.GradeMask(), 9);
  dialog.AllBox()->click();
  EXPECT_FALSE(dialog.GradeBox(1)->isChecked());
  // All is exclusive with the single grades: it unticks them and stands for the six low bits, 63.
  // Ticking grade 2 afterwards unticks All and leaves only that bit, 2.
  EXPECT_EQ(dialog.GradeMask(), 63);
  dialog.GradeBox(2)->click();
  EXPECT_FALSE(dialog.AllBox()->isChecked());
  EXPECT_EQ(dialog.GradeMask(), 2);
  platform::SaveGalleryShot(dialog, "lumetra_drug_mark_filter");

  CAuthorFilterDlg authors({});
  authors.BookBox(16)->click();
  authors.BookBox(1)->click();
  // Book 16 was clicked before book 1, yet the codes come out in ascending order, not in click
  // order.
  EXPECT_EQ(authors.AuthorCodes(), (std::vector<int>{1, 16}));
  EXPECT_TRUE(authors.BookBox(10)->isHidden());
  platform::SaveGalleryShot(authors, "lumetra_author_filter");
}

TEST_F(RepFilterDialogsTest, DrugMarkAndAuthorFilterRunTheEngineOrFallBack) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  // Brings the enabled states up to date with the repertorisation just opened, before the action
  // is looked at.
  frame->Commands().UpdateAll();
  EXPECT_TRUE(frame->Commands().Action(repmethod::kDrugMark)->isEnabled());

  // Drug mark, grade 3 only.
  runner.Queue([](QDialog& d) {
    // The cast is to a reference, so a dialog of another type throws here instead of letting the
    // test go on with the wrong one.
    dynamic_cast<CDrugMarkFilterDlg&>(d).GradeBox(3)->click();
    d.accept();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kDrugMark);
  EXPECT_TRUE(view->Engine().Flags().DrugMarkMode);
  EXPECT_EQ(Shown(view->Engine()), Direct([](RepEngine& e, RepWorkingLists& l) {
              // Grade 3 is bit 2, hence the mask 4.
              l.drugMarkGradeMask = 4;
              e.Flags().DrugMarkMode = true;
            }));
  // Grade 5 is in no entry: back to Normal with the message. Cancel: Normal, no message.
  runner.Queue([](QDialog& d) {
    dynamic_cast<CDrugMarkFilterDlg&>(d).GradeBox(5)->click();
    d.accept();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kDrugMark);
  runner.Queue([](QDialog& d) {
    d.reject();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kDrugMark);
  // Looked at once for both runs; that the cancelled one said nothing shows in the message list at
  // the end.
  EXPECT_TRUE(view->Engine().Flags().NormalMode);

  // Author filter: none chosen, then Ostley and Mervale, then Cancel (nothing changes).
  runner.Queue([](QDialog& d) {
    d.accept();
    return d.result();
  });
  // OK with no book ticked brings up the second of the two messages expected at the end.
  view->OnRepMethodCommand(repmethod::kAuthorFilter);
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CAuthorFilterDlg&>(d);
    dialog.BookBox(16)->click();
    dialog.BookBox(1)->click();
    d.accept();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kAuthorFilter);
  const auto filtered = Shown(view->Engine());
  EXPECT_EQ(filtered, Direct([](RepEngine& e, RepWorkingLists&) {
              // The chosen books are handed over on the engine itself, unlike the grade mask,
              // which lives in the working lists.
              e.AuthorBooks() = {1, 16};
              e.Flags().MethodAuthorFilter = true;
            }));
  // Books 16 and 1 supply one symptom each; the symptom of book 4 is filtered out.
  EXPECT_EQ(view->Engine().WorkingSet().Size(), 2);
  runner.Queue([](QDialog& d) {
    d.reject();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kAuthorFilter);
  // Cancel keeps the filtered table here, whereas cancelling the drug mark dialog goes back to
  // Normal.
  EXPECT_EQ(Shown(view->Engine()), filtered);
  // The exact list covers the whole test: one message for the missing grade, one for the empty
  // author choice, and none for either Cancel.
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Selected combination of drug mark is not available",
                                                        "Please Select the Autor"}));
}

TEST_F(RepFilterDialogsTest, DrugFilterKeepsRemediesWithTheChosenPropertiesOrFallsBack) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Control(CRepView::kDrugFilterButton)->isEnabled());
  // A property a remedy of the case has.
  RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
  // Zero means not found yet, and both loops stop as soon as it changes. Properties count from 1
  // and bits from 0, so a hit on bit 19 gives property 20.
  int property = 0;
  for (int remedy = 1; remedy <= 5 && property == 0; ++remedy)
    for (int bit = 0; bit < 31 && property == 0; ++bit)
      if (catalog.PropertyWord(remedy) & (1u << bit)) property = bit + 1;
  // Must hold before going on: the script below queues a second handler for the plant sub-filter,
  // which opens because the property is Plant.
  ASSERT_EQ(property, 20);  // the remedies of the case are plants

  runner.Queue([property](QDialog& d) {
    dynamic_cast<CRepDrugFilterDlg&>(d).PropertyBox(property)->click();
    d.accept();
    return d.result();
  });
  // The Plant choice opens the plant sub-filter; nothing chosen there keeps every remedy.
  runner.Queue([](QDialog& d) {
    d.accept();
    return d.result();
  });
  view->OnFormButton(CRepView::kDrugFilterButton);
  EXPECT_TRUE(view->Engine().Flags().MethodDrugFilter);
  // The sub-filter dropped nothing, so the table must equal one filtered by the property bit
  // alone.
  EXPECT_EQ(Shown(view->Engine()), Direct([property](RepEngine& e, RepWorkingLists& l) {
              l.requiredRemedyBits = PropertyBit(property);
              e.Flags().MethodDrugFilter = true;
            }));
  EXPECT_EQ(repertorisation->Lists().drugFilterSelections, std::vector<int>{property});
  std::array<bool, kRemedyPropertyCount> ticked{};
  // The array counts from 0, so property 20 is element 19.
  ticked[std::size_t(property - 1)] = true;
  EXPECT_EQ(view->Engine().DrugFilterText(), "Plant->" + CollectProperties(ticked).description);

  // The next dialog opens with the choice; every property at once leaves no remedy.
  runner.Queue([property](QDialog& d) {
    auto& dialog = dynamic_cast<CRepDrugFilterDlg&>(d);
    EXPECT_TRUE(dialog.PropertyBox(property)->isChecked());
    // setChecked leaves the box that is already ticked as it is; a click would have unticked it.
    for (int k = 1; k <= kRemedyPropertyCount; ++k) dialog.PropertyBox(k)->setChecked(true);
    d.accept();
    return d.result();
  });
  view->OnFormButton(CRepView::kDrugFilterButton);
  EXPECT_TRUE(view->Engine().Flags().NormalMode);
  // Stops the test if the message is missing, because the next lines index the first request.
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Remedy For the Combination not found !!!");
  EXPECT_EQ(prompter.Requests()[0].icon, platform::PromptIcon::Information);

  // Cancel: the Normal method, the mask as it was.
  const std::uint32_t bits = repertorisation->Lists().requiredRemedyBits;
  runner.Queue([](QDialog& d) {
    platform::SaveGalleryShot(d, "lumetra_rep_drug_filter");
    d.reject();
    return d.result();
  });
  view->OnFormButton(CRepView::kDrugFilterButton);
  EXPECT_TRUE(view->Engine().Flags().NormalMode);
  EXPECT_EQ(repertorisation->Lists().requiredRemedyBits, bits);
}

TEST_F(RepFilterDialogsTest, SelectionListDrugFilterTexts) {
  struct Case {
    std::vector<int> tick;
    std::string names, kingdoms;
  };
  // Names and kingdoms go into separate texts, each entry followed by a comma, in property order
  // and not in click order: ticking 10 then 4 gives the name of 4 first, and 22 then 20 gives
  // Plant before Animal.
  const Case cases[] = {
      {{20}, "", "Plant,"},
      {{10, 4}, "Syphilitic,NoPolychrest,", ""},
      {{22, 1, 20}, "Psoric,", "Plant,Animal,"},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so no choice carries over. The dialog writes its result back
    // into this object at OK, which is why it is checked below.
    PropertyFilterState state;
    CDrugFilterDlg dialog({}, state);
    for (int k : c.tick) dialog.PropertyBox(k)->click();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PropertyNames(), c.names);
    EXPECT_EQ(dialog.KingdomText(), c.kingdoms);
    EXPECT_EQ(state.selections.size(), c.tick.size());
    // Each case starts from an empty choice, so there is nothing that the new one could narrow.
    EXPECT_FALSE(dialog.IsNarrowed());
  }
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(RepFilterDialogsTest, SelectionListDrugFilterKeepsTheChoiceUntilOkAndTellsWhenNarrowed) {
  // The mask has to match the list: property 1 is bit 0 (1), property 6 is bit 5 (32) and property
  // 20 is bit 19.
  PropertyFilterState state{{1, 6, 20}, 1u | 32u | (1u << 19)};
  {
    // Opens with the choice; nothing ticked at OK: the message, the dialog open and the state as it was.
    CDrugFilterDlg dialog({}, state);
    EXPECT_TRUE(dialog.PropertyBox(6)->isChecked());
    // Walks the state's own list while unticking boxes. This works only because a box change does
    // not touch the state before OK.
    for (int k : state.selections) dialog.PropertyBox(k)->setChecked(false);
    dialog.accept();
    // accept() was refused: with no box ticked the dialog does not take the result Accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Select Drug Property for filter."});
    EXPECT_EQ(state.selections, (std::vector<int>{1, 6, 20}));
    // One of three unticked: narrowed, the new mask written.
    dialog.PropertyBox(1)->setChecked(true);
    dialog.PropertyBox(6)->setChecked(true);
    dialog.accept();
    EXPECT_TRUE(dialog.IsNarrowed());
    EXPECT_EQ(state.selections, (std::vector<int>{1, 6}));
    // Properties 1 and 6 remain, 1 + 32 = 33; the bit of property 20 is gone.
    EXPECT_EQ(state.requiredBits, 33u);
  }
  {
    // Reset empties the choice at once, even when cancelled; two ticked after Reset are not narrowed.
    CDrugFilterDlg dialog({}, state);
    dialog.ResetButton()->click();
    EXPECT_TRUE(state.selections.empty());
    EXPECT_FALSE(dialog.PropertyBox(1)->isChecked());
    // The only box ticked after Reset. Property 5 is bit 4, so the mask written at OK is 16, and
    // nothing of the earlier 33 survives.
    dialog.PropertyBox(5)->click();
    dialog.accept();
    EXPECT_FALSE(dialog.IsNarrowed());
    EXPECT_EQ(state.requiredBits, 16u);
    platform::SaveGalleryShot(dialog, "lumetra_drug_filter");
  }
}

// The sample plant families are Ranunculaceae, Solanaceae, Asteraceae; remedy n has family n % 3 + 1, Roots when
// n is even and Leaves when n is a multiple of 3.
TEST_F(RepFilterDialogsTest, PlantFilterSearchAndChoice) {
  const FilterDialogLook look{app->m_szDataPath, {}, {}};
  // By the rule above, remedies 0 to 4 have the families 1, 2, 3, 1, 2.
  const std::vector<int> result = {0, 1, 2, 3, 4};
  CKingdomFilterDlg dialog(KingdomFilterVariant::RepPlant, look, result);
  ASSERT_TRUE(dialog.Loaded());
  ASSERT_EQ(dialog.FamilyList()->count(), 3);
  const struct {
    const char* typed;
    int row;
  } searches[] = {{"sol", 1}, {"zz", 1}, {"  ", 2}, {"RAN", 0}};
  // The searches run one after another on the same dialog, so each row depends on the one before:
  // "zz" matches nothing and leaves the row that "sol" found. "RAN" shows that case does not
  // matter.
  for (const auto& s : searches) {
    dialog.SearchBox()->setText(s.typed);
    EXPECT_EQ(dialog.FamilyList()->currentRow(), s.row) << s.typed;
  }
  // A click on an entry puts its text in the search box.
  emit dialog.FamilyList()->itemClicked(dialog.FamilyList()->item(1));
  EXPECT_EQ(dialog.SearchBox()->text(), "Solanaceae");

  struct Case {
    int row;  // -1: no family
    std::vector<int> types;
    std::vector<int> drop;
    std::string classText, typeText;
  };
  const Case cases[] = {
      {-1, {}, {}, "", ""},
      {-1, {1, 4}, {1, 2, 3, 4}, "", "Roots, Leaves, "},
      {1, {}, {0, 2, 3}, "Solanaceae", ""},
  };
  // The second case asks for Roots and Leaves together, which only remedy 0 has, so 1 to 4 are
  // dropped. The third takes list row 1, family 2, which remedies 1 and 4 belong to, so 0, 2 and 3
  // go. Without any choice nothing is dropped.
  for (const Case& c : cases) {
    CKingdomFilterDlg d(KingdomFilterVariant::RepPlant, look, result);
    if (c.row >= 0) d.FamilyList()->setCurrentRow(c.row);
    for (int t : c.types) d.TypeBox(t)->setChecked(true);
    d.accept();
    EXPECT_EQ(d.DropList(), c.drop);
    EXPECT_EQ(d.ClassText(), c.classText);
    EXPECT_EQ(d.TypeText(), c.typeText);
  }
  platform::SaveGalleryShot(dialog, "lumetra_plant_filter");
  CKingdomFilterDlg animals(KingdomFilterVariant::RepAnimal, look, {});
  EXPECT_TRUE(animals.Loaded());
  // In Qt the ampersand marks the shortcut letter, so it belongs to the text of the box.
  EXPECT_EQ(animals.TypeBox(10)->text(), "Sna&kes");
  platform::SaveGalleryShot(animals, "lumetra_animal_filter");
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(RepFilterDialogsTest, PlantFilterWithoutItsNameListIsCancelled) {
  platform::TempDir root;
  std::filesystem::create_directories(root / "datfile");
  // The length is given explicitly because the data begins with a zero byte, which would otherwise
  // end the string at once. Only the code file is written, so loading fails on the name list.
  platform::AtomicWriteFile(root / "datfile" / "plcode.dat", std::string_view("\0\0\1\0", 4));
  CKingdomFilterDlg dialog(KingdomFilterVariant::RepPlant, {root.Path(), {}, {}}, {0});
  EXPECT_FALSE(dialog.Loaded());
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Error reading File");
  EXPECT_EQ(prompter.Requests()[0].caption, (root / "datfile" / "plants.dat").string());
}

TEST_F(RepFilterDialogsTest, PlantCommandKeepsTheChosenFamily) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  frame->Commands().UpdateAll();
  EXPECT_TRUE(frame->Commands().Action(repmethod::kPlant)->isEnabled());
  EXPECT_TRUE(frame->Commands().Action(repmethod::kAnimal)->isEnabled());
  EXPECT_TRUE(frame->Commands().Action(repmethod::kMineral)->isEnabled());

  // The dialog opens over the table of the case's plants, titled and counted as such.
  runner.Queue([view](QDialog& d) {
    auto& dialog = dynamic_cast<CKingdomFilterDlg&>(d);
    EXPECT_EQ(d.objectName(), "CRepPlantFilterDlg");
    // Checked from inside the dialog, as the title changes again once a family is chosen.
    EXPECT_EQ(view->ControlText(CRepView::kMethodTitle), "Repertorisation:  Drug Filter: Plant");
    EXPECT_EQ(view->ControlText(CRepView::kRemedyCount).toInt(), int(view->Engine().Sorted().size()));
    dialog.FamilyList()->setCurrentRow(1);
    d.accept();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kPlant);
  EXPECT_EQ(view->Engine().DrugFilterText(), "Plant-> Class: Solanaceae");
  EXPECT_EQ(view->ControlText(CRepView::kMethodTitle), "Repertorisation:  Drug Filter: Plant-> Class: Solanaceae");
  // Direct only knows the property filter, so this is the table of all plants; the family is
  // picked out of it below.
  const auto expected = Direct([](RepEngine& e, RepWorkingLists& l) {
    l.requiredRemedyBits = PropertyBit(20);
    e.Flags().MethodDrugFilter = true;
  });
  std::vector<std::pair<std::string, int>> kept;
  const auto codes = LoadCodes(app->m_szDataPath, KingdomKind::Plant, {1, 2, 3, 4, 5});
  RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
  for (const auto& row : expected)
    for (const auto& [remedy, code] : codes)
      if (catalog.Abbreviation(remedy) == row.first && code >> 16 == 2) kept.push_back(row);
  // Without this, an empty expectation could match an empty table and the comparison would prove
  // nothing.
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(Shown(view->Engine()), kept);

  // Another kingdom is blocked while the plant filter is on show; Cancel of the sub-filter returns to Normal.
  view->OnRepMethodCommand(repmethod::kAnimal);
  // Still one run: the animal command was refused before it opened a dialog.
  EXPECT_EQ(runner.Runs(), 1);
  runner.Queue([](QDialog& d) {
    d.reject();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kPlant);
  EXPECT_TRUE(view->Engine().Flags().NormalMode);
  EXPECT_EQ(view->Engine().Flags().KingdomCode, 0);
  EXPECT_TRUE(prompter.Texts().empty());
}

// The sample mineral remedies all hold element 1 (Hydrogen, cell 0) and either Oxygen (8, cell 33) or Sulphur
// (16, cell 51).
TEST_F(RepFilterDialogsTest, MineralFilterHoverRanksAndTwoElements) {
  RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
  std::vector<int> minerals;
  // Placeholder
  for (int n = 0; n < app->Tables().m_pRemedyTable->RecordCount(); ++n)
    if (catalog.PropertyWord(n) & PropertyBit(21)) minerals.push_back(n);
  ASSERT_GT(minerals.size(), 4u);
  CMineralFilterDlg dialog(MineralFilterVariant::Rep, {app->m_szDataPath, {}, {}}, minerals);
  EXPECT_TRUE(prompter.Texts().empty());
  // The dialog is never shown, so it is given its natural size before positions on the grid are
  // used.
  dialog.resize(dialog.sizeHint());
  // Sends the move straight to the grid. sendEvent returns only after the event is handled, so the
  // hover line can be read at once.
  auto move = [&dialog](QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, dialog.Grid()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(dialog.Grid(), &event);
  };
  move({16 + 5, 30 + 5});
  EXPECT_EQ(dialog.HoverLine()->text(), "Hydrogen 1");
  move({2, 2});
  // A point outside the element cells clears the line instead of keeping the last element.
  EXPECT_EQ(dialog.HoverLine()->text(), "");

  // Oxygen and Sulphur chosen by left clicks: every mineral remedy holds one of them.
  for (int cell : {33, 51}) {
    // Builds the same grid from the same data file to learn where the cell lies, then clicks 3
    // pixels inside its corner.
    const ElementCell c = BuildElementGrid(platform::ReadFileText(app->m_szDataPath / "period.txt"), "").cells.at(cell);
    QTest::mouseClick(dialog.Grid(), Qt::LeftButton, {}, QPoint(c.left + 3, c.top + 3));
  }
  platform::SaveGalleryShot(dialog, "lumetra_mineral_filter");
  dialog.accept();
  // Two chosen elements mean one or the other: if both were required, a remedy with Oxygen alone
  // would be dropped.
  EXPECT_TRUE(dialog.Result().drop.empty());
  EXPECT_EQ(dialog.Result().keep.size(), minerals.size());
  EXPECT_EQ(MineralDescription(dialog.Result()), "Mineral-> Elements: Oxygen Sulphur ");
}

}  // namespace
}  // namespace lumetra::testing

// The drug mark and author filters of a repertorisation: the dialogs' choices, and the Methods commands that
// run them on a sample case through the modal runner.
#include <QPushButton>

#include "lumetra/remedies/ui/AuthorFilterDlg.h"
#include "lumetra/remedies/ui/DrugMarkFilterDlg.h"
#include "lumetra/remedies/ui/RepDrugFilterDlg.h"
#include "lumetra/remedies/ui/RepFilterDialogs.h"
#include "lumetra/repertorisation/RemedyTableCatalog.h"
#include "lumetra/repertorisation/ui/tests/RepViewTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::testing {
namespace {

class RepFilterDialogsTest : public RepViewFixture {
 protected:
  // The filters register with the targets of `app` and keep a reference to its data path, so they
  // are made after the base set-up and dropped before the base tear-down.
  void SetUp() override {
    RepViewFixture::SetUp();
    filters.emplace(app->Workspace().Targets(), app->m_szDataPath, [](unsigned long) {});
  }
  void TearDown() override {
    filters.reset();
    RepViewFixture::TearDown();
  }
  // Records three symptoms from books 16, 1 and 4. In each pair the grade comes first and the
  // remedy second, so the case has grades 1 to 3 and remedies 1 to 5.
  CRepView* Open() {
    Record(MakeSymptom('M', 16, "[OSTLEY ] [Mind] ANXIETY", {{3, 1}, {2, 2}, {1, 4}}));
    Record(MakeSymptom('M', 1, "[MERVALE ] [Mind] FEAR", {{3, 1}, {1, 3}}));
    Record(MakeSymptom('G', 4, "[HAVERELL ] [Generalities] COLD agg.", {{2, 2}, {1, 3}, {2, 5}}));
    return Repertorise();
  }
  std::vector<std::pair<std::string, int>> Shown(const RepEngine& e) {
    std::vector<std::pair<std::string, int>> rows;
    for (const RepResult* r : e.Sorted()) rows.emplace_back(r->name, r->score);
    return rows;
  }
  // Gives the expected rows: a second engine with its own working lists runs on the same case, and
  // `setup` sets directly what the dialog would have chosen. It must run before ApplyMethods,
  // which acts on those flags and lists.
  std::vector<std::pair<std::string, int>> Direct(const std::function<void(RepEngine&, RepWorkingLists&)>& setup) {
    RepWorkingLists lists;
    RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
    RepEngine e(app->Session().Case(), lists, catalog);
    e.Start();
    setup(e, lists);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(e.ApplyMethods());
    e.Recalculate();
    return Shown(e);
  }

  std::optional<RepFilterDialogs> filters;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

// Grade g is bit g - 1 of the mask, so grades 1 and 4 give 1 + 8 = 9. The All box stands for six
// bits, 63, and excludes the grade boxes: ticking it clears them, and ticking a grade clears it,
// which leaves 2 for grade 2.
TEST_F(RepFilterDialogsTest, DrugMarkBoxesAndMask) {
  CDrugMarkFilterDlg dialog({});
  EXPECT_EQ(dialog.GradeMask(), 0);
  dialog.GradeBox(1)->click();
  dialog.GradeBox(4)->click();
  EXPECT_EQ(dialog.GradeMask(), 9);
  dialog.AllBox()->click();
  EXPECT_FALSE(dialog.GradeBox(1)->isChecked());
  EXPECT_EQ(dialog.GradeMask(), 63);
  dialog.GradeBox(2)->click();
  EXPECT_FALSE(dialog.AllBox()->isChecked());
  EXPECT_EQ(dialog.GradeMask(), 2);
  platform::SaveGalleryShot(dialog, "lumetra_drug_mark_filter");

  CAuthorFilterDlg authors({});
  // Clicked in falling order to show that AuthorCodes returns the codes in rising order.
  authors.BookBox(16)->click();
  authors.BookBox(1)->click();
  EXPECT_EQ(authors.AuthorCodes(), (std::vector<int>{1, 16}));
  EXPECT_TRUE(authors.BookBox(10)->isHidden());
  platform::SaveGalleryShot(authors, "lumetra_author_filter");
}

// Each script is queued just before the command that opens its dialog. The engine state carries
// over from one command to the next, so the order of the steps matters.
TEST_F(RepFilterDialogsTest, DrugMarkAndAuthorFilterRunTheEngineOrFallBack) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  frame->Commands().UpdateAll();
  EXPECT_TRUE(frame->Commands().Action(repmethod::kDrugMark)->isEnabled());

  // Drug mark, grade 3 only.
  runner.Queue([](QDialog& d) {
    dynamic_cast<CDrugMarkFilterDlg&>(d).GradeBox(3)->click();
    d.accept();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kDrugMark);
  EXPECT_TRUE(view->Engine().Flags().DrugMarkMode);
  EXPECT_EQ(Shown(view->Engine()), Direct([](RepEngine& e, RepWorkingLists& l) {
              // Grade 3 alone is bit 2, hence the mask 4.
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
  EXPECT_TRUE(view->Engine().Flags().NormalMode);

  // Author filter: none chosen, then Ostley and Mervale, then Cancel (nothing changes).
  runner.Queue([](QDialog& d) {
    d.accept();
    return d.result();
  });
  // Accepting with no book ticked brings up the second of the two messages checked at the end.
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
              e.AuthorBooks() = {1, 16};
              e.Flags().MethodAuthorFilter = true;
            }));
  // Books 16 and 1 keep their symptoms; the one from book 4 drops out, leaving two of three.
  EXPECT_EQ(view->Engine().WorkingSet().Size(), 2);
  runner.Queue([](QDialog& d) {
    d.reject();
    return d.result();
  });
  view->OnRepMethodCommand(repmethod::kAuthorFilter);
  EXPECT_EQ(Shown(view->Engine()), filtered);
  // Two messages for five commands: the grade that isn't in the case and the empty author choice.
  // Neither Cancel adds one.
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Selected combination of drug mark is not available",
                                                        "Please Select the Autor"}));
}

// Runs the drug filter three times on one view: with a property that is found, with all properties
// at once, and cancelled. The later runs rely on the choice the first one stored.
TEST_F(RepFilterDialogsTest, DrugFilterKeepsRemediesWithTheChosenPropertiesOrFallsBack) {
  CRepView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Control(CRepView::kDrugFilterButton)->isEnabled());
  // A property a remedy of the case has.
  RemedyTableCatalog catalog(*app->Tables().m_pRemedyTable);
  // Bit b of a property word stands for property b + 1, so a lowest set bit of 2 gives property 3.
  // Zero means none found yet, and testing it in both loop conditions ends the search at the first
  // hit.
  int property = 0;
  for (int remedy = 1; remedy <= 5 && property == 0; ++remedy)
    for (int bit = 0; bit < 31 && property == 0; ++bit)
      if (catalog.PropertyWord(remedy) & (1u << bit)) property = bit + 1;
  // Without a property the script below would have no box to click.
  ASSERT_GT(property, 0);

  runner.Queue([property](QDialog& d) {
    dynamic_cast<CRepDrugFilterDlg&>(d).PropertyBox(property)->click();
    d.accept();
    return d.result();
  });
  view->OnFormButton(CRepView::kDrugFilterButton);
  EXPECT_TRUE(view->Engine().Flags().MethodDrugFilter);
  EXPECT_EQ(Shown(view->Engine()), Direct([property](RepEngine& e, RepWorkingLists& l) {
              l.requiredRemedyBits = PropertyBit(property);
              e.Flags().MethodDrugFilter = true;
            }));
  // The choice is kept in the shared lists as property numbers, not as a mask; the next dialog is
  // ticked from it.
  EXPECT_EQ(repertorisation->Lists().drugFilterSelections, std::vector<int>{property});
  std::array<bool, kRemedyPropertyCount> ticked{};
  ticked[std::size_t(property - 1)] = true;
  // The engine's filter text must equal the description CollectProperties makes from the same
  // single tick.
  EXPECT_EQ(view->Engine().DrugFilterText(), CollectProperties(ticked).description);

  // The next dialog opens with the choice; every property at once leaves no remedy.
  runner.Queue([property](QDialog& d) {
    auto& dialog = dynamic_cast<CRepDrugFilterDlg&>(d);
    EXPECT_TRUE(dialog.PropertyBox(property)->isChecked());
    for (int k = 1; k <= kRemedyPropertyCount; ++k) dialog.PropertyBox(k)->setChecked(true);
    d.accept();
    return d.result();
  });
  view->OnFormButton(CRepView::kDrugFilterButton);
  EXPECT_TRUE(view->Engine().Flags().NormalMode);
  // One request in all, so the first, successful filter showed no message.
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

}  // namespace
}  // namespace lumetra::testing

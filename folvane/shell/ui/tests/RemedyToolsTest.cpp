#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/tests/FolvaneSampleRoot.h"
#include "suite/materiamedica/RemedyChoice.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/remedies/ui/DrugFilterDlg.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "suite/remedies/ui/MineralFilterDlg.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace folvane {
namespace {

using suite::KingdomFilter;

// The open dialog's remedy buttons.
constexpr int kKeynotesButton = 1901, kPropertyButton = 1899, kRelationButton = 1900, kDrugFilterButton = 1869,
              kResetFilterButton = 1916;
// Drug filter properties: Psoric, No Polychrest, the Plant kingdom.
constexpr int kPsoric = 1, kNoPolychrest = 10, kPlantKingdom = 20;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RemedyToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.InitInstance()); }
  void TearDown() override { app.ExitInstance(); }

  FolvaneMatMedHost& Host() { return *app.MatMedHost(); }
  suite::COpenMatMedDlg& Dialog() { return *Host().OpenDialog(); }
  void Click(int button) { Dialog().Button(button)->click(); }

  std::vector<std::string> Listed() {
    std::vector<std::string> titles;
    for (int row = 0; row < Dialog().Remedies().count(); ++row)
      titles.push_back(platform::FromQString(Dialog().Remedies().item(row)->text()));
    return titles;
  }
  // The property record of a listed topic's remedy.
  std::optional<suite::DrugPropertyFields> RecordOf(const std::string& title) {
    for (const auto& [number, topic] : Host().TopicTables().topics)
      if (topic.topic == title) return Host().DrugProperties(topic.number);
    return std::nullopt;
  }
  // The listed titles whose property record passes.
  template <class Pass>
  std::vector<std::string> ListedPassing(Pass pass) {
    std::vector<std::string> kept;
    for (const std::string& title : Listed())
      if (std::optional<suite::DrugPropertyFields> record = RecordOf(title); record && pass(*record))
        kept.push_back(title);
    return kept;
  }
  // The first listed row whose remedy (its abbreviation) passes; -1 when none does.
  template <class Pass>
  int FirstRow(Pass pass) {
    const std::vector<std::string> titles = Listed();
    for (std::size_t row = 0; row < titles.size(); ++row)
      if (std::optional<suite::DrugPropertyFields> record = RecordOf(titles[row]); record && pass((*record)[0]))
        return int(row);
    return -1;
  }
  // A modal handler that works the dialog with `fill` and presses OK.
  static platform::ModalHandler Accepting(std::function<void(QDialog&)> fill) {
    return [fill](QDialog& d) {
      fill(d);
      d.accept();
      return d.result();
    };
  }
  // Runs a filter through the program's own target; `fill` works the dialog before OK.
  suite::LibraryFilterRun RunFilter(KingdomFilter filter, std::function<void(QDialog&)> fill) {
    modal.Queue(Accepting(std::move(fill)));
    suite::LibraryFilterRun run;
    EXPECT_TRUE(Host().ViewWorkspace().Targets().Execute(suite::LibraryFilterTarget(filter), 0, &run));
    return run;
  }

  FolvaneSampleRoot root;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  CFolvaneApp app;
};

// What each filter dialog hands back for a choice, through the program's registrations.
TEST_F(RemedyToolsTest, EachFilterHandsBackItsTexts) {
  suite::LibraryFilterRun drug = RunFilter(KingdomFilter::none, [](QDialog& d) {
    auto& dialog = static_cast<suite::CDrugFilterDlg&>(d);
    for (int number : {kPlantKingdom, kNoPolychrest, kPsoric}) dialog.PropertyBox(number)->setChecked(true);
  });
  ASSERT_TRUE(drug.accepted);
  EXPECT_EQ(drug.names, "Psoric,NoPolychrest,");
  EXPECT_EQ(drug.single, "Plant,");

  suite::LibraryFilterRun plant = RunFilter(KingdomFilter::plant, [](QDialog& d) {
    auto& dialog = static_cast<suite::CKingdomFilterDlg&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Plant Drug Filter");
    dialog.TypeBox(4)->setChecked(true);  // Leaves
    dialog.TypeBox(1)->setChecked(true);  // Roots
  });
  EXPECT_EQ(plant.single, "");
  EXPECT_EQ(plant.names, "Roots,Leaves,");

  suite::LibraryFilterRun animal = RunFilter(KingdomFilter::animal, [](QDialog& d) {
    auto& dialog = static_cast<suite::CKingdomFilterDlg&>(d);
    ASSERT_GT(dialog.FamilyList()->count(), 0);
    dialog.FamilyList()->setCurrentRow(0);
    dialog.TypeBox(2)->setChecked(true);  // Bowel Nosodes, without its mnemonic
  });
  EXPECT_FALSE(animal.single.empty());
  EXPECT_EQ(animal.names, "Bowel Nosodes,");

  suite::LibraryFilterRun mineral = RunFilter(KingdomFilter::mineral, [](QDialog& d) {
    auto& dialog = static_cast<suite::CMineralFilterDlg&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Mineral Drug Filter");
  });
  ASSERT_TRUE(mineral.accepted);
  EXPECT_EQ(mineral.single, "");
  EXPECT_EQ(mineral.names, "");
  EXPECT_TRUE(prompter.Texts().empty());
}

// The drug filter remembers its ticks from one OK to the next opening; Reset then Cancel forgets them.
TEST_F(RemedyToolsTest, TheDrugFilterRemembersItsTicks) {
  RunFilter(KingdomFilter::none,
            [](QDialog& d) { static_cast<suite::CDrugFilterDlg&>(d).PropertyBox(kPsoric)->setChecked(true); });
  EXPECT_EQ(Host().FilterDialogs().DrugFilterItems().selections, std::vector<int>{kPsoric});
  modal.Queue([](QDialog& d) {
    auto& dialog = static_cast<suite::CDrugFilterDlg&>(d);
    EXPECT_TRUE(dialog.PropertyBox(kPsoric)->isChecked());
    dialog.ResetButton()->click();
    return int(QDialog::Rejected);
  });
  suite::LibraryFilterRun run;
  Host().ViewWorkspace().Targets().Execute(suite::LibraryFilterTarget(KingdomFilter::none), 0, &run);
  EXPECT_FALSE(run.accepted);
  EXPECT_TRUE(Host().FilterDialogs().DrugFilterItems().selections.empty());
}

// Drug Filter narrows the list and its count, a second filter narrows the result, Reset Filter restores the
// book's list; a filter that passes nothing says so and leaves the list.
TEST_F(RemedyToolsTest, FiltersNarrowTheListAndResetRestoresIt) {
  const std::vector<std::string> all = Listed();
  const QString allCaption = Dialog().RemediesGroup().title();
  ASSERT_EQ(allCaption, QString("Remedy List [%1]").arg(all.size()));

  // Nothing ticked: refused at once.
  modal.Queue(Accepting([](QDialog&) {}));
  Click(kDrugFilterButton);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{suite::kNoFilteredRemedies});
  EXPECT_EQ(Listed(), all);
  prompter.Clear();

  const std::vector<std::string> plants =
      ListedPassing([](const suite::DrugPropertyFields& r) { return r[2] == "Plant"; });
  ASSERT_FALSE(plants.empty());
  ASSERT_LT(plants.size(), all.size());
  modal.Queue(Accepting(
      [](QDialog& d) { static_cast<suite::CDrugFilterDlg&>(d).PropertyBox(kPlantKingdom)->setChecked(true); }));
  Click(kDrugFilterButton);
  EXPECT_EQ(Listed(), plants);
  EXPECT_EQ(Dialog().RemediesGroup().title(), QString("Remedies [%1]").arg(plants.size()));
  EXPECT_TRUE(Dialog().isVisible());

  // Roots narrows the plants further, by their specific type.
  const std::vector<std::string> roots =
      ListedPassing([](const suite::DrugPropertyFields& r) { return r[5].find("Roots") != std::string::npos; });
  modal.Queue(Accepting([](QDialog& d) { static_cast<suite::CKingdomFilterDlg&>(d).TypeBox(1)->setChecked(true); }));
  Dialog().OnKingdomFilter(KingdomFilter::plant);
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(Listed(), roots);
  EXPECT_EQ(Dialog().RemediesGroup().title(), QString("Remedy List [%1]").arg(roots.size()));
  EXPECT_TRUE(prompter.Texts().empty());

  // Mineral remedies among plants: none, so the list stays.
  const std::vector<std::string> before = Listed();
  modal.Queue(Accepting([](QDialog&) {}));
  Dialog().OnKingdomFilter(KingdomFilter::mineral);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{suite::kNoFilteredRemedies});
  EXPECT_EQ(Listed(), before);

  Click(kResetFilterButton);
  EXPECT_EQ(Listed(), all);
  EXPECT_EQ(Dialog().RemediesGroup().title(), allCaption);
}

// Keynotes, Drug Property and Drug Relation on the highlighted remedy, each page reaching the others; a remedy
// without relations is refused.
TEST_F(RemedyToolsTest, ThePageButtonsShowTheRemedysPages) {
  std::string name;
  const int row = FirstRow([this, &name](const std::string& remedy) {
    name = remedy;
    std::string key = remedy;
    return Host().FindKeynotes(key) && Host().FindDrugRelations(remedy) && Host().RemedyNumber(remedy);
  });
  ASSERT_GE(row, 0);
  Dialog().Remedies().setCurrentRow(row);
  const std::filesystem::path page = root.Root() / "MetMad" / suite::CKeyNotesDlg::kPageFile;

  std::vector<QString> titles;
  modal.Queue([&](QDialog& d) {
    auto& dialog = static_cast<suite::CKeyNotesDlg&>(d);
    titles.push_back(dialog.windowTitle());
    EXPECT_FALSE(dialog.KeynotesButton().isEnabled());
    EXPECT_FALSE(dialog.PictureButton().isVisibleTo(&dialog));
    dialog.PropertyButton().click();
    titles.push_back(dialog.windowTitle());
    EXPECT_NE(ReadAll(page).find("rem.dat></td></tr>"), std::string::npos);  // the kingdom's picture
    dialog.RelationButton().click();
    titles.push_back(dialog.windowTitle());
    dialog.KeynotesButton().click();
    titles.push_back(dialog.windowTitle());
    return int(QDialog::Rejected);
  });
  Click(kKeynotesButton);
  EXPECT_EQ(titles, (std::vector<QString>{"Keynotes", "Drug Properties", "Drug Relations", "Keynotes"}));

  for (int button : {kPropertyButton, kRelationButton}) {
    QString title;
    modal.Queue([&](QDialog& d) {
      title = d.windowTitle();
      EXPECT_NE(ReadAll(page).find(name), std::string::npos);
      return int(QDialog::Rejected);
    });
    Click(button);
    EXPECT_EQ(title, button == kPropertyButton ? "Drug Properties" : "Drug Relations");
  }
  EXPECT_TRUE(prompter.Texts().empty());

  const int without = FirstRow([this](const std::string& remedy) { return !Host().FindDrugRelations(remedy); });
  ASSERT_GE(without, 0);
  Dialog().Remedies().setCurrentRow(without);
  EXPECT_TRUE(Dialog().Button(kRelationButton)->isEnabled());  // looked up when pressed
  Dialog().OnDrugRelation();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Drug Relation for Selected Drug not Available"});
}

// A class list that cannot be read is reported and the filter counts as cancelled.
TEST_F(RemedyToolsTest, AMissingClassListIsReportedAndCancels) {
  const std::filesystem::path list = root.Root() / "datfile" / "animals.dat";
  const std::filesystem::path aside = root.Root() / "datfile" / "animals.dat.aside";
  std::filesystem::rename(list, aside);
  suite::LibraryFilterRun run;
  Host().ViewWorkspace().Targets().Execute(suite::LibraryFilterTarget(KingdomFilter::animal), 0, &run);
  std::filesystem::rename(aside, list);
  EXPECT_FALSE(run.accepted);
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_EQ(prompter.Texts()[0], "Error reading File");
}

}  // namespace
}  // namespace folvane

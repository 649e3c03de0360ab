/*
 * Drives the remedy list through its buttons, find box and filters, and compares what it shows
 * with the records loaded by the fixture. Dialogs are answered by scripts queued before the
 * command that opens them, and prompts are captured instead of shown. The list keeps a hot item,
 * which decides the remedy shown, apart from the selected row. Filters replace the rows, so after
 * one the tests read records through the view's model, not by table index. The last test builds
 * the kingdom dialogs directly, without a main window.
 */
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <any>
#include <set>

#include "suite/remedies/ui/DrugFilterDlg.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "lumetra/hosts/ui/tests/remedies/RemedyListSupport.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace lumetra::testing {
using namespace suite;
namespace {

class RemedyListTest : public RemedyListFixture {};

std::string Text(const CRemedyList& view) { return platform::FromQString(view.PropertyText().toPlainText()); }

// The position is an offset into the string from Text, used as a document position. The two agree
// only while one byte stands for one character before it.
QTextCharFormat FormatAt(const CRemedyList& view, int position) {
  QTextCursor cursor(view.PropertyText().document());
  cursor.setPosition(position + 1);  // the format of the character before the cursor
  return cursor.charFormat();
}

TEST_F(RemedyListTest, OpensWithEveryRemedyInFileOrder) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  // Asserting the count first keeps the row number a valid index into the table in the loop below.
  ASSERT_EQ(view->List().topLevelItemCount(), int(Table().size()));
  for (int i = 0; i < view->List().topLevelItemCount(); ++i)
    ASSERT_EQ(platform::FromQString(view->List().topLevelItem(i)->text(0)), Table()[std::size_t(i)].fields[0]);
  EXPECT_EQ(view->StatusText(), QString("Total Remedies :  %1").arg(Table().size()));
  EXPECT_EQ(view->SelectedRemedy(), Table()[0].fields[0]);
  EXPECT_NE(Text(*view).find(" Remedy :     " + Table()[0].fields[0]), std::string::npos);
  EXPECT_TRUE(view->HasKingdomPicture());
  for (int id : {CRemedyList::kPlantButton, CRemedyList::kAnimalButton, CRemedyList::kMineralButton,
                 CRemedyList::kGeneralButton})
    EXPECT_TRUE(view->Control(id)->isEnabled()) << id;
  // The materia medica topic waits for its target.
  EXPECT_FALSE(view->Control(CRemedyList::kMatMedButton)->isEnabled());
}

TEST_F(RemedyListTest, EveryControlStaysInsideTheViewAtEveryFrameSize) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  for (QSize size : {QSize(1600, 1000), QSize(1024, 768), QSize(800, 500)}) {
    frame->resize(size);
    // Pending resize and layout events must be delivered first, or the geometry read below would
    // belong to the previous size.
    QCoreApplication::processEvents();
    // A widget's geometry is in its parent's coordinates, so only direct children can be compared
    // with the view's own rectangle.
    for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Hidden children may keep an outdated position, and the magnifier is not held to the view's
      // area.
      if (child->isHidden() || child->inherits("controls::CMagnifierWnd")) continue;
      EXPECT_TRUE(view->rect().contains(child->geometry()))
          << size.width() << "x" << size.height() << " " << child->metaObject()->className() << " "
          << child->objectName().toStdString();
    }
  }
}

TEST_F(RemedyListTest, PropertyTextShowsTheRecordByKingdom) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  const int mineral = FirstOf("Mineral"), general = FirstOf("General"), plant = FirstOf("Plant");
  ASSERT_GE(mineral, 0);
  ASSERT_GE(general, 0);

  view->ShowRemedyProperties(mineral);
  const std::string text = Text(*view);
  EXPECT_NE(text.find(" Elements :     Hydrogen(H) "), std::string::npos) << text;
  EXPECT_EQ(text.find('$'), std::string::npos);
  EXPECT_NE(text.find(" Common Group :     "), std::string::npos);
  // The first label in bold underlined blue, the abbreviation in red.
  const QTextCharFormat label = FormatAt(*view, int(text.find("Remedy")));
  EXPECT_EQ(label.fontWeight(), QFont::Bold);
  EXPECT_TRUE(label.fontUnderline());
  EXPECT_EQ(label.foreground().color(), QColor(0, 64, 128));
  const std::string& abbreviation = Table()[std::size_t(mineral)].fields[0];
  // The search starts at the first colon, past the label, because a short abbreviation could also
  // match letters inside the label itself.
  EXPECT_EQ(FormatAt(*view, int(text.find(abbreviation, text.find(":")))).foreground().color(), QColor(255, 0, 0));
  // The underline belongs to the label alone and must not run on into the value.
  EXPECT_FALSE(FormatAt(*view, int(text.find("Hydrogen"))).fontUnderline());

  view->ShowRemedyProperties(general);
  // For a record of kingdom General the kingdom line is left out altogether, while the type line
  // stays.
  EXPECT_EQ(Text(*view).find("Kingdom"), std::string::npos);
  EXPECT_NE(Text(*view).find(" Specific Type :      "), std::string::npos);

  // Past the end of the list: no remedy, no text.
  view->ShowRemedyProperties(view->List().topLevelItemCount());
  EXPECT_TRUE(view->SelectedRemedy().empty());
  EXPECT_TRUE(Text(*view).empty());
  EXPECT_GE(plant, 0);
}

TEST_F(RemedyListTest, LettersAndFindMoveOnlyTheHotItem) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  // value(0) gives null for an empty selection, so the lookup stays valid even if nothing is
  // selected.
  const int selectedBefore = view->List().indexOfTopLevelItem(view->List().selectedItems().value(0));
  // A plain scan of the table works out the expected row independently of the view. It ignores
  // case, so "NAT" finds the same row as "nat", and it gives -1 for "zzz".
  auto firstStarting = [&](const std::string& prefix) {
    for (std::size_t i = 0; i < Table().size(); ++i)
      if (platform::StartsWithNoCase(Table()[i].fields[0], prefix)) return int(i);
    return -1;
  };
  const struct {
    const char* typed;
    bool letter;
  } cases[] = {{"b", true}, {"c", true}, {"ars", false}, {"NAT", false}, {"zzz", false}};
  for (const auto& c : cases) {
    // The letter buttons are in alphabetical order, so "b" takes index 1 and "c" index 2.
    if (c.letter)
      qobject_cast<QPushButton*>(view->Control(CRemedyList::LetterButtonIds()[std::size_t(c.typed[0] - 'a')]))->click();
    else
      qobject_cast<QLineEdit*>(view->Control(CRemedyList::kFindEdit))->setText(c.typed);
    const int expected = firstStarting(c.typed);
    EXPECT_EQ(view->HotItem(), expected) << c.typed;
    EXPECT_EQ(view->SelectedRemedy(), expected < 0 ? "" : Table()[std::size_t(expected)].fields[0]) << c.typed;
    // With no match the text must be empty as well, so that the previous remedy's properties do
    // not stay on screen.
    EXPECT_EQ(Text(*view).empty(), expected < 0) << c.typed;
  }
  qobject_cast<QLineEdit*>(view->Control(CRemedyList::kFindEdit))->clear();
  // Clearing the box after "zzz" brings the hot item back from none to the first row.
  EXPECT_EQ(view->HotItem(), 0);
  EXPECT_EQ(view->SelectedRemedy(), Table()[0].fields[0]);
  // The hot item moved through all the cases, yet the selected row is the one from the start.
  EXPECT_EQ(view->List().indexOfTopLevelItem(view->List().selectedItems().value(0)), selectedBefore);
}

TEST_F(RemedyListTest, FiltersRunTheirDialogsAndNarrowTheList) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  platform::ScriptedModalRunner runner;
  platform::ScriptedPrompter prompter;
  // A plant family chosen by typing: only plants of that family stay, only Plant stays enabled.
  runner.Queue([](QDialog& d) {
    // A cast to a reference throws if another dialog was opened, so the script cannot answer the
    // wrong one unnoticed.
    auto& dialog = dynamic_cast<CKingdomFilterDlg&>(d);
    dialog.SearchBox()->setText("sol");
    dialog.accept();
    return d.result();
  });
  view->OnPlant();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_GT(view->List().topLevelItemCount(), 0);
  for (int i = 0; i < view->List().topLevelItemCount(); ++i) {
    const FullPropEntry& record = view->Model().Record(i);
    EXPECT_EQ(record.fields[kPropKingdom], "Plant");
    EXPECT_EQ(record.fields[kPropClassType], "Solanaceae");
  }
  EXPECT_EQ(view->StatusText(), QString("Total remedies %1  Solanaceae  ").arg(view->List().topLevelItemCount()));
  EXPECT_TRUE(view->Control(CRemedyList::kPlantButton)->isEnabled());
  EXPECT_FALSE(view->Control(CRemedyList::kAnimalButton)->isEnabled());
  EXPECT_EQ(view->SelectedRemedy(), view->Model().Abbreviation(0));

  // A cancelled dialog changes nothing; an empty animal choice from a list of plants finds nothing.
  const int plants = view->List().topLevelItemCount();
  runner.Queue([](QDialog&) { return int(QDialog::Rejected); });
  // The queued script rejects the dialog, so the plant rows and the status stay as they were for
  // the next step.
  view->OnMineral();
  runner.Queue([](QDialog& d) {
    d.accept();
    return d.result();
  });
  view->OnAnimal();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kNoRemediesMessage});
  // The search found nothing, so the plant rows stay. The enabled button still moves from Plant to
  // Animal, as the next two checks show.
  EXPECT_EQ(view->List().topLevelItemCount(), plants);
  EXPECT_TRUE(view->Control(CRemedyList::kAnimalButton)->isEnabled());
  EXPECT_FALSE(view->Control(CRemedyList::kPlantButton)->isEnabled());

  view->OnReset();
  EXPECT_EQ(view->List().topLevelItemCount(), int(Table().size()));
  EXPECT_TRUE(view->Control(CRemedyList::kPlantButton)->isEnabled());
  view->OnGeneral();
  EXPECT_EQ(view->StatusText(), QString("Total Remedies  General :  %1").arg(view->List().topLevelItemCount()));
  // Plant, Mineral and Animal ran one dialog each, the cancelled one included. General filters
  // without asking, so it adds none.
  EXPECT_EQ(runner.Runs(), 3);
}

// Kingdoms chosen in the property filter; unticking one searches every remedy again.
TEST_F(RemedyListTest, PropertyFilterNarrowedSearchesEveryRemedyAgain) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  platform::ScriptedModalRunner runner;
  // Makes a script that sets only the named boxes and leaves the others as the dialog opened. The
  // boxes are captured by value because the script runs after this call has returned.
  auto tick = [](std::vector<std::pair<int, bool>> boxes) {
    return [boxes](QDialog& d) {
      auto& dialog = dynamic_cast<CDrugFilterDlg&>(d);
      for (auto [number, on] : boxes) dialog.PropertyBox(number)->setChecked(on);
      dialog.accept();
      return d.result();
    };
  };
  // A set keeps each kingdom once, so a comparison shows both that the expected ones are present
  // and that no other is.
  auto kingdoms = [view] {
    std::set<std::string> seen;
    for (int i = 0; i < view->List().topLevelItemCount(); ++i)
      seen.insert(view->Model().Record(i).fields[kPropKingdom]);
    return seen;
  };
  runner.Queue(tick({{20, true}, {21, true}}));  // Plant and Mineral
  view->OnDrugFilter();
  EXPECT_EQ(kingdoms(), (std::set<std::string>{"Mineral", "Plant"}));
  EXPECT_TRUE(view->StatusText().endsWith("PlantMineral  "));
  runner.Queue([](QDialog& d) {
    d.accept();
    return d.result();
  });
  // The list holds plants and minerals at this point, and accepting the plant dialog untouched
  // narrows it to the plants.
  view->OnPlant();
  EXPECT_EQ(kingdoms(), std::set<std::string>{"Plant"});
  // Box 21 is still ticked from the first run, so unticking 20 leaves Mineral alone. The list now
  // holds only plants, so minerals can appear only if the search starts again from the full table.
  runner.Queue(tick({{20, false}}));  // Mineral alone: fewer properties than the dialog opened with
  view->OnDrugFilter();
  EXPECT_EQ(kingdoms(), std::set<std::string>{"Mineral"});
  EXPECT_EQ(view->StatusText(), QString("Total remedies %1  Mineral  ").arg(view->List().topLevelItemCount()));
}

TEST_F(RemedyListTest, RemedyActionsAskForARemedyAndRunTheirTargets) {
  CRemedyList* view = Open();
  ASSERT_NE(view, nullptr);
  platform::ScriptedPrompter prompter;
  std::vector<std::pair<int, std::string>> runs;
  // Joining the remedy and the title lets one string check both: the title is empty for three of
  // the actions and names the book for Mat Med.
  auto record = [&runs](int id, const BookSelection& argument) {
    const auto& selection = argument;
    runs.emplace_back(id, selection.remedy + selection.documentTitle);
  };
  // Declared after the vector that their callback writes to, so they are destroyed before it.
  // Three registrations serve four actions, which the recorded id tells apart.
  platform::TargetRegistration keynotes, picture, matMed;
  keynotes.Register(app->Workspace().Targets(), kKeyNotesTarget, record);
  picture.Register(app->Workspace().Targets(), kRemedyPictureTarget, record);
  matMed.Register(app->Workspace().Targets(), kRemedyMatMedTarget, record);

  // This text matches nothing, so the hot item becomes none and the actions below must prompt
  // instead of running a target.
  view->GoToLetter("zzz");  // no remedy under the cursor
  view->OnKeynotes();
  view->OnDrugRelation();
  view->OnPicture();
  view->OnMatMed();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please Select the Drug", "Please Select the Drug",
                                                        "select the Remedy", "Please Select the Drug"}));
  EXPECT_TRUE(runs.empty());

  // The first remedy has keynotes, relations and a picture in the sample root; Mat Med names the book.
  const std::string first = Table()[0].fields[0];
  // Typing the whole abbreviation of the first record makes it the hot remedy again.
  view->GoToLetter(QString::fromStdString(first));
  view->OnKeynotes();
  view->OnDrugRelation();
  view->OnPicture();
  view->OnMatMed();
  EXPECT_EQ(runs, (std::vector<std::pair<int, std::string>>{{CRemedyList::kKeynotesCommand, first},
                                                            {CRemedyList::kRelationsCommand, first},
                                                            {CRemedyList::kPictureButton, first},
                                                            {CRemedyList::kMatMedButton, first + "Haverell"}}));
}

TEST(SelectionListKingdomDialogs, HandBackTheFamilyAndTypeTexts) {
  platform::TempDir root;
  std::filesystem::create_directories(root.Path() / "datfile");
  for (const char* file : {"plants.dat", "animals.dat"})
    platform::AtomicWriteFile(root.Path() / "datfile" / file, std::string_view("Asteraceae\r\nSolanaceae\r\n"));
  const FilterDialogLook look{root.Path(), QColor(243, 243, 243), {}};
  // A null typed text leaves the search box untouched. "so" and "AST" show that a family is found
  // by its beginning, whatever the case. Types 7 and 8 give "Seeds,Juice,": the texts are joined
  // in box order with a comma after each, the last one included.
  const struct {
    KingdomFilterVariant variant;
    const char* typed;
    std::vector<int> types;
    const char* classText;
    const char* typeText;
  } cases[] = {
      {KingdomFilterVariant::ListPlant, nullptr, {}, "", ""},
      {KingdomFilterVariant::ListPlant, nullptr, {7, 8}, "", "Seeds,Juice,"},
      {KingdomFilterVariant::ListPlant, "so", {}, "Solanaceae", ""},
      {KingdomFilterVariant::ListAnimal, "AST", {1}, "Asteraceae", "Animal Process,"},
  };
  for (const auto& c : cases) {
    // A new dialog for each case keeps ticks and typed text from carrying over.
    CKingdomFilterDlg dialog(c.variant, look, {});
    // Loading depends on the family file in the root's datfile folder, which is why the test
    // writes both files first.
    ASSERT_TRUE(dialog.Loaded());
    if (c.typed) dialog.SearchBox()->setText(c.typed);
    for (int t : c.types) dialog.TypeBox(t)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.ClassText(), c.classText);
    EXPECT_EQ(dialog.TypeText(), c.typeText);
    EXPECT_TRUE(dialog.DropList().empty());
  }
  CKingdomFilterDlg plant(KingdomFilterVariant::ListPlant, look, {});
  EXPECT_EQ(plant.objectName(), "CPlantDrugFilterDlg");
  EXPECT_EQ(plant.windowTitle(), "Plant Drug Filter");
  plant.TypeBox(7)->setChecked(true);
  plant.show();
  // Escape goes through the dialog's own key handling, so the test covers what a user would do and
  // not just a direct call to reject.
  QTest::keyClick(&plant, Qt::Key_Escape);
  EXPECT_EQ(plant.result(), QDialog::Rejected);
  // The box is ticked but the text is still empty: the texts are filled in on accept, so a
  // cancelled dialog hands back nothing.
  EXPECT_TRUE(plant.TypeText().empty());
}

}  // namespace
}  // namespace lumetra::testing

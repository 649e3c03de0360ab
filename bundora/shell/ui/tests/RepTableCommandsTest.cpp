// Bundora's repertorisation table on the sample package: the viewer's reduced form and popups, a kingdom filter
// read from the package's own tables, and the comparison the convert dialog opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "bundora/shell/ui/CCrFollow.h"
#include "bundora/shell/ui/CPackedDrugListDlg.h"
#include "bundora/shell/ui/MainFrame.h"
#include "bundora/shell/ui/tests/SamplePackageFixture.h"
#include "controls/CustomListBox.h"
#include "controls/Magnifier.h"
#include "suite/cases/CaseDate.h"
#include "suite/extraction/ui/MatMedOptionDlg.h"
#include "suite/extraction/ui/RepCmpVw.h"
#include "suite/remedies/KingdomCodes.h"
#include "suite/remedies/ui/FullRemedyListDlg.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "suite/remedies/ui/MineralFilterDlg.h"
#include "suite/repertorisation/RemedyTableCatalog.h"
#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertorisation/tests/TableTotals.h"
#include "suite/repertorisation/ui/ChoiceRowDlg.h"
#include "suite/repertorisation/ui/SymCoveredDlg.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/base/Text.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::pair<QString, int>> MenuEntries(QMenu* menu) {
  std::vector<std::pair<QString, int>> entries;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) entries.emplace_back(a->text(), a->data().toInt());
  return entries;
}

// The method dialogs the main program's engine is not asked for on the way a kingdom filter runs.
struct NoDialogs : suite::RepMethodDialogs {
  bool SelectSymptoms(suite::PickMethod) override { return false; }
  bool SymptomTypes(int) override { return false; }
  bool Weightage() override { return false; }
  bool Elimination() override { return false; }
};

}  // namespace

TEST_F(StartedInSamplePackage, TheTableOffersOnlyTheViewersButtonsMenusAndCommands) {
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  using V = suite::CRepView;
  const std::pair<int, const char*> buttons[] = {{V::kPlantButton, "Apply Plant Filters"},
                                                 {V::kAnimalButton, "Apply Animal Filters"},
                                                 {V::kMineralButton, "Apply Mineral Filters"},
                                                 {V::kCoveredButton, "Symptom Covered / Not Covered By Remedy"},
                                                 {V::kSortedButton, "Sorted Remedy Repertorisation"},
                                                 {V::kWeightageButton, "Weightage Repertorisation"}};
  for (const auto& [id, tip] : buttons) {
    SCOPED_TRACE(id);
    ASSERT_NE(view->Control(id), nullptr);
    EXPECT_EQ(view->Control(id)->toolTip(), tip);
    EXPECT_TRUE(view->Control(id)->isEnabled());
  }

  // The view serves Magnify and Symptom List under the viewer's ids, through the main frame's menus.
  std::vector<int> ids;
  for (const platform::ViewCommand& c : view->Commands()) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<int>{32774, 32775}));
  platform::CommandTable& frameCommands = app.MainFrame()->ViewCommands();
  frameCommands.UpdateAll();
  QAction* magnify = app.MainFrame()->findChild<QAction*>("magnify");
  ASSERT_TRUE(magnify && magnify->isEnabled());
  EXPECT_TRUE(app.MainFrame()->findChild<QAction*>("symptomList")->isEnabled());
  magnify->trigger();
  EXPECT_TRUE(view->MagnifierShown());
  EXPECT_TRUE(magnify->isChecked());
  magnify->trigger();

  view->SelectRemedy(0);
  std::unique_ptr<QMenu> remedyMenu = view->BuildRemedyMenu();
  ASSERT_TRUE(remedyMenu);
  EXPECT_EQ(MenuEntries(remedyMenu.get()),
            (std::vector<std::pair<QString, int>>{
                {"&Symptom Covered/Not Covered", 9926}, {"&Conv. Rep To MM", 9925}, {"&Drug List", 117}}));
  for (QAction* a : remedyMenu->actions()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  view->SelectSymptom(0);
  std::unique_ptr<QMenu> symptomMenu = view->BuildSymptomMenu();
  ASSERT_TRUE(symptomMenu);
  EXPECT_EQ(MenuEntries(symptomMenu.get()), (std::vector<std::pair<QString, int>>{{"Symptom &List", 212},
                                                                                  {"&Full Symptom", 214},
                                                                                  {"ClipBoard &1", 204},
                                                                                  {"ClipBoard &2", 205},
                                                                                  {"ClipBoard &3", 206}}));

  // Full Symptom lists the symptom's remedies with only search, sort and Save; Symptom Covered opens on the
  // selected remedy.
  modal.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<suite::CFullRemedyListDlg&>(d);
    EXPECT_FALSE(dialog.Items().isEmpty());
    QStringList shown;
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->isVisibleTo(&d)) shown << b->text();
    EXPECT_EQ(shown, (QStringList{"&Save", "&OK"}));
    return int(QDialog::Accepted);
  });
  view->OnSymptomCommand(suite::repcmd::kFullSymptom);
  // Its print into a file of the package is refused with that alone; its print is dated today.
  platform::TempDir printed;
  modal.Queue([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Symptom Covered and Not Covered");
    modal.Queue(platform::PrintToPdf(app.Package().folder / "PatDet.txt"));
    dynamic_cast<suite::CSymCoveredDlg&>(d).OnPrint();
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"PatDet.txt is a file of the case package, which Bundora "
                                                        "reads; nothing was saved. Save it under another name or in "
                                                        "another folder."});
    prompts.Clear();
    modal.Queue(platform::PrintToPdf(printed / "covered.pdf"));
    dynamic_cast<suite::CSymCoveredDlg&>(d).OnPrint();
    return int(QDialog::Accepted);
  });
  view->OnFormButton(V::kCoveredButton);
  const std::string covered = platform::PdfToText(printed / "covered.pdf");
  const std::size_t dated = covered.find("Date:");
  ASSERT_NE(dated, std::string::npos) << covered;
  EXPECT_EQ(covered.substr(covered.find_first_not_of(' ', dated + 5), 10), suite::CaseDate::Today().Text()) << covered;

  // Sorted shows the remedies by name; Weightage opens its dialog, whose Cancel leaves the table.
  view->OnFormButton(V::kSortedButton);
  const auto& sorted = view->Engine().Sorted();
  ASSERT_GT(sorted.size(), 1u);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
    return platform::AsciiLowerCopy(a->name) < platform::AsciiLowerCopy(b->name);
  }));
  const int runs = modal.Runs();
  modal.Queue([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Weightage Repertorisation");
    return int(QDialog::Rejected);
  });
  view->OnFormButton(V::kWeightageButton);
  EXPECT_EQ(modal.Runs(), runs + 1);

  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});

  // Once the Symptom List has deleted the mind symptoms, Mental Symptoms is refused and the table stays.
  modal.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<bundora::CPackedSymptomsDlg&>(d);
    for (bool found = true; found;) {
      const QList<QListWidgetItem*> mind = dialog.Symptoms()->findItems("[Mind]", Qt::MatchContains);
      found = !mind.isEmpty();
      if (!found) break;
      dialog.Symptoms()->setCurrentItem(mind.front());
      dialog.OnDelete();
    }
    return int(QDialog::Accepted);
  });
  view->OnSymptomList();
  EXPECT_TRUE(app.Package().session.Case().mind.empty());
  EXPECT_EQ(view->ControlText(V::kMindCount), "0");
  const std::size_t remedies = view->Engine().Sorted().size();
  view->OnFormButton(V::kMindButton);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Mind symptoms are not recorded"});
  EXPECT_EQ(view->Engine().Sorted().size(), remedies);
}

TEST_F(StartedInSamplePackage, PlantFilterNarrowsTheTableAsTheMainProgramsEngineDoes) {
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  modal.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<suite::CKingdomFilterDlg&>(d);
    EXPECT_EQ(d.objectName(), "CRepPlantFilterDlg");
    EXPECT_EQ(dialog.FamilyList()->count(), 3);  // the package's "Plants.dat"
    dialog.FamilyList()->setCurrentRow(1);
    platform::SaveGalleryShot(d, "bundora_plant_filter", 520, 420);
    d.accept();
    return d.result();
  });
  view->OnFormButton(suite::CRepView::kPlantButton);
  EXPECT_EQ(view->Engine().DrugFilterText(), "Plant-> Class: Solanaceae");

  // The main program's engine and the data root's own tables over the same symptoms.
  const fs::path root = tmp / "root";
  suite::CRemedyTable rootTable(platform::FileLocator::UnderDataRoot(root));
  suite::RemedyTableCatalog rootCatalog(rootTable);
  suite::RepWorkingLists lists;
  suite::RepEngine engine(app.Package().session.Case(), lists, rootCatalog);
  engine.Start();
  const std::size_t all = engine.Sorted().size();
  NoDialogs dialogs;
  suite::RepMethodCommands methods(engine, dialogs);
  ASSERT_TRUE(methods.KingdomFilter(1));
  std::vector<int> plants;
  for (const suite::RepResult& r : engine.Results().Items()) plants.push_back(r.remedyNumber);
  suite::KingdomSelection solanaceae;
  solanaceae.family = 2;
  const std::vector<int> drop =
      suite::DroppedRemedies(suite::LoadCodes(root, suite::KingdomKind::Plant, plants), solanaceae);
  EXPECT_EQ(methods.KingdomSubFilter(suite::RepMethodCommands::KingdomSubFilterChoice{drop, "Plant"}), "");

  const auto& shown = view->Engine().Sorted();
  ASSERT_EQ(shown.size(), engine.Sorted().size());
  EXPECT_GT(shown.size(), 0u);
  EXPECT_LT(shown.size(), plants.size());  // the family narrows the plants, which narrow the table
  EXPECT_LT(plants.size(), all);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i]->name, engine.Sorted()[i]->name);
    EXPECT_EQ(shown[i]->score, engine.Sorted()[i]->score);
    EXPECT_EQ(shown[i]->count, engine.Sorted()[i]->count);
  }
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
}

// Each kingdom dialog finds every table it reads in the package folder (capitalised names, no "datfile"
// folder): it opens without a message; its Cancel returns the table to Normal.
TEST_F(StartedInSamplePackage, KingdomFiltersReadThePackagesTables) {
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  const std::size_t remedies = view->Engine().Sorted().size();
  using V = suite::CRepView;
  const std::pair<int, const char*> filters[] = {{V::kPlantButton, "CRepPlantFilterDlg"},
                                                 {V::kAnimalButton, "CRepAnimalFilterDlg"},
                                                 {V::kMineralButton, "CRepMineralFilterDlg"}};
  for (const auto& [button, dialogName] : filters) {
    SCOPED_TRACE(dialogName);
    std::string name = dialogName;
    int listed = 0;
    modal.Queue([&](QDialog& d) {
      EXPECT_EQ(d.objectName().toStdString(), name);
      if (auto* kingdom = qobject_cast<suite::CKingdomFilterDlg*>(&d)) listed = kingdom->FamilyList()->count();
      if (auto* mineral = qobject_cast<suite::CMineralFilterDlg*>(&d)) listed = mineral->GroupList()->count();
      d.reject();
      return d.result();
    });
    const int runs = modal.Runs();
    view->OnFormButton(button);
    EXPECT_EQ(modal.Runs(), runs + 1);
    EXPECT_GT(listed, 0);
    EXPECT_TRUE(view->Engine().Flags().NormalMode);
    EXPECT_EQ(view->Engine().Sorted().size(), remedies);
  }
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
}

TEST_F(StartedInSamplePackage, ConvertOpensTheComparisonWhoseCloseByTheUserBringsTheDialogBack) {
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  auto convert = [&] {
    modal.Queue([](QDialog& d) {
      auto& dialog = dynamic_cast<suite::CMatMedOptionDlg&>(d);
      EXPECT_EQ(dialog.ChosenList()->count(), 1);
      dialog.SetMode(suite::ExtractMode::Complete);
      dialog.Mark(5)->setChecked(true);
      dialog.OnOptionOK();
      return dialog.result();
    });
    view->SelectRemedy(0);
    view->OnRemedyCommand(suite::remedycmd::kConvertToMatMed);
    return app.Workspace().Views().FindAs<suite::CRepCmpVw>(bundora::kBundoraCompareView);
  };
  QPointer<suite::CRepCmpVw> comparison = convert();
  ASSERT_TRUE(comparison);
  EXPECT_GT(comparison->Grid().rowCount, 0);
  platform::SaveGalleryShot(*comparison, "bundora_comparison", 1000, 620);
  // The viewer's build: Magnify its one command (no printing), and F1 opens no help (nothing said, below).
  std::vector<int> ids;
  for (const platform::ViewCommand& c : comparison->Commands()) ids.push_back(c.id);
  EXPECT_EQ(ids, std::vector<int>{bundora::CMainFrame::kMagnifyCommand});
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(comparison.data(), &f1);
  // Magnify lays the viewer's lens over the comparison: 300 pixels, as over its table.
  comparison->OnMagnify();
  ASSERT_NE(comparison->Magnifier(), nullptr);
  EXPECT_EQ(comparison->Magnifier()->LensSize(), 300);
  comparison->OnMagnify();

  // The user closes it: the convert dialog comes back.
  int reshown = 0;
  modal.Queue([&](QDialog& d) {
    ++reshown;
    EXPECT_NE(qobject_cast<suite::CMatMedOptionDlg*>(&d), nullptr);
    d.reject();
    return d.result();
  });
  QMdiSubWindow* window = platform::MdiChildFrame::Of(comparison.data());
  ASSERT_NE(window, nullptr);
  window->close();
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  EXPECT_FALSE(comparison);
  EXPECT_EQ(reshown, 1);

  // File > Repertorisation closes it as the user does: the convert dialog comes back over the new table.
  view = app.Workspace().Views().FindAs<suite::CRepView>(bundora::kBundoraRepView);
  ASSERT_NE(view, nullptr);
  comparison = convert();
  ASSERT_TRUE(comparison);
  reshown = 0;
  modal.Queue([&](QDialog& d) {
    ++reshown;
    EXPECT_NE(qobject_cast<suite::CMatMedOptionDlg*>(&d), nullptr);
    d.reject();
    return d.result();
  });
  app.MainFrame()->findChild<QAction*>("repertorisation")->trigger();
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  EXPECT_FALSE(comparison);
  EXPECT_EQ(reshown, 1);
  EXPECT_NE(app.Workspace().Views().Find(bundora::kBundoraRepView), nullptr);

  // File > Followup closes it silently.
  view = app.Workspace().Views().FindAs<suite::CRepView>(bundora::kBundoraRepView);
  ASSERT_NE(view, nullptr);
  comparison = convert();
  ASSERT_TRUE(comparison);
  const int runs = modal.Runs();
  app.MainFrame()->findChild<QAction*>("followup")->trigger();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(comparison);
  EXPECT_EQ(modal.Runs(), runs);
  EXPECT_NE(app.Workspace().Views().Find(bundora::kBundoraCaseView), nullptr);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
}

// Full Case Record and Followup each open the case view on their own page, whichever opened before.
TEST_F(StartedInSamplePackage, FullCaseRecordAndFollowupOpenTheCaseViewOnTheirOwnPage) {
  ASSERT_NE(StartOnRepTable(), nullptr);
  auto open = [&](const char* action) {
    app.MainFrame()->findChild<QAction*>(action)->trigger();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QWidget* view = app.Workspace().Views().Find(bundora::kBundoraCaseView);
    return view ? view->windowTitle().section(" -- ", 0, 0).toStdString() : std::string();
  };
  EXPECT_EQ(open("followup"), "Patient Followup");
  EXPECT_EQ(open("fullCaseRecord"), "Full Case Record");
  EXPECT_EQ(open("followup"), "Patient Followup");
}

// A symptom dropped on a clipboard and then deleted in the Symptom List no longer counts there, and that
// clipboard no longer repertorises it.
TEST_F(StartedInSamplePackage, ASymptomDeletedInTheSymptomListLeavesTheClipboards) {
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  using V = suite::CRepView;
  view->SelectSymptom(0);
  view->OnSymptomCommand(suite::repcmd::kClipboard1);
  ASSERT_EQ(view->ControlText(V::kClip1Count), "1");
  modal.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<bundora::CPackedSymptomsDlg&>(d);
    dialog.Symptoms()->setCurrentRow(0);
    dialog.OnDelete();
    return int(QDialog::Accepted);
  });
  view->OnSymptomList();
  EXPECT_EQ(view->ControlText(V::kClip1Count), "0");
  const std::size_t before = prompts.Texts().size();
  view->OnFormButton(V::kClip1Button);
  ASSERT_EQ(prompts.Texts().size(), before + 1);
  EXPECT_EQ(prompts.Texts().back(), "ClipBoard#1 does not have any Symptoms");
}

// The Sorted table lists the remedies by name while the Drug List shows them by totality: each remedy typed
// there brings that remedy's column into sight, not the one standing at the dialog's row.
TEST_F(StartedInSamplePackage, DrugListBringsTheTypedRemedyIntoSightInTheSortedTable) {
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  view->OnFormButton(suite::CRepView::kSortedButton);
  std::vector<std::string> names;
  for (const suite::RepResult* r : view->Engine().Sorted()) names.push_back(r->name);
  ASSERT_GT(names.size(), 2u);
  int checked = 0, moved = 0;
  modal.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<bundora::CPackedDrugListDlg&>(d);
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The search takes the first 8 letters typed: only a remedy they name alone is found.
      const auto prefixOfAnother = [&](const std::string& other) {
        return other != names[i] && platform::StartsWithNoCase(other, names[i].substr(0, 8));
      };
      if (std::any_of(names.begin(), names.end(), prefixOfAnother)) continue;
      SCOPED_TRACE(names[i]);
      view->Scroll(suite::CRepView::kRemedyScroll).SetPos(0);
      dialog.OnChangeFind(QString::fromStdString(names[i]));
      EXPECT_EQ(view->Scroll(suite::CRepView::kRemedyScroll).Pos(), int(i));
      ++checked;
      if (dialog.List()->currentRow() != int(i)) ++moved;
    }
    platform::SaveGalleryShot(d, "bundora_drug_list", 300, 440);
    return int(QDialog::Accepted);
  });
  view->OnRemedyCommand(view->Options().remedyIds.drugList);
  EXPECT_GT(checked, 2);
  EXPECT_GT(moved, 0);  // rows where the dialog's order and the table's differ
}

// Each visit is a case of its own: the clipboards, the weights and the picks of one visit's table never reach
// another visit's table, whichever way the visits follow each other. Each table opens as a fresh scoring of its
// own visit.
TEST_F(StartedInSamplePackage, EachVisitsTableStartsWithoutTheClipboardsAndWeightsOfAnother) {
  using V = suite::CRepView;
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  ASSERT_GE(app.Package().visits.size(), 2u);
  for (const int visit : {1, 0, 1}) {
    SCOPED_TRACE(visit);
    // On the table of the visit loaded: a symptom on ClipBoard 1, another on ClipBoard 3, and Weightage with 9 on
    // the last symptom.
    const int symptoms = view->SymptomCount();
    ASSERT_GE(symptoms, 2);
    view->SelectSymptom(0);
    view->OnSymptomCommand(suite::repcmd::kClipboard1);
    view->SelectSymptom(1);
    view->OnSymptomCommand(suite::repcmd::kClipboard3);
    ASSERT_EQ(view->ControlText(V::kClip1Count), "1");
    modal.Queue([symptoms](QDialog& d) {
      auto& dialog = dynamic_cast<suite::CChoiceRowDlg&>(d);
      dialog.List(symptoms - 1)->setCurrentIndex(9);
      emit dialog.List(symptoms - 1)->activated(9);
      dialog.OkButton()->click();
      return d.result();
    });
    view->OnFormButton(V::kWeightageButton);
    ASSERT_NE(suite::testing::TableTotals(view->Engine()), suite::testing::FreshTotals(view->Engine()));

    // File > Recorded Symptoms, another visit, Rep_Table.
    modal.Queue([visit](QDialog& d) {
      auto& dialog = dynamic_cast<bundora::CPackedSymptomsDlg&>(d);
      dialog.VisitDates()->setCurrentIndex(visit);
      emit dialog.VisitDates()->activated(visit);
      dialog.OnRepTable();
      return dialog.result();
    });
    app.OnRecordedSymptoms();
    view = app.Workspace().Views().FindAs<suite::CRepView>(bundora::kBundoraRepView);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(app.Package().visitDate, app.Package().visits[std::size_t(visit)].date.Text());
    for (const int count : {V::kClip1Count, V::kClip2Count, V::kClip3Count}) EXPECT_EQ(view->ControlText(count), "0");
    EXPECT_EQ(suite::testing::TableTotals(view->Engine()), suite::testing::FreshTotals(view->Engine()));
    EXPECT_TRUE(view->ControlText(V::kMethodTitle).startsWith("Repertorisation: Normal"));
    const std::size_t before = prompts.Texts().size();
    view->OnFormButton(V::kClip1Button);
    ASSERT_EQ(prompts.Texts().size(), before + 1);
    EXPECT_EQ(prompts.Texts().back(), "ClipBoard#1 does not have any Symptoms");
  }
}

// Full Symptom's Save never writes over a file of the package, whatever the letter case: the case file stays the
// patient's case and the patient list stays whole; a name of the user's own is saved.
TEST_F(StartedInSamplePackage, FullSymptomsSaveKeepsOutOfThePackagesFiles) {
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  const fs::path folder = app.Package().folder;
  const std::string rsy = platform::ReadFileText(folder / "1.rsy");
  const std::string patDet = platform::ReadFileText(folder / "PatDet.txt");
  view->SelectSymptom(0);
  for (const auto& [name, own] : std::vector<std::pair<std::string, std::string>>{
           {"1.rsy", "1.rsy"}, {"patdet.TXT", "PatDet.txt"}, {"Remedies of one symptom.txt", ""}}) {
    SCOPED_TRACE(name);
    modal.Queue([this, target = folder / name](QDialog& d) {
      auto& list = dynamic_cast<suite::CFullRemedyListDlg&>(d);
      modal.Queue([target](QDialog& save) {
        static_cast<QFileDialog&>(save).selectFile(QString::fromStdString(target.string()));
        return int(QDialog::Accepted);
      });
      list.OnSave();
      return int(QDialog::Accepted);
    });
    view->OnFullSymptom();
    if (own.empty()) {
      EXPECT_EQ(prompts.Texts().back(), "File is Succesfully Created");
      EXPECT_TRUE(fs::exists(folder / name));
    } else {
      EXPECT_EQ(prompts.Texts().back(), own + " is a file of the case package, which Bundora reads; nothing was "
                                              "saved. Save it under another name or in another folder.");
    }
  }
  EXPECT_EQ(platform::ReadFileText(folder / "1.rsy"), rsy);
  EXPECT_EQ(platform::ReadFileText(folder / "PatDet.txt"), patDet);
  EXPECT_FALSE(fs::exists(folder / "patdet.TXT"));
}

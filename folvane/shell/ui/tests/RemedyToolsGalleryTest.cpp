/*
 * Takes pictures of the remedy filter dialogs and of the keynotes dialog's pages. The dialogs are
 * modal, so each picture is taken inside a handler queued before the dialog is opened; every
 * handler then cancels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/tests/FolvaneSampleRoot.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/remedies/ui/DrugFilterDlg.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

namespace folvane {
namespace {

using suite::KingdomFilter;

constexpr int kKeynotesButton = 1901, kRelationButton = 1900;

// The open dialog's four filter dialogs and the keynotes dialog's three pages of one remedy.
TEST(FolvaneRemedyToolsGallery, FilterDialogsAndKeynotePages) {
  FolvaneSampleRoot root;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  CFolvaneApp app;
  ASSERT_TRUE(app.InitInstance());
  FolvaneMatMedHost& host = *app.MatMedHost();

  const std::pair<KingdomFilter, const char*> filters[] = {{KingdomFilter::none, "folvane_drug_filter"},
                                                           {KingdomFilter::plant, "folvane_plant_drug_filter"},
                                                           {KingdomFilter::animal, "folvane_animal_drug_filter"},
                                                           {KingdomFilter::mineral, "folvane_mineral_drug_filter"}};
  for (const auto& [filter, shot] : filters) {
    // The loop's names are copied into captures of their own, since C++17 does not let a lambda
    // capture structured bindings directly. Only the unfiltered kind opens a CDrugFilterDlg, so
    // the cast is kept to that case.
    modal.Queue([name = shot, filter = filter](QDialog& d) {
      if (filter == KingdomFilter::none) static_cast<suite::CDrugFilterDlg&>(d).PropertyBox(1)->setChecked(true);
      platform::SaveGalleryShot(d, name);
      return int(QDialog::Rejected);
    });
    suite::LibraryFilterRun run;
    EXPECT_TRUE(host.ViewWorkspace().Targets().Execute(suite::LibraryFilterTarget(filter), 0, &run));
  }

  suite::COpenMatMedDlg& dialog = *host.OpenDialog();
  int row = 0;
  // Looks for the first remedy with both buttons enabled. If none has, row ends equal to the count
  // and the assertion below stops the test.
  for (; row < dialog.Remedies().count(); ++row) {
    dialog.Remedies().setCurrentRow(row);
    if (dialog.Button(kKeynotesButton)->isEnabled() && dialog.Button(kRelationButton)->isEnabled()) break;
  }
  ASSERT_LT(row, dialog.Remedies().count());
  // One handler is enough for three pictures, because the buttons change the page within the same
  // open dialog.
  modal.Queue([](QDialog& d) {
    auto& keynotes = static_cast<suite::CKeyNotesDlg&>(d);
    platform::SaveGalleryShot(keynotes, "folvane_keynotes_page", 620, 480);
    keynotes.PropertyButton().click();
    platform::SaveGalleryShot(keynotes, "folvane_drug_property_page", 620, 480);
    keynotes.RelationButton().click();
    platform::SaveGalleryShot(keynotes, "folvane_drug_relation_page", 620, 480);
    return int(QDialog::Rejected);
  });
  // The click runs the queued handler and returns once the dialog has been cancelled.
  dialog.Button(kKeynotesButton)->click();
  EXPECT_TRUE(prompter.Texts().empty());
  app.ExitInstance();
}

}  // namespace
}  // namespace folvane

/*
 * Checks the physician form in its two states, showing the active stored physician or taking in a
 * new one. The fixture's hooks record status texts, previews and menu commands, so the view runs
 * without a main window. OnShow loads the form from the context, SaveChanges writes it back to the
 * database, context and settings, and DropChanges forgets what was typed. OnShow leaves a modified
 * form alone, so a test that wants another physician loaded calls DropChanges first.
 */
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "suite/patients/CPwdDaoSet.h"
#include "platform/gui/ModalRunner.h"

using carnelio::CPhysicianView;
using platform::PromptAnswer;

// Physician 1 is both the active and the default one, so saving him also touches the name kept
// under [Physician Info].
class PhysicianView : public CarnelioTest {
 protected:
  PhysicianView() {
    AddPhysician(1, "Anselm", "Darrow");
    SetPassword(1, "");
    context_.m_strActivePhysicianId = "1";
    context_.m_strActivePhysicianName = "Dr. Anselm Darrow";
    Settings().WriteString("Physician Info", "IDDR", "1");
    view_ = std::make_unique<CPhysicianView>(
        context_, Db(), Settings(),
        CPhysicianView::Hooks{[this](const std::string& text) { status_.push_back(text); },
                              [this] { ++previews_; },
                              [this](int id) { commands_.push_back(id); },
                              {}});
    // Fills the form from the active physician; after a change to the context a test calls this
    // again.
    view_->OnShow();
  }

  QLineEdit* Edit(const char* column) { return view_->Fields().Edit(column); }
  // Sends only textEdited, as for a user still inside the edit, so nothing that waits for
  // editingFinished has run.
  void TypeInto(const char* column, const QString& text) {
    Edit(column)->setText(text);
    emit Edit(column)->textEdited(text);
  }
  QPushButton* Button(const char* name) { return view_->findChild<QPushButton*>(name); }

  std::unique_ptr<CPhysicianView> view_;
  std::vector<std::string> status_;
  std::vector<int> commands_;
  int previews_ = 0;
};

TEST_F(PhysicianView, StoredStateShowsTheActivePhysicianAndSavesHisChangesAndTheDefaultName) {
  EXPECT_EQ(Edit("IDDR")->text(), "1");
  EXPECT_TRUE(Edit("IDDR")->isReadOnly());
  EXPECT_EQ(Edit("LNAME")->text(), "Darrow");
  EXPECT_FALSE(Button("saveButton")->isEnabled());
  TypeInto("LNAME", "Darrow-Vale");
  EXPECT_TRUE(view_->IsModified());
  EXPECT_TRUE(view_->SaveChanges());
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(1)->lname, "Darrow-Vale");
  EXPECT_EQ(Setting("Physician Info", "Name"), "Dr. Anselm Darrow-Vale");
  // Each save first takes away what the status bar told of the last, before anything it says.
  EXPECT_EQ(status_, (std::vector<std::string>{"", carnelio::kPhysicianModifiedMessage}));

  // Clear Fields keeps the id and is a change; Save then asks for the first name and stores nothing.
  Button("clearButton")->click();
  EXPECT_EQ(Edit("IDDR")->text(), "1");
  EXPECT_TRUE(Button("saveButton")->isEnabled());
  Button("saveButton")->click();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kEnterFirstName});
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(1)->fname, "Anselm");

  // Another physician shown and saved leaves the default one's name alone.
  AddPhysician(2, "Pellam", "Oster");
  context_.m_strActivePhysicianId = "2";
  // Clear Fields left the form modified, and OnShow would otherwise keep that state and not load
  // physician 2.
  view_->DropChanges();
  view_->OnShow();
  TypeInto("FNAME", "Pell");
  EXPECT_TRUE(view_->SaveChanges());
  EXPECT_EQ(Setting("Physician Info", "Name"), "Dr. Anselm Darrow-Vale");
  // The active name in the context follows the save, while the default name in the settings still
  // belongs to physician 1.
  EXPECT_EQ(context_.m_strActivePhysicianName, "Dr. Pell Oster");
}

TEST_F(PhysicianView, NewStateAddsThePhysicianWithAnEmptyPasswordAndKeepsTheFormOnATakenId) {
  // false puts the form into its new state, where the id can be typed; true would show the active
  // physician.
  context_.SetPhysicianFormMode(false);
  view_->OnShow();
  EXPECT_TRUE(Edit("IDDR")->text().isEmpty());
  EXPECT_FALSE(Edit("IDDR")->isReadOnly());
  for (const char* button : {"passwordButton", "deleteButton", "previewButton", "saveButton"})
    EXPECT_FALSE(Button(button)->isEnabled()) << button;

  TypeInto("IDDR", "1");
  TypeInto("FNAME", "Ysolde");
  TypeInto("LNAME", "Marrin");
  // Id 1 belongs to Anselm Darrow, so the save is refused and the form stays modified for another
  // try.
  EXPECT_FALSE(view_->SaveChanges());
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kIdExists});
  view_->OnShow();  // the tree comes back to the form: what was typed stays
  EXPECT_EQ(Edit("FNAME")->text(), "Ysolde");
  EXPECT_TRUE(view_->IsModified());

  TypeInto("IDDR", "7");
  prompts_.Clear();
  prompts_.Queue(PromptAnswer::No);
  EXPECT_TRUE(view_->SaveChanges());
  EXPECT_EQ(Rows("PHYSIDAT"), 2);
  // One password row comes with the new physician even though the question about setting a
  // password is answered No.
  ASSERT_EQ(suite::CPwdDaoSet(Db()).Select(7).size(), 1u);
  EXPECT_EQ(context_.m_strActivePhysicianId, "7");
  EXPECT_EQ(context_.m_strActivePhysicianName, "Dr. Ysolde Marrin");
  EXPECT_EQ(context_.m_bNewPhysicianEntry, 0);
  EXPECT_TRUE(Edit("IDDR")->isReadOnly());
  // Two saves give two empty texts: the refused one clears the status bar and says nothing more,
  // the second clears it and reports the new physician.
  EXPECT_EQ(status_, (std::vector<std::string>{"", "", carnelio::kPhysicianAdded}));
  EXPECT_EQ(Setting("Physician Info", "IDDR"), "1") << "the default physician stays";
}

TEST_F(PhysicianView, SetPasswordOfANewPhysicianSavesFirstAndAsksOnce) {
  context_.SetPhysicianFormMode(false);
  view_->OnShow();
  TypeInto("IDDR", "8");
  TypeInto("FNAME", "Orla");
  TypeInto("LNAME", "Ostrow");
  platform::ScriptedModalRunner modal;
  int passwordDialogs = 0;
  // The comma counts the call and then returns Rejected, so the user is seen to cancel the
  // password dialog.
  modal.Queue([&](QDialog&) { return ++passwordDialogs, int(QDialog::Rejected); });
  EXPECT_FALSE(Button("passwordButton")->isEnabled());
  // Called directly because the button is disabled in the new state, where a click would do
  // nothing.
  view_->OnSetPassword();
  // This is the only prompt: the save does not add its own question about a password, since the
  // password dialog follows anyway.
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{carnelio::kSaveNewPhysicianFirst});
  EXPECT_EQ(passwordDialogs, 1);
  // Cancelling the password dialog does not undo the save that came before it.
  EXPECT_TRUE(suite::CPhySetDao(Db()).SelectById(8).has_value());
}

TEST_F(PhysicianView, PreviewAfterUnsavedChangesAnsweredNoKeepsThemUnmarked) {
  TypeInto("QUALIFCT", "BHMS");
  prompts_.Queue(PromptAnswer::No);
  Button("previewButton")->click();
  EXPECT_EQ(previews_, 1);
  // No gives up the change only as something to be saved: the mark goes and the typed text stays,
  // while the database keeps its empty value.
  EXPECT_FALSE(view_->IsModified());
  EXPECT_EQ(Edit("QUALIFCT")->text(), "BHMS");
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(1)->qualifct, "");
  // New and Select go through the main menu's commands.
  Button("newButton")->click();
  Button("selectButton")->click();
  EXPECT_EQ(commands_, (std::vector<int>{carnelio::cmd::kNewPhysician, carnelio::cmd::kSelectPhysician}));
}

// The form never writes over a physician it does not show.
TEST_F(PhysicianView, AMissingRowShowsNoOtherIdAndASaveOfAVanishedRowIsRefused) {
  AddPhysician(2, "Pellam", "Oster");
  // The form still shows physician 1 at this point, so an id left standing would send the next
  // save to his row.
  context_.m_strActivePhysicianId = "7";  // no such row
  view_->OnShow();
  EXPECT_TRUE(Edit("IDDR")->text().isEmpty()) << "the previous physician's id is cleared with the fields";
  TypeInto("FNAME", "Lost");
  TypeInto("LNAME", "Row");
  // Both names are filled in, so the refusal comes from there being no stored physician behind the
  // form.
  EXPECT_FALSE(view_->SaveChanges());
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(1)->fname, "Anselm");
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(2)->fname, "Pellam");

  // A row deleted by another program while the form shows it is not written again: said, and he is let go.
  view_->DropChanges();
  context_.m_strActivePhysicianId = "2";
  view_->OnShow();
  Db().Exec("DELETE FROM PHYSIDAT WHERE IDDR = 2");
  TypeInto("FNAME", "Pell");
  EXPECT_FALSE(view_->SaveChanges());
  // The save must not bring the row back by adding it anew.
  EXPECT_FALSE(suite::CPhySetDao(Db()).SelectById(2));
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(1)->fname, "Anselm");
  // The context lets go of the missing physician, so his number does not stay on as the active
  // one.
  EXPECT_EQ(context_.m_strActivePhysicianId, "");
  EXPECT_EQ(Edit("FNAME")->text(), "Pell") << "what was typed stays";
}

TEST_F(PhysicianView, TheFormFramesItsFieldsInFourGroups) {
  QStringList titles;
  // findChildren gives the boxes in the order they were added to their parent, so the comparison
  // also fixes the order of the groups.
  for (const QGroupBox* box : view_->Fields().findChildren<QGroupBox*>()) titles << box->title();
  EXPECT_EQ(titles, QStringList({"Personal", "Address", "Telephone", "Other Contacts"}));
  const std::pair<const char*, const char*> places[] = {
      {"TITLE", "Personal"}, {"QUALIFCT", "Personal"}, {"CITY", "Address"}, {"COUNTRY2", "Address"},
      {"TEL_RES", "Telephone"}, {"TEL_OFF", "Telephone"}, {"FAX", "Other Contacts"}, {"PAGER", "Other Contacts"}};
  for (auto [column, group] : places) {
    // The cast gives null unless the edit is a direct child of a group box, so a widget put
    // between the two would fail here.
    auto* box = qobject_cast<QGroupBox*>(Edit(column)->parentWidget());
    ASSERT_NE(box, nullptr) << column;
    EXPECT_EQ(box->title(), group) << column;
  }
  // labelForField belongs to QFormLayout, so the group has to lay out its fields as a form for the
  // label to be found.
  auto* personal = qobject_cast<QFormLayout*>(qobject_cast<QGroupBox*>(Edit("TITLE")->parentWidget())->layout());
  EXPECT_EQ(qobject_cast<QLabel*>(personal->labelForField(Edit("TITLE")))->text(), "*Title/Inst. :");
}

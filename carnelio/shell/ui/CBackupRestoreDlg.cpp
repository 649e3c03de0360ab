/*
 * Runs manual backups, restores and the version-7 import from one dialog. Each click on a radio
 * button goes to m_rules, which holds what is checked, enabled and shown; Apply() then copies that
 * state to the widgets, and the patient list is loaded if the rules ask for it. On OK the same
 * rules decide between DoBackup, DoRestore and ImportVersion7. The first two turn the checked
 * buttons into a BackupChoice and a folder before touching any data. The dialog closes on success,
 * while a missing choice or a failed operation leaves it open.
 */
#include "carnelio/shell/ui/CBackupRestoreDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/DbaseTable.h"
#include "carnelio/shell/OldDatabase.h"
#include "suite/records/PatientBackup.h"
#include "carnelio/shell/ui/BackupDialogLook.h"
#include "carnelio/shell/ui/BackupProgress.h"
#include "carnelio/shell/ui/CRestoreOldDbDlg.h"
#include "platform/base/DataPath.h"
#include "suite/patients/PatientsReplaced.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace carnelio {
using namespace suite;
namespace {

using namespace brc;

// What the constructor needs for one radio button: the id under which the rules know it, the
// caption with its Alt key after `&`, and the object name.
struct RadioDef {
  int id;
  const char* caption;
  const char* name;
};

// Extended selection allows several patients with Ctrl or Shift. The registration number must stay
// in the first column, because SelectedPatients reads it from there.
QTreeWidget* MakePatientList(const char* name) {
  auto* list = new QTreeWidget;
  list->setObjectName(name);
  list->setHeaderLabels({"Reg. No.", "First Name", "Middle Name", "Last Name"});
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->header()->setSectionResizeMode(QHeaderView::Stretch);
  return list;
}

// The tree takes ownership of the new item, and clearing the list deletes it.
void AddRow(QTreeWidget* list, const std::string& regNo, const std::string& first, const std::string& middle,
            const std::string& last) {
  list->addTopLevelItem(new QTreeWidgetItem({platform::ToQString(regNo), platform::ToQString(first),
                                             platform::ToQString(middle), platform::ToQString(last)}));
}

void Say(const std::string& text, platform::PromptIcon icon) {
  platform::Prompt(text, platform::PromptButtons::Ok, icon);
}

// A list of files that can be long (thousands after a restore of many patients): its heading and how many in the
// box's text, the names in its details.
using FileList = std::pair<const char*, const std::vector<std::string>*>;
// What a backup or a restore finished or undid of a command broken off before it began.
void TellFirst(const std::string& told) { Say(told, platform::PromptIcon::Information); }

// Adds one paragraph to the text and one block to the details for each list that has names. Two
// names under "Skipped" would give "Skipped: 2 files, named in the details."; a single name gives
// "1 file". Empty lists leave no trace, so callers can pass them all without testing. The lists
// are held by pointer and must live until the call returns.
void SayWithLists(std::string text, const std::vector<FileList>& lists, platform::PromptIcon icon) {
  platform::PromptRequest request;
  for (const auto& [heading, names] : lists) {
    if (names->empty()) continue;
    const std::size_t n = names->size();
    text += std::string("\n\n") + heading + ": " + std::to_string(n) + (n == 1 ? " file" : " files") +
            ", named in the details.";
    request.details += (request.details.empty() ? "" : "\n\n") + std::string(heading) + ":";
    for (const std::string& name : *names) request.details += "\n" + name;
  }
  request.text = text;
  request.icon = icon;
  platform::Prompt(request);
}

}  // namespace

// Each control the rules govern is entered in m_controls under its id while it is built. Apply()
// runs last, when the map is full, so that the first state of the rules reaches them all. The
// rules are told at the start whether the context holds a patient number.
CBackupRestoreDlg::CBackupRestoreDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help,
                                     QWidget* parent)
    : platform::HelpDialog(kHelpTopic, help, parent),
      m_context(context),
      m_db(db),
      m_rules(!context.m_strPatRegNo.empty()),
      m_help(help) {
  setObjectName("CBackupRestoreDlg");
  setWindowTitle("Backup & Restore");
  auto radio = [this](const RadioDef& def) {
    auto* button = new QRadioButton(def.caption);
    button->setObjectName(def.name);
    button->setAutoExclusive(false);  // the rules clear the others of a group, and may leave a group empty
    // The signal is clicked, which Qt does not send for setChecked(), so Apply() can set the
    // buttons without calling OnChoice again.
    connect(button, &QRadioButton::clicked, this, [this, id = def.id] { OnChoice(id); });
    m_controls[def.id] = button;
    return button;
  };
  // Builds a read-only folder field with its browse button, enters both in m_controls and hands
  // the field back through `edit`. The folder can thus be changed only through the picker and its
  // disk check.
  auto folderRow = [this](int editId, int browseId, const char* editName, const char* browseName, QLineEdit*& edit) {
    edit = new QLineEdit;
    edit->setObjectName(editName);
    edit->setReadOnly(true);
    auto* browse = new QPushButton("...");
    browse->setObjectName(browseName);
    browse->setFixedWidth(30);
    m_controls[editId] = edit;
    m_controls[browseId] = browse;
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(browse);
    return row;
  };

  auto* modes = new QHBoxLayout;
  modes->addWidget(radio({kBackup, "&Backup", "backupRadio"}));
  modes->addWidget(radio({kRestore, "&Restore", "restoreRadio"}));
  modes->addStretch();

  auto* backupBox = new QGroupBox("Backup");
  auto* backup = new QVBoxLayout(backupBox);
  // The order here is the order on the screen; the ids, not the positions, tie the buttons to the
  // rules.
  for (const RadioDef& def : {RadioDef{kBackupAll, "A&ll Patients", "backupAll"},
                              RadioDef{kBackupCurrent, "&Current Patient", "backupCurrent"},
                              RadioDef{kBackupSelected, "&Selected Patient/s", "backupSelected"},
                              RadioDef{kBackupPhysician, "Ph&ysician Data", "backupPhysician"},
                              RadioDef{kBackupDefault, "To De&fault Location", "backupDefault"},
                              RadioDef{kBackupChosen, "To Selec&ted Location", "backupChosen"}})
    backup->addWidget(radio(def));
  backup->addLayout(folderRow(kBackupFolder, kBackupBrowse, "backupFolder", "backupBrowse", m_backupFolderEdit));
  backup->addStretch();

  auto* restoreBox = new QGroupBox("Restore");
  auto* restore = new QVBoxLayout(restoreBox);
  for (const RadioDef& def : {RadioDef{kRestoreAll, "Al&l Patients", "restoreAll"},
                              RadioDef{kRestoreCurrent, "&Current Patient", "restoreCurrent"},
                              RadioDef{kRestoreSelected, "&Selected Patient/s", "restoreSelected"},
                              RadioDef{kRestorePhysician, "Ph&ysician Data", "restorePhysician"},
                              RadioDef{kRestoreVersion7, "From &Version 7.0", "restoreVersion7"},
                              RadioDef{kRestoreLumetraData, "Restore Lumetra Data", "restoreLumetraData"},
                              RadioDef{kRestoreDefault, "From De&fault Location", "restoreDefault"},
                              RadioDef{kRestoreChosen, "From Selec&ted Location", "restoreChosen"}})
    restore->addWidget(radio(def));
  restore->addLayout(folderRow(kRestoreFolder, kRestoreBrowse, "restoreFolder", "restoreBrowse", m_restoreFolderEdit));

  // The two lists lie on the same place; the mode shows one of them.
  auto* listBox = new QGroupBox("List of Patients");
  auto* lists = new QVBoxLayout(listBox);
  m_backupList = MakePatientList("backupList");
  m_restoreList = MakePatientList("restoreList");
  m_controls[kBackupList] = m_backupList;
  m_controls[kRestoreList] = m_restoreList;
  lists->addWidget(m_backupList);
  lists->addWidget(m_restoreList);

  // The casts hold because folderRow stored a QPushButton under both browse ids, so these
  // connections must come after the two rows are built.
  connect(static_cast<QPushButton*>(Control(kBackupBrowse)), &QPushButton::clicked, this,
          &CBackupRestoreDlg::OnBrowseBackup);
  connect(static_cast<QPushButton*>(Control(kRestoreBrowse)), &QPushButton::clicked, this,
          &CBackupRestoreDlg::OnBrowseRestore);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(backupBox);
  boxes->addWidget(restoreBox);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Backup & Restore"));
  layout->addLayout(modes);
  layout->addLayout(boxes);
  layout->addWidget(listBox, 1);
  layout->addLayout(OkCancelRow(*this, [this] { OnOK(); }));
  resize(640, 620);

  // The backup list is read once, for the active physician's patients only. A database error is
  // shown, but the dialog still opens, since a restore does not need this list.
  try {
    for (const suite::PatientRecord& r : suite::CNewDAOPatientSet(m_db).SelectNames(
             suite::PatientFilter::ByPhysician(PhysicianId()), {suite::PatientSortColumn::RegNo, false}))
      AddRow(m_backupList, std::to_string(r.regNo), r.fname, r.mname, r.lname);
  } catch (const platform::db::DbError& e) {
    Say(e.what(), platform::PromptIcon::Error);
  }
  Apply();
}

// The context keeps the id as text: "7" gives 7, and text that is not a number gives 0.
long CBackupRestoreDlg::PhysicianId() const {
  return platform::ParseInteger<long>(m_context.m_strActivePhysicianId).value_or(0);
}

// The rules are the master and the widgets a copy. With auto-exclusion off, a click on a checked
// button unchecks it in Qt; the setChecked() here puts back what the rules say. It must therefore
// run after each change of the rules.
void CBackupRestoreDlg::Apply() {
  for (const auto& [id, widget] : m_controls) {
    const ControlState& state = m_rules.State(id);
    widget->setEnabled(state.enabled);
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) radio->setChecked(state.checked);
  }
  m_backupList->setVisible(m_rules.State(kBackupList).shown);
  m_restoreList->setVisible(m_rules.State(kRestoreList).shown);
}

void CBackupRestoreDlg::OnChoice(int id) {
  // The rules change first, then the widgets, and the list is loaded last: LoadBackupList reads
  // the new state and may open the folder picker, by which time the dialog already shows the
  // user's choice.
  const ListLoad load = m_rules.OnChoice(id);
  Apply();
  if (load == ListLoad::FromBackup) LoadBackupList();
}

void CBackupRestoreDlg::OnBrowseBackup() {
  // A cancelled picker or a refused disk gives nothing, and the earlier folder stays in the member
  // and in the field.
  if (std::optional<std::string> folder = PickFixedFolder(this, m_backupFolder, kCannotBackupOnRemovable, m_probe)) {
    m_backupFolder = *folder;
    m_backupFolderEdit->setText(QString::fromStdString(m_backupFolder));
  }
}

void CBackupRestoreDlg::OnBrowseRestore() {
  std::optional<std::string> folder = PickFixedFolder(this, m_restoreFolder, kCannotRestoreFromRemovable, m_probe);
  if (!folder) return;
  m_restoreFolder = *folder;
  m_restoreFolderEdit->setText(QString::fromStdString(m_restoreFolder));
  // The same folder field serves both kinds of restore, so the checked button decides whether the
  // folder is read as a version-7 database or as a backup.
  if (m_rules.Checked(kRestoreVersion7))
    ListOldPatients();
  else
    LoadBackupList();
}

// Turns the pair of location buttons into a folder. The result is empty when neither is checked or
// when the checked one has no folder yet; DoBackup and DoRestore then ask for a folder and stop.
std::string CBackupRestoreDlg::LocationFolder(int defaultId, int chosenId, const std::string& chosen) const {
  if (m_rules.Checked(defaultId)) return m_context.m_strBackupPath;
  if (m_rules.Checked(chosenId)) return chosen;
  return {};
}

void CBackupRestoreDlg::LoadBackupList() {
  // Cleared before anything can fail or be cancelled, so that patients of an earlier folder cannot
  // be selected for a restore from another one.
  m_restoreList->clear();
  const std::string folder = LocationFolder(kRestoreDefault, kRestoreChosen, m_restoreFolder);
  // A location chosen before its folder: the folder first, and the list once there is one.
  if (folder.empty() && m_rules.Checked(kRestoreChosen)) return OnBrowseRestore();
  try {
    for (const suite::PatientRecord& r : ListBackupPatients(folder, PhysicianId()))
      AddRow(m_restoreList, std::to_string(r.regNo), r.fname, r.mname, r.lname);
  } catch (const BackupError& e) {
    Say(e.what(), platform::PromptIcon::Information);
  }
}

void CBackupRestoreDlg::ListOldPatients() {
  m_restoreList->clear();
  try {
    // The qualified name is needed: inside the class, the plain name would find this method
    // instead of the free function that reads the old tables. Its registration numbers are already
    // text and go into the rows unchanged.
    for (const OldPatientRow& r : carnelio::ListOldPatients(m_restoreFolder, PhysicianId()))
      AddRow(m_restoreList, r.regNo, r.fname, r.mname, r.lname);
  } catch (const DbaseError& e) {
    Say(e.what(), platform::PromptIcon::Information);
  }
}

// Reads the numbers back from the first column. A row whose text is not a whole number is left
// out, so the result can be shorter than the selection, or empty.
std::vector<long> CBackupRestoreDlg::SelectedPatients(QTreeWidget* list) const {
  std::vector<long> regNos;
  for (QTreeWidgetItem* item : list->selectedItems())
    if (std::optional<long> regNo = platform::ParseInteger<long>(platform::FromQString(item->text(0))))
      regNos.push_back(*regNo);
  return regNos;
}

void CBackupRestoreDlg::OnOK() {
  // Another window may have given the physician's number to a new one since this dialog opened: what it would
  // back up or restore is his row's only.
  if (!ActivePhysicianKept(m_context, m_db)) return reject();
  // The version-7 button is tested before the general restore, because the import asks for its
  // folder in a dialog of its own and does not go through Choice().
  if (m_rules.InBackupMode())
    DoBackup();
  else if (m_rules.Checked(kRestoreVersion7))
    ImportVersion7();
  else
    DoRestore();
}

// Shared by backup and restore, which pass their own button ids and list. The scope starts as all
// patients and is narrowed by the first checked button: with rows 12 and 15 selected and the
// "Selected" button on, it becomes SelectedPatients with {12, 15}. An empty result means the user
// has already been told to select patients, so the caller only has to stop.
std::optional<BackupChoice> CBackupRestoreDlg::Choice(int current, int selected, int physician,
                                                      QTreeWidget* list) const {
  BackupChoice choice{BackupScope::AllPatients, PhysicianId(), {}};
  if (m_rules.Checked(current)) {
    choice.scope = BackupScope::CurrentPatient;
    if (auto regNo = platform::ParseInteger<long>(m_context.m_strPatRegNo)) choice.patients.push_back(*regNo);
  } else if (m_rules.Checked(selected)) {
    choice.scope = BackupScope::SelectedPatients;
    choice.patients = SelectedPatients(list);
    if (choice.patients.empty()) {
      Say(kSelectPatientsFirst, platform::PromptIcon::Warning);
      return std::nullopt;
    }
  } else if (m_rules.Checked(physician)) {
    choice.scope = BackupScope::PhysicianData;
  }
  return choice;
}

void CBackupRestoreDlg::DoBackup() {
  const std::optional<BackupChoice> choice = Choice(kBackupCurrent, kBackupSelected, kBackupPhysician, m_backupList);
  if (!choice) return;
  const std::string folder = LocationFolder(kBackupDefault, kBackupChosen, m_backupFolder);
  if (folder.empty()) return Say(kSelectBackupFolder, platform::PromptIcon::Warning);
  try {
    std::vector<std::string> leftOut;
    {
      // The inner block ends the progress window before the outcome is shown. If TakeBackup
      // throws, the window is gone as well before a handler puts up its message.
      BackupProgress progress("backupProgress", kBackupRunning, "Backup & Restore", this);
      TakeBackup(m_db, m_context.m_szDataRoot, folder, *choice, {}, progress.Callback(), &leftOut, TellFirst);
    }
    if (leftOut.empty())
      Say(kBackupDone, platform::PromptIcon::Information);
    else
      SayWithLists("The backup was taken.", {{"Files that could not be read and were left out", &leftOut}},
                   platform::PromptIcon::Warning);
  } catch (const BackupNotRecorded& e) {  // the backup stands; only its record is missing
    // After this warning and the next the method runs on to accept(), unlike after a BackupError,
    // which returns with the dialog still open.
    Say(e.what(), platform::PromptIcon::Warning);
  } catch (const BackupNotFinished& e) {  // the backup stands; its files follow when the folder can be written
    Say(e.what(), platform::PromptIcon::Warning);
  } catch (const BackupError& e) {
    return Say(e.what(), platform::PromptIcon::Error);
  }
  accept();
}

// Checks the choice and the folder first, then restores, and closes the dialog only when the
// restore went through. Errors and a cancelled restore leave the user's choices in place for
// another try.
void CBackupRestoreDlg::DoRestore() {
  std::optional<BackupChoice> choice = Choice(kRestoreCurrent, kRestoreSelected, kRestorePhysician, m_restoreList);
  if (!choice) return;
  // Choice() does not test this button, so the scope it worked out is replaced here by Everything.
  if (m_rules.Checked(kRestoreLumetraData)) choice->scope = BackupScope::Everything;
  const std::string folder = LocationFolder(kRestoreDefault, kRestoreChosen, m_restoreFolder);
  if (folder.empty()) return Say(kSelectBackupFolder, platform::PromptIcon::Warning);
  RestoreResult result;
  try {
    result = RestoreBackup(m_db, m_context.m_szDataRoot, folder, *choice, [](const ReplaceQuestion& question) {
      // The records replaced can be many: their count in the box, each of them in its scrolled details.
      platform::PromptRequest request;
      request.text = question.text + "\n\n" + question.ending;
      request.buttons = platform::PromptButtons::YesNo;
      request.icon = platform::PromptIcon::Question;
      for (const std::string& line : question.listed) request.details += line + "\n";
      // Only Yes lets the replacement go on; any other answer counts as a refusal.
      return platform::Prompt(request) == platform::PromptAnswer::Yes;
    }, TellFirst);
  } catch (const BackupError& e) {
    return Say(e.what(), platform::PromptIcon::Error);
  }
  // No message here: the user has just answered the question. The return also keeps the notice
  // about replaced patients from going out.
  if (result.cancelled) return;
  suite::TellPatientsReplaced(choice->patients);  // none listed: all of them
  std::string done = kRestoreDone;
  // The copy is resolved against the data root, so that the message names a folder the user can
  // choose later as the restore location.
  const std::filesystem::path copy = platform::ResolveDataPath(m_context.m_szDataRoot, result.beforeRestoreCopy);
  done += "\n\nYour database as it was before the restore is kept in " + copy.string() +
          ", with the files the restore replaced; a Restore from that folder takes them back.";
  // Lists without names drop out: with no kept media, one lacking file and three newer ones, the
  // message gets two paragraphs, "1 file" and "3 files", and the details two blocks.
  SayWithLists(done,
               {{"Media names another patient holds (left off the restored lists unless shared before)",
                 &result.keptMedia},
                {"Files the backup lacks, of which the patient data keep their own", &result.lacking},
                {"Files saved while the restore ran, kept as they are", &result.keptNewer}},
               platform::PromptIcon::Information);
  accept();
}

// The version-7 folder is confirmed (or chosen) in "Restore Lumetra 7.0 Database": Yes imports, No returns to
// this dialog, Cancel closes it.
void CBackupRestoreDlg::ImportVersion7() {
  CRestoreOldDbDlg confirm(m_restoreFolder, m_help, this);
  // The probe is passed on before the dialog runs, so that a folder chosen there is judged by the
  // same disk check as one chosen here.
  confirm.SetVolumeProbe(m_probe);
  const int answer = platform::RunModal(confirm);
  if (answer == CRestoreOldDbDlg::kIdCancel) return reject();
  if (answer != CRestoreOldDbDlg::kIdYes) return;
  // The folder is taken from the confirming dialog, not from m_restoreFolder, because the user may
  // have picked another one there.
  if (confirm.Folder().empty()) return Say(kSelectBackupFolder, platform::PromptIcon::Warning);
  try {
    // The import gets the folder and the active physician; rows selected in the list are not
    // passed to it.
    const OldImportResult result = ImportOldDatabase(m_db, confirm.Folder(), PhysicianId());
    Say(result.Message(), platform::PromptIcon::Information);
  } catch (const std::exception& e) {  // a damaged table or a database failure: nothing was imported
    return Say(e.what(), platform::PromptIcon::Error);
  }
  accept();
}

}  // namespace carnelio

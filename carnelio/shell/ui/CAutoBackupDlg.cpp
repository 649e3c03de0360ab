/*
 * Lets the user choose where and how often the automatic backup runs. The constructor fills the
 * controls from the context's backup path and the stored frequency; browsing then changes only the
 * dialog's own folder. Nothing leaves the dialog until accept(), which checks both choices, writes
 * them to the settings and, once that has worked, puts the folder into the shared context. Cancel
 * therefore leaves both as they were.
 */
#include "carnelio/shell/ui/CAutoBackupDlg.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "carnelio/shell/ui/BackupDialogLook.h"
#include "carnelio/shell/ui/BackupFolderPicker.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace carnelio {
namespace {

// The order matches the radio buttons in m_frequency and their names in the constructor: index 1
// is Weekly in all three, so a change of order must be made in each.
constexpr BackupFrequency kFrequencies[3] = {BackupFrequency::Daily, BackupFrequency::Weekly, BackupFrequency::Monthly};

QLabel* Static(const char* text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

}  // namespace

CAutoBackupDlg::CAutoBackupDlg(CarnelioContext& context, platform::ProfileFile& settings, ShowHelp help,
                               QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(help), parent),
      m_context(context),
      m_settings(settings),
      m_folder(context.m_strBackupPath) {
  setObjectName("CAutoBackupDlg");
  setWindowTitle("Auto Backup");
  PaintBackupDialog(*this);
  QLabel* title = Static("Welcome To Kestrom Lumetra Auto Backup !", "welcomeStatic");
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  title->setFont(bold);
  QLabel* text = Static(
      "Auto Backup automatically takes the backup of Patient Data and Physician Data to the Default Folder or to the "
      "Folder Specified below. The Backup will be taken according to the frequency you select.",
      "introStatic");

  m_folderEdit = new QLineEdit(QString::fromStdString(m_folder));
  m_folderEdit->setObjectName("folderEdit");
  m_folderEdit->setReadOnly(true);
  m_folderEdit->setPalette(QPalette());  // the field keeps the system's window colour
  m_folderEdit->installEventFilter(this);
  auto* browse = new QPushButton("...");
  browse->setObjectName("browseButton");
  browse->setFixedWidth(30);
  connect(browse, &QPushButton::clicked, this, &CAutoBackupDlg::OnBrowse);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(m_folderEdit, 1);
  folderRow->addWidget(browse);

  auto* frequencyBox = new QGroupBox("Autoback Frequency");
  auto* frequencies = new QHBoxLayout(frequencyBox);
  const BackupFrequency stored = ReadBackupFrequency(settings);
  const char* names[3] = {"dailyRadio", "weeklyRadio", "monthlyRadio"};
  for (int i = 0; i < 3; ++i) {
    m_frequency[i] = new QRadioButton(FrequencyName(kFrequencies[i]));
    m_frequency[i]->setObjectName(names[i]);
    // When the stored frequency is none of the three, no button is checked, and accept() asks the
    // user for one.
    m_frequency[i]->setChecked(stored == kFrequencies[i]);
    frequencies->addWidget(m_frequency[i]);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(text);
  layout->addWidget(Static("Backup Destination Folder", "folderLabel"));
  layout->addLayout(folderRow);
  layout->addWidget(frequencyBox);
  // The lambda calls accept() as a virtual method, so OK goes through the checks in this class
  // before the base class closes the dialog.
  layout->addLayout(OkCancelRow(*this, [this] { accept(); }));
  resize(480, 280);
}

// The buttons share one group box, where Qt lets only one be checked at a time, so the first
// checked one is the answer.
BackupFrequency CAutoBackupDlg::Frequency() const {
  for (int i = 0; i < 3; ++i)
    if (m_frequency[i]->isChecked()) return kFrequencies[i];
  return BackupFrequency::None;
}

// Any folder is taken here, on whatever drive: the picker lists folders and files, from the home folder.
void CAutoBackupDlg::OnBrowse() {
  std::optional<std::string> folder = PickBackupFolder(this, QDir::homePath().toStdString(), true);
  if (!folder) return;
  // The field is read-only, so m_folder is the value that counts and the text only mirrors it; the
  // two are set together.
  m_folder = *folder;
  m_folderEdit->setText(QString::fromStdString(m_folder));
  m_folderEdit->setFocus();
  m_folderEdit->selectAll();
}

bool CAutoBackupDlg::eventFilter(QObject* watched, QEvent* event) {
  // The whole folder is selected whenever the field gets the focus, its end scrolled into view.
  if (watched == m_folderEdit && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, m_folderEdit, [edit = m_folderEdit] {
      edit->end(false);
      edit->selectAll();
    });
  // The event is passed on, not consumed, so the field still gets its focus and the help dialog
  // sees what it watches.
  return platform::HelpDialog::eventFilter(watched, event);
}

void CAutoBackupDlg::accept() {
  if (m_folder.empty())
    return void(platform::Prompt(kSelectDestination, platform::PromptButtons::Ok, platform::PromptIcon::Warning));
  if (Frequency() == BackupFrequency::None)
    return void(platform::Prompt(kSelectFrequency, platform::PromptButtons::Ok, platform::PromptIcon::Warning));
  try {
    WriteAutoBackupSettings(m_settings, m_folder, Frequency());
  } catch (const std::exception&) {
    // The dialog stays open with the user's choices, to try again or cancel.
    return void(platform::Prompt("Error Writing to ini file"));
  }
  // Set only after the write succeeded; otherwise the running program would use a folder that the
  // settings do not hold.
  m_context.m_strBackupPath = m_folder;
  platform::HelpDialog::accept();
}

}  // namespace carnelio

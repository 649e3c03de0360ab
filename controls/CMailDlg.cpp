/*
 * Collects sender, recipients, subject and message in a form and passes them to a mailer, a text
 * file or a print preview. The constructor builds the widgets before OnInitDialog fills them for
 * the mode and logs on. Send, Save and Print Preview each take a fresh snapshot of the fields
 * through Mail(). m_bLoggedOn remembers a successful Logon until ReleaseMailer answers it with one
 * Logoff, when the dialog is done or destroyed.
 */
#include "controls/CMailDlg.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <thread>

#include "controls/MailPages.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFiles.h"
#include "platform/base/Text.h"
#include "platform/gui/DesktopMailer.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SaveTextDialog.h"
#include "platform/gui/TextBox.h"

namespace controls {
namespace {

constexpr const char* kPreviewNotWritten = "Unable to open file. Please try again.";

// The label and the edit are created without a parent; they get the dialog as parent when
// BuildControls adds the grid to the dialog's layout.
QLineEdit* AddField(QGridLayout* grid, int row, const char* label, const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  grid->addWidget(new QLabel(label), row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

// A cancelled dialog gives no value, which becomes the empty path that OnSave takes as a cancel,
// just as with chooseSaveFile.
std::filesystem::path AskSaveFile(QWidget* parent) {
  return platform::AskSaveTextPath(parent, {}, {"Text Files (*.txt)", "All Files (*)"}).value_or(std::filesystem::path());
}

}  // namespace

// The base class is initialised before the members, so context.showHelp is read before context is
// moved into m_context.
CMailDlg::CMailDlg(MailMode mode, MailDlgContext context, QWidget* parent)
    : CShellDialog(kHelpTopic, context.showHelp, parent), m_nMode(mode), m_context(std::move(context)) {
  BuildControls();
  OnInitDialog();
}

// Covers a dialog destroyed without done(); after done() the flag is already clear and nothing
// happens. The mailer is held by reference and must outlive the dialog.
CMailDlg::~CMailDlg() { ReleaseMailer(); }

void CMailDlg::BuildControls() {
  auto* fields = new QGridLayout;
  m_from = AddField(fields, 0, "From :", "fromEdit");
  m_to = AddField(fields, 1, "To :", "toEdit");
  m_subject = AddField(fields, 2, "Subject :", "subjectEdit");

  m_message = new platform::RichTextBox;
  m_message->setObjectName("messageEdit");
  // Mail() reads the message as plain text, so formatting from a paste is not taken in.
  m_message->setAcceptRichText(false);
  // The message keeps its width whatever its length: a scroll bar that came with a long paste would lay the whole
  // text out again (seconds for megabytes).
  m_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = m_message->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 240));
  m_message->setPalette(palette);

  auto* type = new QGroupBox("Feedback Type");
  type->setObjectName("feedbackTypeGroup");
  m_suggestions = new QRadioButton("Su&ggestions");
  m_suggestions->setObjectName("suggestionsRadio");
  m_errors = new QRadioButton("&Errors");
  m_errors->setObjectName("errorsRadio");
  auto* typeRow = new QHBoxLayout(type);
  typeRow->addWidget(m_suggestions);
  typeRow->addWidget(m_errors);
  typeRow->addStretch();
  m_feedbackType = type;
  // clicked comes from the user's action and not from setChecked, so the initial choice made in
  // OnInitDialog does not rewrite the subject.
  connect(m_suggestions, &QRadioButton::clicked, this, [this] { OnFeedbackType("Suggestions"); });
  connect(m_errors, &QRadioButton::clicked, this, [this] { OnFeedbackType("Errors"); });

  auto* buttons = new QHBoxLayout;
  connect(AddButton(buttons, "&Send", "sendButton"), &QPushButton::clicked, this, &CMailDlg::OnSend);
  connect(AddButton(buttons, "S&ave", "saveButton"), &QPushButton::clicked, this, &CMailDlg::OnSave);
  QPushButton* preview = AddButton(buttons, "Print Pre&view", "previewButton");
  preview->setEnabled(bool(m_context.showPrintPreview));
  connect(preview, &QPushButton::clicked, this, &CMailDlg::OnPrintPreview);
  buttons->addStretch();
  // reject() ends in the virtual done(), so closing this way also logs off the mailer.
  connect(AddButton(buttons, "Close", "closeButton"), &QPushButton::clicked, this, &QDialog::reject);

  m_status = new QLabel;
  m_status->setObjectName("statusText");

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(new QLabel("Enter Your Message :"));
  layout->addWidget(m_message, 1);
  layout->addWidget(type);
  layout->addLayout(buttons);
  layout->addWidget(m_status);
  resize(520, 420);
}

void CMailDlg::OnInitDialog() {
  QFont font("Arial");
  font.setPixelSize(15);
  for (QWidget* w : std::initializer_list<QWidget*>{m_from, m_to, m_subject, m_message}) w->setFont(font);

  if (m_nMode == MailMode::Feedback) {
    setWindowTitle("Kestrom Mail");
    m_to->setText(platform::ToQString(m_context.feedbackAddress));
    m_subject->setText(platform::ToQString(m_context.program + " FeedBack - Suggestions"));
    // Matches the "Suggestions" already written into the subject above.
    m_suggestions->setChecked(true);
  } else {
    setWindowTitle("Refer Kestrom to Your Friend");
    m_subject->setText("Kestrom Range of Products");
    m_feedbackType->hide();
    try {
      // Done on opening, before Mail() can name the features page as an attachment. A failure is
      // reported and the dialog still opens.
      BuildFeaturesPage(m_context.dataRoot);
    } catch (const platform::IoError& e) {
      Tell(e.what(), platform::PromptIcon::Error);
    }
  }

  // Logging on finds the desktop's mail hand-over program; whether the desktop can take a mail shows only when
  // one is handed over (OnSend).
  m_bLoggedOn = m_context.mailer.Logon() == platform::MailLogon::Ok;
  if (!m_bLoggedOn) Tell("Can not Logon to Mail Client", platform::PromptIcon::Warning);
  // The desktop keeps no mail account the program could read: the user types the address.
  m_from->setText("Enter Your Email Id");
}

void CMailDlg::OnFeedbackType(const char* type) {
  // The subject is rewritten from its present text, so what the user has typed there is passed on
  // to the switch.
  m_subject->setText(platform::ToQString(SwitchFeedbackSubject(platform::FromQString(m_subject->text()), type)));
}

platform::MailRequest CMailDlg::Mail() const {
  platform::MailRequest mail;
  mail.sender = platform::FromQString(m_from->text());
  mail.recipients = platform::FromQString(m_to->text());
  mail.subject = platform::FromQString(m_subject->text());
  mail.message = platform::FromQString(m_message->toPlainText());
  // In feedback mode the attachment keeps its default value.
  if (m_nMode == MailMode::ReferFriend) mail.attachment = FeaturesPagePath(m_context.dataRoot);
  return mail;
}

void CMailDlg::OnSend() {
  const platform::MailRequest mail = Mail();
  // The test is on the split list, not on the raw text, so text that yields no recipient is
  // refused before any logon or status change.
  if (platform::SplitRecipients(mail.recipients).empty()) {
    Tell("Enter Email Addresss");
    return;
  }
  ShowStatus("Sending Mail To " + mail.recipients);
  // Retries a logon that failed earlier. If it fails again, HandOver is skipped and the result is
  // NoMailProgram, so one warning serves both a failed logon and a mailer that reports no mail
  // program; the status then ends in "Failed".
  if (!m_bLoggedOn) m_bLoggedOn = m_context.mailer.Logon() == platform::MailLogon::Ok;
  const platform::MailSent sent = m_bLoggedOn ? HandOver(mail) : platform::MailSent::NoMailProgram;
  if (sent == platform::MailSent::NoMailProgram) Tell("Can not Logon to Mail Client", platform::PromptIcon::Warning);
  ShowStatus(sent == platform::MailSent::Sent ? "Email Sent To " + mail.recipients
                                              : "Email Sending To " + mail.recipients + " Failed");
}

// The desktop's mail program may take seconds to answer. It is waited for on a worker thread, so that the window
// goes on painting, with the wait cursor, and takes no input meanwhile.
platform::MailSent CMailDlg::HandOver(const platform::MailRequest& mail) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The event loop below still delivers events, so without this a second click on Send could start
  // another hand-over inside the first.
  setEnabled(false);
  platform::MailSent sent = platform::MailSent::Failed;
  QEventLoop waiting;
  // The worker uses locals of this function by reference; they stay valid because it is joined
  // before the function returns.
  std::thread worker([this, &mail, &sent, &waiting] {
    try {
      sent = m_context.mailer.SendMail(mail);
    } catch (...) {
      sent = platform::MailSent::Failed;
    }
    // QEventLoop belongs to the window's thread, so quit is queued to it. If the worker finishes
    // before exec() starts, the queued call waits and ends the loop once it runs; a direct quit at
    // that moment would be lost and the wait would never end.
    QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
  });
  waiting.exec();
  // The join also guarantees that the worker's write to sent is complete before it is read here.
  worker.join();
  setEnabled(true);
  QApplication::restoreOverrideCursor();
  return sent;
}

void CMailDlg::OnSave() {
  const std::filesystem::path file = m_context.chooseSaveFile ? m_context.chooseSaveFile(this) : AskSaveFile(this);
  // An empty path is a cancel and ends without a message. RefusedAsOwnFile is asked only about a
  // path that came from chooseSaveFile.
  if (file.empty() || (m_context.chooseSaveFile && platform::RefusedAsOwnFile(file))) return;
  try {
    platform::AtomicWriteFile(file, SavedMailText(Mail()));
  } catch (const platform::IoError&) {
    Tell("Error Creating File", platform::PromptIcon::Error);
    // Returns so that the success message below is not shown after a failed write.
    return;
  }
  Tell("File is Succesfully Created", platform::PromptIcon::Information);
}

// The page holds what the user typed: it is written owner-only and goes when its (modal) preview closes.
void CMailDlg::OnPrintPreview() {
  if (!m_context.showPrintPreview) return;
  const std::filesystem::path page = MailPreviewPath(m_context.dataRoot);
  // Declared outside the try so that it lives until the function ends. The page must still exist
  // while showPrintPreview runs, and that call must return only when the preview has closed.
  platform::GeneratedPageFile held;
  try {
    held = platform::WriteGeneratedPage(page, MailPreviewPage(Mail()));
  } catch (const platform::IoError& e) {
    m_context.prompter.Ask(platform::FailureRequest(e, std::string(kPreviewNotWritten) + "\n"));
    return;
  }
  m_context.showPrintPreview(page, "Print " + m_context.program + " Feedback");
}

void CMailDlg::ShowStatus(const std::string& text) {
  m_status->setText(platform::ToQString(text));
  m_status->repaint();  // seen while the mail program takes the message
}

void CMailDlg::Tell(const std::string& text, platform::PromptIcon icon) {
  platform::PromptRequest request;
  request.text = text;
  request.icon = icon;
  m_context.prompter.Ask(request);
}

QString CMailDlg::StatusText() const { return m_status->text(); }

void CMailDlg::ReleaseMailer() {
  if (m_bLoggedOn) m_context.mailer.Logoff();
  // Clearing the flag makes a second call harmless, as when the destructor follows done(). It also
  // lets OnSend log on afresh if the dialog is shown again.
  m_bLoggedOn = false;
}

// accept() and reject() both arrive here, so the mailer is logged off before the dialog's result
// is reported.
void CMailDlg::done(int result) {
  ReleaseMailer();
  QDialog::done(result);
}

int RunMailDialog(MailMode mode, QWidget* parent, const MailCommandContext& context) {
  // Declared before the dialog and so destroyed after it: the dialog's destructor may still call
  // Logoff.
  platform::DesktopMailer mailer;
  CMailDlg dialog(mode,
                  MailDlgContext{.dataRoot = context.dataRoot,
                                 .prompter = *platform::CurrentPrompter(),
                                 .mailer = mailer,
                                 .feedbackAddress = context.feedbackAddress,
                                 .program = context.program,
                                 .chooseSaveFile = {},
                                 .showPrintPreview = context.showPrintPreview,
                                 .showHelp = context.showHelp},
                  parent);
  return platform::RunModal(dialog);
}

}  // namespace controls

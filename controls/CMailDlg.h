#pragma once
// "Kestrom Mail": writes feedback to the maker, or recommends the product to a friend with the features page
// attached, and hands the mail to the computer's mail program. The mail can also be saved as text and shown
// in a print preview.
#include <filesystem>
#include <functional>
#include <string>

#include "controls/ShellDialog.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Mailer.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;

namespace controls {

enum class MailMode { Feedback = 1, ReferFriend = 2 };

// Where the maker's feedback goes.
inline constexpr const char* kFeedbackAddress = "feedback@kestrom.example";

// What the mail dialog works with.
struct MailDlgContext {
  std::filesystem::path dataRoot;
  platform::Prompter& prompter;
  platform::Mailer& mailer;
  std::string feedbackAddress = kFeedbackAddress;
  std::string program = "Lumetra";  // the program the feedback is about (its subject, the printout's title)
  // Asks where to save the mail as text; an empty path when the user cancels.
  std::function<std::filesystem::path(QWidget* parent)> chooseSaveFile = {};
  // Shows a page of the data root in the print preview under a title; while unset, Print Preview is disabled.
  std::function<void(const std::filesystem::path& page, const std::string& title)> showPrintPreview = {};
  // Opens a help topic.
  std::function<void(unsigned long topic)> showHelp = {};
};

class CMailDlg : public CShellDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 479;

  CMailDlg(MailMode mode, MailDlgContext context, QWidget* parent = nullptr);
  ~CMailDlg() override;

  QString StatusText() const;
  void done(int result) override;

 private:
  void BuildControls();
  void OnInitDialog();
  void OnFeedbackType(const char* type);
  void OnSend();
  platform::MailSent HandOver(const platform::MailRequest& mail);
  void OnSave();
  void OnPrintPreview();
  void ShowStatus(const std::string& text);
  void Tell(const std::string& text, platform::PromptIcon icon = platform::PromptIcon::None);
  platform::MailRequest Mail() const;
  // Logs off the mail program once.
  void ReleaseMailer();

  MailMode m_nMode;
  MailDlgContext m_context;
  bool m_bLoggedOn = false;
  QLineEdit* m_from = nullptr;
  QLineEdit* m_to = nullptr;
  QLineEdit* m_subject = nullptr;
  QTextEdit* m_message = nullptr;
  QWidget* m_feedbackType = nullptr;
  QRadioButton* m_suggestions = nullptr;
  QRadioButton* m_errors = nullptr;
  QLabel* m_status = nullptr;
};

// The Send Feedback and Refer To Friend commands: runs the mail dialog of the mode modally with the desktop's
// mail program, the program's prompter and a file dialog for Save.
struct MailCommandContext {
  std::filesystem::path dataRoot;
  std::string feedbackAddress = kFeedbackAddress;
  std::string program = "Lumetra";
  std::function<void(const std::filesystem::path& page, const std::string& title)> showPrintPreview = {};
  std::function<void(unsigned long topic)> showHelp = {};
};
int RunMailDialog(MailMode mode, QWidget* parent, const MailCommandContext& context);

}  // namespace controls

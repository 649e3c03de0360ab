#pragma once
// The naming dialog of saved extracts and user repertories. Made with a kind: "Group Symptom" or
// "Convert Rep To MM" name an extract (the name must be free within its kind in "SaveExtract.txt"); the data
// root names a user repertory (the name must not be listed in "User.txt"; an existing repertory file is
// replaced, appended to or kept through the Replace/Append question).
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "controls/ShellDialog.h"

class QLabel;
class QLineEdit;

namespace suite {

class CRepExtractor;

class CSaveExtractDlg : public controls::CShellDialog {
  Q_OBJECT

 public:
  // Write modes of the user-repertory use.
  static constexpr int kReplace = 0;
  static constexpr int kNewFile = 1;
  static constexpr int kAppend = 2;
  static constexpr int kCancelled = -1;

  // `kind` is "Group Symptom", "Convert Rep To MM" or the data root (as text).
  CSaveExtractDlg(std::string kind, std::filesystem::path dataRoot, ShowHelp showHelp, QWidget* parent = nullptr);

  bool IsExtract() const { return m_bExtract; }
  QLineEdit* NameEdit() const { return m_edit; }
  QLabel* Label() const { return m_label; }
  // After OK: the name typed; in the user-repertory use also the result name ("rmyrep") and the write mode.
  const std::string& Name() const { return m_name; }
  const std::string& ResultName() const { return m_resultName; }
  int WriteMode() const { return m_nWriteMode; }

  unsigned long HelpTopic() const override;
  void accept() override;

 private:
  bool AcceptExtractName(const std::string& name);
  bool AcceptRepertoryName(const std::string& name);
  void Refuse(const std::string& message);

  std::string m_kind;
  std::filesystem::path m_dataRoot;
  bool m_bExtract = false;
  std::string m_name;
  std::string m_resultName;
  int m_nWriteMode = kCancelled;
  QLabel* m_label = nullptr;
  QLineEdit* m_edit = nullptr;
};

// The Save button of a comparison view: names the result as an extract of its kind and appends it to
// "SaveExtract.txt".
void SaveExtractResult(const CRepExtractor& result, const std::filesystem::path& dataRoot,
                       controls::CShellDialog::ShowHelp showHelp, QWidget* parent);

// Names a user repertory, has `save` write it under the result name and write mode, and lists a new one in
// "User.txt" once its file exists.
void NameUserRepertory(const std::filesystem::path& dataRoot, controls::CShellDialog::ShowHelp showHelp,
                       const std::function<void(std::string resultName, int mode)>& save, QWidget* parent);

}  // namespace suite

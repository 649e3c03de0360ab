#pragma once
// "Physician's Resume": the active physician's resume on four pages. It is kept in the physician's resume file
// ("Patdata\Reports\<IDDR>.res"); a physician without one starts from his own details. Apply saves it;
// "&Get Resume" saves unsaved changes and opens a further report editor with the resume document. The editors
// belong to the sheet and close with it.
#include "platform/base/EditBase.h"
#include <string>
#include <vector>

#include "carnelio/shell/CarnelioContext.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QPushButton;
class QTabWidget;

namespace carnelio {

class CReportEditorDlg;
class CResumePage;
class CResumePage1;
class CResumePage2;
class CResumePage3;
class CResumePage4;

class CResumeSheet : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "Physician's Resume";
  CResumeSheet(const QString& caption, CarnelioContext& context, platform::db::Database& db, ShowHelp help,
               QWidget* parent = nullptr);
  ~CResumeSheet() override;

  CResumePage1& Page1() { return *m_page1; }
  CResumePage2& Page2() { return *m_page2; }
  CResumePage3& Page3() { return *m_page3; }
  CResumePage4& Page4() { return *m_page4; }
  QTabWidget& Pages() { return *m_pages; }
  bool IsApplyEnabled() const;

  // 1 when the resume file was read; 0 when the resume starts from the physician's details or empty.
  int LoadResume();
  // Apply: the pages into the resume file.
  void SaveResume();
  // "&Get Resume": the resume document in a further editor.
  void OnOK();
  // The editor the last Get Resume opened (nullptr before), and all of them.
  CReportEditorDlg* Editor() const { return m_pEditor; }
  const std::vector<CReportEditorDlg*>& Editors() const { return m_editors; }

  unsigned long HelpTopic() const override;

 private:
  void OnInitDialog();
  // The records being edited stored and every page's controls read.
  void CommitPages();
  std::vector<std::string> StoreEntries();
  // The resume file as it is now: its entries, or nothing when there is none (or it is empty).
  std::optional<std::vector<std::string>> StoredResume() const;
  [[nodiscard]] bool WriteResume();

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  ShowHelp m_help;
  QTabWidget* m_pages = nullptr;
  CResumePage1* m_page1 = nullptr;
  CResumePage2* m_page2 = nullptr;
  CResumePage3* m_page3 = nullptr;
  CResumePage4* m_page4 = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_apply = nullptr;
  std::vector<std::string> m_strEntries;
  bool m_unreadFile = false;  // the resume file is there but could not be read
  platform::EditBase<std::vector<std::string>> m_read;  // the resume file as the sheet read or wrote it
  CReportEditorDlg* m_pEditor = nullptr;
  std::vector<CReportEditorDlg*> m_editors;  // children of the sheet
};

}  // namespace carnelio

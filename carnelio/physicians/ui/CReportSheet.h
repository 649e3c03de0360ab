#pragma once
// "Reports": the report sheet. Page 0 holds the physician's report settings; pages 1 to 8 the values of one
// report type each. "&Get Report" opens a further report editor on the active page's template and fills it;
// Apply saves page 0. The editors belong to the sheet and close with it.
#include <memory>
#include <vector>

#include "carnelio/shell/CarnelioContext.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QAbstractItemModel;
class QPushButton;
class QTabWidget;

namespace carnelio {

class CGenInfoPage;
class CReportEditorDlg;
class CReportPage;

class CReportSheet : public platform::HelpDialog {
  Q_OBJECT
 public:
  // `prescriptionOnly`: Prescription Print, the sheet cut to its first two pages.
  CReportSheet(const QString& caption, CarnelioContext& context, platform::db::Database& db, ShowHelp help,
               bool prescriptionOnly = false, QWidget* parent = nullptr);
  ~CReportSheet() override;

  CGenInfoPage& GenInfoPage() { return *m_genInfo; }
  QTabWidget& Pages() { return *m_pages; }
  void SetActivePage(int page);
  // "&Get Report" and Apply.
  void OnOK();
  void OnApplyNow();
  // Cancel, Esc and the close box: an editor with changes asks its question first; its Cancel keeps both open.
  void reject() override;
  const std::vector<CReportEditorDlg*>& Editors() const { return m_editors; }

  unsigned long HelpTopic() const override;

 private:
  void OnPageChanged(int page);

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  ShowHelp m_help;
  std::shared_ptr<QAbstractItemModel> m_medicines;
  QTabWidget* m_pages = nullptr;
  CGenInfoPage* m_genInfo = nullptr;
  std::vector<CReportPage*> m_reportPages;  // pages 1 to 8 (or 1)
  QPushButton* m_ok = nullptr;
  QPushButton* m_apply = nullptr;
  int m_page = 0;
  std::vector<CReportEditorDlg*> m_editors;
};

// The sorted medicine names of the remedy table under the data root, for the prescription lines.
std::shared_ptr<QAbstractItemModel> MedicineNames(const std::string& dataRoot);

}  // namespace carnelio

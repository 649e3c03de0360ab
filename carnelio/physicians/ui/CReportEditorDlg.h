#pragma once
// "Report": the modeless rich-text editor of the reports. It opens a new report on its type's template, a
// saved report from its file, or the physician's resume; formats, prints and describes the document, and
// saves a report as a REPORTS row with its file, numbered when it is first saved. Closing hides it; the window
// that opened it owns it.
#include <QSize>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "carnelio/physicians/ReportLayout.h"
#include "suite/records/CRepInfoRS.h"
#include "carnelio/shell/CarnelioContext.h"
#include "suite/patients/PatientsReplaced.h"
#include "platform/base/EditBase.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QAction;
class QComboBox;
class QToolButton;
class QWidget;

namespace controls {
class CFormatRichEdit;
}

namespace carnelio {
using namespace suite;

class CReportEditorDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 245;
  enum OpenMode { kNewReport = 0, kSavedReport = 1 };

  CReportEditorDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, QWidget* owner);

  void SetReportId(long id) { m_nReportId = id; }
  long ReportId() const { return m_nReportId; }
  void SetOpenMode(int mode) { m_nOpenMode = mode; }
  int OpenMode() const { return m_nOpenMode; }

  // Loads the saved report (open mode 1) or the template of the working report type. A file that cannot be
  // read is reported and the document starts empty; a damaged file is reported and false returned: the
  // opener then shows no editor.
  bool OnInitDialog();

  controls::CFormatRichEdit& RichEdit() { return *m_edit; }
  bool IsModified() const { return m_bModified != 0; }
  bool CanSave() const;
  // Whether closing asks to save: changes that are not saved, outside the resume.
  bool AsksBeforeClosing() const;
  bool IsResumeMode() const { return m_bResume; }
  const std::string& Description() const { return m_strDescription; }
  const std::string& ReportTitle() const { return m_strReportTitle; }
  const ReportMargins& Margins() const { return m_margins; }

  void MarkModified();
  // Save, Esc/close box/Exit, Print, Page Setup, Description and Date/Time insert.
  void OnSave();
  void OnCancel();
  void PrintReport();
  void OnPageSetup();
  void OnDescription();
  void OnInsertDateTime();
  void OnTextColor();
  void OnFormatFont();
  void ChangeFontSize(int deltaPoints);
  void OnBullets();
  void OnAlign(Qt::Alignment alignment);
  void reject() override;  // Esc and the close box

 signals:
  // Save in resume mode: the resume sheet keeps the resume.
  void saveResumeRequested();
  // A save found the opened report deleted; the editor now holds a new report of the same patient.
  void reportDeleted();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  QToolButton* AddButton(const char* name, const QString& tip, const QString& text, std::function<void()> run);
  // Shows the file; returns its bytes.
  std::string LoadFile(const std::string& path);
  // The opened report as its file is now, in place of what the editor shows; false when it cannot be read.
  bool ReadAgain();
  // The report's patient was deleted by another window or program.
  bool PatientGone() const;
  void OnPatientsReplaced(const std::vector<long>& replaced);
  void ToggleStyle(void (controls::CFormatRichEdit::*toggle)());
  void OnSelChangeReport();
  void UpdateStyleButtons();
  void UpdateParagraphButtons();
  void UpdateFontName();
  void UpdateFontSize();
  void OnFontNameChosen(const QString& face);
  void OnFontNameLeft();
  void OnFontSizeChosen(const QString& size);
  void ApplyScreenMargins();
  bool SaveReport();
  bool RewriteOpenedReport(const std::string& rtf);
  bool SaveNewReportOfPatient(const std::string& rtf);
  void SetSaveEnabled(bool on);
  void Close();

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  ShowHelp m_help;  // also the help of the dialogs the editor runs

  int m_bModified = 0;
  int m_nOpenMode = kNewReport;
  long m_nReportId = 0;
  long m_nRegNo = 0;                   // the report's patient; 0 before it is known
  std::optional<ReportRecord> m_opened;  // the row of the saved report, as it was opened
  platform::EditBase<std::string> m_read;  // the saved report's file as the editor read or wrote it
  suite::PatientsReplacedListener m_restored{[this](const std::vector<long>& replaced) { OnPatientsReplaced(replaced); }};
  bool m_bResume = false;
  ReportMargins m_margins;
  QSize m_paperSize{8500, 14000};  // thousandths of an inch
  std::string m_strDescription;
  std::string m_strReportTitle;

  controls::CFormatRichEdit* m_edit = nullptr;
  QComboBox* m_fontName = nullptr;
  QComboBox* m_fontSize = nullptr;
  QToolButton* m_saveButton = nullptr;
  QToolButton* m_boldButton = nullptr;
  QToolButton* m_italicButton = nullptr;
  QToolButton* m_underlineButton = nullptr;
  QToolButton* m_leftButton = nullptr;
  QToolButton* m_centerButton = nullptr;
  QToolButton* m_rightButton = nullptr;
  QToolButton* m_bulletButton = nullptr;
  QAction* m_saveAction = nullptr;
  QAction* m_descriptionAction = nullptr;
  QAction* m_pageSetupAction = nullptr;
  QAction* m_boldAction = nullptr;
  QAction* m_italicAction = nullptr;
  QAction* m_underlineAction = nullptr;
  QAction* m_leftAction = nullptr;
  QAction* m_centerAction = nullptr;
  QAction* m_rightAction = nullptr;
  QAction* m_bulletAction = nullptr;
};

// Whether the template of a new report can be read; when it cannot, says so before any editor opens.
bool TemplateAvailable(const std::string& dataRoot, std::string_view templateName);

// Closing a window that owns editors: each shown editor with changes asks its own question first, as closing
// it does. False when one of them stays open (Cancel), and the window then stays open too.
bool CloseReportEditors(const std::vector<CReportEditorDlg*>& editors);

// The shown editor among `editors` that holds saved report `reportId`, brought forward; nullptr when none does.
CReportEditorDlg* BringForwardEditorOf(const std::vector<CReportEditorDlg*>& editors, long reportId);

// Opens a saved report or a new one in a further editor owned by `owner`, shown with the caret at the start;
// nothing when the file is damaged or the report was deleted meanwhile (said so).
CReportEditorDlg* OpenReportEditor(CarnelioContext& context, platform::db::Database& db,
                                   platform::HelpDialog::ShowHelp help, QWidget* owner, const QString& caption,
                                   long reportId, int openMode);

}  // namespace carnelio

#pragma once
// The preview and print dialog of Carnelio's records: it builds the page of its mode (1 patient, 2 more
// information, 3 patient list, 4 diagnosis, 5 first prescription, 6 diagnosis history, 7 follow-ups, 8 full case
// record, 9 physician), writes it to metmad/template.html under the data root, shows it and prints it.
#include <optional>
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "suite/caserecord/PreviewPages.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

namespace platform {
class CWebBrowser;
}

namespace carnelio {
using namespace suite;

class CPreviewDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 199;

  CPreviewDlg(int mode, CarnelioContext& context, platform::db::Database& db, ShowHelp help, QWidget* parent = nullptr);
  ~CPreviewDlg() override;

  // What the owner dialog shows, for the modes built from it (2, 4, 5), and the registration numbers the
  // patient list (3) covers.
  void SetMoreInfo(const MoreInfoValues& values) { m_moreInfo = values; }
  void SetDiagnosis(const DiagnosisValues& values) { m_diagnosis = values; }
  void SetPrescription(const PrescriptionValues& values) { m_prescription = values; }
  void SetPatientListRange(long lower, long upper) { m_listRange = {lower, upper}; }

  // Builds and shows the page, then runs the dialog modally. A full case record that cannot be read, or a patient
  // list whose physician is not the row the window became active as (KeepActivePhysician), is reported and the
  // dialog not shown (Rejected).
  int Run();

  // The page as last built; empty when none was.
  const std::string& PageText() const { return m_strPage; }
  platform::CWebBrowser& Browser() const { return *m_pBrowser; }
  void OnPrint();

 private:
  // The page of the mode; nullopt when there is none to show (the reason already told).
  std::optional<std::string> BuildPage();
  std::optional<std::string> BuildFullCaseRecord();
  PreviewHeader Header() const;

  int m_nMode;
  CarnelioContext& m_context;
  platform::db::Database& m_db;
  MoreInfoValues m_moreInfo;
  DiagnosisValues m_diagnosis;
  PrescriptionValues m_prescription;
  std::pair<long, long> m_listRange{0, 0};
  std::string m_strPage;
  platform::CWebBrowser* m_pBrowser;
};

// The caption of each mode: "Preview - Patient Information", ...; empty for another number.
std::string PreviewCaption(int mode);

}  // namespace carnelio

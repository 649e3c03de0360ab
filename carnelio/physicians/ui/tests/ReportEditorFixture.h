/*
 * Prepares what the report editor reads when it opens. The constructor fills context_ with the
 * data root, the physician, the patient and the report type, and writes the template to
 * reports/presc.tpl; a test that wants another start changes context_ or that file before it calls
 * Open. Answers for modal dialogs are queued in modals_ before the call that shows them.
 */
#pragma once
// The report editor's data root: physician 1, his patient 7 current, and the prescription template.
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "controls/FormatRichEdit.h"
#include "platform/gui/ModalRunner.h"
#include "suite/patients/CNewDAOPatientSet.h"

// RTF sizes are half-points, so \fs32 is a 16 point heading and \fs16 an 8 point bullet line.
inline constexpr const char* kEditorTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Liberation Sans;}}{\\colortbl ;\\red0\\green0\\blue160;}"
    "\\pard\\qc\\plain\\fs32\\b\\cf1 Prescription\\par"
    "\\pard\\tx2880\\plain\\fs20 Patient:\\tab [PATNAME]\\par"
    "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360\\plain\\fs16 Rest well\\par}";
inline constexpr const char* kEditorReadError = "Error reading the template file.";
inline constexpr const char* kEditorReportReadError = "Error reading the report file.";

class ReportEditorTest : public CarnelioTest {
 protected:
  ReportEditorTest() {
    context_.m_szDataRoot = Root().string();
    context_.m_strActivePhysicianId = "1";
    context_.m_strPatRegNo = "7";
    context_.m_strReportType = "PRESC";
    AddPhysician(1);
    AddPatient(7, "Lena", "Fairholm");
    std::filesystem::create_directories(Root() / "reports");
    WriteFile(Root() / "reports" / "presc.tpl", kEditorTemplate);
  }
  // Runs before owner_, modals_ and the base class go, so the editors are deleted while these
  // still exist.
  ~ReportEditorTest() override { qDeleteAll(owner_.findChildren<carnelio::CReportEditorDlg*>()); }

  // The default iddr matches the active physician id set above.
  void AddPatient(long regNo, const char* first, const char* last, long iddr = 1) {
    suite::PatientRecord r;
    r.regNo = regNo;
    r.iddr = iddr;
    r.fname = first;
    r.lname = last;
    suite::CNewDAOPatientSet(Db()).AddNew(r);
  }
  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  carnelio::CReportEditorDlg* Open(long id = 0, int mode = carnelio::CReportEditorDlg::kNewReport) {
    return carnelio::OpenReportEditor(context_, Db(), {}, &owner_, "Prescription", id, mode);
  }
  static void Click(QWidget& dialog, const char* button) { dialog.findChild<QToolButton*>(button)->click(); }
  // A failed assertion leaves this helper but not the calling test.
  static void SelectWord(carnelio::CReportEditorDlg& editor, const QString& word) {
    ASSERT_TRUE(editor.RichEdit().FindText(word, true)) << word.toStdString();
  }

  QWidget owner_;
  platform::ScriptedModalRunner modals_;
};


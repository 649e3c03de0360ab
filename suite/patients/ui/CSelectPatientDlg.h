#pragma once
// "Select Patient": lists the active physician's patients, sortable by every column and narrowed by typing
// into the search fields under the column heads, and makes the chosen one the session's current patient.
// In package mode ("Select Patient for Bundora") the same list chooses patients for a case package and the
// current patient does not change.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/ui/PatientDialogContext.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "platform/base/BinaryIO.h"

namespace suite {

class CasePackage;

class CSelectPatientDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 141;
  static constexpr unsigned long kPackHelpTopic = 57;
  static constexpr int kColumns = PatientListPanel::kColumns;

  CSelectPatientDlg(PatientDialogContext context, bool packMode, QWidget* parent = nullptr);
  ~CSelectPatientDlg() override;

  // After OK: the user pressed "M&odify" and the caller is to open the patient details.
  bool ModifyRequested() const { return modifyRequested_; }
  bool PackMode() const { return packMode_; }

  // Sorts by a column (0 "Reg No" .. 4 "Visit Date"): ascending on the first request, then alternating.
  void SortBy(int column);
  // Removes every row whose cell of `column` does not begin with `text` (letter case ignored).
  void Search(int column, const QString& text);
  void ShowAll();
  void OnModify();
  // "&Pack": adds the selected patient to the package being gathered and rebuilds it in the chosen folder. The
  // package stays open for more patients only after the answer Yes to the last question; a press that does not
  // end in a built package, Close and the dialog's end discard what it gathered (the chosen folder keeps the
  // package last built there).
  void OnMakeBundora();
  // The registration numbers packed since the dialog opened, and the package's folder.
  const std::vector<std::string>& Packed() const { return packed_; }
  const std::string& Destination() const { return destination_; }
  // Whether a package is being gathered: its next press adds to it.
  bool PackageOpen() const { return packageOpen_; }
  void accept() override;
  void done(int result) override;

 public:
  unsigned long HelpTopic() const override { return packMode_ ? kPackHelpTopic : kHelpTopic; }

 private:
  void BuildControls();
  // The selected row, read again from the database; nullopt after telling the user why there is none.
  std::optional<PatientRecord> TakeSelectedPatient();
  void OpenPatient(const PatientRecord& row);
  std::string SelectedRegno() const;
  CasePackage& Package();
  // Builds the package behind a progress bar, off the GUI thread: false when the user stopped it (the
  // destination as it was); a failure throws PackageError.
  bool BuildBundoraArchive();
  // Discards what the package gathered; the next press starts a new package.
  void EndPackage();
  // A package already in the chosen folder that this package did not build is replaced only when the user
  // says so.
  bool MayReplacePackage();
  std::string MorePatientsQuestion();
  // Whether the patient is one of the package being gathered.
  bool InOpenPackage(const std::string& regno);
  // Takes the patients gathered earlier who are no longer in the database out of the package, telling each.
  // Throws PackageError and DbError.
  void DropDeletedPatients(const std::string& pressed);
  // The patient's row read again; nullopt after saying he is no longer in the database. Throws DbError.
  std::optional<PatientRecord> PackedPatientRow(const std::string& regno);

  PatientDialogContext context_;
  bool packMode_ = false;
  bool modifyRequested_ = false;
  long physician_ = 0;
  PatientListPanel* panel_ = nullptr;

  // Package mode.
  std::unique_ptr<CasePackage> package_;
  std::vector<std::string> packed_;
  std::string destination_;  // ends with a separator
  bool destinationChosen_ = false;
  platform::FileIdentity lastBuilt_;  // the "Pack.exe.ppm" this window put in the destination last
  bool packageOpen_ = false;  // a press has gathered files that no Close, Cancel or answer No has discarded
};

}  // namespace suite

#pragma once
// "Bundora - Select Followup": the follow-ups of the patient being packed; the chosen ones (selected rows, a
// range of visit dates, or all) are written to "<regno>.flw" in the package's temporary folder.
#include <string>
#include <vector>

#include "suite/patients/PackageFiles.h"
#include "suite/patients/ui/PatientDialogContext.h"
#include "platform/gui/HelpDialog.h"

class QCheckBox;
class QDateEdit;
class QTreeWidget;

namespace suite {

class CasePackage;

class CSelectFollowupDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 476;

  // Reads the patient's follow-ups from the database; a failure is shown and leaves the list empty.
  CSelectFollowupDlg(platform::db::Database& db, std::string regno, CasePackage& package,
                     std::function<void(unsigned long)> showHelp = {}, QWidget* parent = nullptr);

  bool Empty() const { return rows_.empty(); }
  QTreeWidget& List() { return *list_; }
  QCheckBox& BetweenDates() { return *between_; }
  QCheckBox& SelectAll() { return *all_; }
  QDateEdit& FirstDate() { return *first_; }
  QDateEdit& LastDate() { return *last_; }

  void OnBetweenDates(bool checked);
  void OnSelectAll(bool checked);
  void accept() override;
  // The chosen follow-ups could not be written.
  bool WriteFailed() const { return writeFailed_; }

 private:
  std::vector<FollowUpFields> Chosen(bool& refused) const;

  std::string regno_;
  CasePackage& package_;
  std::vector<FollowUpFields> rows_;
  bool writeFailed_ = false;
  QTreeWidget* list_ = nullptr;
  QCheckBox* between_ = nullptr;
  QCheckBox* all_ = nullptr;
  QDateEdit* first_ = nullptr;
  QDateEdit* last_ = nullptr;
};

// Runs the choice for the patient; with no follow-ups says so and opens nothing. False when the chosen
// follow-ups could not be written (the message has been shown).
bool RunSelectFollowups(platform::db::Database& db, const std::string& regno, CasePackage& package,
                        std::function<void(unsigned long)> showHelp = {}, QWidget* parent = nullptr);

}  // namespace suite

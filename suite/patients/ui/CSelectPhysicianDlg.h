#pragma once
// "Select Physician": lists the physicians of the patient database and makes the chosen one active, after
// the password dialog has accepted his password (asked whenever the list holds several physicians or the
// chosen one has a password). On success the choice is written to [Active Physician] of the settings file;
// the caller takes SelectedIddr() and SelectedName() into the program's state. The list's rows are physicians'
// rows: one deleted since the list was read (his number perhaps given again) is said, and not chosen.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/patients/CPhySetDao.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"

class QTableWidget;

namespace suite {

// Opens the program's help: `data` is the topic, `command` what to show (15 a topic by its number).
using HelpRequest = std::function<void(unsigned long data, int command)>;

class CSelectPhysicianDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr unsigned long kHelpTopic = 211;
  static constexpr int kHelpTopicCommand = 15;

  // `activeIddr` is the id of the physician active now (to tell whether the choice changes him).
  CSelectPhysicianDlg(platform::db::Database& db, platform::ProfileFile& settings, std::string activeIddr,
                      QWidget* parent = nullptr);

  const std::string& SelectedIddr() const { return selectedIddr_; }
  const std::string& SelectedName() const { return selectedName_; }
  // The identity of the chosen physician's row as the list read it (none when it could not be read).
  std::optional<std::int64_t> SelectedStamp() const { return selectedStamp_; }
  // True after OK when another physician than the one active before was chosen.
  bool PhysicianChanged() const { return physicianChanged_; }
  // What F1 asks for its help topic; without it F1 does nothing.
  void SetHelp(HelpRequest help) { help_ = std::move(help); }
  // The caller writes the choice (WriteChoice) once the program has taken it; else Select writes it at once.
  void WriteChoiceLater() { writeLater_ = true; }
  // Writes the chosen physician into [Active Physician] of the settings; a failure is told.
  void WriteChoice();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillList();
  void OnSelect();
  bool PasswordAccepted(const PhysicianRecord& physician, std::optional<std::int64_t> stamp);
  bool RowThere(const PhysicianRecord& physician, std::optional<std::int64_t> stamp);

  platform::db::Database& db_;
  platform::ProfileFile& settings_;
  std::string activeIddr_;
  std::vector<PhysicianRecord> physicians_;  // in list order
  std::vector<std::optional<std::int64_t>> stamps_;  // the identity of each one's row
  std::optional<std::int64_t> selectedStamp_;
  QTableWidget* list_ = nullptr;
  std::string selectedIddr_;
  std::string selectedName_;
  bool physicianChanged_ = false;
  bool writeLater_ = false;
  HelpRequest help_;
};

}  // namespace suite

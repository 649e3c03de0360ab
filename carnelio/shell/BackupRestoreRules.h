#pragma once
// The controls of "Backup & Restore" without a screen: which choice is made, which control is enabled and
// which patient list is shown, and what each click changes. The dialog mirrors this state onto its widgets.
#include <map>

namespace carnelio {

namespace brc {
// Mode
inline constexpr int kBackup = 1574, kRestore = 1575;
// Backup: what, where, the list
inline constexpr int kBackupAll = 1580, kBackupCurrent = 1581, kBackupSelected = 1287, kBackupPhysician = 1288;
inline constexpr int kBackupDefault = 1006, kBackupChosen = 1007, kBackupFolder = 1582, kBackupBrowse = 1017;
inline constexpr int kBackupList = 1010;
// Restore: what, where, the list
inline constexpr int kRestoreAll = 1003, kRestoreCurrent = 1004, kRestoreSelected = 1005, kRestorePhysician = 1012,
                     kRestoreVersion7 = 1013, kRestoreLumetraData = 1014;
inline constexpr int kRestoreDefault = 1008, kRestoreChosen = 1009, kRestoreFolder = 1026, kRestoreBrowse = 1018;
inline constexpr int kRestoreList = 1011;
}  // namespace brc

// After a click, the restore list may have to be loaded again.
enum class ListLoad { None, FromBackup };

struct ControlState {
  bool checked = false;
  bool enabled = true;
  bool shown = true;
};

class BackupRestoreRules {
 public:
  // First state: Backup of all patients to the default location; for a restore, all patients from there.
  explicit BackupRestoreRules(bool hasCurrentPatient);

  const ControlState& State(int id) const { return m_controls.at(id); }
  bool Checked(int id) const { return State(id).checked; }
  bool Enabled(int id) const { return State(id).enabled; }
  bool InBackupMode() const { return Checked(brc::kBackup); }

  void OnBackupMode();
  void OnRestoreMode();
  // A radio button of a choice was clicked: it is chosen, the others of its group cleared, and its rule applied.
  ListLoad OnChoice(int id);

 private:
  void Choose(int id);
  void Set(int id, bool enabled) { m_controls[id].enabled = enabled; }
  void Check(int id, bool checked) { m_controls[id].checked = checked; }

  std::map<int, ControlState> m_controls;
  bool m_hasCurrentPatient;
};

}  // namespace carnelio

/*
 * Keeps the checked, enabled and shown state of the backup and restore controls, apart from any
 * window. The constructor sets the starting choices and enters backup mode; afterwards OnChoice
 * takes each click, updates the group clicked and the controls that depend on it, and tells the
 * caller whether the patient list must be loaded from the backup. Checks survive a change of mode,
 * and the two mode methods work out from them what to enable.
 */
#include "carnelio/shell/BackupRestoreRules.h"

#include <initializer_list>

namespace carnelio {
namespace {

using namespace brc;

const std::initializer_list<int> kModes{kBackup, kRestore};
const std::initializer_list<int> kBackupWhat{kBackupAll, kBackupCurrent, kBackupSelected, kBackupPhysician};
const std::initializer_list<int> kBackupWhere{kBackupDefault, kBackupChosen};
const std::initializer_list<int> kRestoreWhat{kRestoreAll,       kRestoreCurrent,  kRestoreSelected,
                                              kRestorePhysician, kRestoreVersion7, kRestoreLumetraData};
const std::initializer_list<int> kRestoreWhere{kRestoreDefault, kRestoreChosen};
const std::initializer_list<int> kBackupControls{kBackupAll,       kBackupCurrent, kBackupSelected,
                                                 kBackupPhysician, kBackupDefault, kBackupChosen,
                                                 kBackupFolder,    kBackupBrowse,  kBackupList};
const std::initializer_list<int> kRestoreControls{
    kRestoreAll,     kRestoreCurrent, kRestoreSelected, kRestorePhysician, kRestoreVersion7, kRestoreLumetraData,
    kRestoreDefault, kRestoreChosen,  kRestoreFolder,   kRestoreBrowse,    kRestoreList};
// Groups in which one choice excludes the others. An id belongs to one group at most; Choose
// relies on that.
const std::initializer_list<std::initializer_list<int>> kGroups{kModes, kBackupWhat, kBackupWhere, kRestoreWhat,
                                                                kRestoreWhere};

}  // namespace

BackupRestoreRules::BackupRestoreRules(bool hasCurrentPatient) : m_hasCurrentPatient(hasCurrentPatient) {
  // The subscript alone creates the entry, so every control has a state before the first Check or
  // Set.
  for (int id : kModes) m_controls[id];
  for (int id : kBackupControls) m_controls[id];
  for (int id : kRestoreControls) m_controls[id];
  // One choice is checked in each of the four option groups; OnBackupMode checks the mode itself.
  for (int id : {kBackupAll, kBackupDefault, kRestoreAll, kRestoreDefault}) Check(id, true);
  OnBackupMode();
}

// Checks id and unchecks the rest of its group. An id outside the groups, such as kBackupFolder,
// changes nothing.
void BackupRestoreRules::Choose(int id) {
  for (const auto& group : kGroups)
    for (int member : group)
      if (member == id)
        for (int other : group) Check(other, other == id);
}

void BackupRestoreRules::OnBackupMode() {
  Choose(kBackup);
  for (int id : kRestoreControls) Set(id, false);
  for (int id : kBackupWhat) Set(id, true);
  for (int id : kBackupWhere) Set(id, true);
  // Must follow the loop that enables the whole group, which would otherwise offer the current
  // patient when there is none.
  Set(kBackupCurrent, m_hasCurrentPatient);
  // Derived from the checks kept while the other mode was on: with kBackupSelected checked, going
  // to restore and back enables the list again.
  Set(kBackupList, Checked(kBackupSelected));
  Set(kBackupFolder, Checked(kBackupChosen));
  Set(kBackupBrowse, Checked(kBackupChosen));
  m_controls[kBackupList].shown = true;
  m_controls[kRestoreList].shown = false;
}

void BackupRestoreRules::OnRestoreMode() {
  // Only disables the backup side; its checks stay for the return to backup mode.
  Choose(kRestore);
  for (int id : kBackupControls) Set(id, false);
  for (int id : kRestoreWhat) Set(id, true);
  for (int id : kRestoreWhere) Set(id, true);
  Set(kRestoreCurrent, m_hasCurrentPatient);
  Set(kRestoreList, Checked(kRestoreSelected));
  // Version 7 data is read from a chosen folder, so the default place is closed to it.
  if (Checked(kRestoreVersion7)) {
    Set(kRestoreFolder, true);
    Set(kRestoreBrowse, true);
    Set(kRestoreDefault, false);
  } else if (Checked(kRestoreLumetraData)) {
    // This kind works with the default place only, so the check moves there before the chosen
    // place is disabled.
    Check(kRestoreDefault, true);
    Set(kRestoreDefault, true);
    Check(kRestoreChosen, false);
    for (int id : {kRestoreChosen, kRestoreFolder, kRestoreBrowse, kRestoreList}) Set(id, false);
  } else {
    Set(kRestoreDefault, true);
    Set(kRestoreFolder, false);
    Set(kRestoreBrowse, false);
  }
  m_controls[kBackupList].shown = false;
  m_controls[kRestoreList].shown = true;
}

// The modes are handled ahead of the Enabled test, so switching works whatever state their entries
// hold.
ListLoad BackupRestoreRules::OnChoice(int id) {
  if (id == kBackup) {
    OnBackupMode();
    return ListLoad::None;
  }
  if (id == kRestore) {
    OnRestoreMode();
    return ListLoad::None;
  }
  // A click on a disabled control leaves everything as it was, for example kBackupCurrent without
  // a current patient.
  if (!Enabled(id)) return ListLoad::None;
  Choose(id);
  switch (id) {
    case kBackupAll:
    case kBackupCurrent:
    case kBackupPhysician: Set(kBackupList, false); break;
    case kBackupSelected: Set(kBackupList, true); break;
    case kBackupDefault:
    case kBackupChosen:
      Set(kBackupFolder, id == kBackupChosen);
      Set(kBackupBrowse, id == kBackupChosen);
      break;
    case kRestoreAll:
    case kRestoreCurrent:
    case kRestorePhysician:
      // Version 7 disables the default place, so leaving it for one of these choices must enable
      // that place again.
      Set(kRestoreDefault, true);
      Set(kRestoreList, false);
      break;
    case kRestoreSelected:
      Set(kRestoreDefault, true);
      Set(kRestoreList, true);
      return ListLoad::FromBackup;
    case kRestoreVersion7:
      // Choose changed only the group of id. The place group is set by hand here, one off and the
      // other on, so that one place stays checked.
      Check(kRestoreDefault, false);
      Set(kRestoreDefault, false);
      Check(kRestoreChosen, true);
      Set(kRestoreChosen, true);
      Set(kRestoreBrowse, true);
      Set(kRestoreList, false);
      break;
    case kRestoreLumetraData:
      Check(kRestoreDefault, true);
      Set(kRestoreDefault, true);
      Check(kRestoreChosen, false);
      for (int other : {kRestoreChosen, kRestoreBrowse, kRestoreList}) Set(other, false);
      break;
    case kRestoreDefault:
    // A change of place means another backup, so patients listed from the former one no longer
    // apply and a load is asked for.
    case kRestoreChosen:
      Set(kRestoreFolder, id == kRestoreChosen);
      Set(kRestoreBrowse, id == kRestoreChosen);
      return ListLoad::FromBackup;
    default: break;
  }
  return ListLoad::None;
}

}  // namespace carnelio

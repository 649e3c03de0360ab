#pragma once
// The physician form, view 2 of the right pane: the active physician's row shown and changed (stored state), or
// a new physician entered (new state: Save adds him with an empty password and makes him active). The tree asks
// this form to save before the selection leaves it.
#include "platform/base/EditBase.h"
#include "suite/patients/CPhySetDao.h"
#include <QWidget>
#include <functional>
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "carnelio/shell/NavigationController.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"

namespace controls {
class CImageButton;
}

namespace carnelio {

class PhysicianFields;

inline constexpr const char* kPhysicianAdded = "New Physician Successfully Added.";
inline constexpr const char* kPhysicianModifiedMessage = "Physician Info Successfully Modified.";
inline constexpr const char* kSelectAPhysician = "Please Select a Physician";
inline constexpr const char* kSaveNewPhysicianFirst =
    "You must first save the New Physicain's data before setting its password.\n\nWould you like to save now?";
inline constexpr const char* kSavePhysicianBeforePrinting =
    "The data has been modified. Do you want to save before printing?";

class CPhysicianView : public QWidget, public CNavigationForm {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 168;

  // What the form reaches outside itself: the status bar, the preview of the active physician, a main-menu
  // command (New Physician and Select Physician go through the tree) and the help.
  struct Hooks {
    std::function<void(const std::string&)> status;
    std::function<void()> preview;
    std::function<void(int commandId)> command;
    std::function<void(unsigned long topic)> help;
  };

  CPhysicianView(CarnelioContext& context, platform::db::Database& db, platform::ProfileFile& settings, Hooks hooks,
                 QWidget* parent = nullptr);

  bool IsModified() const override { return m_modified; }
  bool SaveChanges() override { return ValidateAndSave(); }
  void DropChanges() override;

  // Checks the required fields and stores the form; false when nothing was stored (the form says why).
  [[nodiscard]] bool ValidateAndSave() { return WritePhysician(true); }
  // Save: stores the form; `offerPassword` asks a new physician whether to set his password now.
  bool WritePhysician(bool offerPassword);  // the Save button: a failure is told, the form keeps its text
  void OnSetPassword();
  void OnPreview();
  void OnClearFields();
  // The form becomes visible: the active physician, or empty for a new one.
  void OnShow();

  PhysicianFields& Fields() const { return *m_fields; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildButtons(class QHBoxLayout* row);
  bool NewState() const { return m_context.m_bNewPhysicianEntry != 0; }
  void ShowNewState();
  void ShowStoredState();
  void SetModified();
  void EnableStoredButtons(bool stored);
  bool OpenPasswordDialog(const std::string& id);
  void LetGoOfPhysician(long iddr);
  bool NotSaved();
  [[nodiscard]] bool StoreChanged(const suite::PhysicianRecord& record);

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  platform::ProfileFile& m_settings;
  Hooks m_hooks;
  bool m_modified = false;
  platform::EditBase<suite::PhysicianRecord> m_read;  // the stored physician's row as the form read or saved it
  PhysicianFields* m_fields = nullptr;
  controls::CImageButton *m_new = nullptr, *m_password = nullptr, *m_select = nullptr, *m_save = nullptr,
                         *m_delete = nullptr, *m_preview = nullptr, *m_clear = nullptr;
};

}  // namespace carnelio

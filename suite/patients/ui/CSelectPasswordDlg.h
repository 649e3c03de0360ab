#pragma once
// "Select Password": asks for a physician's password and accepts only the right one.
#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/Database.h"

class QLineEdit;
class QPushButton;

namespace suite {

class CSelectPasswordDlg : public QDialog {
  Q_OBJECT

 public:
  // `physicianId` is the physician's id as text, shown read-only.
  CSelectPasswordDlg(platform::db::Database& db, std::string physicianId, QWidget* parent = nullptr);
  // The password is that of the physician's row of this identity: once it is gone, that is said and the dialog
  // closes unaccepted.
  void ForRow(std::optional<std::int64_t> stamp) { stamp_ = stamp; }

 private:
  void OnOK();

  platform::db::Database& db_;
  std::string physicianId_;
  std::optional<std::int64_t> stamp_;
  QLineEdit* idEdit_ = nullptr;
  QLineEdit* passwordEdit_ = nullptr;
};

}  // namespace suite

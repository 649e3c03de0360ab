#pragma once
// "Select Password": asks for a physician's password and accepts only the right one.
#include <QDialog>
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

 private:
  void OnOK();

  platform::db::Database& db_;
  std::string physicianId_;
  QLineEdit* idEdit_ = nullptr;
  QLineEdit* passwordEdit_ = nullptr;
};

}  // namespace suite

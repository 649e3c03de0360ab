#pragma once
// Asks for the name and kind of a combined symptom and refuses a name the combined-symptom book already holds.
#include <QDialog>
#include <functional>
#include <string>

#include "suite/repertory/ui/CombineHost.h"

class QLineEdit;
class QRadioButton;

namespace suite {

class CCombinedNameDlg : public QDialog {
  Q_OBJECT
 public:
  // `exists` tells whether a record text is already in the book; it throws platform::IoError when the book
  // cannot be read (the name is then accepted after a message).
  CCombinedNameDlg(std::function<bool(const std::string& recordText)> exists, QWidget* parent = nullptr);

  // After OK: "[CO] " + the typed name, and the kind.
  const std::string& CombinedName() const { return name_; }
  CombinedKind Kind() const { return kind_; }

  QLineEdit* NameEdit() const { return edit_; }
  QRadioButton* KindButton(CombinedKind kind) const { return kinds_[int(kind)]; }

  void accept() override;

 private:
  std::function<bool(const std::string&)> exists_;
  QLineEdit* edit_;
  QRadioButton* kinds_[3];
  std::string name_;
  CombinedKind kind_ = CombinedKind::Other;
};

}  // namespace suite

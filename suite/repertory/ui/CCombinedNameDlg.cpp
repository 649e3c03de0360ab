/*
 * Lets the user type a name and pick one of three kinds, and closes with OK only when the name
 * passes every check in accept(). A refused name leaves the dialog open with a message. The caller
 * reads the stored name and kind after the dialog has closed.
 */
#include "suite/repertory/ui/CCombinedNameDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "suite/repertory/ui/RepertoryDialogLook.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {

CCombinedNameDlg::CCombinedNameDlg(std::function<bool(const std::string&)> exists, QWidget* parent)
    : QDialog(parent), exists_(std::move(exists)), edit_(new QLineEdit(this)) {
  setWindowTitle("Combined Symptom Name");
  setObjectName("CCombinedNameDlg");
  edit_->setMaxLength(25);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  auto* kindRow = new QHBoxLayout;
  // Button i is read back as CombinedKind(i) in accept(), so the captions must keep the order of
  // the enum's values.
  const char* captions[] = {"&Mind", "&General", "&Other"};
  for (int i = 0; i < 3; ++i) {
    kinds_[i] = new QRadioButton(captions[i], this);
    kindRow->addWidget(kinds_[i]);
  }
  kinds_[int(CombinedKind::Other)]->setChecked(true);
  layout->addLayout(kindRow);
  auto* buttons = new QHBoxLayout;
  auto* select = MakeImageButton(this, "&Select", QStyle::SP_DialogOkButton);
  select->setDefault(true);
  auto* cancel = MakeImageButton(this, "&Cancel", QStyle::SP_DialogCancelButton);
  buttons->addStretch();
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // The call is virtual, so the click runs the checks of this class's accept().
  connect(select, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CCombinedNameDlg::accept() {
  const std::string typed = platform::FromQString(edit_->text());
  if (typed.empty()) {
    platform::Prompt("Please give a name to Combined Symptom");
    edit_->setFocus();
    return;
  }
  // "$" separates the fields of the symptom's lines in "Reference.txt".
  if (typed.find('$') != std::string::npos) {
    platform::Prompt("A Combined Symptom name may not contain \"$\".");
    edit_->setFocus();
    return;
  }
  // The suite:: qualifier is needed because the bare name would find this class's accessor, which
  // takes no argument.
  const std::string name = suite::CombinedName(typed);
  try {
    // Without a callback the duplicate check is skipped. An exception leaves the if and goes on to
    // the acceptance below.
    if (exists_ && exists_(CombinedRecordText(name))) {
      platform::Prompt("Symptom with same name exists in Combined Symptom Repertory.\nPlease change the Symptom Name.");
      edit_->clear();
      return;
    }
  } catch (const std::exception&) {
    platform::Prompt("Error opening new in Getfromfile file ");
  }
  // Set only once the checks are passed; until then the name is empty and the kind is Other.
  name_ = name;
  for (int i = 0; i < 3; ++i)
    if (kinds_[i]->isChecked()) kind_ = CombinedKind(i);
  QDialog::accept();
}

}  // namespace suite

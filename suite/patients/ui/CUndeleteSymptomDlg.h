#pragma once
// "Undelete Recorded Symptom": the symptoms deleted from the case in this run; puts one or all of them back
// as the last symptoms of the case. A symptom put back stays in the case however the dialog closes.
#include "platform/gui/HelpDialog.h"

#include "suite/cases/RecordedCase.h"

class QListWidget;
class QPushButton;

namespace controls {
class CBlinkEdit;
class CImageButton;
}  // namespace controls

namespace suite {

class CUndeleteSymptomDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 118;

  explicit CUndeleteSymptomDlg(RecordedCase& rc, ShowHelp showHelp = {}, QWidget* parent = nullptr);

 private:
  void OnUndelete();
  void OnUndeleteAll();
  void ShowCount();

  RecordedCase& case_;
  QListWidget* list_ = nullptr;
  controls::CBlinkEdit* counter_ = nullptr;
  controls::CImageButton* undelete_ = nullptr;
  QPushButton* undeleteAll_ = nullptr;
};

}  // namespace suite

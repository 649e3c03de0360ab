#pragma once
// View kind 7, "Similimum I": the questions about the patient and the remedy. &Next stores the answers in the
// patient and remedy groups and brings up "Similimum II".
#include "suite/repertorisation/ui/SimilimumFormView.h"

namespace suite {

class CSimilimView : public CSimilimumFormView {
  Q_OBJECT
 public:
  static constexpr int kNextButton = 1037;

  CSimilimView(Workspace& workspace, SimilimumServices services, QWidget* parent = nullptr);

  // Reads the patient and remedy answers into their groups.
  void ReadAnswers();
  void OnNext();
};

}  // namespace suite

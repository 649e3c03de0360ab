#pragma once
// View kind 8, "Similimum II": the questions about the disease, the type of similarity and the response
// desired. &Result stores the answers in their groups and evaluates the advisor; &Previous goes back.
#include "suite/repertorisation/ui/SimilimumFormView.h"

namespace suite {

class CSimSecView : public CSimilimumFormView {
  Q_OBJECT
 public:
  static constexpr int kResultButton = 1128;
  static constexpr int kPreviousButton = 1129;

  CSimSecView(Workspace& workspace, SimilimumServices services, QWidget* parent = nullptr);

  // Reads the disease, response and similarity answers into their groups, each group reset first.
  void ReadAnswers();
  void OnResult();
  void OnPrevious();

 protected:
  void OnFirstUpdate() override;

 private:
  void OnMixed(int mixedId, int firstOther);
  void EnableSeverity(bool enable);
};

}  // namespace suite

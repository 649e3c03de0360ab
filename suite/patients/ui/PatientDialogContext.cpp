#include "suite/patients/ui/PatientDialogContext.h"

#include <QPushButton>

namespace suite {

QPushButton* MakeDialogButton(const char* text, const char* name, const char* tip) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAutoDefault(false);
  return button;
}

}  // namespace suite

#pragma once
// The base of the repertory's modal dialogs: F1 asks the program's help for the dialog's topic, and the
// buttons are image buttons with a 16 x 16 icon and no gap.
#include <QStyle>
#include <functional>

#include "platform/gui/HelpDialog.h"

namespace controls {
class CImageButton;
}

namespace suite {

using HelpTopicRunner = std::function<void(unsigned long topic)>;

class CRepertoryDialog : public platform::HelpDialog {
  Q_OBJECT
 public:
  CRepertoryDialog(unsigned long helpTopic, HelpTopicRunner help, QWidget* parent)
      : platform::HelpDialog(helpTopic, std::move(help), parent) {}

 protected:
  controls::CImageButton* AddImageButton(const QString& caption, const char* name, QStyle::StandardPixmap image,
                                         const QString& tip = {});
};

}  // namespace suite

#pragma once
// The base of the repertory's modal dialogs: F1 asks the program's help for the dialog's topic, and the
// buttons are image buttons with a 16 x 16 icon and no gap.
#include <QDialog>
#include <QStyle>
#include <functional>

namespace controls {
class CImageButton;
}

namespace lumetra {

using HelpTopicRunner = std::function<void(unsigned long topic)>;

class CRepertoryDialog : public QDialog {
  Q_OBJECT
 public:
  CRepertoryDialog(unsigned long helpTopic, HelpTopicRunner help, QWidget* parent)
      : QDialog(parent), helpTopic_(helpTopic), help_(std::move(help)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  controls::CImageButton* AddImageButton(const QString& caption, const char* name, QStyle::StandardPixmap image,
                                         const QString& tip = {});

 private:
  unsigned long helpTopic_;
  HelpTopicRunner help_;
};

}  // namespace lumetra

#pragma once
// Help > About: the program's credits rolling up endlessly, one pixel every 40 ms, with a picture among the
// lines, and links to the project's web page and mail address.
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <memory>

#include "lumetra/shell/CreditsRoll.h"

namespace controls {
class CLinkStatic;
}

namespace lumetra {

inline constexpr const char* kProjectWebPage = "https://lumetra.example.org";
inline constexpr const char* kProjectMail = "mailto:support@lumetra.example.org";

// The pictures the roll can show by name; a null image for any other name.
QImage CreditPicture(const std::string& name);

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kTickMs = 40;

  explicit CAboutDlg(QWidget* parent = nullptr);

  // One step of the roll (the timer's work).
  void Tick();
  const CreditsRoll& Roll() const { return *m_roll; }
  bool Rolling() const { return m_timer.isActive(); }
  controls::CLinkStatic* Link(int id) const;
  void accept() override;

 private:
  class RollArea;
  void DrawCurrent();

  QTimer m_timer;
  std::unique_ptr<CreditsRoll> m_roll;
  RollArea* m_area;
  QImage m_canvas;
  QImage m_picture;
  bool m_pictureFailed = false;
};

}  // namespace lumetra

#pragma once
// Help > About: the program's credits rolling up endlessly, one pixel every 40 ms, with a picture among the
// lines, and links to the project's web page and mail address. The program gives the lines, the pictures and
// the links.
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/CreditsRoll.h"

namespace controls {
class CLinkStatic;
}

namespace controls {

// What one program's About box shows.
struct AboutContent {
  std::string title;                 // the window title
  std::vector<std::string> credits;  // the lines of the roll, each ending in its style character
  // The pictures the roll can show by name; a null image for any other name.
  std::function<QImage(const std::string& name)> picture;
  std::string webPage;   // the URL link's target (its text is left empty)
  std::string mail;      // the mail link's target ("mailto:...")
  std::string mailText;  // the mail link's text
  // A picture beside the roll (control 1225), read from this file whatever its format; none when empty, and an
  // empty picture when the file cannot be read.
  std::filesystem::path pictureFile = {};
  bool okButton = true;             // a box without buttons ends by Escape or its close box
  std::function<void()> help = {};  // F1; nothing when unset
};

// A program's logo for the roll: its name in bold letters of `ink` on a band of `background`.
QImage DrawnLogo(const QString& name, QColor background, QColor ink);

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kTickMs = 40;

  explicit CAboutDlg(AboutContent content, QWidget* parent = nullptr);

  // One step of the roll (the timer's work).
  void Tick();
  const CreditsRoll& Roll() const { return *m_roll; }
  bool Rolling() const { return m_timer.isActive(); }
  controls::CLinkStatic* Link(int id) const;
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class RollArea;
  void DrawCurrent();

  AboutContent m_content;
  QTimer m_timer;
  std::unique_ptr<CreditsRoll> m_roll;
  RollArea* m_area;
  QImage m_canvas;
  QImage m_picture;
  bool m_pictureFailed = false;
};

}  // namespace controls

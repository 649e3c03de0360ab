#pragma once
// One frame of the HTML view: a page shown by QTextBrowser. It reads nothing from the network and runs no
// script; pictures and style sheets come from local files next to the page, pictures recognised by their
// content whatever their file name says. Links are not followed here: each activation is reported with its
// target frame, and the view decides where it goes. Its popup menu is the text control's own (copy, select
// all) followed by the commands the view offers on the browser (actions of the nearest enclosing widget whose
// context menu shows its actions).
#include <QTextBrowser>
#include <filesystem>
#include <memory>
#include <string>

class QMenu;

namespace platform {

class HtmlFrame : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HtmlFrame(QWidget* parent = nullptr);

  // Shows a page from its bytes (UTF-8 when the page says so, else Windows-1252); `file` is where it was read,
  // the place its relative links and pictures are taken from.
  void ShowPage(const std::string& bytes, const std::filesystem::path& file);
  void ShowEmpty();
  void ScrollToFragment(const std::string& fragment);

  // The page shown; empty when none.
  const std::filesystem::path& PagePath() const { return page_; }
  // Changes whenever the frame shows another page or none.
  int Serial() const { return serial_; }
  // The popup menu for a right click at `at` (coordinates of the visible page).
  std::unique_ptr<QMenu> BuildContextMenu(const QPoint& at);

 signals:
  // A link was activated: its address and the frame it names (its own target, else the page's <base target>;
  // empty for none).
  void LinkRequested(const QString& href, const QString& target);

 protected:
  // Everything a page needs is supplied by the document's resource provider; nothing is looked up elsewhere.
  QVariant loadResource(int, const QUrl&) override { return {}; }
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnAnchorClicked(const QUrl& url);
  // Text of the page's own encoding as a QString.
  QString PageText(const std::string& bytes) const;

  std::filesystem::path page_;
  int serial_ = 0;
  bool utf8_ = false;
  std::string baseTarget_;  // as written in the page
};

}  // namespace platform

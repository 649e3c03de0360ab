#pragma once
// CWebBrowser: the HTML view every window of the suite shows pages in (materia medica pages, keynotes, print
// previews, topic pages, the patient records' previews). It shows local pages on QTextBrowser:
// - a page is a path or a "file:" URL; relative links and pictures are taken from the page's folder, each part
//   of the path matched without regard to letter case;
// - a frameset page shows its frames as a splitter of named frames (sized by rows/cols: pixels, percentages,
//   "*" shares; nested framesets and frames that are themselves frameset pages included; a frame whose page
//   frames itself stays empty);
// - a link with a target loads into the frame of that name ("_self" or none: its own frame, or the page's
//   <base target>; "_parent": the frameset around it; "_top", "_blank" or an unknown name: the whole view);
// - "#anchor" links scroll to the anchor, also as the fragment of a frame's page ("page.html#word");
// - pictures are recognised by their content, whatever their file name says (".dat", ".jpg" holding a PNG);
// - http, https and mailto links and addresses go to the desktop's handler (DesktopLink); any other scheme,
//   "javascript:" included, is refused and the page stays;
// - a missing or unreadable page shows an empty view.
//
// The view shows a subset of HTML (that of QTextDocument). Not rendered:
// - scripts: <script> elements are neither run nor shown, event attributes (onclick, onload, ...) do nothing,
//   "javascript:" links are refused; <noscript> content is shown;
// - forms and their controls (<form>, <input>, <select>, <textarea>, <button>): their text only;
// - <iframe>, <object>, <embed>, <applet>: only the text inside them; image maps (<map>, <area>);
// - CSS layout: positioning, display, floats other than of pictures, borders and background pictures other
//   than those of the page, tables and table cells;
// - frame decorations: frameborder, border, scrolling, noresize (frames are always resizable, with scroll
//   bars as needed); a frameset with both rows and cols is split by its rows only;
// - anything from the network: http pictures, style sheets and frame pages are not fetched (the frame stays
//   empty).
// Navigate's flags, post data and headers are accepted for the callers' sake and not used: nothing is posted.
#include <memory>
#include <string>

#include "platform/gui/GeneratedPage.h"
#include "platform/gui/HostedControl.h"
#include "platform/gui/HtmlDocument.h"

namespace platform {

class FrameHost;
class HtmlFrame;

class CWebBrowser : public HostedControl {
  Q_OBJECT

 public:
  explicit CWebBrowser(QWidget* parent = nullptr);

  // Shows the page at `address` (UTF-8 path or URL) in the frame named `targetFrame`, or in the whole view
  // when that is empty or names no frame.
  void Navigate(const std::string& address, int flags = 0, const std::string& targetFrame = {},
                const std::string& postData = {}, const std::string& headers = {});

  // Shows no page (and lets go of a page held).
  void ShowEmpty();

  // Holds the file of a page generated for this view: it goes when the view's window closes, when the view goes
  // and at the program's end (the page shown stays on the screen). A page held before is let go.
  void HoldPage(GeneratedPageFile page);
  void ReleasePage() { held_.Release(); }

  // The documents of the page shown, for printing; empty when no page is shown.
  HtmlDocument GetDocument() const;

  // The page frame named `name`; nullptr when there is none.
  HtmlFrame* FindFrame(const std::string& name) const;
  // The page frames in document order (one for an ordinary page).
  std::vector<HtmlFrame*> Frames() const;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void OnLinkRequested(FrameHost* from, const QString& href, const QString& target);
  FrameHost* TargetHost(FrameHost* from, const std::string& target) const;

  FrameHost* root_;
  GeneratedPageFile held_;
};

// The name the patient records program and the case viewer use for the same view.
using CWebBrowser2 = CWebBrowser;

}  // namespace platform

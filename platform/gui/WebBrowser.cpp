/*
 * Shows local HTML pages in a tree of frame hosts under root_ and decides where each address or
 * link goes. Navigate serves the program's own calls and OnLinkRequested the links clicked in a
 * page; both classify the address with ResolveLink, then hand it to the desktop, load it in a host
 * or drop it. Separately, held_ keeps the file of a generated page until the view is hidden,
 * emptied or destroyed, or the program ends.
 */
#include "platform/gui/WebBrowser.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QVBoxLayout>

#include "platform/gui/DesktopLink.h"
#include "platform/gui/FrameHost.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/HtmlLinks.h"

namespace platform {

CWebBrowser::CWebBrowser(QWidget* parent) : HostedControl(parent), root_(new FrameHost({}, nullptr, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(root_);
  root_->ShowEmpty();
  connect(root_, &FrameHost::LinkRequested, this, &CWebBrowser::OnLinkRequested);
  // Lets the held file go at the program's end even if this view is not destroyed by then.
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &CWebBrowser::ReleasePage);
}

void CWebBrowser::Navigate(const std::string& address, int, const std::string& targetFrame, const std::string&,
                           const std::string&) {
  // There is no page to resolve against here, so the base is empty; links clicked in a page are
  // resolved against that page's path.
  LinkTarget link = ResolveLink(address, {});
  if (link.kind == LinkKind::Desktop) {
    OpenDesktopLink(link.url);
    return;
  }
  if (link.kind != LinkKind::LocalPage) return;  // another scheme: refused, the page stays
  // An unknown frame name falls back to the whole view, so the page is still shown.
  FrameHost* host = targetFrame.empty() ? nullptr : root_->FindFrame(targetFrame);
  (host ? host : root_)->Load(link.file, link.fragment);
}

void CWebBrowser::ShowEmpty() {
  held_.Release();
  root_->ShowEmpty();
}

void CWebBrowser::HoldPage(GeneratedPageFile page) { held_ = std::move(page); }

// A window that closes hides its views; one the window system hides (minimised) keeps its page.
void CWebBrowser::hideEvent(QHideEvent* event) {
  // Qt marks events from the window system as spontaneous; a hide that comes from the program
  // itself is not, and releases the file.
  if (!event->spontaneous()) held_.Release();
  HostedControl::hideEvent(event);
}

HtmlDocument CWebBrowser::GetDocument() const { return HtmlDocument(root_->Pages()); }

HtmlFrame* CWebBrowser::FindFrame(const std::string& name) const {
  FrameHost* host = root_->FindFrame(name);
  return host ? host->Page() : nullptr;
}

std::vector<HtmlFrame*> CWebBrowser::Frames() const { return root_->Pages(); }

void CWebBrowser::OnLinkRequested(FrameHost* from, const QString& href, const QString& target) {
  const std::filesystem::path page = from->Page() ? from->Page()->PagePath() : std::filesystem::path();
  LinkTarget link = ResolveLink(href.toStdString(), page);
  switch (link.kind) {
    case LinkKind::Desktop: OpenDesktopLink(link.url); return;
    case LinkKind::Refused: return;
    // An anchor belongs to the page it stands in. Filling in that page's path lets the load below
    // work when the link targets another frame.
    case LinkKind::Anchor: link.file = page; break;
    case LinkKind::LocalPage: break;
  }
  FrameHost* host = TargetHost(from, target.toStdString());
  // Within its own frame an anchor only scrolls, without loading the page again.
  if (host == from && link.kind == LinkKind::Anchor)
    from->Page()->ScrollToFragment(link.fragment);
  else
    host->Load(link.file, link.fragment);
}

// Finds the host for a link's target and falls back to root_, so it gives a host for any name. For
// "_parent" in the outermost host, which has no parent, that is root_ as well.
FrameHost* CWebBrowser::TargetHost(FrameHost* from, const std::string& target) const {
  if (target.empty() || target == "_self") return from;
  if (target == "_parent") return from->ParentHost() ? from->ParentHost() : root_;
  if (target == "_top" || target == "_blank") return root_;
  FrameHost* named = root_->FindFrame(target);
  return named ? named : root_;
}

}  // namespace platform

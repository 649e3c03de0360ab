/*
 * Shows an HTML page in a place that is either one page widget or a splitter of further places,
 * one for each frame. Load reads the file and ParseFrameSet decides which of the two it becomes;
 * ShowFrameSet then calls Load on the child places, so nested pages build up recursively. page_
 * and splitter_ are never both set, since Clear drops both before the kind changes. Each place
 * records its file, and the places inside it check that record to stop a page from framing itself.
 * Link requests pass up through the parents to the outermost place.
 */
#include "platform/gui/FrameHost.h"

#include <QSplitter>
#include <QVBoxLayout>
#include <optional>

#include "platform/base/BinaryIO.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/HtmlLinks.h"

namespace platform {
namespace {

std::optional<std::string> ReadPage(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  try {
    return ReadFileText(file);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The splitter of a frameset, which shares its length by the frameset's size list whenever it is resized.
class FrameSplitter : public QSplitter {
 public:
  FrameSplitter(const FrameNode& frameSet, QWidget* parent)
      : QSplitter(frameSet.columns ? Qt::Horizontal : Qt::Vertical, parent), sizes_(frameSet.sizes) {
    setHandleWidth(3);
  }

 protected:
  // Overrides the sizes the base class has just laid out, so a handle the user dragged goes back
  // to the frameset's own sizes at the next resize.
  void resizeEvent(QResizeEvent* event) override {
    QSplitter::resizeEvent(event);
    int length = orientation() == Qt::Horizontal ? width() : height();
    // Three frames in 606 pixels have two handles of 3 between them, which leaves 600 to share.
    int total = length - handleWidth() * (count() - 1);
    if (count() == 0 || total <= 0) return;
    std::vector<int> sizes = FrameSizes(sizes_, count(), total);
    setSizes(QList<int>(sizes.begin(), sizes.end()));
  }

 private:
  std::vector<std::string> sizes_;
};

}  // namespace

FrameHost::FrameHost(std::string name, FrameHost* parentHost, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), parentHost_(parentHost) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

void FrameHost::Load(const std::filesystem::path& file, const std::string& fragment) {
  // A page already shown around this one is treated like an unreadable file, which ends the
  // recursion of a frameset that names itself.
  std::optional<std::string> bytes = ShownAround(file) ? std::nullopt : ReadPage(file);
  if (!bytes) {
    ShowEmpty();
    return;
  }
  if (std::optional<FrameNode> frameSet = ParseFrameSet(*bytes)) {
    Clear();
    // Set before the children load, because their ShownAround check reads it.
    file_ = file;
    ShowFrameSet(*frameSet, file);
    return;
  }
  // Makes sure page_ exists, but also clears file_, so file_ can be set only afterwards.
  ShowEmpty();
  file_ = file;
  page_->ShowPage(*bytes, file);
  page_->ScrollToFragment(fragment);
}

void FrameHost::ShowEmpty() {
  // An existing page widget is reused together with its link connection.
  if (!page_) {
    Clear();
    page_ = new HtmlFrame(this);
    layout()->addWidget(page_);
    connect(page_, &HtmlFrame::LinkRequested, this,
            [this](const QString& href, const QString& target) { emit LinkRequested(this, href, target); });
  }
  file_.clear();
  page_->ShowEmpty();
}

FrameHost* FrameHost::FindFrame(std::string_view name) {
  if (!name_.empty() && name_ == name) return this;
  for (FrameHost* child : children_)
    if (FrameHost* found = child->FindFrame(name)) return found;
  return nullptr;
}

std::vector<HtmlFrame*> FrameHost::Pages() const {
  if (page_) return {page_};
  std::vector<HtmlFrame*> pages;
  for (const FrameHost* child : children_) {
    std::vector<HtmlFrame*> inner = child->Pages();
    pages.insert(pages.end(), inner.begin(), inner.end());
  }
  return pages;
}

// The old content may hold the frame whose link is being followed right now, so it goes after this event; its
// pages are emptied at once, so that nobody prints them any more.
void FrameHost::Clear() {
  for (HtmlFrame* page : Pages()) page->ShowEmpty();
  QWidget* old = page_ ? static_cast<QWidget*>(page_) : splitter_;
  if (old) {
    old->hide();
    layout()->removeWidget(old);
    old->deleteLater();
  }
  page_ = nullptr;
  splitter_ = nullptr;
  // These are plain pointers to children of the old splitter, which die with it.
  children_.clear();
  file_.clear();
}

void FrameHost::ShowFrameSet(const FrameNode& frameSet, const std::filesystem::path& file) {
  splitter_ = new FrameSplitter(frameSet, this);
  layout()->addWidget(splitter_);
  for (const FrameNode& child : frameSet.children) {
    auto* host = new FrameHost(child.isFrameSet ? std::string() : child.name, this, splitter_);
    connect(host, &FrameHost::LinkRequested, this, &FrameHost::LinkRequested);
    children_.push_back(host);
    splitter_->addWidget(host);
    // Already parsed, so it bypasses Load, whose ShownAround check would find the same file in the
    // parent and show nothing.
    if (child.isFrameSet) {  // a frameset nested in the same page
      host->file_ = file;
      host->ShowFrameSet(child, file);
      continue;
    }
    LinkTarget target = ResolveLink(child.src, file);
    if (target.kind == LinkKind::LocalPage)
      host->Load(target.file, target.fragment);
    else
      host->ShowEmpty();  // no page, the frameset's own page, or one from the network
  }
}

// Starts at the parent, not at this place, so loading the same file here again still works.
bool FrameHost::ShownAround(const std::filesystem::path& file) const {
  for (const FrameHost* host = parentHost_; host; host = host->parentHost_)
    if (host->file_ == file) return true;
  return false;
}

}  // namespace platform

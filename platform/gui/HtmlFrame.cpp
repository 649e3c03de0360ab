#include "platform/gui/HtmlFrame.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTextDocument>
#include <map>
#include <memory>

#include "platform/base/BinaryIO.h"
#include "platform/gui/HtmlLinks.h"
#include "platform/gui/HtmlTags.h"
#include "platform/gui/QtText.h"

namespace platform {
namespace {

// A picture or style sheet named by a page: read from the local file it names, a picture decoded by its
// content. Anything that is not a readable local file gives empty data, so nothing else is tried.
QVariant ReadResource(const std::filesystem::path& page, const QUrl& url) {
  LinkTarget target = ResolveLink(url.toString(QUrl::FullyEncoded).toStdString(), page);
  if (target.kind == LinkKind::Anchor) target.file = page;
  if (target.kind == LinkKind::Desktop || target.kind == LinkKind::Refused || target.file.empty()) return QByteArray();
  std::string bytes;
  try {
    bytes = ReadFileText(target.file);
  } catch (const std::exception&) {
    return QByteArray();
  }
  QByteArray data(bytes.data(), qsizetype(bytes.size()));
  QImage image = QImage::fromData(data);  // no format given: taken from the content
  if (!image.isNull()) return image;
  return data;
}

}  // namespace

std::unique_ptr<QMenu> HtmlFrame::BuildContextMenu(const QPoint& at) {
  // The text control finds a link under the click in document coordinates.
  const QPoint inDocument(at.x() + horizontalScrollBar()->value(), at.y() + verticalScrollBar()->value());
  std::unique_ptr<QMenu> menu(createStandardContextMenu(inDocument));
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (w->contextMenuPolicy() != Qt::ActionsContextMenu || w->actions().isEmpty()) continue;
    menu->addSeparator();
    menu->addActions(w->actions());
    break;
  }
  return menu;
}

void HtmlFrame::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = BuildContextMenu(event->pos());
  menu->exec(event->globalPos());
}

HtmlFrame::HtmlFrame(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlFrame::OnAnchorClicked);
}

void HtmlFrame::ShowPage(const std::string& bytes, const std::filesystem::path& file) {
  page_ = file;
  ++serial_;
  utf8_ = PageDeclaresUtf8(bytes);
  baseTarget_ = PageBaseTarget(bytes);
  // Each resource is read once per page; a copy of the document made for printing shares the cache.
  auto cache = std::make_shared<std::map<QString, QVariant>>();
  document()->setResourceProvider([cache, file](const QUrl& url) {
    QString key = url.toString(QUrl::FullyEncoded);
    auto found = cache->find(key);
    if (found == cache->end()) found = cache->emplace(key, ReadResource(file, url)).first;
    return found->second;
  });
  setHtml(PageText(RewriteTargetLinks(bytes)));
}

QString HtmlFrame::PageText(const std::string& bytes) const {
  return utf8_ ? QString::fromUtf8(bytes.data(), qsizetype(bytes.size())) : ToQString(bytes);
}

void HtmlFrame::ShowEmpty() {
  page_.clear();
  ++serial_;
  utf8_ = false;
  baseTarget_.clear();
  document()->setResourceProvider(nullptr);
  clear();
}

void HtmlFrame::ScrollToFragment(const std::string& fragment) {
  if (fragment.empty())
    verticalScrollBar()->setValue(0);
  else
    scrollToAnchor(QString::fromStdString(fragment));
}

void HtmlFrame::OnAnchorClicked(const QUrl& url) {
  std::string link = url.toString(QUrl::FullyEncoded).toStdString();
  if (auto targeted = DecodeTargetLink(link)) {
    emit LinkRequested(PageText(targeted->second), PageText(targeted->first));  // as written in the page
    return;
  }
  emit LinkRequested(QString::fromStdString(link), PageText(baseTarget_));
}

}  // namespace platform

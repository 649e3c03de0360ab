/*
 * Cuts one wide image into square pictures and shows them as an icon grid, pairing picture i with
 * line i of the name file. The constructor sets up the grid before FillList() loads both files and
 * widens the cells to fit the names. Accepting copies the selected caption into chosen_.
 */
#include "suite/repertory/ui/CSelectChapterDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QListWidget>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "suite/repertory/UserChapters.h"
#include "suite/repertory/ui/RepertoryDialogLook.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr int kGridSpacing = 6;  // between the names of two pictures side by side

// A double click on the list, on a picture or between pictures, runs OK once the list has handled the click.
class DoubleClickToAccept : public QObject {
 public:
  // The dialog becomes the parent, so the filter is deleted together with it.
  explicit DoubleClickToAccept(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick)
      QMetaObject::invokeMethod(&dialog_, &QDialog::accept, Qt::QueuedConnection);
    // The event is passed on, so the list can still select the clicked picture before the queued
    // accept() looks at the selection.
    return false;
  }

 private:
  QDialog& dialog_;
};

}  // namespace

std::vector<QImage> SplitPictureStrip(const QImage& strip) {
  std::vector<QImage> pictures;
  if (strip.isNull()) return pictures;
  const QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
  // Only full squares are cut: a strip 100 pixels wide gives pictures at 0 and 35, and the last 30
  // pixels are dropped because 70 + 35 exceeds 100.
  for (int x = 0; x + kChapterPictureSize <= argb.width(); x += kChapterPictureSize) {
    QImage picture = argb.copy(x, 0, kChapterPictureSize, kChapterPictureSize);
    // The mask leaves alpha out of the comparison, so black of any opacity becomes 0, which is
    // fully transparent in ARGB32. A near black such as 0x010101 stays.
    for (int py = 0; py < picture.height(); ++py)
      for (int px = 0; px < picture.width(); ++px)
        if ((picture.pixel(px, py) & 0xFFFFFF) == 0) picture.setPixel(px, py, 0);
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

CSelectChapterDlg::CSelectChapterDlg(const std::filesystem::path& dataRoot, std::function<void()> help, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle("Select Chapter");
  setObjectName("CSelectChapterDlg");
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(kChapterPictureSize, kChapterPictureSize));
  list_->setGridSize(QSize(60, 75));
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setWordWrap(true);
  QPalette palette = list_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  list_->setPalette(palette);
  // Mouse events of a list view arrive at its viewport, so a filter on the list itself would miss
  // them.
  list_->viewport()->installEventFilter(new DoubleClickToAccept(*this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(690, 370);
  FillList(dataRoot);
  AnswerHelp(*this, std::move(help));
}

// The two files fail independently. Without names the pictures appear with empty captions; without
// the strip there are no pictures, and the list stays empty.
void CSelectChapterDlg::FillList(const std::filesystem::path& dataRoot) {
  std::vector<std::string> names;
  try {
    names = ParseChapterNames(platform::ReadFileText(platform::ResolveDataPath(dataRoot, "Repdata\\CompFile.txt")));
  } catch (const platform::IoError&) {
    platform::Prompt("Error Reading File");
  }
  QImage strip;
  try {
    const platform::Bytes bytes =
        platform::ReadFileBytes(platform::ResolveDataPath(dataRoot, "datfile\\complete1.dat"));
    strip = QImage::fromData(bytes.data(), int(bytes.size()));  // the format is told by the content
  } catch (const platform::IoError&) {
  }
  const std::vector<QImage> pictures = SplitPictureStrip(strip);
  int widest = 0;
  // The pictures set the number of rows, up to the chapter limit; names beyond the last picture
  // are not shown.
  for (std::size_t i = 0; i < pictures.size() && i < kMaxMatMedChapters; ++i) {
    const QString name = i < names.size() ? platform::ToQString(names[i]) : QString();
    list_->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(pictures[i])), name));
    widest = std::max(widest, list_->fontMetrics().horizontalAdvance(name));
  }
  // Each picture's cell is as wide as the longest chapter name, so that every name shows whole.
  const int margin = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1);
  const QSize grid = list_->gridSize();
  // The width set in the constructor is the minimum. With a margin of 6, a widest name of 80
  // pixels gives 80 + 6 + 6 = 92, while one of 40 gives 52 and the cell stays at 60.
  list_->setGridSize(QSize(std::max(grid.width(), widest + margin + kGridSpacing), grid.height()));
}

void CSelectChapterDlg::accept() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) {
    platform::Prompt("Please Select the Chapter");
    return;
  }
  // The limit is applied to the converted std::string, so it counts that string's char elements.
  chosen_ = platform::FromQString(selected.front()->text()).substr(0, kMaxChosenNameChars);
  QDialog::accept();
}

}  // namespace suite

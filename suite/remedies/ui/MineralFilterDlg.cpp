/*
 * Shows a periodic table in which elements are picked by mouse, and matches the choice against
 * remedies' mineral codes. The dialog owns the grid, the ranks and the selection; the painted
 * widget only refers to the first two and reports clicks and hovering through signals. Clicks go
 * to the selection object, which answers with a message when it refuses, and the widget then
 * repaints from the shared grid. OK hands grid, codes, selection and chosen group to the matcher
 * and keeps its result for the caller.
 */
#include "suite/remedies/ui/MineralFilterDlg.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

// Indexed by rank: rank 0 is red, rank 3 yellow; FillOf uses no rank colour beyond these four.
const QColor kRankColours[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 127, 0), QColor(255, 255, 27)};

// The first test that applies decides: a rank from 0 to 3, then the two cells with a fixed colour,
// then the selection. A ranked cell therefore keeps its rank colour even while selected, and a
// cell with element number 0 gets no rank colour.
QColor FillOf(int index, const ElementCell& cell, const std::vector<ElementRank>& ranks) {
  const int rank = RankOf(ranks, cell.elementNumber);
  if (cell.elementNumber != 0 && rank >= 0 && rank < 4) return kRankColours[rank];
  if (index == 92) return QColor(125, 130, 0);
  if (index == 110) return QColor(15, 127, 22);
  return cell.selected ? QColor(0, 255, 255) : Qt::white;
}

// After reporting a failure it returns an empty text, so callers cannot tell an unreadable file
// from an empty one.
std::string ReadOr(const std::filesystem::path& path, const char* message) {
  try {
    return platform::ReadFileText(path);
  } catch (const std::exception&) {
    platform::Prompt(platform::PromptRequest{message, path.string()});
    return {};
  }
}

constexpr int kCellMargin = 2;     // pixels kept free inside a cell's edges
constexpr int kNumberPixels = 10;  // Arial, height 10 and 14
constexpr int kSymbolPixels = 14;
constexpr int kSmallestSymbolPixels = 8;

QFont ArialPixels(int pixels) {
  QFont font("Arial");
  // Pixels rather than points, because the cells have a fixed pixel size and the text must not
  // grow with the screen's resolution.
  font.setPixelSize(pixels);
  return font;
}

// Measures with the font that will draw the text. With an ascent of 9, a descent of 2 and a
// baseline at 22, the box starts at 13 and is 11 high.
CellText PlaceText(const QString& text, const QFont& font, int x, int baseline) {
  const QFontMetrics metrics(font);
  return {text, font, QPoint(x, baseline),
          QRect(x, baseline - metrics.ascent(), metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent())};
}

}  // namespace

CellTexts MineralCellTexts(const ElementCell& cell) {
  CellTexts texts;
  texts.number =
      PlaceText(QString::number(cell.elementNumber), ArialPixels(kNumberPixels), cell.left + 2, cell.top + 2 + 10);
  const QString symbol = platform::ToQString(cell.symbol);
  const int room = kCellSize - 2 * kCellMargin;
  QFont font = ArialPixels(kSymbolPixels);
  // Takes off one pixel at a time from 14 until the symbol fits between the margins, and stops at
  // 8 even if it is still too wide.
  while (font.pixelSize() > kSmallestSymbolPixels && QFontMetrics(font).horizontalAdvance(symbol) > room)
    font.setPixelSize(font.pixelSize() - 1);
  const int width = QFontMetrics(font).horizontalAdvance(symbol);
  const int preferred = cell.left + (cell.symbol.size() <= 2 ? 16 : 12);
  // The inner min moves a wide symbol left until it ends at the right margin; the outer max comes
  // last, so the left margin wins if both cannot be kept. With cell.left at 100, a two-letter
  // symbol starts at 116 if it fits and never before 102.
  const int x = std::max(cell.left + kCellMargin, std::min(preferred, cell.left + kCellSize - kCellMargin - width));
  // The symbol's baseline is 28 below the cell's top, 16 below that of the number.
  texts.symbol = PlaceText(symbol, font, x, cell.top + 16 + 12);
  return texts;
}

// Grid and ranks are held by reference, so changes the dialog makes to them appear at the next
// repaint.
MineralGridWidget::MineralGridWidget(const ElementGrid& grid, const std::vector<ElementRank>& ranks, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_ranks(ranks) {
  // Without tracking, move events would arrive only while a button is held, and hovering would
  // show nothing.
  setMouseTracking(true);
  // The cells have fixed coordinates and do not scale, so a smaller widget would cut some off.
  setMinimumSize(sizeHint());
}

QSize MineralGridWidget::sizeHint() const { return QSize(16 + 18 * kCellStep + 8, 265 + 2 * kCellStep + 8); }

void MineralGridWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(192, 192, 192));
  for (const auto& [index, cell] : m_grid.cells) {
    // Gap cells are left out and show the grey background.
    if (IsGapCell(index)) continue;
    p.fillRect(cell.left, cell.top, kCellSize, kCellSize, FillOf(index, cell, m_ranks));
    p.setPen(Qt::black);
    const CellTexts texts = MineralCellTexts(cell);
    for (const CellText* text : {&texts.number, &texts.symbol}) {
      p.setFont(text->font);
      p.drawText(text->baseline, text->text);
    }
  }
}

void MineralGridWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The dialog's slot runs during the emit, so the selection has already changed when update()
  // asks for a repaint. A press outside the cells is passed on with a negative index, and any
  // button but the right counts as left.
  emit cellClicked(HitTestCell(m_grid, at.x(), at.y()), event->button() == Qt::RightButton);
  update();
}

void MineralGridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int cell = HitTestCell(m_grid, at.x(), at.y());
  if (cell < 0) {
    // Forgetting the cell makes its name appear again when the mouse comes back to it.
    m_hovered = -1;
    emit hovered({});
    return;
  }
  const ElementCell& c = m_grid.cells.at(cell);
  // Moves within one cell emit nothing. A cell with element number 0 leaves both the text and
  // m_hovered as they were.
  if (cell == m_hovered || c.elementNumber == 0) return;
  m_hovered = cell;
  emit hovered(platform::ToQString(c.name) + " " + QString::number(c.elementNumber));
}

namespace {
// The lists' and the library browser's dialogs name the chosen elements and match no codes themselves.
bool NamesTheElements(MineralFilterVariant variant) {
  return variant == MineralFilterVariant::DrugList || variant == MineralFilterVariant::Library;
}
}  // namespace

CMineralFilterDlg::CMineralFilterDlg(MineralFilterVariant variant, const FilterDialogLook& look,
                                     const std::vector<int>& resultRemedies, QWidget* parent)
    : QDialog(parent),
      m_mode(NamesTheElements(variant) ? MineralTextMode::Names : MineralTextMode::Lines),
      m_caseViewer(look.caseViewer),
      m_selection(m_grid, m_mode) {
  // Both arrays follow the order of MineralFilterVariant; Library, value 3, takes the last
  // entries.
  const char* const names[] = {"CRepMineralFilterDlg", "CQuickMineralFilterDlg", "CMineralDrugFilterDlg",
                               "CMineralDrugFilterDlg"};
  const unsigned long help[] = {109, 334, 222, 263};
  const int v = static_cast<int>(variant);
  setObjectName(names[v]);
  setWindowTitle(NamesTheElements(variant) ? "Mineral Drug Filter" : "Mineral Filter");
  ApplyFilterLook(*this, look, help[v]);

  // Missing or damaged files are reported; the dialog opens with what could be read.
  m_groups = new QComboBox(this);
  const std::string groups = ReadOr(look.Tables().Locate("othergrp.txt"), "Error reading File");
  for (const std::string& g : ParseGroupList(groups)) m_groups->addItem(platform::ToQString(g));
  // A combo box selects its first entry when it is filled; -1 undoes this, so that accept() sees a
  // group only if one was chosen.
  m_groups->setCurrentIndex(-1);
  GridLoad load = LoadElementGrid(look.Tables());
  for (const auto& [text, caption] : load.errors) platform::Prompt(platform::PromptRequest{text, caption});
  for (const std::string& m : load.grid.messages) platform::Prompt(m);
  // Assigned into the existing member, before the grid widget is given its reference to it.
  m_grid = std::move(load.grid);
  // For the variants that only name elements, m_codes and m_ranks stay empty.
  if (!NamesTheElements(variant)) {
    const std::string codes = ReadOr(look.Tables().Locate("datfile\\minrcode.dat"), "Error reading file");
    // When the file gave no text, an empty remedy list is passed, so no remedy is looked up in it.
    m_codes = MineralCodesOf(codes, codes.empty() ? std::vector<int>{} : resultRemedies);
    m_ranks = RankElements(CountElements(m_codes));
  }

  auto* layout = new QVBoxLayout(this);
  m_gridWidget = new MineralGridWidget(m_grid, m_ranks, this);
  layout->addWidget(m_gridWidget);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Element", this));
  m_hover = new QLabel(this);
  row->addWidget(m_hover, 1);
  row->addWidget(new QLabel("Basic Group", this));
  row->addWidget(m_groups);
  m_vertical = new QCheckBox("Vertical", this);
  m_horizontal = new QCheckBox("Horizontal", this);
  m_vertical->setChecked(true);
  m_horizontal->setChecked(true);
  row->addWidget(m_vertical);
  row->addWidget(m_horizontal);
  layout->addLayout(row);
  layout->addWidget(MakeOkCancel(*this, "&OK"));

  connect(m_gridWidget, &MineralGridWidget::cellClicked, this, &CMineralFilterDlg::Click);
  connect(m_gridWidget, &MineralGridWidget::hovered, m_hover, &QLabel::setText);
  // clicked, unlike toggled, is not emitted by setChecked, so ticking a box from code does not
  // reach m_selection.
  connect(m_vertical, &QCheckBox::clicked, this, [this](bool on) {
    m_selection.SetVertical(on);
    m_gridWidget->update();
  });
  connect(m_horizontal, &QCheckBox::clicked, this, [this](bool on) {
    m_selection.SetHorizontal(on);
    m_gridWidget->update();
  });
}

void CMineralFilterDlg::Click(int cell, bool right) {
  std::string message = right ? m_selection.RightClick(cell) : m_selection.LeftClick(cell);
  // An empty message means that the click was accepted.
  if (message.empty()) return;
  // The case viewer has its own wording for this message. The icon is chosen after the exchange,
  // which does not matter here, as neither wording is one of the two information messages.
  if (m_caseViewer && message == kOneLineOnly) message = "Only one coloumn and row can be selected";
  const bool information = message == kUnselectGroupFirst || message == kUnselectElementsFirst;
  platform::Prompt(message, platform::PromptButtons::Ok,
                   information ? platform::PromptIcon::Information : platform::PromptIcon::None);
}

void CMineralFilterDlg::accept() {
  std::optional<std::pair<int, std::string>> group;
  if (m_groups->currentIndex() >= 0)
    group = std::pair(m_groups->currentIndex() + 1, platform::FromQString(m_groups->currentText()));
  m_result = MatchMineralSelection(m_grid, m_codes, m_selection, m_mode, group);
  QDialog::accept();
}

// Elements "Fe" and group "Salts" give "Mineral-> Elements: Fe Group: Salts"; with both empty only
// "Mineral->" remains.
std::string MineralDescription(const MineralOkResult& result) {
  std::string text = "Mineral->";
  if (!result.elementsText.empty()) text += " Elements: " + result.elementsText;
  if (!result.groupText.empty()) text += " Group: " + result.groupText;
  return text;
}

}  // namespace suite

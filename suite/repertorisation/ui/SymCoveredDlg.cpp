/*
 * Splits the working symptoms by the remedy chosen in the combo, shows both parts in owner-drawn
 * lists and prints them. A change of remedy runs FillLists, which renews m_split and the list
 * rows, and then ShowFullName. Painting and printing both read m_split, so a row's index in a list
 * box must match its index there. PrintOn first measures all its texts to find the column
 * positions, then draws heading and lists with one cursor for page and line.
 */
#include "suite/repertorisation/ui/SymCoveredDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CustomListBox.h"
#include "suite/cases/SymptomListEdit.h"
#include "platform/base/Prompt.h"
#include "platform/gui/PrintColumns.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

const QColor kLabelColour(0, 64, 128);

// The weight is on Qt's scale of 1 to 1000, where 400 is normal and 600 is demi-bold.
QFont ArialFont(int pixelSize, int weight = 400, bool italic = false) {
  QFont font("Arial");
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  font.setItalic(italic);
  return font;
}

// The font and colour of a line by its symptom's style.
std::pair<QFont, QColor> StyleLook(int style) {
  switch (style) {
    case 2: return {ArialFont(16, 600), Qt::black};
    case 3: return {ArialFont(16), QColor(255, 0, 0)};
    case 4: return {ArialFont(16), QColor(0, 0, 255)};
    case 5: return {ArialFont(16, 400, true), Qt::black};
    case 6: return {ArialFont(16), QColor(0, 50, 40)};
    case 7: return {ArialFont(16), QColor(50, 50, 255)};
    case 8: return {ArialFont(16), QColor(50, 255, 50)};
    // Any style outside 2 to 8 is drawn in plain black.
    default: return {ArialFont(16), Qt::black};
  }
}

void Colour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

std::vector<std::string> Texts(const std::vector<CoverageLine>& lines) {
  std::vector<std::string> texts;
  for (const CoverageLine& l : lines) texts.push_back(l.text);
  return texts;
}

// Adds a line whose row holds its text as DrawItem writes it, one pixel below the row's top, descenders
// included.
void AddLine(controls::CCustomListBox* list, const CoverageLine& line) {
  const QString text = platform::ToQString(line.text);
  list->AddItem(text, line.style);
  const QFontMetrics metrics(StyleLook(line.style).first);
  // The width is measured in the line's own font, since bold and italic text run differently, and
  // it lets the list offer a horizontal scroll bar for long lines. The 5 is the left inset that
  // DrawItem uses.
  list->item(list->count() - 1)->setSizeHint(QSize(5 + metrics.horizontalAdvance(text), 2 + metrics.height()));
}

constexpr int kRuleEndColumn = 85;  // where the rules of the printout end

}  // namespace

std::string SymCoveredPatientName(const std::string& headingName) {
  return IsSpeedCaseName(headingName) ? "SpeedCase" : headingName;
}

CSymCoveredDlg::CSymCoveredDlg(const std::string& remedy, SymCoveredInput input, QWidget* parent)
    : QDialog(parent), m_input(std::move(input)) {
  setObjectName("CSymCoveredDlg");
  setWindowTitle("Symptom Covered and Not Covered");
  const QFont controlFont = ArialFont(15);
  auto* select = new QLabel("Select Remedy :", this);
  auto* fullLabel = new QLabel("Fullname  :", this);
  m_combo = new QComboBox(this);
  m_combo->setObjectName("remedyCombo");
  m_fullName = new QLabel(this);
  m_fullName->setObjectName("fullName");
  Colour(select, kLabelColour);
  Colour(fullLabel, kLabelColour);
  Colour(m_fullName, QColor(255, 0, 0));
  auto* top = new QHBoxLayout;
  top->addWidget(select);
  top->addWidget(m_combo);
  top->addSpacing(20);
  top->addWidget(fullLabel);
  top->addWidget(m_fullName, 1);

  // Takes the member pointers by reference, so one lambda can create both box and list pairs. The
  // list is a child of its box.
  const auto makeList = [this, &controlFont](QGroupBox*& box, controls::CCustomListBox*& list, const char* name) {
    box = new QGroupBox(this);
    box->setFont(controlFont);
    Colour(box, kLabelColour);
    list = new controls::CCustomListBox(box);
    list->setObjectName(name);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* l = new QVBoxLayout(box);
    l->addWidget(list);
  };
  makeList(m_coveredBox, m_covered, "coveredList");
  makeList(m_notCoveredBox, m_notCovered, "notCoveredList");
  // The handlers refer to the m_split members themselves, so a new split is drawn without
  // connecting again.
  connect(m_covered, &controls::CCustomListBox::ownerDrawItem, this,
          [this](QPainter* p, const QRect& r, int row) { DrawItem(m_covered, m_split.covered, p, r, row); });
  connect(m_notCovered, &controls::CCustomListBox::ownerDrawItem, this,
          [this](QPainter* p, const QRect& r, int row) { DrawItem(m_notCovered, m_split.notCovered, p, r, row); });

  auto* print = new QPushButton("&Print", this);
  print->setObjectName("print");
  auto* close = new QPushButton("&Close", this);
  connect(print, &QPushButton::clicked, this, &CSymCoveredDlg::OnPrint);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print);
  buttons->addWidget(close);

  for (QWidget* w : {static_cast<QWidget*>(select), static_cast<QWidget*>(fullLabel), static_cast<QWidget*>(m_combo),
                     static_cast<QWidget*>(m_fullName)})
    w->setFont(controlFont);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_coveredBox, 1);
  layout->addWidget(m_notCoveredBox, 1);
  layout->addLayout(buttons);
  resize(760, 560);

  QStringList names;
  for (const std::string& name : m_input.remedies) names << platform::ToQString(name);
  // After this the combo's order can differ from m_input.remedies, so the index given to
  // SelectRemedy counts in the sorted list.
  names.sort(Qt::CaseInsensitive);  // the combo is a sorted list
  m_combo->addItems(names);
  // Connected after addItems, because adding the first item to an empty combo already changes the
  // current index and would fill the lists early.
  connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int) {
    FillLists();
    ShowFullName();
  });
  const int initial = m_combo->findText(platform::ToQString(remedy));
  // A remedy that is not in the list selects the first sorted name. With no remedies at all the
  // combo stays empty and Remedy() gives an empty string.
  m_combo->setCurrentIndex(initial >= 0 ? initial : 0);
  // Called directly because setCurrentIndex emits nothing when the index stays the same, as it
  // does for the first remedy.
  FillLists();
  ShowFullName();
}

QString CSymCoveredDlg::Remedy() const { return m_combo->currentText(); }
QString CSymCoveredDlg::FullNameText() const { return m_fullName->text(); }
QString CSymCoveredDlg::CoveredTitle() const { return m_coveredBox->title(); }
QString CSymCoveredDlg::NotCoveredTitle() const { return m_notCoveredBox->title(); }
void CSymCoveredDlg::SelectRemedy(int index) { m_combo->setCurrentIndex(index); }

void CSymCoveredDlg::FillLists() {
  m_covered->clear();
  m_notCovered->clear();
  const std::string remedy = platform::FromQString(Remedy());
  const int number = remedy.empty() || !m_input.remedyNumber ? 0 : m_input.remedyNumber(remedy);
  // An empty remedy gives two empty lists instead of counting every symptom as not covered. The
  // split is renewed before any row is added, so a new row finds its line in it.
  m_split = remedy.empty() ? CoverageSplit{} : SplitCoverage(m_input.symptoms, number);
  for (const CoverageLine& l : m_split.covered) AddLine(m_covered, l);
  for (const CoverageLine& l : m_split.notCovered) AddLine(m_notCovered, l);
  m_coveredBox->setTitle(QString("Symptoms Covered by Remedy (%1)").arg(m_split.covered.size()));
  m_notCoveredBox->setTitle(QString("Symptoms Not Covered by Remedy (%1)").arg(m_split.notCovered.size()));
}

void CSymCoveredDlg::ShowFullName() {
  const std::string remedy = platform::FromQString(Remedy());
  // Without a lookup function the name from the combo is shown as it is.
  m_fullName->setText(platform::ToQString(m_input.fullName && !remedy.empty() ? m_input.fullName(remedy) : remedy));
}

void CSymCoveredDlg::DrawItem(controls::CCustomListBox* list, const std::vector<CoverageLine>& lines, QPainter* painter,
                              const QRect& rect, int row) {
  // Keeps a row with no matching line from reading past the end of the vector.
  if (row < 0 || row >= int(lines.size())) return;
  const auto [font, colour] = StyleLook(lines[std::size_t(row)].style);
  painter->setFont(font);
  painter->setPen(list->item(row) && list->item(row)->isSelected() ? list->palette().highlightedText().color()
                                                                   : colour);
  // The text moves 5 pixels right and 1 down, within the space that AddLine reserved for it.
  painter->drawText(rect.adjusted(5, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    platform::ToQString(lines[std::size_t(row)].text));
}

void CSymCoveredDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && m_input.help) {
    m_input.help();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CSymCoveredDlg::OnPrint() {
  QPrinter printer;
  switch (platform::ChoosePrinter(printer, this)) {
    // PrintOn reports its own failure, so its result is not needed here.
    case platform::PrintChoice::Print: PrintOn(printer); return;
    case platform::PrintChoice::Cancelled: platform::Prompt("Error during Printer setup"); return;
    case platform::PrintChoice::Refused: return;  // the reason was said
  }
}

bool CSymCoveredDlg::PrintOn(QPrinter& printer) {
  QPainter painter;
  if (!printer.isValid() || !painter.begin(&printer)) {
    platform::Prompt("Error in StartDoc");
    return false;
  }
  // Measured for the printer, not the screen, so the line height follows the printer's resolution.
  // All vertical positions below are multiples of lh.
  const QFontMetrics device(QFont("Arial", 10), &printer);
  const int lh = device.height() + device.leading();
  const int linesPerPage = std::max(12, painter.device()->height() / lh - 3);
  // The fonts are sized in device pixels from lh. Their real height can exceed lh, which is why
  // the drawing helpers return where a text ends.
  const QFont plain = ArialFont(lh + 10);
  const QFont emphasis = ArialFont(lh + 15, 400, true);
  const QFont light = ArialFont(lh + 10, 300);
  const QFont listTitle = ArialFont(lh + 10, 300, true);
  const QFont body = ArialFont(lh);

  // The heading's texts by row (its three lines, the second list's title, the rules), then every body line.
  std::vector<platform::ColumnText> placed{
      {3, 2, "Patient Name:", plain},
      {3, 16, platform::ToQString(m_input.patientName), plain},
      {3, 60, "Date:", plain},
      {3, 66, platform::ToQString(m_input.today.substr(0, 10)), plain},
      {5, 2, "Selected Remedy:", emphasis},
      {5, 20, Remedy(), light},
      {5, 60, "Reg No:", light},
      {5, 67, platform::ToQString(m_input.registration), emphasis},
      {7, 2, "Symptoms Covered by Remedy:", listTitle},
      {7, 31, QString::number(m_split.covered.size()), listTitle},
      {-1, 2, "Symptoms Not Covered by Remedy:", listTitle},
      {-1, 35, QString::number(m_split.notCovered.size()), listTitle},
      {-2, kRuleEndColumn, {}, body}};
  // The first 13 entries are drawn or measured by index: 0 to 9 are the heading, 10 and 11 the
  // second list's title, and 12 is an empty text marking the end of the rules. Inserting an entry
  // above shifts the indices used below.
  const std::size_t headingTexts = placed.size();
  for (const auto* list : {&m_split.covered, &m_split.notCovered}) {
    // A separate cursor, so measuring leaves the one used for drawing untouched.
    CoveragePrintCursor dryRun{0, 10};
    for (const CoveragePrintLine& l : PlanCoveragePrint(Texts(*list), dryRun, linesPerPage))
      placed.push_back({int(placed.size()) + 1000, 8, platform::ToQString(l.text), body});
  }
  const platform::ColumnPlacing x = platform::PlaceColumns(printer, body, placed);
  const int cw = x.width;
  // The body lines were needed for measuring alone. Cutting them off the end keeps placed[i] and
  // x.x[i] in step for the heading texts.
  placed.resize(headingTexts);

  // Each text drawn returns where it ends below; a rule goes under the text above it, never through it.
  const auto textAt = [&painter, lh](int xPixels, int y, const QString& s, const QFont& font) {
    painter.setFont(font);
    // drawText takes the baseline, so the ascent is added to put the top of the text at y * lh.
    painter.drawText(QPoint(xPixels, y * lh + painter.fontMetrics().ascent()), s);
    return y * lh + painter.fontMetrics().height();
  };
  const auto text = [&textAt, cw](int column, int y, const QString& s, const QFont& font) {
    return textAt(column * cw, y, s, font);
  };
  const auto headingText = [&](std::size_t i, int line) {
    return textAt(x.x[i], line, placed[i].text, placed[i].font);
  };
  const auto rule = [&painter, cw, lh](int line, int textBottom) {
    const int y = std::max(line * lh, textBottom + lh / 4);
    painter.drawLine(2 * cw, y, kRuleEndColumn * cw, y);
    return y / lh + 1;  // the first whole line below the rule
  };
  // The heading: three lines of four, four and two texts, then its rule.
  int bottom = 0;
  for (std::size_t i = 0; i < 10; ++i) bottom = std::max(bottom, headingText(i, placed[i].row));
  CoveragePrintCursor cursor{0, std::max(10, rule(9, bottom))};

  // The page the painter is on; a planned line with another page number starts a new one.
  int page = 0;
  // Prints a list and gives where its last row ends below on its page (0 for none), for the rule under it.
  const auto printList = [&](const std::vector<CoverageLine>& lines) {
    int listBottom = 0;
    for (const CoveragePrintLine& l : PlanCoveragePrint(Texts(lines), cursor, linesPerPage)) {
      if (l.page != page) {
        printer.newPage();
        page = l.page;
      }
      // Number and text share a line, so the lower of their two ends counts.
      listBottom = std::max(text(2, l.line, platform::ToQString(l.number), body),
                            text(8, l.line, platform::ToQString(l.text), body));
    }
    return listBottom;
  };
  rule(cursor.line, printList(m_split.covered));
  cursor.line += 2;
  // The title and its rule need two more lines. With 63 lines per page, a cursor at 61 still fits,
  // while one at 62 moves to a new page.
  if (cursor.line + 2 > linesPerPage) {
    printer.newPage();
    // Both counters must move together; otherwise printList would see a different page number and
    // break the page again.
    page = ++cursor.page;
    cursor.line = 1;
  }
  bottom = std::max(headingText(10, cursor.line), headingText(11, cursor.line));
  // The second list starts on the first whole line below the rule under its title.
  cursor.line = rule(cursor.line + 1, bottom);
  rule(cursor.line, printList(m_split.notCovered));
  painter.end();
  return true;
}

}  // namespace suite

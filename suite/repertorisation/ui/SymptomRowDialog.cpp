/*
 * Shows kRows rows of a longer symptom list, with room at the left of a row for added controls.
 * The constructor builds the fixed parts, AddRowControl then fills the rows, and Start must follow
 * because it sizes the dialog by where those controls end. The scroll position is the index of the
 * first symptom shown, so row j stands for symptom First() + j. RefreshRows writes the texts and
 * calls ShowRow with that pair, at the start and after scrolling.
 */
#include "suite/repertorisation/ui/SymptomRowDialog.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "controls/MyScroll.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr int kWidth = 500;  // the narrowest the dialog gets
constexpr int kRowsTop = 90;
constexpr int kRowHeight = 30;
constexpr int kRowLeft = 20;
constexpr int kTextRightMargin = 50;  // from the text's end to the dialog's right edge, the scroll bar between
constexpr int kPictureHeight = 50;
// Seven rows give 90 + 210 + 50 = 350. The last 50 hold the buttons: a gap of 12, their height of
// 26 and 12 below.
constexpr int kHeight = kRowsTop + CSymptomRowDlg::kRows * kRowHeight + 50;

QFont TimesFont(int pixels) {
  QFont font("Times New Roman");
  font.setPixelSize(pixels);
  font.setWeight(QFont::Medium);
  return font;
}

}  // namespace

CSymptomRowDlg::CSymptomRowDlg(std::vector<std::string> texts, const SymptomRowLook& look, QWidget* parent)
    : QDialog(parent), m_texts(std::move(texts)), m_help(look.help) {
  setWindowTitle(look.title);
  // The height holds the seven rows; the width grows to the header and the longest text, and the user may
  // widen it further.
  setMinimumSize(kWidth, kHeight);
  setMaximumHeight(kHeight);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look.background);
  setPalette(palette);
  setAutoFillBackground(true);

  m_picture = new QLabel(this);
  QImageReader reader(QString::fromStdString(look.picture.string()));
  // Lets the reader go by the picture's bytes, so a misleading file extension does not matter.
  reader.setDecideFormatFromContent(true);
  // An unreadable picture leaves the label empty and the dialog still works.
  if (const QImage image = reader.read(); !image.isNull()) m_picture->setPixmap(QPixmap::fromImage(image));

  m_header = new QLabel(this);
  m_header->setFont(TimesFont(17));
  m_header->setTextFormat(Qt::RichText);
  // Both parts are escaped, so a "<" or "&" in them shows as text instead of being read as markup.
  m_header->setText(look.header.toHtmlEscaped() + " <span style=\"color:#ff0000\">" + look.method.toHtmlEscaped() +
                    "</span>");
  // The plain text is kept for measuring, since the tags would count towards the width.
  m_headerText = look.header + " " + look.method;

  for (int j = 0; j < kRows; ++j) {
    auto* text = new QLabel(this);
    text->setFont(TimesFont(16));
    text->setStyleSheet("border: 1px dotted black");
    m_rowTexts[std::size_t(j)] = text;
    m_rowControlsEnd[std::size_t(j)] = kRowLeft;
  }
  m_scroll = new controls::CMyScroll(Qt::Vertical, this);
  m_scroll->SetPage(kPage);
  connect(m_scroll, &controls::CMyScroll::scrollRequested, this, &CSymptomRowDlg::OnScroll);
  // Dragging the thumb leaves the rows as they are, so they catch up here on release.
  connect(m_scroll, &QAbstractSlider::sliderReleased, this, [this] {
    m_bTracking = false;
    RefreshRows();
  });

  m_ok = new QPushButton("&OK", this);
  m_ok->setDefault(true);
  m_cancel = new QPushButton("&Cancel", this);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(kWidth, kHeight);
  // Qt holds back the resize event of a hidden widget until it is shown, so the controls are
  // placed directly.
  PlaceControls();
}

// The width that shows the header and every symptom text whole, within the screen.
int CSymptomRowDlg::WidthForTexts() const {
  int controlsEnd = kRowLeft;
  // Uses the furthest end over all rows, because scrolling can bring a text into a row with wider
  // controls.
  for (int end : m_rowControlsEnd) controlsEnd = std::max(controlsEnd, end);
  int width = QFontMetrics(m_header->font()).horizontalAdvance(m_headerText) + 2 * kRowLeft + 10;
  const QFontMetrics rows(m_rowTexts[0]->font());
  for (const std::string& text : m_texts)
    width = std::max(width, controlsEnd + rows.horizontalAdvance(platform::ToQString(text)) + 8 + kTextRightMargin);
  const QScreen* shown = screen();
  const int screenWidth = shown ? shown->availableGeometry().width() : 1024;
  // std::clamp needs its upper bound to be no less than the lower one. On a screen 480 wide, 440
  // would fall below kWidth, so the bound is raised to 500.
  return std::clamp(width, kWidth, std::max(kWidth, screenWidth - 40));
}

void CSymptomRowDlg::PlaceControls() {
  const int w = width();
  const int textRight = w - kTextRightMargin;
  m_picture->setGeometry(10, 5, w - 20, kPictureHeight);
  m_header->setGeometry(kRowLeft, 60, w - 2 * kRowLeft, 22);
  for (int j = 0; j < kRows; ++j) {
    // The text begins where the row's controls end and takes the rest of the width.
    const int left = m_rowControlsEnd[std::size_t(j)];
    m_rowTexts[std::size_t(j)]->setGeometry(left, kRowsTop + j * kRowHeight, textRight - left, kRowHeight - 6);
  }
  m_scroll->setGeometry(textRight + 10, kRowsTop, 16, kRows * kRowHeight);
  // The two buttons stand 20 pixels apart around the middle: at width 500, OK covers 140 to 240
  // and Cancel 260 to 360.
  m_ok->setGeometry(w / 2 - 110, kRowsTop + kRows * kRowHeight + 12, 100, 26);
  m_cancel->setGeometry(w / 2 + 10, kRowsTop + kRows * kRowHeight + 12, 100, 26);
}

void CSymptomRowDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceControls();
}


int CSymptomRowDlg::First() const { return m_scroll->Pos(); }

void CSymptomRowDlg::AddRowControl(int row, QWidget* control, int width) {
  // A reference, so each call moves the row's end and the next control lands beside this one. A
  // first control 40 wide at x 20 puts the next at 66.
  int& x = m_rowControlsEnd[std::size_t(row)];
  control->setParent(this);
  control->setGeometry(x, kRowsTop + row * kRowHeight, width, kRowHeight - 6);
  x += width + 6;
}

void CSymptomRowDlg::Start() {
  resize(WidthForTexts(), kHeight);
  PlaceControls();
  const int n = SymptomCount();
  // Ten symptoms give a range of 0 to 3, and position 3 shows symptoms 3 to 9. A list that fits
  // keeps position 0 with the bar hidden.
  m_scroll->SetScrollRange(0, n > kRows ? n - kRows : n);
  m_scroll->SetPos(0);
  m_scroll->setVisible(n > kRows);
  // Rows are left over only when the whole list fits, so with no scrolling they can stay hidden.
  for (int j = n; j < kRows; ++j) {
    HideRow(j);
    m_rowTexts[std::size_t(j)]->hide();
  }
  // Comes after SetPos, because First() reads the scroll position.
  RefreshRows();
}

void CSymptomRowDlg::RefreshRows() {
  const int first = First();
  for (int j = 0; j < kRows && first + j < SymptomCount(); ++j) {
    QLabel* text = m_rowTexts[std::size_t(j)];
    text->setText(platform::ToQString(m_texts[std::size_t(first + j)]));
    text->setToolTip(text->text());  // the whole text, also where a narrow dialog cuts it
    ShowRow(j, first + j);
  }
}

// Moves the bar for the requested action and then redraws the rows from its new position. A thumb
// drag returns early with m_bTracking set.
void CSymptomRowDlg::OnScroll(int action, int thumb) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: m_scroll->LineUp(); break;
    case QAbstractSlider::SliderSingleStepAdd: m_scroll->LineDown(); break;
    case QAbstractSlider::SliderPageStepSub: m_scroll->PageUp(); break;
    case QAbstractSlider::SliderPageStepAdd: m_scroll->PageDown(); break;
    case QAbstractSlider::SliderMove:
      // The rows follow when the thumb is let go.
      m_scroll->SetPos(thumb);
      m_bTracking = true;
      return;
    default: break;
  }
  m_bTracking = false;
  RefreshRows();
}

void CSymptomRowDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (m_help) m_help();
    // F1 ends here even without a help callback and is not passed on to QDialog.
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite

/*
 * Shows quotes from a quote file in a modal dialog, at start-up or on command. Both entry points
 * open a local quote file and pass it by reference to the dialog, which keeps that reference, so
 * the file object must outlive the dialog. The painted area holds only the current text; stepping
 * to another quote replaces that text and asks for a repaint.
 */
#include "lumetra/shell/ui/QuoteOfDayDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace lumetra {

namespace {

void ShowMessages(QuoteFile& quotes) {
  for (const std::string& m : quotes.TakeMessages()) platform::Prompt(m);
}

// The picture beside the title: a lamp drawn on the shadow band.
QImage QuotePicture() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(255, 220, 90));
  p.setPen(QColor(120, 90, 20));
  p.drawEllipse(6, 2, 20, 20);
  p.setBrush(QColor(150, 150, 150));
  p.drawRect(11, 22, 10, 7);
  return image;
}

}  // namespace

// The framed area: a shadow band with the picture on the left, the title and the quote on the right.
class CQuoteOfDayDlg::QuoteArea : public QWidget {
 public:
  explicit QuoteArea(QWidget* parent) : QWidget(parent) { setMinimumSize(400, 170); }
  QString quote;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor window = palette().color(QPalette::Base);
    const QColor shadow = palette().color(QPalette::Dark);
    const QRect frame = rect();
    // At the minimum size of 400 by 170 this gives a quote box 320 wide and 110 high, with 10
    // pixels free at the right and bottom. The shadow band takes the 60 pixels left of it, and the
    // 32-pixel picture at x 14 sits in its middle.
    const QRect quoteRect(70, 50, frame.width() - 80, frame.height() - 60);
    p.fillRect(frame, window);
    p.fillRect(QRect(0, 0, quoteRect.left() - 10, frame.height()), shadow);
    const QImage picture = QuotePicture();
    const QPoint at(14, 10);
    p.drawImage(at, picture);
    p.setPen(shadow);
    // The rule falls at y 10 + 32 + 6 = 48, just above the quote box, which starts at 50.
    p.drawLine(0, at.y() + picture.height() + 6, frame.right(), at.y() + picture.height() + 6);
    QFont title("Times");
    title.setPixelSize(22);
    title.setBold(true);
    p.setFont(title);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(quoteRect.left(), at.y(), quoteRect.width(), 30), Qt::TextSingleLine, "Quote of the Day...");
    QFont body("Arial");
    body.setPixelSize(16);
    p.setFont(body);
    p.drawText(quoteRect, Qt::TextWordWrap, quote);
  }
};

CQuoteOfDayDlg::CQuoteOfDayDlg(QuoteFile& quotes, QWidget* parent)
    : QDialog(parent),
      m_quotes(quotes),
      m_area(new QuoteArea(this)),
      m_startUp(new QCheckBox("&Show Quotes on StartUp", this)),
      m_next(new QPushButton("&Next Quote", this)) {
  setWindowTitle("Quote of the Day");
  m_startUp->setObjectName("1791");
  m_next->setObjectName("1792");
  auto* close = new QPushButton("&Close", this);
  close->setObjectName("1");
  close->setDefault(true);
  m_next->setEnabled(quotes.IsOpen());
  m_startUp->setChecked(quotes.ShowAtStartUp());
  m_area->quote = platform::ToQString(quotes.Quote()).trimmed();
  auto* row = new QHBoxLayout;
  row->addWidget(m_startUp);
  row->addStretch();
  row->addWidget(m_next);
  row->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_area);
  layout->addLayout(row);
  connect(m_next, &QPushButton::clicked, this, &CQuoteOfDayDlg::OnNextQuote);
  connect(close, &QPushButton::clicked, this, &CQuoteOfDayDlg::accept);
}

// Pending messages are shown first, so the user reads them even when there is no quote and the
// call ends with a beep. That case also returns Accepted, so the result doesn't tell whether the
// dialog ran.
int CQuoteOfDayDlg::Show(QuoteFile& quotes, QWidget* parent) {
  ShowMessages(quotes);
  if (!quotes.IsOpen() || !quotes.HasQuote()) {
    QApplication::beep();
    return QDialog::Accepted;
  }
  CQuoteOfDayDlg dialog(quotes, parent);
  return platform::RunModal(dialog);
}

QString CQuoteOfDayDlg::QuoteText() const { return m_area->quote; }

void CQuoteOfDayDlg::OnNextQuote() {
  m_quotes.NextQuote();
  ShowMessages(m_quotes);
  m_area->quote = platform::ToQString(m_quotes.Quote()).trimmed();
  m_area->update();
}

// The tick is stored only on this path; Escape goes through reject and leaves the setting alone.
// The dialog is already accepted when the write is tried, so a failure is reported but does not
// keep it open.
void CQuoteOfDayDlg::accept() {
  QDialog::accept();
  try {
    m_quotes.SetShowAtStartUp(m_startUp->isChecked());
  } catch (const std::exception& e) {
    platform::Prompt(e.what());
  }
}

QuoteFile OpenQuoteFile(const CLumetraApp& app) {
  return QuoteFile(platform::ResolveDataPath(app.m_szDataPath, kTipsFile),
                   platform::ProfileFile(platform::SettingsFilePath()));
}

void ShowStartupQuote(CLumetraApp& app) {
  QuoteFile quotes = OpenQuoteFile(app);
  if (quotes.ShowAtStartUp()) CQuoteOfDayDlg::Show(quotes, app.MainFrame());
}

void OnQuoteOfDay(CLumetraApp& app) {
  QuoteFile quotes = OpenQuoteFile(app);
  CQuoteOfDayDlg::Show(quotes, app.MainFrame());
}

}  // namespace lumetra

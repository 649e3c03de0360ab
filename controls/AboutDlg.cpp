/*
 * Shows an about box whose credits scroll upward in a fixed-size area. The constructor lays out
 * the optional picture, the roll area, the two links and the optional OK button, then starts a
 * timer. Each timeout advances the CreditsRoll, shifts the shared canvas up by one row and draws
 * the current credit at the bottom edge. The roll area only paints that canvas, so the drawing
 * must be finished before it is asked to update. A picture line without a picture ends the roll
 * with a message.
 */
#include "controls/AboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/LinkStatic.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace controls {

QImage DrawnLogo(const QString& name, QColor background, QColor ink) {
  QImage image(240, 60, QImage::Format_RGB32);
  image.fill(background);
  QPainter p(&image);
  p.setPen(ink);
  QFont f("Arial");
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.drawText(image.rect(), Qt::AlignCenter, name);
  return image;
}

namespace {

const QColor kRollBackground(244, 247, 255);
constexpr int kRollWidth = 360, kRollHeight = 200;

// The pixel size comes from CreditHeight, which also sizes the band DrawCurrent clears for the
// line, so the two stay in step.
QFont CreditFont(CreditStyle style) {
  QFont f(style == CreditStyle::Link || style == CreditStyle::Normal ? "Times New Roman" : "Arial");
  f.setPixelSize(CreditHeight(style));
  switch (style) {
    case CreditStyle::Heading:
    case CreditStyle::Subtitle: f.setBold(true); break;
    case CreditStyle::Title: f.setBold(true), f.setUnderline(true); break;
    case CreditStyle::Link: f.setWeight(QFont::Thin), f.setUnderline(true); break;
    default: f.setWeight(QFont::Thin); break;
  }
  return f;
}

// The rows a picture line scrolls in: the height of the tallest picture the program has for the roll, at least
// one row, so that a picture line the program has no picture for is reached and reported.
int PictureRows(const AboutContent& content) {
  int rows = 1;
  for (const std::string& line : content.credits)
    if (StyleOfCredit(line) == CreditStyle::Picture && content.picture)
      rows = std::max(rows, content.picture(CreditText(line)).height());
  return rows;
}

// A file that can't be read or decoded gives a null image, so the dialog still opens, with an
// empty picture label.
QImage PictureFromFile(const std::filesystem::path& file) {
  try {
    const platform::Bytes bytes = platform::ReadFileBytes(file);
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
  } catch (const platform::IoError&) {
    return {};
  }
}

}  // namespace

// The framed area of the roll (static 117): shows the canvas the ticks draw on.
class CAboutDlg::RollArea : public QWidget {
 public:
  explicit RollArea(const QImage& canvas, QWidget* parent) : QWidget(parent), m_canvas(canvas) {
    setFixedSize(canvas.size());
    setObjectName("117");
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_canvas); }

 private:
  // A reference, not a copy: each repaint shows what the ticks have drawn since. The widget's size
  // is taken once, so the canvas must keep its dimensions.
  const QImage& m_canvas;
};

CAboutDlg::CAboutDlg(AboutContent content, QWidget* parent)
    : QDialog(parent), m_content(std::move(content)), m_canvas(kRollWidth, kRollHeight, QImage::Format_RGB32) {
  setWindowTitle(platform::ToQString(m_content.title));
  // A new QImage has uninitialised pixels, and these would scroll through the area until the ticks
  // had replaced them.
  m_canvas.fill(kRollBackground);
  m_area = new RollArea(m_canvas, this);
  auto* web = new controls::CLinkStatic({}, this);
  web->setObjectName("2243");
  web->SetURL(platform::ToQString(m_content.webPage));
  auto* mail = new controls::CLinkStatic(platform::ToQString(m_content.mailText), this);
  mail->setObjectName("2244");
  mail->SetURL(platform::ToQString(m_content.mail));
  auto* links = new QGridLayout;
  links->addWidget(new QLabel("URL :"), 0, 0);
  links->addWidget(web, 0, 1);
  links->addWidget(new QLabel("E-Mail : "), 1, 0);
  links->addWidget(mail, 1, 1);
  auto* layout = new QVBoxLayout(this);
  if (!m_content.pictureFile.empty()) {
    auto* picture = new QLabel(this);
    picture->setObjectName("1225");
    picture->setPixmap(QPixmap::fromImage(PictureFromFile(m_content.pictureFile)));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
  }
  layout->addWidget(m_area, 0, Qt::AlignHCenter);
  layout->addLayout(links);
  if (m_content.okButton) {
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(ok, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    layout->addWidget(ok);
  }

  // The roll must exist before the timer starts, since Tick uses it unchecked.
  m_roll = std::make_unique<CreditsRoll>(m_content.credits, PictureRows(m_content));
  connect(&m_timer, &QTimer::timeout, this, &CAboutDlg::Tick);
  m_timer.start(kTickMs);
}

// Finds the link by its object name, the id in decimal: 2243 is the web page, 2244 the mail.
// Another id gives null.
controls::CLinkStatic* CAboutDlg::Link(int id) const { return findChild<controls::CLinkStatic*>(QString::number(id)); }

void CAboutDlg::accept() {
  m_timer.stop();
  QDialog::accept();
}

void CAboutDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && m_content.help) return m_content.help();
  QDialog::keyPressEvent(event);
}

void CAboutDlg::Tick() {
  // Set before the message is shown, so a tick arriving while it is open draws nothing.
  if (m_pictureFailed) return;
  m_roll->Tick();
  // Everything moves up one pixel; the freed bottom row is filled and the current line drawn into it.
  const QImage moved = m_canvas.copy(0, 1, m_canvas.width(), m_canvas.height() - 1);
  QPainter p(&m_canvas);
  p.drawImage(0, 0, moved);
  p.fillRect(0, m_canvas.height() - 1, m_canvas.width(), 1, kRollBackground);
  // DrawCurrent opens its own painter on the canvas, and an image takes only one active painter at
  // a time.
  p.end();
  DrawCurrent();
  m_area->update();
}

void CAboutDlg::DrawCurrent() {
  const std::string& line = m_roll->Current();
  const int rows = m_roll->RowsIn();
  QPainter p(&m_canvas);
  if (m_roll->PictureScrolling()) {
    // The picture is fetched on the line's first tick only and kept in m_picture for the following
    // ones.
    if (m_roll->NewLine()) {
      const std::string name = CreditText(line);
      m_picture = m_content.picture ? m_content.picture(name) : QImage();
      if (m_picture.isNull()) {
        m_timer.stop();
        m_pictureFailed = true;
        platform::Prompt("Could not find bitmap resource \"" + name +
                         "\". Be sure to assign the bitmap a QUOTED resource name");
        return;
      }
    }
    // Only the rows already scrolled in are drawn: with 10 rows in, the picture's top 10 rows go
    // at y = 190 of the 200-row canvas. The minimum keeps the source rectangle inside the picture.
    const int n = std::min(rows, m_picture.height());
    const int left = (m_canvas.width() - m_picture.width()) / 2;
    p.drawImage(QPoint(left, m_canvas.height() - n), m_picture, QRect(0, 0, m_picture.width(), n));
  } else if (!line.empty()) {
    const CreditStyle style = StyleOfCredit(line);
    p.setFont(CreditFont(style));
    p.setPen(style == CreditStyle::Link ? QColor(0, 0, 255) : QColor(Qt::black));
    // The whole line is redrawn at each tick, one row higher: with 1 row in, the band starts at y
    // = 199 and the canvas edge cuts off the rest. Clearing it first keeps the smoothed text from
    // being painted over its shifted copy.
    const QRect band(0, m_canvas.height() - rows, m_canvas.width(), CreditHeight(style) + 4);
    p.fillRect(band, kRollBackground);
    p.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, platform::ToQString(CreditText(line)));
  }
  m_roll->ClearNewLine();
}

}  // namespace controls

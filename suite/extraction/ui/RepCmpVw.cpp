/*
 * Shows which recorded symptoms of the case the requested remedies cover, as a grid with the
 * selected symptom's text in a box at the top. OnInitialUpdate registers the view and calls
 * BuildCoverage, which fills the coverage, title, summaries and grid that painting and printing
 * read. Keys and mouse presses go first to CompareGridScroll, which shares m_grid with the view.
 * The destructor decides whether the host shows the option dialog again, partly from a flag the
 * close command sets earlier.
 */
#include "suite/extraction/ui/RepCmpVw.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include "suite/extraction/ui/CompareGridScroll.h"
#include "suite/extraction/ui/CoveragePrinter.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

constexpr unsigned long kHelpCommand = 15;
constexpr std::size_t kMaxShownText = 3000;

// A valid size from the caller wins over the primary screen's; 640 by 480 is used when there is no
// screen either.
QSize ScreenSize(QSize given) {
  if (given.isValid()) return given;
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
  return {640, 480};
}

}  // namespace

int CoverageHelpTopic(ExtractMode mode) {
  switch (mode) {
    case ExtractMode::Differentiate: return 17;
    case ExtractMode::Compare: return 18;
    case ExtractMode::SpecificPqrs: return 24;
    case ExtractMode::Create: return 22;
    case ExtractMode::OneRemedyRubrics: return 23;
    default: return 19;
  }
}

// Levels outside 2 to 6, level 1 among them, fall to the plain black look.
TextLook CoverageLevelLook(int level) {
  switch (level) {
    case 2: return {DesignFont("Arial", 16, 600), QColor(50, 0, 200)};
    case 3: return {DesignFont("Arial", 16, 400), QColor(191, 0, 0)};
    case 4: return {DesignFont("Arial", 16, 400), QColor(0, 128, 64)};
    case 5: return {DesignFont("Arial", 16, 400), QColor(125, 0, 225)};
    case 6: return {DesignFont("Arial", 16, 400), QColor(0, 50, 40)};
    default: return {DesignFont("Arial", 16, 400), Qt::black};
  }
}

CRepCmpVw::CRepCmpVw(CoverageViewHost& host, CoverageRequest request, CoverageViewOptions options, QSize screen,
                     QWidget* parent)
    : QWidget(parent), m_host(host), m_request(std::move(request)), m_options(options) {
  const QSize size = ScreenSize(screen);
  // The scale comes from the screen, not from the widget, so resizing the view lays out the
  // scrolling again but does not rescale the drawing.
  m_scale = DesignScale{size.width(), size.height()};
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setFocusPolicy(Qt::StrongFocus);
  setFont(DesignFont("Times New Roman", 15, 500));

  // The grid has no coverage yet at this point; BuildCoverage replaces it later and reports that
  // through GridChanged.
  m_scroll = new CompareGridScroll(*this, m_grid, m_scale, [this] { update(); }, m_options.lensSize);
}

CRepCmpVw::~CRepCmpVw() {
  m_registration.Unregister();
  // With reshowOnDestroy the dialog returns unless the host is closing all views; without it, only
  // when m_bClosingByCommand was set. The view is unregistered first, so the host reshows the
  // dialog with this view already out of the registry.
  const bool reshow = m_options.reshowOnDestroy ? !m_host.ClosingAllViews() : m_bClosingByCommand;
  if (reshow) m_host.ReshowOptionDialog();
}

void CRepCmpVw::OnInitialUpdate() {
  m_registration.Register(m_host.ViewWorkspace().Views(), m_options.viewKind, this);
  // Must come before the title and the row count are used below, since both are set here.
  BuildCoverage();
  m_scroll->Layout();
  if (GetDocument()) GetDocument()->SetTitle(platform::ToQString(m_strTitle));
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  if (m_grid.rowCount == 0) {
    platform::Prompt("No match found");
    // Marks the view as closed by command, so the destructor brings the option dialog back for
    // another choice.
    m_bClosingByCommand = true;
    // The close is posted, not carried out here, so the frame is not torn down while this method
    // is still running in it.
    if (auto* frame = GetParentFrame()) frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
    return;
  }
  setFocus();
}

void CRepCmpVw::BuildCoverage() {
  ExtractSelection selection;
  selection.remedies = m_request.remedies;
  selection.gradeMask = m_request.gradeMask;
  m_covered = CoverRecordedSymptoms(m_request.mode, selection, m_host.Session().Case().repSymptoms,
                                    [this](int remedy) { return m_host.Abbreviation(remedy); });
  m_strTitle = CoverageTitle(m_request.mode);
  m_summaries = CoverageSummaries(*m_covered.result);
  // One row per covered symptom and one column per remedy slot of the result.
  m_grid = CompareGrid::For(m_covered.result->RowCount(), m_covered.result->SlotCount());
  // The scroller works on the same m_grid, so it has to be told once the grid has been replaced.
  m_scroll->GridChanged();
}

std::vector<platform::ViewCommand> CRepCmpVw::Commands() {
  std::vector<platform::ViewCommand> commands = {{m_options.magnifyCommand, [this] { OnMagnify(); }, {}}};
  // Print is enabled only while the grid has rows.
  if (m_options.printing)
    commands.push_back({cmd::kPrint, [this] { OnFilePrint(); }, [this] { return m_grid.rowCount > 0; }});
  return commands;
}

bool CRepCmpVw::OnCommand(int id) {
  // Closed by the program itself (Close All, Select Patient), the view brings back no dialog.
  if (id == platform::MdiChildFrame::kCloseCommand) m_bClosingByCommand = !m_host.ClosingAllViews();
  // False for the close command too: the view only notes it for the destructor and leaves the
  // closing to the frame.
  return false;
}

std::string CRepCmpVw::SelectedText() const {
  // With no rows there is no selected row to index, so this returns before the result is touched.
  if (m_grid.rowCount == 0) return {};
  return m_covered.result->Rows()[std::size_t(m_grid.SelectedRow())].text.substr(0, kMaxShownText);
}

// ---- Drawing

void CRepCmpVw::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(DesignRect(m_scale, 8, 15, 602, 50));
  // A paint can arrive before BuildCoverage has run; only the empty text box is drawn then.
  if (!m_covered.result) return;
  CompareGridLook look;
  // Levels run parallel to the result's rows, so the row number indexes both.
  look.rowLook = [this](int row) { return CoverageLevelLook(m_covered.levels[std::size_t(row)]); };
  look.summaries = &m_summaries;
  look.countHeading = CoverageCountHeading(m_covered.result->Mode());
  look.capitalNames = true;
  PaintCompareGrid(painter, m_scale, *m_covered.result, m_grid, look);
  // The grid painting uses the same painter, so font and pen are set again for the symptom text,
  // which starts two units inside the box drawn above.
  painter.setFont(font());
  painter.setPen(Qt::black);
  painter.drawText(DesignRect(m_scale, 10, 17, 600, 47), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                   platform::ToQString(SelectedText()));
}

void CRepCmpVw::resizeEvent(QResizeEvent*) { m_scroll->Layout(); }

// ---- Selection and scrolling

void CRepCmpVw::keyPressEvent(QKeyEvent* event) {
  // The scroller has first call on a key; F1 and the base class see only what it leaves. F1 is
  // swallowed even when help is off.
  if (m_scroll->KeyPress(*event)) return;
  switch (event->key()) {
    case Qt::Key_F1:
      if (m_options.help && m_covered.result)
        m_host.ShowHelp(CoverageHelpTopic(m_covered.result->Mode()), kHelpCommand);
      return;
    default: QWidget::keyPressEvent(event);
  }
}

void CRepCmpVw::mousePressEvent(QMouseEvent* event) {
  if (!m_scroll->MousePress(*event)) QWidget::mousePressEvent(event);
}

void CRepCmpVw::OnMagnify() { m_scroll->ToggleMagnifier(); }

// ---- Printing

void CRepCmpVw::OnFilePrint() {
  if (!m_options.printing || !m_covered.result) return;
  QPrinter printer(QPrinter::HighResolution);
  if (!platform::RunPrintDialog(printer, this, QAbstractPrintDialog::PrintToFile)) {
    platform::Prompt("Error during Printer Setup");
    return;
  }
  const CaseSession& session = m_host.Session();
  // The printout points at m_covered instead of copying it, so it must not outlive the view; here
  // it ends with this call. Title and summaries are copied.
  CoveragePrintout printout{&m_covered, m_strTitle, m_summaries, session.m_strPhysician, session.m_szToday};
  if (!PrintCoverage(printer, printout)) platform::Prompt("Error in StartDoc");
}

}  // namespace suite

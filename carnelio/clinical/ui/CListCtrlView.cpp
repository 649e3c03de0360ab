#include "carnelio/clinical/ui/CListCtrlView.h"

#include "carnelio/clinical/ui/PatientHeader.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CurrentPatient.h"
#include "controls/ImageButton.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DateFormat.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {
using namespace suite;

namespace {

constexpr int kGridColumns = 6;  // one, two or three columns of boxes share it
constexpr int kWideBox = 300;    // a design width beyond one column: the box takes the whole row

// The form's control numbers of the boxes, by which the tree gives a section's first box the focus.
constexpr int kBoxControlIds[kCaseBoxCount] = {
    1198, 1200, 1199,                                                                          // A, B, C
    1205, 1209, 1210, 1211, 1214, 1216, 1218, 1220, 1225, 1226, 1227, 1228, 1231, 1232, 1234,  // G1 to G15
    1239, 1243, 1245, 1247, 1249, 1251, 1253,                                                  // F1 to F7
};

QString BoxName(int box) {
  if (box < kBoxG1) return QString(QChar('A' + box));
  if (box < kBoxF1) return QString("G%1").arg(box - kBoxG1 + 1);
  return QString("F%1").arg(box - kBoxF1 + 1);
}

bool Contains(const DesignRect& frame, int x, int y) {
  return x >= frame.x && y >= frame.y && x < frame.x + frame.width && y < frame.y + frame.height;
}

// Where a design position goes in a frame's grid: the rank of its column and row among the frame's own.
int Rank(const std::set<int>& values, int value) { return int(std::distance(values.begin(), values.find(value))); }

}  // namespace

CListCtrlView::CListCtrlView(CarnelioContext& context, StatusText status, ShowHelp help, QWidget* parent)
    : QWidget(parent), m_context(context), m_status(std::move(status)), m_help(std::move(help)) {
  auto* layout = new QVBoxLayout(this);
  m_title = MakeTitleStatic("");
  layout->addWidget(m_title);
  m_header = new PatientHeader(true);
  layout->addWidget(m_header);

  m_pool = new QWidget(this);
  m_pool->hide();
  for (int box = 0; box < kCaseBoxCount; ++box) {
    Box& b = m_boxes[box];
    const bool large = box < kBoxG1;
    if (large || box == kBoxG1 + 6) {
      b.multi = new platform::PlainTextBox(m_pool);
      b.multi->setObjectName(large ? BoxName(box) : BoxName(box) + "Multi");
      b.multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      connect(b.multi, &QPlainTextEdit::textChanged, this, &CListCtrlView::OnUserChange);
    }
    if (!large) {
      b.line = new QLineEdit(m_pool);
      b.line->setObjectName(BoxName(box));
      connect(b.line, &QLineEdit::textEdited, this, &CListCtrlView::OnUserChange);
    }
    for (QWidget* w : {static_cast<QWidget*>(b.line), static_cast<QWidget*>(b.multi)})
      if (w) w->setProperty("controlId", kBoxControlIds[box]);
    b.label = new QLabel(m_pool);
    b.label->setObjectName("label" + BoxName(box));
  }
  for (int i = 0; i < kScaleBoxCount; ++i) {
    m_scale[i] = new QCheckBox(CaseScaleBoxes()[i].caption, m_pool);
    m_scale[i]->setObjectName(CaseScaleBoxes()[i].caption);
    connect(m_scale[i], &QCheckBox::clicked, this, &CListCtrlView::OnUserChange);
  }

  m_sectionArea = new QWidget;
  auto* sectionLayout = new QVBoxLayout(m_sectionArea);
  sectionLayout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sectionArea, 1);

  m_save = new controls::CImageButton("&Save");
  m_save->setObjectName("save");
  m_save->SetImageGap(3);
  m_save->setToolTip("Save Case Record");
  m_save->setEnabled(false);
  connect(m_save, &QPushButton::clicked, this, [this] { SaveCaseRecord(); });
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(m_save);
  layout->addLayout(bottom);
}

void CListCtrlView::ClearSection() {
  m_filling = true;
  for (Box& box : m_boxes) {
    if (box.line) box.line->clear();
    if (box.multi) box.multi->clear();
  }
  m_filling = false;
}

void CListCtrlView::ShowSection() {
  if (m_context.m_bPatientUnsaved) SetPatientOpen(m_context, true);
  ClearSection();
  const CaseSection* section = FindCaseSection(m_context.m_strSection);
  m_shown = section;  // the emptied boxes of an unknown name are never stored
  if (!section) return;
  PlaceSection(*section);
  m_title->setText(section->caption);
  m_filling = true;
  for (const CaseSectionField& field : section->fields) SetBoxText(field, m_record[field.entry]);
  if (section->scale)
    for (int i = 0; i < kScaleBoxCount; ++i) m_scale[i]->setChecked(IsCaseFlagSet(m_record[kFirstCaseFlag + i]));
  m_filling = false;
}

void CListCtrlView::PlaceSection(const CaseSection& section) {
  for (Box& box : m_boxes)
    for (QWidget* w :
         {static_cast<QWidget*>(box.line), static_cast<QWidget*>(box.multi), static_cast<QWidget*>(box.label)})
      if (w) w->setParent(m_pool);
  for (QCheckBox* check : m_scale) check->setParent(m_pool);
  for (QGroupBox* frame : m_frames) delete frame;  // its inner frames go with it
  m_frames.clear();

  // The outer frame, and inside it the section's inner frames one under the other.
  auto* outer = new QGroupBox(section.frames.front().text);
  outer->setObjectName("sectionFrame");
  m_sectionArea->layout()->addWidget(outer);
  m_frames.push_back(outer);
  std::vector<QGridLayout*> grids;
  if (section.frames.size() == 1) {
    grids.push_back(new QGridLayout(outer));
  } else {
    auto* inner = new QVBoxLayout(outer);
    grids.push_back(nullptr);
    for (std::size_t i = 1; i < section.frames.size(); ++i) {
      auto* frame = new QGroupBox(section.frames[i].text);
      inner->addWidget(frame, section.frames[i].rect.height);
      grids.push_back(new QGridLayout(frame));
    }
  }
  auto frameOf = [&](int x, int y) {
    for (std::size_t i = section.frames.size(); i-- > 1;)
      if (Contains(section.frames[i].rect, x, y)) return i;
    return std::size_t{0};
  };

  // Boxes of one width share a set of columns (THERMAL has rows of two and rows of three).
  std::vector<std::map<int, std::set<int>>> xs(grids.size());
  std::vector<std::set<int>> ys(grids.size());
  for (const CaseSectionField& field : section.fields) {
    const std::size_t f = frameOf(field.rect.x, field.rect.y);
    xs[f][field.rect.width].insert(field.rect.x);
    ys[f].insert(field.rect.y);
  }
  for (const CaseSectionField& field : section.fields) {
    const std::size_t f = frameOf(field.rect.x, field.rect.y);
    const std::set<int>& columnXs = xs[f][field.rect.width];
    const int columns = int(columnXs.size());
    const bool wide = field.rect.width > kWideBox;
    const int span = wide ? kGridColumns : kGridColumns / columns;
    const int column = wide ? 0 : Rank(columnXs, field.rect.x) * span;
    const int row = 2 * Rank(ys[f], field.rect.y);
    Box& box = m_boxes[field.box];
    box.label->setText(field.label);
    grids[f]->addWidget(box.label, row, column, 1, span);
    grids[f]->addWidget(BoxWidget(field), row + 1, column, 1, span);
    if (field.multiLine) grids[f]->setRowStretch(row + 1, field.rect.height);
    box.label->show();
    BoxWidget(field)->show();
  }
  if (section.scale) {
    std::set<int> scaleXs, scaleYs;
    for (const ScaleBox& s : CaseScaleBoxes()) scaleXs.insert(s.x), scaleYs.insert(s.y);
    const std::size_t f = frameOf(CaseScaleBoxes()[0].x, CaseScaleBoxes()[0].y);
    for (int i = 0; i < kScaleBoxCount; ++i) {
      const ScaleBox& s = CaseScaleBoxes()[i];
      grids[f]->addWidget(m_scale[i], Rank(scaleYs, s.y), Rank(scaleXs, s.x) * 2, 1, 2);
      m_scale[i]->show();
    }
  }
  for (QGridLayout* grid : grids)
    if (grid) grid->setRowStretch(grid->rowCount(), 1);
}

QWidget* CListCtrlView::BoxWidget(const CaseSectionField& field) const {
  const Box& box = m_boxes[field.box];
  return field.multiLine && box.multi ? static_cast<QWidget*>(box.multi) : static_cast<QWidget*>(box.line);
}

std::string CListCtrlView::BoxText(const CaseSectionField& field) const {
  const Box& box = m_boxes[field.box];
  if (field.multiLine && box.multi) return BoxTextToEntry(platform::FromQString(box.multi->toPlainText()));
  return platform::FromQString(box.line->text());
}

void CListCtrlView::SetBoxText(const CaseSectionField& field, const std::string& text) {
  const Box& box = m_boxes[field.box];
  if (field.multiLine && box.multi)
    box.multi->setPlainText(platform::ToQString(EntryToBoxText(text)));
  else
    box.line->setText(platform::ToQString(text));
}

void CListCtrlView::StoreSection() {
  const CaseSection* section = FindCaseSection(m_context.m_strSection);
  if (!section || section != m_shown) return;
  for (const CaseSectionField& field : section->fields) m_record[field.entry] = BoxText(field);
  if (section->scale)
    for (int i = 0; i < kScaleBoxCount; ++i) m_record[kFirstCaseFlag + i] = CaseFlagText(m_scale[i]->isChecked());
}

void CListCtrlView::ShowSection(const std::string& section) {
  m_context.m_strSection = section;
  ShowSection();
}

void CListCtrlView::StoreSection(const std::string& section) {
  if (FindCaseSection(section) != m_shown) return;  // the boxes hold another section, or none
  const std::string current = m_context.m_strSection;
  m_context.m_strSection = section;
  StoreSection();
  m_context.m_strSection = current;
}

void CListCtrlView::OnUserChange() {
  if (m_filling || m_bModified) return;
  m_bModified = true;
  m_save->setEnabled(true);
}

void CListCtrlView::ClearModified() {
  m_bModified = false;
  m_save->setEnabled(false);
}

std::string CListCtrlView::CasePath() const {
  return CaseRecordPath(m_context.m_szDataRoot, m_context.m_strPatRegNo).string();
}

// The file as it is now; nothing when there is none (or it is empty), as a record never saved.
std::optional<CaseRecord> CListCtrlView::StoredRecord() const {
  CaseRecordLoad load = ReadCaseRecordFile(CasePath());
  if (load.state != CaseRecordFileState::Read) return std::nullopt;
  return std::move(load.record);
}

namespace {

// The entries of `now` that differ from `read`, with their section and caption.
std::string DescribeChange(const std::optional<CaseRecord>& read, const std::optional<CaseRecord>& now) {
  if (!now) return platform::kGoneMeanwhile;
  std::string text;
  for (std::size_t i = 0; i < now->size() && i < kCaseRecordEntries; ++i) {
    if (read && i < read->size() && (*read)[i] == (*now)[i]) continue;
    if ((*now)[i].empty() && (!read || i >= read->size())) continue;
    const CaseEntryInfo& entry = CaseEntryTable()[i];
    text += std::string(entry.section) + ", " + entry.label + ": " + EntryToBoxText((*now)[i]) + "\n";
  }
  return text;
}

}  // namespace

// Compares the file with what the view read and writes the record, under the patient's hold when there is a
// database.
void CListCtrlView::WriteCaseRecord() {
  const std::optional<CaseRecord> now = StoredRecord();
  std::error_code error;
  // Something that is there but cannot be read is no change of the record: the write says why it fails.
  if (now || !std::filesystem::exists(CasePath(), error))
    m_read.Check(now, [this](const auto& found) { return DescribeChange(m_read.Read(), found); });
  WriteCaseRecordFile(CasePath(), m_record, m_db);  // in place once the save's transaction commits
}

bool CListCtrlView::SaveCaseRecord() {
  StoreSection();
  const std::optional<long> regNo = platform::ParseInteger<long>(m_context.m_strPatRegNo);
  const platform::SaveOutcome outcome = platform::SaveOverBase(m_read, "This patient's Case Record", false, [&] {
    if (m_db && regNo) return SaveForPatient(m_context, *m_db, *regNo, [&] { WriteCaseRecord(); });
    try {
      WriteCaseRecord();
      return true;
    } catch (const platform::ChangedMeanwhile&) {
      throw;
    } catch (const std::exception& e) {
      platform::Prompt(std::string("The Case Record could not be saved.\n") + e.what(), platform::PromptButtons::Ok,
                       platform::PromptIcon::Error);
      return false;
    }
  });
  if (outcome == platform::SaveOutcome::KeepTheirs) ReadAgain();
  if (outcome != platform::SaveOutcome::Saved) return false;
  m_read.Take(m_record);
  ClearModified();
  if (m_status) m_status("Case Record Saved Successfully.");
  return true;
}

// The record as the file holds it now, shown in place of what the view had; nothing typed stays.
void CListCtrlView::ReadAgain() {
  std::optional<CaseRecord> stored = StoredRecord();
  m_record = stored ? *stored : DefaultCaseRecord();
  m_read.Take(std::move(stored));
  ShowSection();
  ClearModified();
}

// A restore replaced patients: a shown record of one of them is read again, unless the user is typing into it
// (his save then finds the file changed and asks).
void CListCtrlView::OnPatientsReplaced(const std::vector<long>& replaced) {
  const std::optional<long> regNo = platform::ParseInteger<long>(m_context.m_strPatRegNo);
  if (!m_shown || !m_context.m_bPatientOpen || !regNo || !PatientsReplacedListener::Concerns(replaced, *regNo) ||
      m_bModified)
    return;
  ReadAgain();
}

bool CListCtrlView::CaseRecordExists() const { return suite::CaseRecordExists(CasePath()); }

void CListCtrlView::LoadCaseRecord() {
  m_record = ReadCaseRecordFile(CasePath()).record;
  m_read.Take(StoredRecord());
}

void CListCtrlView::OnShown() {
  if (!m_context.m_bPatientOpen) return;
  // A record whose file a deletion broken off set aside is brought back first, or not shown.
  const std::optional<long> regNo = platform::ParseInteger<long>(m_context.m_strPatRegNo);
  if (m_db && regNo && !MeetPatient(m_context, *m_db, *regNo)) return;
  std::optional<CaseRecord> stored = StoredRecord();
  m_record = stored ? *stored : DefaultCaseRecord();
  m_read.Take(std::move(stored));
  ShowSection();
}

void CListCtrlView::OnHidden() {
  m_record = DefaultCaseRecord();
  m_read.Forget();
  ClearSection();
  m_shown = nullptr;
  ClearModified();
}

void CListCtrlView::OnActivated() {
  m_header->ShowCurrent(m_context);
  const platform::db::DateTime visit =
      m_context.m_bPatientUnsaved ? platform::db::DateTime::Today() : m_context.m_dtPatFirstVisit;
  m_header->VisitDate()->setText(platform::ToQString(platform::db::FormatDate(visit, "%d-%m-%Y")));
}

// The pane switching views shows and hides this one; a window minimised or restored by the user does not.
void CListCtrlView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous() || m_context.m_bCreatingViews) return;
  OnShown();
  OnActivated();
}

void CListCtrlView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous() && !m_context.m_bCreatingViews) OnHidden();
}

void CListCtrlView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && m_help) return m_help(kHelpTopic);
  QWidget::keyPressEvent(event);
}

}  // namespace carnelio

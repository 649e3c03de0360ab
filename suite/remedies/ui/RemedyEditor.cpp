/*
 * Shows a remedy's properties as ticks and saves the changed ones. Controls are registered under
 * ids, and placing, colouring and setting fonts all work through that register. The host owns the
 * property records; the list has one row per record in the same order, so the row number serves to
 * show and to save a remedy. OnInitialUpdate must run after construction to fill the list and
 * scale the form, which is laid out on an 800 x 600 design.
 */
#include "suite/remedies/ui/RemedyEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "controls/Magnifier.h"
#include "suite/repertory/ui/FormLayout.h"
#include "suite/workspace/ui/ContextHelp.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr char kTitle[] = "Remedy Property Editor";
const QColor kTitleBack(255, 255, 225);
const QColor kFullNameBack(225, 225, 255);
const QColor kHeadingText(1, 114, 159);
const QColor kLabelText(0, 64, 128);

// The group frames on the 800 x 600 design, in the order of EditorPropertyGroups().
const std::map<int, LayoutCell>& GroupCells() {
  // Looked up with at(), so each group of EditorPropertyGroups() needs an entry under its id; a
  // missing one throws.
  static const std::map<int, LayoutCell> cells = {
      {1056, {220, 100, 400, 200}},  // Stage
      {1068, {410, 100, 590, 225}},  // Miasm
      {1064, {600, 100, 780, 200}},  // Sex
      {1060, {220, 210, 400, 310}},  // Thermal State
      {1073, {410, 235, 590, 435}},  // Side
      {1079, {220, 320, 400, 395}},  // PolyChrest
      {1082, {600, 210, 780, 460}},  // Drug Source
  };
  return cells;
}

// Every control of the form on the 800 x 600 design: the fixed ones, the group frames, and each box on its
// row inside its frame.
std::vector<FormPlace> EditorPlaces() {
  std::vector<FormPlace> places = {
      {CRemedyEditor::kTitleId, {10, 5, 790, 38}},
      {CRemedyEditor::kDrugListFrameId, {10, 45, 200, 560}},
      {CRemedyEditor::kPropertiesFrameId, {210, 75, 790, 470}},
      {CRemedyEditor::kRemedyListId, {20, 95, 190, 550}},
      {CRemedyEditor::kSearchLabelId, {20, 65, 70, 87}},
      {CRemedyEditor::kSearchId, {72, 63, 190, 87}},
      {CRemedyEditor::kFullNameId, {210, 45, 790, 68}},
      {CRemedyEditor::kSaveId, {400, 490, 490, 520}},
      {CRemedyEditor::kCancelId, {500, 490, 590, 520}},
      {CRemedyEditor::kCloseId, {600, 490, 690, 520}},
  };
  for (const EditorPropertyGroup& group : EditorPropertyGroups()) {
    const LayoutCell frame = GroupCells().at(group.id);
    places.push_back({group.id, frame});
    int row = 0;
    for (int property : group.properties) {
      // A 0 ends the group's properties; the entries after it are not used.
      if (property == 0) break;
      // Rows are 25 apart and boxes 22 high, starting 20 below the frame's top: in the frame at
      // 100 the first box takes 120 to 142, the second 145 to 167.
      const int top = frame.top + 20 + 25 * row++;
      places.push_back({EditorBoxOf(property).id, {frame.left + 10, top, frame.right - 10, top + 22}});
    }
  }
  return places;
}

void ColourWidget(QWidget* widget, const QColor& text, const QColor& back) {
  QPalette palette = widget->palette();
  // Setting all three text roles lets one function serve labels, boxes and frames, which do not
  // all draw with the same role.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, text);
  palette.setColor(QPalette::Window, back);
  widget->setPalette(palette);
  // A child widget does not fill its background by default, so the Window colour would not show
  // without this.
  widget->setAutoFillBackground(true);
}

QFont TimesFont(int pixels) {
  QFont font("Times New Roman");
  font.setPixelSize(pixels);
  font.setWeight(QFont::Normal);
  font.setUnderline(false);
  return font;
}

}  // namespace

CRemedyEditor::CRemedyEditor(RemedyEditorHost& host, QSize screen, QWidget* parent)
    : QWidget(parent), m_host(host), m_screen(FormScreenSize(screen)) {
  setProperty(kHelpTopicProperty, static_cast<qulonglong>(kHelpContext));
  // Must come before PlaceControls, which finds the widgets through the ids registered here.
  CreateControls();
  // Where the form puts its controls until they are scaled to the screen.
  PlaceControls(EditorPlaces(), QSize(800, 600), [this](int id) { return Control(id); });
}

CRemedyEditor::~CRemedyEditor() = default;

void CRemedyEditor::CreateControls() {
  // A widget that is not added here is neither placed, coloured nor given its font.
  auto add = [this](int id, QWidget* widget) {
    m_controls[id] = widget;
    return widget;
  };
  add(kTitleId, new QLabel(kTitle, this))->setObjectName("title");
  qobject_cast<QLabel*>(Control(kTitleId))->setAlignment(Qt::AlignCenter);
  // The frames are siblings of the controls shown inside them, not their parents. Later siblings
  // lie on top, so the frames have to be created first or they would cover the boxes.
  add(kDrugListFrameId, new QGroupBox("Drug List", this));
  add(kPropertiesFrameId, new QGroupBox("Drug Properties", this));
  for (const EditorPropertyGroup& group : EditorPropertyGroups()) add(group.id, new QGroupBox(group.title, this));
  add(kSearchLabelId, new QLabel("Search", this));
  m_search = qobject_cast<QLineEdit*>(add(kSearchId, new QLineEdit(this)));
  m_list = qobject_cast<QListWidget*>(add(kRemedyListId, new QListWidget(this)));
  m_fullName = qobject_cast<QLabel*>(add(kFullNameId, new QLabel(this)));
  m_search->setObjectName("searchEdit");
  m_list->setObjectName("remedyList");
  m_fullName->setObjectName("fullName");

  // The group makes the kingdom radio buttons exclude each other; the check boxes stay outside it
  // and tick independently.
  m_kingdoms = new QButtonGroup(this);
  for (const EditorPropertyBox& box : EditorPropertyBoxes()) {
    QAbstractButton* button = box.kingdom ? static_cast<QAbstractButton*>(new QRadioButton(box.caption, this))
                                          : new QCheckBox(box.caption, this);
    if (box.kingdom) m_kingdoms->addButton(button);
    // Property n is stored at index n - 1, the same index that PropertyTicks uses.
    m_boxes[std::size_t(box.property - 1)] = button;
    add(box.id, button);
  }

  auto* save = new QPushButton("S&ave", this);
  auto* cancel = new QPushButton("&Cancel", this);
  auto* close = new QPushButton("C&lose", this);
  add(kSaveId, save);
  add(kCancelId, cancel);
  add(kCloseId, close);
  connect(save, &QPushButton::clicked, this, &CRemedyEditor::OnSave);
  connect(cancel, &QPushButton::clicked, this, &CRemedyEditor::OnCancelEdits);
  connect(close, &QPushButton::clicked, this, &CRemedyEditor::OnCloseCommand);
  connect(m_search, &QLineEdit::textChanged, this, &CRemedyEditor::OnSearchChange);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when the list has no current item, for example after it is cleared.
    if (row < 0) return;
    ShowRemedyProperties(row);
    ShowFullName(row);
  });
  // Comes last because it colours only what is already registered.
  SetColours();
}

// Title and full name are tested by id first, since they are labels too and would otherwise get
// the common colours. Push buttons, the search box and the list keep their own look.
void CRemedyEditor::SetColours() {
  const QColor back = m_host.Background();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, back);
  setPalette(palette);
  setAutoFillBackground(true);
  for (auto& [id, widget] : m_controls) {
    if (id == kTitleId)
      ColourWidget(widget, kHeadingText, kTitleBack);
    else if (id == kFullNameId)
      ColourWidget(widget, kHeadingText, kFullNameBack);
    else if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
             qobject_cast<QGroupBox*>(widget))
      if (!qobject_cast<QPushButton*>(widget)) ColourWidget(widget, kLabelText, back);
  }
}

void CRemedyEditor::SetFonts() {
  // The common size is set first; the title and the full name then replace it with theirs.
  for (auto& [id, widget] : m_controls) widget->setFont(TimesFont(16));
  Control(kTitleId)->setFont(TimesFont(24));
  m_fullName->setFont(TimesFont(18));
}

QWidget* CRemedyEditor::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

// ---- Start

void CRemedyEditor::OnInitialUpdate() {
  m_registration.Register(m_host.ViewWorkspace().Views(), kViewKind, this);
  m_magnifier = new controls::CMagnifierWnd(this);
  m_magnifier->setGeometry(rect());
  m_magnifier->hide();
  SetFonts();
  FillList();
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  // Selecting row 0 already shows the first remedy through the signal. These calls also cover an
  // empty list, where the first clears the boxes and the second does nothing.
  ShowRemedyProperties(0);
  ShowFullName(0);

  // Saving rewrites the attribute words: without them the editor only shows.
  const std::filesystem::path drugL = m_host.PropertyFiles().drugL;
  try {
    // Opened only to see whether that succeeds; the reader is gone at the end of the try block. On
    // failure the list is already filled, but the window is not maximised, scaled or titled here.
    platform::FileReader reader(drugL);
  } catch (const platform::IoError&) {
    platform::Prompt("Error opening file ");
    return;
  }
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  // Needed here as well as in resizeEvent, which does not scale the form when it has no frame.
  ScaleLayout();
  update();
  if (GetDocument()) GetDocument()->SetTitle(kTitle);
}

void CRemedyEditor::ScaleLayout() {
  // Starts from the design each time, not from the current positions, so rounding does not add up
  // over repeated resizing.
  PlaceControls(EditorPlaces(), m_screen, [this](int id) { return Control(id); });
}

void CRemedyEditor::FillList() {
  m_list->clear();
  for (const FullPropEntry& record : m_host.PropertyRecords()) m_list->addItem(platform::ToQString(record.fields[0]));
}

// ---- The boxes

void CRemedyEditor::ClearProperties() {
  m_kingdoms->setExclusive(false);  // a radio button can be unticked only outside its group
  for (QAbstractButton* box : m_boxes) box->setChecked(false);
  m_kingdoms->setExclusive(true);
}

void CRemedyEditor::ShowTicks(const PropertyTicks& ticks) {
  // Only true ticks are applied below, so the former remedy's ticks have to go first.
  ClearProperties();
  for (std::size_t k = 0; k < ticks.size(); ++k)
    if (ticks[k]) m_boxes[k]->setChecked(true);
}

// Works the ticks out anew from fields 2 and 3 of the record, so unsaved changes in the boxes are
// lost. An index outside the records clears the boxes.
void CRemedyEditor::ShowRemedyProperties(int index) {
  const std::vector<FullPropEntry>& records = m_host.PropertyRecords();
  if (index < 0 || std::size_t(index) >= records.size()) {
    ClearProperties();
    return;
  }
  const FullPropEntry& record = records[std::size_t(index)];
  ShowTicks(DerivePropertyTicks(record.fields[2], record.fields[3]));
}

void CRemedyEditor::ShowFullName(int index) {
  const std::vector<FullPropEntry>& records = m_host.PropertyRecords();
  // Unlike the boxes, the name is left as it was when the index is out of range.
  if (index < 0 || std::size_t(index) >= records.size()) return;
  m_fullName->setText("Remedy Full Name : " + platform::ToQString(records[std::size_t(index)].fields[1]));
}

PropertyTicks CRemedyEditor::Ticked() const {
  PropertyTicks ticks{};
  for (std::size_t k = 0; k < ticks.size(); ++k) ticks[k] = m_boxes[k]->isChecked();
  return ticks;
}

void CRemedyEditor::OnSearchChange(const QString& text) {
  // An empty text goes to the first row; otherwise the loop stops at the first name that starts
  // with the text, ignoring case. Without a match the selection stays.
  int row = text.isEmpty() ? 0 : -1;
  for (int i = 0; row < 0 && i < m_list->count(); ++i)
    if (m_list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) row = i;
  // The second test is for an empty list, where an empty text still gives row 0.
  if (row < 0 || row >= m_list->count()) return;
  m_list->setCurrentRow(row);
  m_list->scrollToItem(m_list->item(row));
  // setCurrentRow emits no signal when the row is already current, as when a second letter finds
  // the same remedy, so both are shown explicitly.
  ShowRemedyProperties(row);
  ShowFullName(row);
}

// ---- Buttons and commands

void CRemedyEditor::OnCancelEdits() {
  // Nothing needs undoing in the records, as ticks reach them only through OnSave; showing the
  // record again is enough.
  if (m_list->currentRow() >= 0) ShowRemedyProperties(m_list->currentRow());
}

void CRemedyEditor::OnSave() {
  const int index = m_list->currentRow();
  if (index < 0) return;
  try {
    const SavedProperties saved = SaveRemedyProperties(m_host.PropertyFiles(), index, Ticked());
    // When nothing was written, the host's tables and the boxes stay as they are.
    if (!saved.written) return;
    // Boxes are filled from the host's records on the next selection or Cancel, so the records
    // have to follow the files.
    m_host.ReloadRemedyTables();
    // Shows the ticks that the save reports as stored, not those that were asked for.
    ShowTicks(saved.stored);
  } catch (const PropertySaveError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Error, e.Path().string());
  }
}

void CRemedyEditor::OnCloseCommand() {
  // Closes the surrounding frame, not just this widget; without a frame nothing happens.
  if (auto* frame = GetParentFrame()) frame->close();
}

bool CRemedyEditor::OnCommand(int id) {
  // False tells the caller that the command was not handled: a foreign id, or no magnifier yet
  // because OnInitialUpdate creates it.
  if (id != kMagnifyCommand || !m_magnifier) return false;
  ToggleMagnifier(*m_magnifier, *this);
  return true;
}

std::vector<platform::ViewCommand> CRemedyEditor::Commands() {
  return {{kMagnifyCommand, [this] { OnCommand(kMagnifyCommand); }, {}}};
}

void CRemedyEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) return m_host.Help(kHelpContext);
  // Other keys go to the base class, which ignores them so that they can reach the parent.
  QWidget::keyPressEvent(event);
}

void CRemedyEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // In its window the form is scaled to the window, which the frame's bars leave smaller than the screen.
  if (GetParentFrame()) {
    // Replaces the screen size given at construction; without a frame that size stays in use.
    m_screen = size();
    ScaleLayout();
  }
  // The magnifier is placed by hand, outside the id register, so it has to be fitted to the form
  // here.
  if (m_magnifier) m_magnifier->setGeometry(rect());
}

}  // namespace suite

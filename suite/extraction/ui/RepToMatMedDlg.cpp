/*
 * Runs the dialog that gathers remedies, grade marks and chapters and hands them to the host as
 * one extraction request. A single class serves two forms, told apart by m_bGroup: the convert
 * form with its mode boxes and the group form with a minimum count. Typing, letter buttons and
 * list clicks all end in the Abbreviation search, while the filters narrow m_baseNames and refill
 * the shown list from it. Chapter paths and titles stay with the host and are reread whenever the
 * dialog is shown. The dialog hides itself before it starts an extraction, a chapter choice or a
 * filter.
 */
#include "suite/extraction/ui/RepToMatMedDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/BlinkEdit.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "suite/remedies/ui/MineralFilterDlg.h"
#include "suite/repertory/ui/KestromView.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

constexpr unsigned long kConvertHelp = 157;
constexpr unsigned long kGroupHelp = 388;
// The search compares at most this many leading characters, so a 12-character entry is looked up
// by its first 9.
constexpr std::size_t kSearchChars = 9;
constexpr const char* kNoRemedies = "Selected combination does not have any remedies";
constexpr const char* kSelectRemedy = "Please select a Remedy.";
// Kingdom names of the remedy properties' kingdom field.
constexpr const char* kPlantKingdom = "Plant";
constexpr const char* kAnimalKingdom = "Animal";
constexpr const char* kMineralKingdom = "Mineral";
// These three are positions in FullPropEntry::fields; the entries themselves are indexed by remedy
// number.
constexpr std::size_t kKingdomField = 2;
constexpr std::size_t kFullNameField = 1;
constexpr std::size_t kPropertiesField = 3;

// A null item gives an empty string, so callers can pass currentItem() straight in and test the
// result for empty instead of checking the pointer.
std::string ItemText(const QListWidgetItem* item) { return item ? platform::FromQString(item->text()) : std::string(); }

std::vector<std::string> Items(const QListWidget& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) items.push_back(ItemText(list.item(i)));
  return items;
}

void SetItems(QListWidget& list, const std::vector<std::string>& items) {
  list.clear();
  for (const std::string& item : items) list.addItem(platform::ToQString(item));
}

// The type names of a kingdom filter's type text ("Tree, Shrub, ").
std::vector<std::string> TypeNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // For "Tree, Shrub, " the first separator is at 4, giving "Tree" and start 6; the next is at 11,
  // giving "Shrub" and start 13, the end of the text. The at > start test drops empty pieces
  // between two separators.
  for (std::size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", start)) {
    if (at > start) names.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  // Picks up a last name that has no separator after it; with a trailing ", " start already equals
  // the size and nothing is added.
  if (start < text.size()) names.push_back(text.substr(start));
  return names;
}

}  // namespace

CRepToMatMedDlg::CRepToMatMedDlg(ExtractDialogHost& host, QWidget* parent) : CRepToMatMedDlg(host, false, parent) {}

// The order of the three calls matters: Connect looks the controls up in m_controls, which
// CreateControls fills, and Initialise selects a row with the signals already connected, so the
// search handlers run during construction.
CRepToMatMedDlg::CRepToMatMedDlg(ExtractDialogHost& host, bool group, QWidget* parent)
    : controls::CShellDialog(
          group ? kGroupHelp : kConvertHelp, [&host](unsigned long topic) { host.ShowHelp(topic); }, parent),
      m_host(host),
      m_bGroup(group) {
  setObjectName(group ? "CGroupSymptomDlg" : "CRepToMatMedDlg");
  setWindowTitle(group ? "Group Symptom" : "Convert Repertory To Materia Medica");
  setModal(false);
  CreateControls();
  Connect();
  Initialise();
}

CRepToMatMedDlg::~CRepToMatMedDlg() = default;

CGroupSymptomDlg::CGroupSymptomDlg(ExtractDialogHost& host, QWidget* parent) : CRepToMatMedDlg(host, true, parent) {}

// ---- Controls

QWidget* CRepToMatMedDlg::Control(int id) const {
  // Gives null for an id that this form did not create. The group form has no Single Drug, Picture
  // or mode boxes and the convert form has no Group With field, so code shared by both forms must
  // test the pointer or m_bGroup first.
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}
QPushButton* CRepToMatMedDlg::Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }
QCheckBox* CRepToMatMedDlg::Check(int id) const { return qobject_cast<QCheckBox*>(Control(id)); }
QLineEdit* CRepToMatMedDlg::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }

QPushButton* CRepToMatMedDlg::MakeButton(int id, const char* caption, const char* tip) {
  auto* button = new QPushButton(caption, this);
  // Push buttons in a QDialog are auto-default, so Enter would press whichever one has the focus.
  // Turning that off leaves Enter to Convert, which CreateControls makes the default button.
  button->setAutoDefault(false);
  if (tip) button->setToolTip(tip);
  m_controls[id] = button;
  return button;
}

QCheckBox* CRepToMatMedDlg::MakeCheck(int id, const char* caption) {
  auto* box = new QCheckBox(caption, this);
  m_controls[id] = box;
  return box;
}

void CRepToMatMedDlg::CreateControls() {
  // The three lists must exist before the Create...Group calls below, which put them into their
  // group layouts; a layout then moves them from the dialog to its own group box as parent.
  m_lbRemedies = new controls::CBlinkListBox(this);
  m_lbSelected = new controls::CBlinkListBox(this);
  m_lbChapters = new controls::CBlinkListBox(this);
  m_controls[kRemedyList] = m_lbRemedies;
  m_controls[kSelectedList] = m_lbSelected;
  m_controls[kChapterList] = m_lbChapters;
  m_lbRemedies->Colours().SetBackgroundColour(controls::RgbColour(239, 255, 240));
  m_lbSelected->Colours().SetBackgroundColour(controls::RgbColour(255, 255, 239));
  m_lbChapters->Colours().SetBackgroundColour(controls::RgbColour(239, 240, 255));
  QFont listFont("Arial");
  listFont.setPixelSize(15);
  for (QWidget* w :
       {static_cast<QWidget*>(m_lbRemedies), static_cast<QWidget*>(m_lbSelected), static_cast<QWidget*>(m_lbChapters)})
    w->setFont(listFont);

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(CreateSearchGroup());
  auto* middle = new QVBoxLayout;
  middle->addWidget(CreateRemedyGroup());
  auto* right = new QVBoxLayout;
  right->addWidget(CreateSelectedGroup());
  right->addWidget(CreateOptionsGroup());
  auto* last = new QVBoxLayout;
  last->addWidget(CreateInfoGroup());
  last->addWidget(CreateChapterGroup());
  for (QLayout* column : {left, middle, right, last}) columns->addLayout(column);

  m_filterLine = new QLabel(this);
  QFont bold = m_filterLine->font();
  bold.setWeight(QFont::DemiBold);
  m_filterLine->setFont(bold);
  m_controls[kFilterLine] = m_filterLine;
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_filterLine, 1);
  QPushButton* convert = MakeButton(kConvert, "Con&vert", "Convert To Materia Medica");
  convert->setDefault(true);
  buttons->addWidget(convert);
  if (!m_bGroup) buttons->addWidget(MakeButton(kSingleDrug, "Single Dr&ug", "Single Remedy Rubrics in a Chapter"));
  buttons->addWidget(MakeButton(kClose, "Cl&ose", "Closes this Window"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);
}

QWidget* CRepToMatMedDlg::CreateSearchGroup() {
  auto* box = new QGroupBox("Search Remedy", this);
  auto* grid = new QGridLayout(box);
  auto* abbreviation = new QLineEdit(box);
  auto* fullName = new QLineEdit(box);
  fullName->setReadOnly(true);
  m_controls[kAbbreviation] = abbreviation;
  m_controls[kFullName] = fullName;
  grid->addWidget(new QLabel("Abbreviation:", box), 0, 0, 1, 3);
  grid->addWidget(abbreviation, 0, 3, 1, 6);
  grid->addWidget(new QLabel("Full Name:", box), 1, 0, 1, 3);
  grid->addWidget(fullName, 1, 3, 1, 6);
  QFont bold = font();
  bold.setWeight(QFont::DemiBold);
  for (int i = 0; i < 26; ++i) {
    const char letter = char('A' + i);
    // The letter ids leave out 1869: A is 1845, X (i = 23) is 1868, and Y and Z go on at 1870 and
    // 1871.
    const int id = i < 24 ? 1845 + i : 1870 + (i - 24);
    QPushButton* button = MakeButton(id, std::string(1, letter).c_str());
    button->setFont(bold);
    button->setMaximumWidth(28);
    connect(button, &QPushButton::clicked, this, [this, letter] { OnLetter(letter); });
    // Nine letters to a row below the two edit rows: J (i = 9) lands in row 3, column 0, and Z (i
    // = 25) in row 4, column 7. The marks and filters therefore start at row 6 without
    // overlapping.
    grid->addWidget(button, 2 + i / 9, i % 9);
  }
  auto* marks = new QHBoxLayout;
  marks->addWidget(new QLabel("Marks:", box));
  // The ids from kFirstMark to kFirstMark + 4 are the grades 1 to 5 and kFirstMark + 5 is the All
  // box. OnMarkClicked and MarkMask rely on these six ids being consecutive.
  for (int i = 0; i < 6; ++i)
    marks->addWidget(MakeCheck(kFirstMark + i, i < 5 ? std::to_string(i + 1).c_str() : "All"));
  auto* filters = new QHBoxLayout;
  filters->addWidget(MakeButton(kMinerals, "M&inerals", "Filter based on Mineral Kingdom"));
  filters->addWidget(MakeButton(kPlants, "P&lants", "Filter based on Plant Kingdom"));
  filters->addWidget(MakeButton(kAnimals, "A&nimals", "Filter based on Animal Kingdom"));
  filters->addWidget(MakeButton(kReset, "&Reset", "Reset Remedy List"));
  grid->addLayout(marks, 6, 0, 1, 9);
  grid->addLayout(filters, 7, 0, 1, 9);
  return box;
}

QWidget* CRepToMatMedDlg::CreateRemedyGroup() {
  m_grpRemedyList = new QGroupBox("Remedy List [0]", this);
  auto* layout = new QVBoxLayout(m_grpRemedyList);
  layout->addWidget(m_lbRemedies);
  auto* row = new QHBoxLayout;
  row->addWidget(MakeButton(kAdd, "&Add ", m_bGroup ? "Add Remedy to Selected Remedy" : nullptr));
  row->addWidget(MakeButton(kAddAll, "A&dd All", m_bGroup ? "Add All Remedies to Selected Remedy" : nullptr));
  layout->addLayout(row);
  auto* clear = new QHBoxLayout;
  clear->addWidget(MakeButton(kClear, "Cl&ear", m_bGroup ? "Remove Selected Remedy" : nullptr));
  clear->addWidget(MakeButton(kClearAll, "&Clear All", m_bGroup ? "Remove all Selected Remedies" : nullptr));
  layout->addLayout(clear);
  auto* search = new QLineEdit(m_grpRemedyList);
  m_controls[kSearch] = search;
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel("Search:", m_grpRemedyList));
  searchRow->addWidget(search);
  layout->addLayout(searchRow);
  return m_grpRemedyList;
}

QWidget* CRepToMatMedDlg::CreateSelectedGroup() {
  m_grpSelected = new QGroupBox("Selected Remedy [0]", this);
  auto* layout = new QVBoxLayout(m_grpSelected);
  layout->addWidget(m_lbSelected);
  return m_grpSelected;
}

QWidget* CRepToMatMedDlg::CreateOptionsGroup() {
  if (m_bGroup) {
    auto* box = new QGroupBox("Group With", this);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel("Select Minimum Number of Remedies:", box));
    auto* groupWith = new QLineEdit(box);
    groupWith->setAlignment(Qt::AlignCenter);
    // The upper limit has nine digits so that a typed value still fits a 32-bit int. A validator
    // accepts an empty field while typing, so OnConvert has to cope with empty text through
    // GroupMinimumOf.
    groupWith->setValidator(new QIntValidator(0, 999999999, groupWith));
    m_controls[kGroupWith] = groupWith;
    layout->addWidget(groupWith);
    return box;
  }
  auto* box = new QGroupBox("Search Options", this);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(MakeCheck(kComplete, "Complete  Materia Medica"));
  layout->addWidget(MakeCheck(kCompare, "Compare Materia Medica"));
  layout->addWidget(MakeCheck(kDifferentiate, "Differentiate Materia Medica"));
  layout->addWidget(MakeCheck(kPqrs, "Single Remedy Rubrics"));
  layout->addWidget(MakeCheck(kOneRemedy, "One Remedy Materia Medica"));
  layout->addWidget(MakeCheck(kCreate, "Create Materia Medica"));
  return box;
}

QWidget* CRepToMatMedDlg::CreateInfoGroup() {
  auto* box = new QGroupBox("Remedy Info", this);
  auto* layout = new QGridLayout(box);
  layout->addWidget(MakeButton(kKeynotes, "&Keynotes", "Keynote of the Remedy"), 0, 0);
  layout->addWidget(MakeButton(kDrugProperty, "Drug Propert&y", "Basic Properties of the Remedy"), 0, 1);
  auto* matmed = new QHBoxLayout;
  matmed->addWidget(MakeButton(kMatmed, "&Matmed", "Open Materia Medica from Haverell"));
  QPushButton* menu = MakeButton(kBookMenu, "", "Select Materia Medica");
  menu->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  menu->setIconSize(QSize(22, 22));
  menu->setMaximumWidth(30);
  matmed->addWidget(menu);
  layout->addLayout(matmed, 1, 0);
  layout->addWidget(MakeButton(kDrugRelation, "Dru&g Relation", "Gives Remedy Relationship"), 1, 1);
  if (!m_bGroup) layout->addWidget(MakeButton(kPicture, "Pic&ture"), 2, 0);
  layout->addWidget(MakeButton(kDrugFilter, m_bGroup ? "Drug &Filters" : "Drug &Filter", "Apply Drug Filter"), 2, 1);
  return box;
}

QWidget* CRepToMatMedDlg::CreateChapterGroup() {
  auto* box = new QGroupBox("Selected Chapter", this);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(m_lbChapters);
  auto* row = new QHBoxLayout;
  row->addWidget(MakeButton(kSelectChapter, "&Select Chapter", "Select More Chapter"));
  row->addWidget(MakeButton(kDeleteChapter, "Delete Cha&pter", "Delete Selected Chapter"));
  layout->addLayout(row);
  return box;
}

void CRepToMatMedDlg::Connect() {
  const std::pair<int, void (CRepToMatMedDlg::*)()> buttons[] = {
      {kAdd, &CRepToMatMedDlg::OnAdd},
      {kAddAll, &CRepToMatMedDlg::OnAddAll},
      {kClear, &CRepToMatMedDlg::OnClear},
      {kClearAll, &CRepToMatMedDlg::OnClearAll},
      {kConvert, &CRepToMatMedDlg::OnConvert},
      {kSingleDrug, &CRepToMatMedDlg::OnSingleDrug},
      {kSelectChapter, &CRepToMatMedDlg::OnSelectChapter},
      {kDeleteChapter, &CRepToMatMedDlg::OnDeleteChapter},
      {kMinerals, &CRepToMatMedDlg::OnMinerals},
      {kPlants, &CRepToMatMedDlg::OnPlants},
      {kAnimals, &CRepToMatMedDlg::OnAnimals},
      {kDrugFilter, &CRepToMatMedDlg::OnDrugFilter},
      {kReset, &CRepToMatMedDlg::OnReset},
      {kKeynotes, &CRepToMatMedDlg::OnKeynotes},
      {kMatmed, &CRepToMatMedDlg::OnMatmed},
      {kDrugProperty, &CRepToMatMedDlg::OnDrugProperty},
      {kDrugRelation, &CRepToMatMedDlg::OnDrugRelation},
      {kPicture, &CRepToMatMedDlg::OnPicture},
      {kBookMenu, &CRepToMatMedDlg::ShowBookMenu},
      {kClose, &CRepToMatMedDlg::reject},
  };
  // One table serves both forms: an id whose button was not created gives null here and is passed
  // over, as with Single Drug and Picture in the group form.
  for (const auto& [id, handler] : buttons)
    if (QPushButton* button = Button(id)) connect(button, &QPushButton::clicked, this, handler);
  connect(Edit(kAbbreviation), &QLineEdit::textChanged, this, &CRepToMatMedDlg::OnChangeAbbreviation);
  connect(Edit(kSearch), &QLineEdit::textChanged, this, &CRepToMatMedDlg::OnChangeSearch);
  // The search itself moves the current row. The m_bSearching test stops that move from coming
  // back as a user's choice, which would replace the half-typed abbreviation with the full list
  // name.
  connect(m_lbRemedies, &QListWidget::currentRowChanged, this, [this] {
    if (!m_bSearching) OnSelchangeRemedyList();
  });
  connect(m_lbRemedies, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkRemedyList(); });
  // This listens for clicks and not for row changes, so the rows that OnClear and the double-click
  // handler set by code do not start a search.
  connect(m_lbSelected, &QListWidget::itemClicked, this, [this] { OnSelchangeSelectedList(); });
  // Just the five grades are connected. They drive the All box through OnMarkClicked, and the
  // state of All itself is read when MarkMask runs.
  for (int i = 0; i < 5; ++i)
    connect(Check(kFirstMark + i), &QCheckBox::clicked, this, &CRepToMatMedDlg::OnMarkClicked);
  if (!m_bGroup)
    for (int id : {kCompare, kDifferentiate})
      connect(Check(id), &QCheckBox::clicked, this, [this, id] { OnTwoRemedyChecked(id); });
}

void CRepToMatMedDlg::Initialise() {
  FillRemedyList();
  Check(kFirstMark + 5)->setChecked(true);
  m_lbSelected->clear();
  UpdateSelectedTitle();
  // The convert form starts on its first remedy, and since the signals are connected this also
  // runs the search and fills the edit fields. The group form starts with no current remedy, as
  // does an empty list.
  if (!m_bGroup && m_lbRemedies->count() > 0) {
    m_lbRemedies->setCurrentRow(0);
    EnableRemedyInfo(ItemText(m_lbRemedies->item(0)));
  } else {
    m_lbRemedies->setCurrentRow(-1);
  }
  // Selecting the first row above has just filled this field through the search, so it has to be
  // cleared after the selection and not before.
  Edit(kFullName)->clear();
  // Typing starts in Abbreviation (a list taking the focus first would select its first remedy).
  Edit(kAbbreviation)->setFocus();
}

void CRepToMatMedDlg::showEvent(QShowEvent* event) {
  // Chapters can change while the dialog is hidden, for instance after OnSelectChapter, so the
  // list is rebuilt from the host on each show. RunFilter ends in show() and so passes through
  // here too.
  controls::CShellDialog::showEvent(event);
  RefreshChapterList();
}

// ---- The remedy list and its search

// The remedy table's remedies in the Remedy List's order.
std::vector<std::string> CRepToMatMedDlg::AllRemedies() const {
  std::vector<std::string> names = m_host.RemedyNames();
  // Entries with an empty name are dropped first, because an empty list text means "no remedy" to
  // the handlers. The sort is stable, so names that compare equal keep the host's order.
  names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
  std::stable_sort(names.begin(), names.end(), RemedyNameLess);
  return names;
}

void CRepToMatMedDlg::FillRemedyList() {
  // m_baseNames is the set that the filters narrow, and m_remedyNames is what the list shows.
  // Starting over sets both to the whole table.
  m_baseNames = AllRemedies();
  ShowRemedyList(m_baseNames);
}

void CRepToMatMedDlg::ShowRemedyList(const std::vector<std::string>& names) {
  // Clearing a list that has a current row could otherwise call OnSelchangeRemedyList in the
  // middle of the refill and overwrite the Abbreviation field.
  const QSignalBlocker block(m_lbRemedies);
  // Searches use an index into m_remedyNames directly as a list row, so the vector and the list
  // must hold the same names in the same order. Change the list's content through this method
  // alone.
  m_remedyNames = names;
  SetItems(*m_lbRemedies, names);
  m_grpRemedyList->setTitle(QString("Remedy List [%1]").arg(names.size()));
}

void CRepToMatMedDlg::UpdateSelectedTitle() {
  m_grpSelected->setTitle(QString("Selected Remedy [%1]").arg(m_lbSelected->count()));
  // In the group form each change to the selection puts the new count into Group With, replacing a
  // minimum typed earlier: with a fourth remedy added, a typed 2 becomes 4.
  if (m_bGroup) Edit(kGroupWith)->setText(QString::number(m_lbSelected->count()));
}

void CRepToMatMedDlg::OnChangeAbbreviation(const QString& text) {
  const std::string typed = platform::FromQString(text).substr(0, kSearchChars);
  // While this is set, the list's row-change handler does nothing. It must be cleared again on
  // every path, so an early return added here would leave clicks on the Remedy List without
  // effect.
  m_bSearching = true;
  if (typed.empty()) {
    Edit(kFullName)->clear();
    // An emptied field goes back to the first name under "A" with no full name shown; if the shown
    // list has no such name, the current row stays. Text that matches nothing likewise leaves the
    // row and Full Name as they were.
    const int row = FindRemedyPrefix(m_remedyNames, "A");
    if (row >= 0) m_lbRemedies->setCurrentRow(row);
  } else if (const int row = FindRemedyPrefix(m_remedyNames, typed); row >= 0) {
    m_lbRemedies->setCurrentRow(row);
    ShowRemedyFullName(m_remedyNames[std::size_t(row)]);
  }
  m_bSearching = false;
}

void CRepToMatMedDlg::OnChangeSearch(const QString& text) {
  const QString typed = text.left(int(kSearchChars));
  // setText already runs the search through textChanged, but it sends no signal when the text is
  // unchanged. The direct call below covers that case, and running the search twice gives the same
  // result.
  Edit(kAbbreviation)->setText(typed);
  OnChangeAbbreviation(typed);
}

void CRepToMatMedDlg::ShowRemedyFullName(const std::string& name) {
  // Every remedy the search lands on passes through here, which keeps the Picture and Drug
  // Relation buttons in step with the remedy shown.
  EnableRemedyInfo(name);
  // The name itself stands in as the full name when the remedy has no number, when the number lies
  // outside the property table, or when the first field of its entry is empty.
  std::string fullName = name;
  const std::vector<FullPropEntry>& props = m_host.FullProps();
  if (std::optional<int> number = m_host.RemedyNumber(name);
      number && *number >= 0 && std::size_t(*number) < props.size() && !props[std::size_t(*number)].fields[0].empty())
    fullName = props[std::size_t(*number)].fields[kFullNameField];
  Edit(kFullName)->setText(platform::ToQString(fullName));
}

void CRepToMatMedDlg::EnableRemedyInfo(const std::string& name) {
  MatMedViewHost& matMed = m_host.MatMed();
  // The group form has no Picture button, hence the null test; Drug Relation exists in both forms.
  if (QPushButton* picture = Button(kPicture)) picture->setEnabled(matMed.HasRemedyPicture(name));
  Button(kDrugRelation)->setEnabled(matMed.FindDrugRelations(name).has_value());
}

void CRepToMatMedDlg::OnLetter(char letter) {
  // Clearing a filled field runs the search for empty text, which may move the list to the first
  // "A" name. The letter is looked up after that, so its row is the one that stays.
  Edit(kAbbreviation)->clear();
  Edit(kFullName)->clear();
  const int row = FindRemedyPrefix(m_remedyNames, std::string(1, letter));
  if (row >= 0) {
    // With the signal blocked, the handler runs once through the call below. That call is also
    // needed when the row does not change, since the list would then send no signal and the
    // cleared fields would stay empty.
    const QSignalBlocker block(m_lbRemedies);
    m_lbRemedies->setCurrentRow(row);
  }
  OnSelchangeRemedyList();
}

void CRepToMatMedDlg::OnSelchangeRemedyList() {
  m_bFromRemedyList = true;
  const QString text = m_lbRemedies->currentItem() ? m_lbRemedies->currentItem()->text() : QString();
  // Blocking the edit's signal keeps setText from starting the search; it is called directly
  // instead, so it runs once even if the text was already the same.
  const QSignalBlocker block(Edit(kAbbreviation));
  Edit(kAbbreviation)->setText(text);
  OnChangeAbbreviation(text);
}

void CRepToMatMedDlg::OnSelchangeSelectedList() {
  // From now on InfoRemedy reads Selected Remedy. The search below may still move the Remedy List
  // to the same remedy, and m_bSearching keeps that move from calling OnSelchangeRemedyList, which
  // would set this flag back to true.
  m_bFromRemedyList = false;
  const QString text = m_lbSelected->currentItem() ? m_lbSelected->currentItem()->text() : QString();
  const QSignalBlocker block(Edit(kAbbreviation));
  Edit(kAbbreviation)->setText(text);
  OnChangeAbbreviation(text);
}

// ---- Selecting remedies

std::vector<std::string> CRepToMatMedDlg::SelectedNames() const { return Items(*m_lbSelected); }

// The names are read from the list widget on each call, so the widget is the one record of the
// selection and there is no second copy to keep in step.
bool CRepToMatMedDlg::IsSelected(const std::string& name) const { return FindRemedyName(SelectedNames(), name) >= 0; }

void CRepToMatMedDlg::AppendSelected(const std::string& name) {
  m_lbSelected->addItem(platform::ToQString(name));
  UpdateSelectedTitle();
}

void CRepToMatMedDlg::FocusGroupWith() {
  if (!m_bGroup) return;
  Edit(kGroupWith)->setFocus();
  Edit(kGroupWith)->selectAll();
}

void CRepToMatMedDlg::OnDblclkRemedyList() {
  const std::string name = ItemText(m_lbRemedies->currentItem());
  if (name.empty()) return;
  if (IsSelected(name)) {
    if (m_bGroup && m_lbSelected->count() > 0) m_lbSelected->setCurrentRow(0);
    platform::Prompt("This drug is already selected");
    return;
  }
  AppendSelected(name);
}

void CRepToMatMedDlg::OnAdd() {
  // The limit is tested before the remedy, so with a full selection the user hears about the limit
  // even when no remedy is current or the remedy is already there.
  if (m_bGroup && !GroupAddAllowed(m_lbSelected->count())) {
    platform::Prompt(std::string(kTooManyRemedies));
    return;
  }
  const std::string name = ItemText(m_lbRemedies->currentItem());
  if (name.empty()) {
    platform::Prompt("Please select a Remedy from Remedy List");
    return;
  }
  if (IsSelected(name)) {
    platform::Prompt(name + (m_bGroup ? " is already in Selected Remedy List" : " is already in Selected Remedy"));
    return;
  }
  AppendSelected(name);
  FocusGroupWith();
}

void CRepToMatMedDlg::OnAddAll() {
  const int count = m_lbRemedies->count();
  // Add All in the group form is all or nothing: when the check refuses, not a single remedy is
  // added. Otherwise names already selected are skipped, and the title is updated once after the
  // loop instead of per remedy.
  if (m_bGroup && count > 0 && !GroupAddAllAllowed(count, m_lbSelected->count())) {
    platform::Prompt(std::string(kTooManyRemedies));
  } else {
    for (const std::string& name : m_remedyNames)
      if (!IsSelected(name)) m_lbSelected->addItem(platform::ToQString(name));
  }
  UpdateSelectedTitle();
  FocusGroupWith();
}

void CRepToMatMedDlg::OnClear() {
  if (m_lbSelected->count() == 0) {
    platform::Prompt("No Remedies in Selected Remedy List");
    return;
  }
  // A list can have a current item that is not highlighted, for example after the selection was
  // cleared. Requiring both keeps the button from deleting a remedy the user does not see marked.
  const int row =
      m_lbSelected->currentItem() && m_lbSelected->currentItem()->isSelected() ? m_lbSelected->currentRow() : -1;
  if (row < 0) {
    platform::Prompt("Select the Remedy to Delete");
    return;
  }
  // takeItem hands ownership of the item to the caller, so it must be deleted here. The row above
  // becomes current: removing row 3 selects row 2, and removing row 0 selects the new row 0.
  delete m_lbSelected->takeItem(row);
  if (m_lbSelected->count() > 0) m_lbSelected->setCurrentRow(std::max(0, row - 1));
  UpdateSelectedTitle();
}

void CRepToMatMedDlg::OnClearAll() {
  if (m_lbSelected->count() == 0) {
    platform::Prompt("No Remedies in Selected Remedy List");
    return;
  }
  m_lbSelected->clear();
  // With Selected Remedy empty there is nothing for the information buttons to read there, so they
  // go back to the Remedy List.
  m_bFromRemedyList = true;
  UpdateSelectedTitle();
}

// ---- Marks and options

void CRepToMatMedDlg::OnMarkClicked() {
  MarkBoxes boxes;
  for (int i = 0; i < 5; ++i) boxes.grades[std::size_t(i)] = Check(kFirstMark + i)->isChecked();
  // MarkClicked decides from the five grades whether All is set, and just that result is written
  // back. setChecked does not send clicked, so this cannot call itself.
  MarkClicked(boxes);
  Check(kFirstMark + 5)->setChecked(boxes.all);
}

std::uint32_t CRepToMatMedDlg::MarkMask() {
  MarkBoxes boxes;
  for (int i = 0; i < 5; ++i) boxes.grades[std::size_t(i)] = Check(kFirstMark + i)->isChecked();
  boxes.all = Check(kFirstMark + 5)->isChecked();
  const std::uint32_t mask = StoreMarkMask(boxes);
  // StoreMarkMask may change the All flag while it works out the mask, so the box is updated to
  // match the mask that is returned.
  Check(kFirstMark + 5)->setChecked(boxes.all);
  return mask;
}

void CRepToMatMedDlg::OnTwoRemedyChecked(int id) {
  if (!Check(id)->isChecked()) return;
  // The count is tested at the moment the box is ticked. Remedies added or removed later do not
  // come back here; CollectModes receives the count again when Convert is pressed.
  if (auto refusal = TwoRemedyRefusal(id == kCompare, m_lbSelected->count())) {
    platform::Prompt(*refusal);
    Check(id)->setChecked(false);
  }
}

// The remedy numbers of Selected Remedy; a name the remedy table does not know is refused.
bool CRepToMatMedDlg::SelectedNumbers(std::vector<int>& numbers) const {
  // On failure the vector holds the numbers found before the unknown name, so callers must use it
  // only when the result is true.
  numbers.clear();
  for (const std::string& name : SelectedNames()) {
    const std::optional<int> number = m_host.RemedyNumber(name);
    if (!number) {
      platform::Prompt(name + " is not in the remedy list");
      return false;
    }
    numbers.push_back(*number);
  }
  return true;
}

// ---- Convert and Single Drug

std::vector<ExtractChapter> CRepToMatMedDlg::ChosenChapters() const {
  std::vector<ExtractChapter> chapters;
  const std::vector<std::string>& paths = m_host.ChapterPaths();
  const std::vector<std::string>& titles = m_host.ChapterTitles();
  for (std::size_t i = 0; i < paths.size(); ++i)
    chapters.push_back({paths[i], i < titles.size() ? titles[i] : std::string()});
  return chapters;
}

void CRepToMatMedDlg::OnConvert() {
  const int groupMinimum = m_bGroup ? GroupMinimumOf(platform::FromQString(Edit(kGroupWith)->text())) : 0;
  if (m_lbChapters->count() == 0) {
    platform::Prompt("Please Select Chapter");
    return;
  }
  ExtractRequest request;
  const int count = m_lbSelected->count();
  if (m_bGroup) {
    if (count == 0) {
      platform::Prompt("Please Add minimum two Remedies from Remedy List to Selected Remedy");
      return;
    }
    if (auto refusal = GroupMinimumRefusal(groupMinimum, count)) {
      platform::Prompt(*refusal);
      return;
    }
    request.modes = {int(ExtractMode::Compare)};
    request.selection.group = true;
    request.selection.groupMinimum = groupMinimum;
  } else {
    OptionBoxes boxes{Check(kComplete)->isChecked(), Check(kCompare)->isChecked(),   Check(kDifferentiate)->isChecked(),
                      Check(kPqrs)->isChecked(),     Check(kOneRemedy)->isChecked(), Check(kCreate)->isChecked()};
    const int row =
        m_lbSelected->currentItem() && m_lbSelected->currentItem()->isSelected() ? m_lbSelected->currentRow() : -1;
    CollectedModes modes = CollectModes(boxes, count, row, m_nChosenRemedy, m_nSingleMode);
    // Both values are kept even when the choice is refused below, because the next call to
    // CollectModes takes them as its starting point.
    m_nChosenRemedy = modes.chosenRemedy;
    m_nSingleMode = modes.singleMode;
    if (!modes.refusal.empty()) {
      platform::Prompt(modes.refusal);
      return;
    }
    request.modes = modes.modes;
    request.selection.chosen = m_nChosenRemedy;
  }
  // This is the last step that can refuse. It comes before hide(), so after its message the dialog
  // is still open with the selection intact.
  if (!SelectedNumbers(request.selection.remedies)) return;
  request.selection.gradeMask = MarkMask();
  request.chapters = ChosenChapters();
  hide();
  m_host.RunExtraction(std::move(request), SelectedNames(),
                       m_bGroup ? ExtractOrigin::GroupDialog : ExtractOrigin::ConvertDialog);
}

void CRepToMatMedDlg::OnSingleDrug() {
  if (m_lbChapters->count() == 0) {
    platform::Prompt("Please Select Chapter");
    return;
  }
  ExtractRequest request;
  // Needs a chapter but no selected remedy, so no names are passed on. The mode and chosen remedy
  // are stored in the members as well, where the next Convert hands them to CollectModes.
  request.modes = {int(ExtractMode::SingleRemedyRubrics)};
  request.selection.remedies = {0};  // the engine keeps each rubric's own remedy
  request.selection.chosen = 0;
  m_nSingleMode = int(ExtractMode::SingleRemedyRubrics);
  m_nChosenRemedy = 0;
  request.selection.gradeMask = MarkMask();
  request.chapters = ChosenChapters();
  hide();
  m_host.RunExtraction(std::move(request), {}, ExtractOrigin::ConvertDialog);
}

// ---- Chapters

void CRepToMatMedDlg::RefreshChapterList() {
  // A row in this list is used by OnDeleteChapter as an index into the host's paths and titles, so
  // the entries must stay in the host's order, one per chapter.
  SetItems(*m_lbChapters, ChapterListEntries(m_host.ChapterTitles()));
  if (m_lbChapters->count() > 0) Button(kDeleteChapter)->setEnabled(true);
}

void CRepToMatMedDlg::OnDeleteChapter() {
  // As in OnClear, the current chapter must also be highlighted before it counts as chosen.
  const int row =
      m_lbChapters->currentItem() && m_lbChapters->currentItem()->isSelected() ? m_lbChapters->currentRow() : -1;
  if (row < 0) {
    platform::Prompt("Please Select Chapter");
    return;
  }
  delete m_lbChapters->takeItem(row);
  // The chapter is removed from the host's own vectors too; otherwise it would return on the next
  // show and still be part of the next extraction.
  RemoveExtractChapter(m_host.ChapterPaths(), m_host.ChapterTitles(), std::size_t(row));
  if (m_lbChapters->count() > 0)
    m_lbChapters->setCurrentRow(0);
  else
    Button(kDeleteChapter)->setEnabled(false);
}

void CRepToMatMedDlg::OnSelectChapter() {
  hide();
  m_host.PickChapters(m_bGroup);
}

// ---- Filters

void CRepToMatMedDlg::RunFilter(const std::function<bool(std::vector<std::string>& kept)>& filter) {
  hide();
  std::vector<std::string> kept;
  // The filter returns false when its dialog is cancelled, and the list is then left alone. show()
  // runs in either case, so the dialog comes back after a cancel as well.
  if (filter(kept)) KeepFilterResult(kept);
  show();
}

void CRepToMatMedDlg::KeepFilterResult(const std::vector<std::string>& kept) {
  // An empty result is reported and the shown list stays as it was, so a filter never leaves the
  // user with an empty Remedy List.
  if (kept.empty()) {
    platform::Prompt(kNoRemedies);
    return;
  }
  m_baseNames = kept;
  ShowRemedyList(kept);
  UpdateFilterLine();
}

void CRepToMatMedDlg::UpdateFilterLine() {
  m_filterLine->setText(platform::ToQString(m_strKingdomFilter + m_strDrugFilter));
}

std::vector<int> CRepToMatMedDlg::BaseNumbers() const {
  std::vector<int> numbers;
  // Names without a number are left out, so the result can be shorter than m_baseNames and its
  // positions must not be matched to names.
  for (const std::string& name : m_baseNames)
    if (std::optional<int> n = m_host.RemedyNumber(name)) numbers.push_back(*n);
  return numbers;
}

// The base remedies of `kingdom` that the filter dialog did not drop.
std::vector<std::string> CRepToMatMedDlg::KeepKingdom(const char* kingdom, const std::vector<int>& drop) const {
  std::vector<std::string> kept;
  const std::vector<FullPropEntry>& props = m_host.FullProps();
  for (const std::string& name : m_baseNames) {
    const std::optional<int> n = m_host.RemedyNumber(name);
    // The cast also covers a negative number: it turns into a very large size_t and fails the size
    // test, so the table is not read out of range.
    if (n && std::size_t(*n) < props.size() && props[std::size_t(*n)].fields[kKingdomField] == kingdom &&
        std::find(drop.begin(), drop.end(), *n) == drop.end())
      kept.push_back(name);
  }
  return kept;
}

// After a kingdom filter's OK only its own kingdom button stays enabled, until Reset.
void CRepToMatMedDlg::KeepKingdomButton(int id) {
  // The button that was used stays enabled so that the same kingdom can be narrowed further; the
  // next run starts from the m_baseNames left by this one.
  for (int button : {kMinerals, kPlants, kAnimals}) Button(button)->setEnabled(button == id);
}

void CRepToMatMedDlg::RunKingdomFilter(bool animals) {
  RunFilter([this, animals](std::vector<std::string>& kept) {
    CKingdomFilterDlg dialog(animals ? KingdomFilterVariant::RepAnimal : KingdomFilterVariant::RepPlant,
                             m_host.FilterLook(), BaseNumbers());
    // A dialog that could not load its data counts as cancelled, so neither the list nor the
    // filter line changes.
    if (!dialog.Loaded() || platform::RunModal(dialog) != QDialog::Accepted) return false;
    KeepKingdomButton(animals ? kAnimals : kPlants);
    // Animals accepted without a class or type still need a mark in the filter line. An empty line
    // becomes "Animals  ", and a line holding "X" becomes "X  Animals  ".
    if (animals && dialog.ClassText().empty() && dialog.TypeText().empty()) {
      m_strKingdomFilter += (m_strKingdomFilter.empty() ? "" : "  ") + std::string("Animals  ");
    } else {
      AppendFilterPart(m_strKingdomFilter, dialog.ClassText());
      for (const std::string& type : TypeNames(dialog.TypeText())) AppendFilterPart(m_strKingdomFilter, type);
    }
    kept = KeepKingdom(animals ? kAnimalKingdom : kPlantKingdom, dialog.DropList());
    return true;
  });
}

void CRepToMatMedDlg::OnPlants() { RunKingdomFilter(false); }
void CRepToMatMedDlg::OnAnimals() { RunKingdomFilter(true); }

void CRepToMatMedDlg::OnMinerals() {
  RunFilter([this](std::vector<std::string>& kept) {
    CMineralFilterDlg dialog(MineralFilterVariant::DrugList, m_host.FilterLook(), BaseNumbers());
    if (platform::RunModal(dialog) != QDialog::Accepted) return false;
    KeepKingdomButton(kMinerals);
    // The result is a reference into the dialog, so it must be used before this lambda ends and
    // the dialog is destroyed.
    const MineralOkResult& result = dialog.Result();
    AppendFilterPart(m_strKingdomFilter, result.groupText, ", ");
    for (const std::string& element : FilterNames(result.elementsText)) AppendFilterPart(m_strKingdomFilter, element);
    kept = KeepKingdom(kMineralKingdom, result.drop);
    return true;
  });
}

void CRepToMatMedDlg::OnDrugFilter() {
  RunFilter([this](std::vector<std::string>& kept) {
    CDrugFilterDlg dialog(m_host.FilterLook(), m_host.PropertyFilter());
    if (platform::RunModal(dialog) != QDialog::Accepted) return false;
    // A wider property choice starts again from the whole remedy table.
    if (dialog.IsNarrowed()) m_baseNames = AllRemedies();
    const std::vector<std::string> kingdoms = FilterNames(dialog.KingdomText());
    const std::vector<std::string> properties = FilterNames(dialog.PropertyNames());
    // Unlike the kingdom text, which grows with each filter, this part is rebuilt on every run.
    // Kingdoms Plant and Mineral with one property P1 give "Plant Mineral  P1 ", the double space
    // parting the two groups.
    m_strDrugFilter.clear();
    for (const std::string& k : kingdoms) m_strDrugFilter += k + " ";
    if (!kingdoms.empty()) m_strDrugFilter += " ";
    for (const std::string& p : properties) m_strDrugFilter += p + " ";
    const std::vector<FullPropEntry>& props = m_host.FullProps();
    for (const std::string& name : m_baseNames) {
      const std::optional<int> n = m_host.RemedyNumber(name);
      // A remedy without an entry in the property table has nothing to compare and is left out of
      // the result.
      if (!n || std::size_t(*n) >= props.size()) continue;
      const FullPropEntry& record = props[std::size_t(*n)];
      if (DrugFilterMatches(dialog.KingdomText(), properties, record.fields[kKingdomField],
                            record.fields[kPropertiesField]))
        kept.push_back(name);
    }
    return true;
  });
}

void CRepToMatMedDlg::OnReset() {
  // Reset undoes the filters alone: the text, the kingdom buttons and the list. Selected Remedy,
  // the marks and the chapters are kept.
  m_strDrugFilter.clear();
  m_strKingdomFilter.clear();
  UpdateFilterLine();
  for (int id : {kMinerals, kPlants, kAnimals}) Button(id)->setEnabled(true);
  FillRemedyList();
}

// ---- Remedy information

std::string CRepToMatMedDlg::InfoRemedy(bool remedyListOnly) const {
  // The condition reads as (remedyListOnly || m_bFromRemedyList): the list the user last chose
  // from is used, unless the caller insists on the Remedy List as Keynotes does.
  const QListWidget* list = remedyListOnly || m_bFromRemedyList ? m_lbRemedies : m_lbSelected;
  const QListWidgetItem* item = list->currentItem();
  if (!item || !item->isSelected()) {
    platform::Prompt(kSelectRemedy);
    // The message has already been shown when this returns empty, so callers just return without a
    // second one.
    return {};
  }
  return ItemText(item);
}

void CRepToMatMedDlg::OnKeynotes() {
  std::string name = InfoRemedy(true);
  if (name.empty()) return;
  // The entry is looked up before the dialog opens, so a remedy without keynotes gives a message
  // and no empty window.
  if (!m_host.MatMed().FindKeynotes(name)) {
    platform::Prompt("Keynotes for Selected Remedy not Available");
    return;
  }
  RunKeyNotesDialog(m_host.MatMed(), CKeyNotesDlg::kKeynotes, name);
}

void CRepToMatMedDlg::OnDrugProperty() {
  const std::string name = InfoRemedy(false);
  if (name.empty()) return;
  // A name without a number is passed on as remedy 0.
  RunKeyNotesDialog(m_host.MatMed(), CKeyNotesDlg::kProperties, name, m_host.RemedyNumber(name).value_or(0));
}

void CRepToMatMedDlg::OnDrugRelation() {
  const std::string name = InfoRemedy(false);
  if (name.empty()) return;
  if (!m_host.MatMed().FindDrugRelations(name)) {
    platform::Prompt("Drug Relation for Selected Remedy not Available");
    return;
  }
  RunKeyNotesDialog(m_host.MatMed(), CKeyNotesDlg::kRelations, name);
}

void CRepToMatMedDlg::OnPicture() {
  const std::string name = InfoRemedy(false);
  if (name.empty()) return;
  RunKeyNotesDialog(m_host.MatMed(), CKeyNotesDlg::kPicture, name);
}

void CRepToMatMedDlg::OnMatmed() {
  const std::string name = InfoRemedy(false);
  if (name.empty()) return;
  // The dialog makes way before the topic opens. If the host cannot open it, the dialog is shown
  // again before the message; on success it stays hidden.
  hide();
  if (!m_host.OpenRemedyTopic(m_strBook, name, m_bGroup)) {
    show();
    platform::Prompt("Materia Medica not available in " + m_strBook);
  }
}

void CRepToMatMedDlg::ShowBookMenu() {
  QMenu menu(this);
  for (const BookMenuEntry& entry : MatMedBookMenuEntries()) {
    QAction* action = menu.addAction(entry.text);
    // The menu text may hold an "&" that marks the shortcut letter. The action's data keeps the
    // name without it, so "&Abc" is passed to ChooseBook as "Abc".
    action->setData(QString::fromLatin1(entry.text).remove('&'));
  }
  QWidget* button = Button(kMatmed);
  // exec waits for the choice and returns null when the menu is dismissed, in which case the book
  // stays the same. The menu opens under the Matmed button, not under the arrow that was pressed.
  if (QAction* chosen = menu.exec(button->mapToGlobal(QPoint(0, button->height()))))
    ChooseBook(platform::FromQString(chosen->data().toString()));
}

void CRepToMatMedDlg::ChooseBook(const std::string& book) {
  // The book must be set before OnMatmed, which opens the remedy in m_strBook. The choice is kept
  // even when no remedy is selected and OnMatmed stops at its message.
  m_strBook = book;
  StoreDefaultMatMedBook(book);
  m_strMatmedTip = kMatmedTipPrefix + book;
  OnMatmed();
  Button(kMatmed)->setToolTip(platform::ToQString(m_strMatmedTip));
}

// ---- Closing

void CRepToMatMedDlg::reject() {
  // The base class's reject is not called, so the dialog is just hidden and the host is told which
  // form closed; what happens to it next is the host's decision.
  hide();
  m_host.DialogClosed(m_bGroup);
}

}  // namespace suite

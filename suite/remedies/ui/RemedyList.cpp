/*
 * Shows the remedies of the property table as a list that can be filtered, beside the property
 * text and kingdom picture of one remedy. Selecting a row runs OnListItemChanged, while the letter
 * buttons and the find edit move the cursor through SetHotItem; both routes end in
 * ShowRemedyProperties, which sets m_selectedRemedy, the name the remedy actions pass to the
 * workspace targets. A tree row and a model item share the same number, so FillList must follow a
 * change of the model's items. Construction only builds the controls; OnInitialUpdate registers
 * the view, fills the list and lays it out.
 */
#include "suite/remedies/ui/RemedyList.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include "controls/ImageButton.h"
#include "controls/Magnifier.h"
#include "suite/remedies/ui/DrugFilterDlg.h"
#include "suite/remedies/ui/KingdomFilterDlg.h"
#include "suite/remedies/ui/MineralFilterDlg.h"
#include "suite/repertory/QuickFinder.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/RepertoryDialogLook.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {

namespace {

const QColor kListBackground(255, 255, 240);

// The form as designed for an 800 x 600 screen: control id and rectangle (left, top, right, bottom).
struct DesignCell {
  int id;
  QRect rect;
};
// QRect counts its right and bottom edges as inside, so the exclusive design edges lose one:
// Design(10, 66, 420, 470) is 410 wide and 404 high. ScaleLayout adds the one back before it
// scales.
QRect Design(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

std::vector<DesignCell> FormDesign() {
  std::vector<DesignCell> cells = {
      {CRemedyList::kList, Design(10, 66, 420, 470)},
      {CRemedyList::kPlantButton, Design(10, 510, 110, 538)},
      {CRemedyList::kAnimalButton, Design(115, 510, 215, 538)},
      {CRemedyList::kMineralButton, Design(220, 510, 320, 538)},
      {CRemedyList::kPropertyText, Design(440, 150, 790, 450)},
      {CRemedyList::kDrugRelationButton, Design(545, 500, 645, 528)},
      {CRemedyList::kKeynotesButton, Design(440, 500, 540, 528)},
      {CRemedyList::kResetButton, Design(115, 545, 215, 573)},
  };
  const std::vector<int>& letters = CRemedyList::LetterButtonIds();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // Two rows of thirteen, 31 across and 28 down: index 13 (N) starts the second row at 10, 36,
    // and index 25 (Z) ends at 411, 61, just above the list's top edge at 66.
    const int left = 10 + int(i % 13) * 31, top = 8 + int(i / 13) * 28;
    cells.push_back({letters[i], Design(left, top, left + 29, top + 25)});
  }
  const DesignCell rest[] = {
      {CRemedyList::kFindLabel, Design(10, 479, 110, 499)},
      {CRemedyList::kFindEdit, Design(110, 476, 320, 500)},
      {CRemedyList::kCloseButton, Design(650, 540, 750, 568)},
      {CRemedyList::kStatus, Design(440, 460, 790, 490)},
      {CRemedyList::kGeneralButton, Design(325, 510, 420, 538)},
      {CRemedyList::kDrugFilterButton, Design(10, 545, 110, 573)},
      {CRemedyList::kMatMedButton, Design(440, 540, 560, 568)},
      {CRemedyList::kBookMenuButton, Design(562, 540, 590, 568)},
      {CRemedyList::kPictureFrame, Design(435, 6, 795, 142)},
      {CRemedyList::kKingdomPicture, Design(440, 12, 790, 136)},
      {CRemedyList::kPictureButton, Design(650, 500, 750, 528)},
  };
  cells.insert(cells.end(), std::begin(rest), std::end(rest));
  return cells;
}

// A plain 18 x 18 icon per kingdom: a disc in the kingdom's colour.
QIcon KingdomIcon(ListKingdom kingdom) {
  // Indexed by the numeric value of ListKingdom, so the order must follow the enum, and a further
  // kingdom needs a colour here or the lookup runs past the array.
  static const QColor colours[] = {QColor(40, 150, 40), QColor(170, 100, 40), QColor(110, 110, 140),
                                   QColor(40, 90, 180)};
  QPixmap pixmap(18, 18);
  // A new QPixmap holds undefined pixels; without this fill the area around the disc would show
  // them.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colours[static_cast<int>(kingdom)]);
  p.setPen(Qt::NoPen);
  p.drawEllipse(2, 2, 14, 14);
  return QIcon(pixmap);
}

QFont ScaledFont(const char* family, int weight, int pixelHeight) {
  QFont font(family);
  font.setWeight(QFont::Weight(weight));
  // Small areas can round down to 0, which setPixelSize does not accept: 16 * 30 / 600 is 0 and
  // becomes 1.
  font.setPixelSize(std::max(1, pixelHeight));
  return font;
}

}  // namespace

const std::vector<int>& CRemedyList::LetterButtonIds() {
  // The position gives the letter, not the id: index 0 is A with 1915, index 1 is B with 1914.
  // FormDesign and BuildButtons both count on this order, so the ids must not be sorted.
  static const std::vector<int> ids = {1915, 1914, 1917, 1918, 1916, 1920, 1919, 1922, 1923, 1921, 1925, 1924, 1927,
                                       1928, 1926, 1929, 1931, 1930, 1933, 1934, 1932, 1936, 1935, 1938, 1939, 1937};
  return ids;
}

CRemedyList::CRemedyList(RemedyListHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_model(host.PropertyTable()) {
  setObjectName("CRemedyList");
  BuildControls();
}

// Undoes what ChooseBook stored, so a book picked in the popup stays the default no longer than
// this view lives.
CRemedyList::~CRemedyList() { StoreDefaultMatMedBook(kDefaultMatMedBook); }

// Gives nullptr for an id that was never built. ScaleLayout checks for that; SetFonts and
// UpdateButtons use the result directly and so need BuildControls to have run.
QWidget* CRemedyList::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

// The form owns the button as its Qt parent; m_controls only holds a plain pointer for lookup by
// id.
QPushButton* CRemedyList::AddButton(int id, const char* caption, const char* toolTip) {
  auto* button = new QPushButton(caption, this);
  if (toolTip) button->setToolTip(toolTip);
  button->setAutoDefault(false);
  m_controls[id] = button;
  return button;
}

// Qt's default tab order follows creation, so these calls put the list and the find edit first,
// then the buttons, then the panes.
void CRemedyList::BuildControls() {
  BuildList();
  BuildButtons();
  BuildPanes();
}

void CRemedyList::BuildList() {
  m_list = new QTreeWidget(this);
  m_list->setColumnCount(2);
  m_list->setHeaderLabels({"Remedy Name", "Remedy Fullname"});
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setMouseTracking(true);
  m_list->setStyleSheet(QString("QTreeWidget { background: %1; }").arg(kListBackground.name()));
  // Lets eventFilter see the arrow keys before the tree acts on them.
  m_list->installEventFilter(this);
  m_controls[kList] = m_list;
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // An emptied selection is ignored, so clearing the list does not by itself change the remedy
    // shown.
    if (!selected.isEmpty()) OnListItemChanged(m_list->indexOfTopLevelItem(selected.first()));
  });

  auto* findLabel = new QLabel("Find Remedy :", this);
  m_controls[kFindLabel] = findLabel;
  m_find = new QLineEdit(this);
  m_controls[kFindEdit] = m_find;
  // textChanged fires for text set by the program as well as for typing. GoToLetter leaves the
  // edit alone, so the two cannot set each other off.
  connect(m_find, &QLineEdit::textChanged, this, &CRemedyList::OnFindChange);
  UseRedText(findLabel);
}

void CRemedyList::BuildButtons() {
  const std::vector<int>& letters = LetterButtonIds();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const QString letter(QChar('A' + int(i)));
    // The letter is captured by value because the click comes long after the loop has ended. It
    // takes the same route as typed text: button A searches for the prefix "a".
    connect(AddButton(letters[i], letter.toLatin1().constData(), nullptr), &QPushButton::clicked, this,
            [this, letter] { GoToLetter(letter.toLower()); });
  }

  // Enters the button in m_controls as AddButton does; without that entry neither ScaleLayout nor
  // UpdateButtons could reach it.
  auto imageButton = [this](int id, const char* caption, QStyle::StandardPixmap icon, const char* tip) {
    controls::CImageButton* button = MakeImageButton(this, caption, icon, tip);
    button->setAutoDefault(false);
    m_controls[id] = button;
    return button;
  };
  connect(imageButton(kPlantButton, "P&lant", QStyle::SP_DirIcon, "Filter Based on Plant Kingdom"),
          &QPushButton::clicked, this, &CRemedyList::OnPlant);
  connect(imageButton(kAnimalButton, "&Animal", QStyle::SP_DirIcon, "Filter Based on Animal Kingdom"),
          &QPushButton::clicked, this, &CRemedyList::OnAnimal);
  connect(imageButton(kMineralButton, "Mi&neral", QStyle::SP_DirIcon, "Filter Based on Mineral Kingdom"),
          &QPushButton::clicked, this, &CRemedyList::OnMineral);
  connect(imageButton(kGeneralButton, "&General", QStyle::SP_DirIcon, "Shows General Remedies"), &QPushButton::clicked,
          this, &CRemedyList::OnGeneral);
  connect(imageButton(kDrugFilterButton, "Drug &Filter", QStyle::SP_FileDialogContentsView, "Apply Drug Filters"),
          &QPushButton::clicked, this, &CRemedyList::OnDrugFilter);
  connect(imageButton(kResetButton, "Reset", QStyle::SP_BrowserReload, "Show All Remedies"), &QPushButton::clicked,
          this, &CRemedyList::OnReset);
  connect(imageButton(kKeynotesButton, "&Keynotes", QStyle::SP_FileDialogInfoView, "Keynotes of Selected Drug"),
          &QPushButton::clicked, this, &CRemedyList::OnKeynotes);
  connect(AddButton(kDrugRelationButton, "Drug &Relation", "Drug Relations of Selected Drug"), &QPushButton::clicked,
          this, &CRemedyList::OnDrugRelation);
  // The materia medica topic of the remedy: enabled once its target is part of the program.
  connect(AddButton(kMatMedButton, "Ma&t Med", "Open Materia Medica From Haverell"), &QPushButton::clicked, this,
          &CRemedyList::OnMatMed);
  connect(imageButton(kBookMenuButton, "", QStyle::SP_ArrowDown, "Select Materia Medica"), &QPushButton::clicked, this,
          &CRemedyList::OnBookMenu);
  connect(AddButton(kPictureButton, "P&icture", nullptr), &QPushButton::clicked, this, &CRemedyList::OnPicture);
  connect(imageButton(kCloseButton, "&Close", QStyle::SP_DialogCloseButton, "Close Remedy List"), &QPushButton::clicked,
          this, [this] {
            if (auto* frame = GetParentFrame()) frame->close();
          });
}

void CRemedyList::BuildPanes() {
  m_text = new platform::RichTextBox(this);
  m_text->setReadOnly(true);
  m_text->setTextInteractionFlags(Qt::NoTextInteraction);  // scrolled, never selected
  m_controls[kPropertyText] = m_text;
  // Created before the picture because later siblings lie on top: the picture's design rectangle
  // fits wholly inside this frame, which would otherwise cover it.
  auto* frame = new QLabel(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  m_controls[kPictureFrame] = frame;
  m_picture = new QLabel(this);
  m_picture->setAlignment(Qt::AlignCenter);
  m_controls[kKingdomPicture] = m_picture;
  m_status = new QLabel(this);
  m_controls[kStatus] = m_status;
  UseRedText(m_status);
}

void CRemedyList::SetFonts(int screenHeight) {
  // Sizes are pixel heights for a 600 high form, scaled by integer division: at height 900 the
  // list gets 24 and the letters 22 (22.5 cut off).
  m_list->setFont(ScaledFont("Arial", 400, 16 * screenHeight / 600));
  for (int id : LetterButtonIds()) Control(id)->setFont(ScaledFont("MS Sans Serif", 600, 15 * screenHeight / 600));
  m_status->setFont(ScaledFont("Arial", 600, 15 * screenHeight / 600));
  // The property text keeps its 16 pixels at any height, since its box scrolls; the marked parts
  // get their own size in FormatPropertyText.
  m_text->setFont(ScaledFont("Arial", 400, 16));
}

void CRemedyList::ScaleLayout(QSize screen) {
  for (const DesignCell& cell : FormDesign()) {
    const QRect& r = cell.rect;
    // Converts the inclusive QRect edges to exclusive ones for scaling, and the result is turned
    // back below. Scaling the inclusive edges would let the lost pixel grow with the form.
    const LayoutCell scaled =
        ScaleFromFormDesign({r.left(), r.top(), r.right() + 1, r.bottom() + 1, {}}, screen.width(), screen.height());
    if (QWidget* w = Control(cell.id))
      w->setGeometry(QRect(QPoint(scaled.left, scaled.top), QPoint(scaled.right - 1, scaled.bottom - 1)));
  }
  // Both columns follow the height, not the width: at height 900 they become 172 and 435. By
  // design they take 405 of the list's 410.
  m_list->setColumnWidth(0, 115 * screen.height() / 600);
  m_list->setColumnWidth(1, 290 * screen.height() / 600);
}

void CRemedyList::OnInitialUpdate() {
  m_registration.Register(m_host.ViewWorkspace().Views(), kRemedyList, this);
  const QScreen* screen = QApplication::primaryScreen();
  const QSize size = screen ? screen->size() : QSize(800, 600);
  // The model is filled before the list, because FillList reads its items, records and status
  // text.
  m_model.Fill();
  FillList();
  if (m_list->topLevelItemCount() > 0) {
    // Making the row current also selects it, which runs OnListItemChanged and so loads the first
    // remedy's text, picture and button flags.
    m_list->setCurrentItem(m_list->topLevelItem(0));
    m_list->topLevelItem(0)->setSelected(true);
  }
  // Maximised before the layout, so that size() below is the final area. A view not yet visible
  // has no useful size and is laid out for the screen, or for 800 x 600 when there is none.
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  LayOutTo(isVisible() ? this->size() : size);
  // Set only now, so that resize events raised while the frame was being maximised do not lay out
  // the form early.
  m_bLaidOut = true;
  // Needed for an empty list, where no selection has run it.
  UpdateButtons();
  if (auto* document = GetDocument()) document->SetTitle("Remedy List");
}

void CRemedyList::FillList() {
  m_list->clear();
  // Row numbers now stand for other remedies. Without this reset, choosing row 3 before and after
  // a filter would look like no change and OnListItemChanged would skip it.
  m_lastItem = -1;
  m_hotItem = -1;
  for (int i = 0; i < int(m_model.Items().size()); ++i) {
    const FullPropEntry& record = m_model.Record(i);
    auto* row = new QTreeWidgetItem(
        {platform::ToQString(record.fields[kPropAbbreviation]), platform::ToQString(record.fields[kPropFullName])});
    row->setIcon(0, KingdomIcon(m_model.Items()[std::size_t(i)].kingdom));
    m_list->addTopLevelItem(row);
  }
  m_status->setText(platform::ToQString(m_model.StatusText()));
}

QString CRemedyList::StatusText() const { return m_status->text(); }

// False until a picture is set, as a QLabel without one returns a null pixmap.
bool CRemedyList::HasKingdomPicture() const { return !m_picture->pixmap().isNull(); }

// Moves the cursor without selecting. A negative item is recorded for HotItem but leaves the
// cursor and the scroll position where they were.
void CRemedyList::SetHotItem(int item) {
  m_hotItem = item;
  if (item < 0) return;
  const QModelIndex index = m_list->model()->index(item, 0);
  // NoUpdate keeps the selection, so OnListItemChanged does not run and the callers show the
  // properties themselves.
  m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  m_list->scrollTo(index, QAbstractItemView::EnsureVisible);
}

// Serves the letter buttons and the find edit alike. When the search gives a negative row,
// ShowRemedyProperties empties the text and the selected remedy.
void CRemedyList::GoToLetter(const QString& prefix) {
  const int item = m_model.FindByPrefix(platform::FromQString(prefix));
  SetHotItem(item);
  ShowRemedyProperties(item);
}

void CRemedyList::OnFindChange(const QString& text) {
  if (!text.isEmpty()) {
    GoToLetter(text);
    return;
  }
  // An emptied edit goes back to the first row. With no items the cursor gets -1, and row 0 below
  // counts as not listed.
  SetHotItem(m_model.Items().empty() ? -1 : 0);
  ShowRemedyProperties(0);
}

void CRemedyList::OnListItemChanged(int item) {
  // Spares the host lookups below when the same row is reported again.
  if (item == m_lastItem) return;
  m_lastItem = item;
  ShowRemedyProperties(item);
  // ShowRemedyProperties must come first, as it sets the name asked about here. The answers are
  // kept so that UpdateButtons need not ask the host each time.
  m_bHasRelations = !m_selectedRemedy.empty() && m_host.HasDrugRelations(m_selectedRemedy);
  m_bHasPicture = !m_selectedRemedy.empty() && m_host.HasRemedyPicture(m_selectedRemedy);
  UpdateButtons();
}

void CRemedyList::ShowRemedyProperties(int item) {
  const bool listed = item >= 0 && std::size_t(item) < m_model.Items().size();
  // Set before the number lookup, so the remedy actions have a name even when the remedy table
  // does not know the abbreviation and no text is shown.
  m_selectedRemedy = listed ? m_model.Abbreviation(item) : std::string();
  m_text->clear();
  if (!listed) return;
  const std::optional<int> number = m_host.RemedyNumber(m_selectedRemedy);
  const std::vector<FullPropEntry>& table = m_host.PropertyTable();
  // The remedy number is used as an index into the property table, so it is checked against both
  // ends first.
  if (!number || *number < 0 || std::size_t(*number) >= table.size()) return;
  const FullPropEntry& record = table[std::size_t(*number)];
  m_text->setPlainText(platform::ToQString(RemedyPropertyText(record)));
  // Must follow setPlainText, because the marks are positions in the text now in the box.
  FormatPropertyText(record.fields[kPropAbbreviation], record.fields[kPropFullName]);
  // A kingdom text without a match gives a negative index, which must not be cast to ListKingdom.
  if (const int kingdom = ListKingdomIndex(record.fields[kPropKingdom]); kingdom >= 0)
    ShowKingdomPicture(ListKingdom(kingdom));
}

void CRemedyList::FormatPropertyText(const std::string& abbreviation, const std::string& fullName) {
  // Read back from the box, where a line break counts as one position. The marks count chars of
  // this string and are used as document positions, so the two must agree one for one.
  const std::string text = platform::FromQString(m_text->toPlainText());
  for (const PropertyTextMark& mark : PropertyTextMarks(text, abbreviation, fullName)) {
    QTextCursor cursor(m_text->document());
    cursor.setPosition(int(mark.start));
    // KeepAnchor stretches the selection from the start: a mark at 12 with length 5 selects
    // positions 12 up to 17.
    cursor.setPosition(int(mark.start + mark.length), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontFamilies({"Arial"});
    format.setFontPointSize(10);
    // Labels become bold, underlined and dark blue; the other marks only turn red.
    if (mark.label) {
      format.setFontWeight(QFont::Bold);
      format.setFontUnderline(true);
      format.setForeground(QColor(0, 64, 128));
    } else {
      format.setForeground(QColor(255, 0, 0));
    }
    // Merging changes just the properties set above and keeps the rest of the text's format.
    cursor.mergeCharFormat(format);
  }
  m_text->moveCursor(QTextCursor::Start);
}

void CRemedyList::ShowKingdomPicture(ListKingdom kingdom) {
  m_picture->setPixmap(ReadDataPicture(m_host.DataRoot(), KingdomPictureFile(kingdom)));
}

// ---- Filters

FilterDialogLook CRemedyList::Look() const {
  // The help callback holds this view, so a look must not outlive it. The filter dialogs that
  // receive it are locals, run to their end inside a method of the view.
  return FilterDialogLook{m_host.DataRoot(), QColor(243, 243, 243), [this](unsigned long c) { m_host.ShowHelp(c); }};
}

void CRemedyList::AfterFilter(bool ran, const std::string& message) {
  if (!message.empty()) platform::Prompt(message);
  // The list is rebuilt only when the filter ran without a message. After a cancel or a message
  // the rows stay, and just the status and the buttons are refreshed.
  if (ran && message.empty()) FillList();
  m_status->setText(platform::ToQString(m_model.StatusText()));
  UpdateButtons();
  // FillList leaves no row selected, so the first remedy's properties are shown explicitly.
  ShowRemedyProperties(0);
}

void CRemedyList::RunKingdomFilter(ListKingdom kingdom) {
  const FilterDialogLook look = Look();
  std::string message;
  bool ran = false;
  if (kingdom == ListKingdom::Mineral) {
    CMineralFilterDlg dialog(MineralFilterVariant::DrugList, look, {});
    ran = platform::RunModal(dialog) == QDialog::Accepted;
    if (ran) message = m_model.ApplyKingdomFilter(kingdom, dialog.Result().groupText, dialog.Result().elementsText);
  } else {
    CKingdomFilterDlg dialog(
        kingdom == ListKingdom::Plant ? KingdomFilterVariant::ListPlant : KingdomFilterVariant::ListAnimal, look, {});
    // A dialog that did not load is never opened and counts as cancelled.
    ran = dialog.Loaded() && platform::RunModal(dialog) == QDialog::Accepted;
    if (ran) message = m_model.ApplyKingdomFilter(kingdom, dialog.ClassText(), dialog.TypeText());
  }
  // The model is told of a cancelled filter here; on acceptance ApplyKingdomFilter is called
  // instead. It comes before AfterFilter, which reads the model's status and button states.
  if (!ran) m_model.FinishFilter();
  AfterFilter(ran, message);
}

void CRemedyList::OnPlant() { RunKingdomFilter(ListKingdom::Plant); }
void CRemedyList::OnAnimal() { RunKingdomFilter(ListKingdom::Animal); }
void CRemedyList::OnMineral() { RunKingdomFilter(ListKingdom::Mineral); }
// Has no dialog to cancel, so it always counts as run.
void CRemedyList::OnGeneral() { AfterFilter(true, m_model.ApplyGeneral()); }

void CRemedyList::OnDrugFilter() {
  // The filter state is passed on from the host, which shares it with other selection lists, so it
  // does not belong to this view.
  CDrugFilterDlg dialog(Look(), m_host.PropertyFilter());
  if (platform::RunModal(dialog) != QDialog::Accepted) {
    m_model.FinishFilter();
    AfterFilter(false, {});
    return;
  }
  AfterFilter(true, m_model.ApplyPropertyFilter(dialog.PropertyNames(), dialog.KingdomText(), dialog.IsNarrowed(),
                                                m_host.AllRemedies()));
}

void CRemedyList::OnReset() {
  // When the model reports nothing to reset, the rows and the selection stay untouched.
  if (!m_model.Reset()) return;
  FillList();
  UpdateButtons();
  ShowRemedyProperties(0);
}

// ---- Remedy actions

bool CRemedyList::HasTarget(platform::TargetKey<BookSelection> key) const {
  return m_host.ViewWorkspace().Targets().Has(key);
}

// Leaves documentTitle at its default; OnMatMed builds its own selection because it must also name
// the book.
void CRemedyList::RunRemedyTarget(platform::TargetKey<BookSelection> key, int commandId) {
  BookSelection selection;
  selection.remedy = m_selectedRemedy;
  m_host.ViewWorkspace().Targets().Execute(key, commandId, selection);
}

void CRemedyList::OnKeynotes() {
  // The button is enabled by its target alone, so a missing remedy has to be caught here.
  if (m_selectedRemedy.empty()) {
    platform::Prompt("Please Select the Drug");
    return;
  }
  if (m_host.HasKeynotes(m_selectedRemedy)) {
    RunRemedyTarget(kKeyNotesTarget, kKeynotesCommand);
    return;
  }
  const auto answer =
      platform::Prompt(kNoKeynotesQuestion, platform::PromptButtons::YesNo, platform::PromptIcon::Question);
  // This target takes the bare abbreviation instead of a BookSelection. Any other answer does
  // nothing.
  if (answer == platform::PromptAnswer::Yes)
    m_host.ViewWorkspace().Targets().Execute(kOpenMatMedOnRemedyTarget, kKeynotesCommand, m_selectedRemedy);
}

void CRemedyList::OnDrugRelation() {
  if (m_selectedRemedy.empty()) {
    platform::Prompt("Please Select the Drug");
    return;
  }
  // Asks the host again instead of reading m_bHasRelations, which belongs to the last selected
  // row; the letters and the find edit can have changed m_selectedRemedy since.
  if (!m_host.HasDrugRelations(m_selectedRemedy)) {
    platform::Prompt("Drug Relation for Selected Drug not Available");
    return;
  }
  // Shares its target with the keynotes; the command id tells the two requests apart.
  RunRemedyTarget(kKeyNotesTarget, kRelationsCommand);
}

void CRemedyList::OnPicture() {
  if (m_selectedRemedy.empty()) {
    platform::Prompt("select the Remedy");
    return;
  }
  RunRemedyTarget(kRemedyPictureTarget, kPictureButton);
}

void CRemedyList::OnMatMed() {
  if (m_selectedRemedy.empty()) {
    platform::Prompt("Please Select the Drug");
    return;
  }
  BookSelection selection;
  selection.remedy = m_selectedRemedy;
  selection.documentTitle = m_currentBook;
  m_host.ViewWorkspace().Targets().Execute(kRemedyMatMedTarget, kMatMedButton, selection);
}

void CRemedyList::ChooseBook(const std::string& book) {
  // Stored before OnMatMed reads it. Without a selected remedy OnMatMed only prompts, but the
  // choice of book still holds for the next click.
  m_currentBook = book;
  StoreDefaultMatMedBook(book);
  Control(kMatMedButton)->setToolTip(QString::fromStdString("Open Materia Medica From " + book));
  OnMatMed();
}

void CRemedyList::OnBookMenu() {
  QMenu menu(this);
  // The ampersand marks the menu's shortcut key and must stay the first character, as entry + 1
  // skips it: "&Mervale" becomes "Mervale". The captured pointers refer to string literals, which
  // live for the whole run.
  for (const char* entry : {"&Haverell", "&Mervale", "&Yarlow", "&Ostley"})
    connect(menu.addAction(entry), &QAction::triggered, this, [this, entry] { ChooseBook(entry + 1); });
  QWidget* button = Control(kBookMenuButton);
  // Opens just below the arrow button and returns when the popup closes, so the local menu
  // outlives the handling of a choice.
  menu.exec(button->mapToGlobal(button->rect().bottomLeft()));
}

// Reads the filter states from the model, the cached remedy flags and the registered targets.
// Nothing here listens for changes, so code that alters one of these must call it again.
void CRemedyList::UpdateButtons() {
  Control(kPlantButton)->setEnabled(m_model.ButtonEnabled(ListKingdom::Plant));
  Control(kAnimalButton)->setEnabled(m_model.ButtonEnabled(ListKingdom::Animal));
  Control(kMineralButton)->setEnabled(m_model.ButtonEnabled(ListKingdom::Mineral));
  Control(kGeneralButton)->setEnabled(m_model.ButtonEnabled(ListKingdom::General));
  Control(kKeynotesButton)->setEnabled(HasTarget(kKeyNotesTarget));
  Control(kDrugRelationButton)->setEnabled(m_bHasRelations && HasTarget(kKeyNotesTarget));
  Control(kPictureButton)->setEnabled(m_bHasPicture && HasTarget(kRemedyPictureTarget));
  Control(kMatMedButton)->setEnabled(HasTarget(kRemedyMatMedTarget));
  Control(kBookMenuButton)->setEnabled(HasTarget(kRemedyMatMedTarget));
}

void CRemedyList::OnMagnify() {
  if (!m_magnifier) {
    // Created on first use and then kept, hidden or shown. As a child of the form it needs raise()
    // to lie above the other controls.
    m_magnifier = new controls::CMagnifierWnd(this);
    m_magnifier->setGeometry(rect());
  }
  m_bMagnify = !m_bMagnify;
  m_magnifier->setVisible(m_bMagnify);
  if (m_bMagnify) m_magnifier->raise();
}

// The view's own area stands in for the screen: an area 900 high gives fonts and rectangles one
// and a half times the design height.
void CRemedyList::LayOutTo(QSize area) {
  SetFonts(area.height());
  ScaleLayout(area);
}

void CRemedyList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_magnifier) m_magnifier->setGeometry(rect());
  // Waits for the first layout from OnInitialUpdate and skips empty sizes, which would shrink
  // every control to nothing.
  if (m_bLaidOut && !event->size().isEmpty()) LayOutTo(event->size());
}

bool CRemedyList::eventFilter(QObject* watched, QEvent* event) {
  // Up and Down name the remedy they move to before the selection follows.
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    const int current = selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
    // Minus 2 means no move, because minus 1 is a possible result of Up from row 0. Down from row
    // 4 gives 5; Up with nothing selected also gives minus 2 and keeps the name.
    const int next = key == Qt::Key_Up ? current - 1 : key == Qt::Key_Down ? current + 1 : -2;
    if (next != -2) {
      const bool listed = next >= 0 && std::size_t(next) < m_model.Items().size();
      m_selectedRemedy = listed ? m_model.Abbreviation(next) : std::string();
    }
  }
  // The key is not consumed, so the tree still moves its selection and OnListItemChanged follows.
  return QWidget::eventFilter(watched, event);
}

// Looks the id up in a fresh command table; false tells the caller that the id is not one of this
// view's commands.
bool CRemedyList::OnCommand(int id) {
  for (platform::ViewCommand& command : Commands())
    if (command.id == id) {
      command.handler();
      return true;
    }
  return false;
}

std::vector<platform::ViewCommand> CRemedyList::Commands() {
  // The handlers capture this view, so a caller must not run them after it is destroyed.
  return {
      {cmd::kMagnify, [this] { OnMagnify(); }, {}},
      {cmd::kHelp, [this] { m_host.ShowHelp(kHelpContext); }, {}},
  };
}

}  // namespace suite

/*
 * Lets the user pick repertory chapters from a sheet of icons, then opens them as book views or
 * starts a convert or group dialog for them. A click, an arrow key or typed text sets m_nSelItem,
 * an icon row, and AddSelected hands that row to m_picker together with the host's lists for this
 * chapter use. Open acts on the result and posts the close of the window; Delete takes a pick
 * back. The constructor builds the controls and loads the chapters, but the lists stay empty until
 * OnInitialUpdate runs.
 */
#include "suite/repertory/ui/RepListView.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <algorithm>

#include "controls/ImageButton.h"
#include "controls/Magnifier.h"
#include "controls/TabCycleEdit.h"
#include "suite/repertory/QuickFinder.h"
#include "suite/repertory/ui/FormLayout.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr char kRepertoryPane[] = "Repertory : Haverell (26)";

// Each place gives left, top, right and bottom edges in an 800 x 600 design, so the picture at
// {550, 450, 790, 590} is 240 wide and 140 high. LayOut looks up each id through Control.
const std::vector<FormPlace> kPlaces = {
    {kPickerRepertoryId, {20, 8, 400, 30}},        {kPickerSelectGroupId, {10, 34, 540, 590}},
    {kPickerSearchId, {20, 56, 530, 80}},          {kPickerIconsId, {20, 88, 530, 580}},
    {kPickerSelectedGroupId, {550, 34, 790, 400}}, {kPickerSelectedId, {560, 56, 780, 390}},
    {kPickerOpenId, {560, 410, 665, 440}},         {kPickerDeleteId, {675, 410, 780, 440}},
    {kPickerPictureId, {550, 450, 790, 590}},
};

// Several roles are set because widgets read different ones: lists and edits paint with Base and
// Text, labels and the view itself with Window and WindowText.
void SetColours(QWidget* widget, const QColor& text, const QColor& background) {
  QPalette palette = widget->palette();
  for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) palette.setColor(role, text);
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Window, background);
  widget->setPalette(palette);
}

// An image of a data file, its format taken from its content.
QImage ReadDataImage(const std::filesystem::path& file) {
  QImageReader reader(QString::fromStdString(file.string()));
  reader.setDecideFormatFromContent(true);
  // An unreadable file gives a null image. Both users accept that: CutIconStrip returns no icons
  // and ShowPicture shows an empty picture.
  return reader.read();
}

// The strip cut into square tiles of `size` pixels, black made transparent.
std::vector<QPixmap> CutIconStrip(const QImage& strip, int size) {
  std::vector<QPixmap> icons;
  if (strip.isNull()) return icons;
  QPixmap all = QPixmap::fromImage(strip);
  all.setMask(all.createMaskFromColor(Qt::black));
  // Only whole tiles are taken: a strip 100 wide cut at 32 gives tiles at 0, 32 and 64, and the
  // last 4 pixels are dropped. The count stops at kMaxPickerIcons.
  for (int x = 0; x + size <= strip.width() && icons.size() < std::size_t(kMaxPickerIcons); x += size)
    icons.push_back(all.copy(x, 0, size, std::min(size, strip.height())));
  return icons;
}

// Cuts at the first backslash, so "Haverell\hvmind.new" gives "hvmind.new". A path without one
// comes back whole.
std::string FileNameOfPath(const std::string& path) {
  const auto cut = path.find('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

// Gives the picture file and help topic of a purpose code. An unknown code has a null picture,
// which callers must test, but still has a help topic.
PickerPurpose PurposeOf(int purpose) {
  switch (purpose) {
    case 0: return {"selecrubric.dat", 14};
    case 1: return {"spdcase1.dat", 271};
    case 2: return {"convert.dat", 15};
    case 3: return {"group.dat", 35};
    default: return {nullptr, 14};
  }
}

// The spacing is a minimum that grows to hold the widest word and two lines of text under the
// icon. With spacing 80, icon 32, word 90 and line height 16, the width is 90 + 12 = 102, while
// the height stays 80 because 32 + 32 + 12 is only 76.
QSize PickerGridSize(int spacing, int iconSize, int widestWord, int lineHeight) {
  constexpr int kPadding = 12;  // the item's margins and focus frame
  return {std::max(spacing, widestWord + kPadding), std::max(spacing, iconSize + 2 * lineHeight + kPadding)};
}

// The two codes are independent: purposeCode chooses the picture and help topic, chapterUse
// chooses which host lists are filled and what Open starts. A load error is shown, and the window
// is still built.
RepListView::RepListView(ChapterViewsHost& host, ChapterPickerOpening opening, QSize screen, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_screen(FormScreenSize(screen)),
      m_nPurpose(opening.purposeCode),
      m_nChapterUse(opening.chapterUse) {
  m_host.SetUnlistChapters(true);
  CreateControls();
  const std::string error = m_picker.Load(m_host.DataRoot());
  if (!error.empty()) platform::Prompt(error);
}

RepListView::~RepListView() {
  // Chapters picked for book views and never opened (the picker closed without Open, a file not found) are not
  // open: they leave the lists with the picker.
  if (m_nChapterUse == ChapterPickerOpening::kForBookViews) m_host.ForgetUnopenedChapters();
  // Blanks the panes OnInitialUpdate filled. The host is held by reference and used here, so it
  // must outlive the view.
  for (int pane = 0; pane < 3; ++pane) m_host.SetPaneText(pane, {});
  m_host.SetPaneIcon(false);
}

void RepListView::CreateControls() {
  setAutoFillBackground(true);
  SetColours(this, Qt::black, Qt::white);
  auto* selectGroup = new QGroupBox("Select Chapter", this);
  auto* selectedGroup = new QGroupBox("Selected Chapters", this);
  auto* repertory = new QLabel("Selected Repertory :  Haverell", this);
  m_icons = new QListWidget(this);
  m_icons->setViewMode(QListView::IconMode);
  m_icons->setIconSize(QSize(kIconSize, kIconSize));
  m_icons->setResizeMode(QListView::Adjust);
  m_icons->setMovement(QListView::Static);
  m_icons->setToolTip("Double Click to Open the Repertory");
  m_icons->setMouseTracking(true);
  m_search = new QLineEdit(this);
  m_selected = new QListWidget(this);
  m_picture = new QLabel(this);
  m_picture->setScaledContents(true);
  auto* open = new controls::CImageButton("Ope&n", this);
  open->SetIcon(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16), 16, 16);
  open->SetImageGap(0);
  open->setToolTip("Click to Open the Repertory");
  auto* remove = new controls::CImageButton("&Delete", this);
  remove->SetIcon(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16), 16, 16);
  remove->SetImageGap(0);
  remove->setToolTip("Click to Delete Chapter");
  // Placing, fonts and Button all find controls through this map. OnInitialUpdate uses the result
  // of Control without a null test, so the ids it names must stay here.
  m_controls = {{kPickerIconsId, m_icons},
                {kPickerSearchId, m_search},
                {kPickerSelectedId, m_selected},
                {kPickerOpenId, open},
                {kPickerDeleteId, remove},
                {kPickerRepertoryId, repertory},
                {kPickerSelectedGroupId, selectedGroup},
                {kPickerSelectGroupId, selectGroup},
                {kPickerPictureId, m_picture}};
  for (auto& [id, widget] : m_controls) controls::SetControlId(widget, id);
  // The group boxes are siblings of the controls drawn inside them, not their parents. They must
  // stay at the bottom of the stacking order or they would cover the lists and take their clicks.
  selectGroup->lower();
  selectedGroup->lower();

  const QColor statics(26, 0, 141);
  SetColours(repertory, Qt::red, Qt::white);
  SetColours(selectGroup, statics, Qt::white);
  SetColours(selectedGroup, statics, Qt::white);
  SetColours(m_search, Qt::black, Qt::white);
  SetColours(m_selected, QColor(2, 56, 142), Qt::white);
  SetColours(m_icons, Qt::black, Qt::white);

  connect(open, &QPushButton::clicked, this, &RepListView::Open);
  connect(remove, &QPushButton::clicked, this, &RepListView::Delete);
  connect(m_search, &QLineEdit::textChanged, this, &RepListView::OnTyped);
  connect(m_icons, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickItem(m_icons->row(item)); });
  connect(m_icons, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { DoubleClickItem(m_icons->row(item)); });
  // Follows arrow keys and clicks. Rows set by code are ignored through m_bTyping: when the search
  // is emptied, OnTyped highlights row 0 but keeps m_nSelItem at -1, and without the guard this
  // handler would turn that into a selection of the first chapter.
  connect(m_icons, &QListWidget::currentRowChanged, this, [this](int row) {
    if (m_bTyping || row < 0) return;
    m_nSelItem = row;
    ShowChapterPane(row);
  });
  // These two widgets see their keys before the view does, so Enter and F1 are caught by a filter.
  // Keys that other controls leave unhandled rise to keyPressEvent, which treats both the same
  // way.
  m_search->installEventFilter(this);
  m_icons->installEventFilter(this);
}

QWidget* RepListView::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

// Null for an unknown id and also for a control that is not a push button.
QPushButton* RepListView::Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }

// ---- Start

void RepListView::OnInitialUpdate() {
  m_registration.Register(m_host.Views(), kViewKind, this);
  // Created after the other controls, so it lies above them, covering the whole view once shown.
  // Until this point m_magnifier is null, which OnCommand and resizeEvent test for.
  m_magnifier = new controls::CMagnifierWnd(this);
  m_magnifier->setGeometry(rect());
  m_magnifier->hide();
  ShowPicture();
  QFont font("MS Sans Serif");
  // Scales 15 pixels at a height of 600: a 768 high screen gives 19. The fonts must be set before
  // ShowChapters, which measures the chapter names with the list's font.
  font.setPixelSize(std::max(1, 15 * m_screen.height() / 600));
  for (int id : {kPickerRepertoryId, kPickerSelectedGroupId, kPickerSelectGroupId, kPickerOpenId, kPickerDeleteId,
                 kPickerSelectedId, kPickerSearchId, kPickerIconsId})
    Control(id)->setFont(font);
  FillSelectedList();
  ShowChapters();
  // The convert and group dialogs come with their own subsystem: until it is there, Open has nowhere to go.
  if (m_nChapterUse != ChapterPickerOpening::kForBookViews)
    Button(kPickerOpenId)
        ->setEnabled(m_host.Targets().Has(m_nChapterUse == ChapterPickerOpening::kForConvert ? kRepToMatMedDlgTarget
                                                                                          : kGroupSymptomDlgTarget));
  m_host.SetPaneText(0, "Select Chapters");
  m_host.SetPaneIcon(true);
  m_host.SetPaneText(1, "Repertory : Haverell(26)");
  m_host.SetPaneText(2, "Chapter : Mind");
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  LayOut();
  if (GetDocument()) GetDocument()->SetTitle("Select/Open Chapters");
}

void RepListView::ShowPicture() {
  const PickerPurpose purpose = PurposeOf(m_nPurpose);
  // The null test is needed because a std::string must not be built from a null pointer.
  m_pictureFile = purpose.picture ? purpose.picture : "";
  QImage image;
  if (!m_pictureFile.empty())
    image = ReadDataImage(platform::ResolveDataPath(m_host.DataRoot(), "datfile\\" + m_pictureFile));
  m_picture->setPixmap(QPixmap::fromImage(image));
}

// Works from m_screen, not from the window's current size, so resizing the window does not move
// the controls.
void RepListView::LayOut() {
  PlaceControls(kPlaces, m_screen, [this](int id) { return Control(id); });
}

// Shows chapters already in the host's list when the picker opens. Each path is reduced to its
// lower-case file name, then to a file number, then to a chapter. The mark keeps a path listed
// twice from giving two rows.
void RepListView::FillSelectedList() {
  for (const std::string& path : *m_host.Picked(m_nChapterUse).paths) {
    const std::optional<int> number = m_host.FileNumberOf(platform::AsciiLowerCopy(FileNameOfPath(path)));
    PickerChapter* chapter = number ? m_picker.Find(*number) : nullptr;
    if (!chapter || chapter->marked) continue;
    chapter->marked = true;
    m_shown.push_back(PickedChapterText(chapter->folder, chapter->description));
    m_selected->addItem(platform::ToQString(m_shown.back()));
  }
}

void RepListView::ShowChapters() {
  // m_nFirst turns an icon row into a chapter number: with a first number of 10, row 3 is chapter
  // 13.
  std::tie(m_nFirst, m_nEnd) = m_picker.Range(0);
  const std::vector<std::string> names = m_picker.IconNames(m_repertory);
  const std::vector<QPixmap> icons = CutIconStrip(
      ReadDataImage(platform::ResolveDataPath(m_host.DataRoot(), "datfile\\" + m_repertory + "1.dat")), kIconSize);
  const int spacing = m_screen.width() <= 800 ? 80 : 90;
  const QFontMetrics metrics(m_icons->font());
  // Wrapping breaks names at spaces, so the longest single word, not the longest name, decides how
  // wide a cell must be.
  int widestWord = 0;
  for (const std::string& name : names)
    for (const QString& word : platform::ToQString(name).split(' ', Qt::SkipEmptyParts))
      widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
  // Names of several words wrap under their icon rather than being cut short.
  m_icons->setWordWrap(true);
  m_icons->setGridSize(PickerGridSize(spacing, kIconSize, widestWord, metrics.height()));
  m_bTyping = true;
  m_icons->clear();
  // The icons decide the number of rows: 24 icons with 26 names give 24 rows, and an icon without
  // a name gets an empty text. If the strip cannot be read the list is empty and OnTyped does
  // nothing.
  for (std::size_t i = 0; i < icons.size(); ++i)
    new QListWidgetItem(QIcon(icons[i]), platform::ToQString(i < names.size() ? names[i] : std::string()), m_icons);
  m_bTyping = false;
}

// ---- Picking

std::optional<PickResult> RepListView::AddSelected() {
  // An empty result means that no icon is selected, which is different from a refused pick. Enter
  // depends on this to choose between adding and opening.
  if (m_nSelItem < 0 || m_nSelItem >= m_icons->count()) return std::nullopt;
  const PickResult result = m_picker.Pick(m_nFirst + m_nSelItem, m_shown, m_host.Picked(m_nChapterUse));
  if (result == PickResult::TooMany) {
    platform::Prompt("Too many windows open!!!", platform::PromptButtons::Ok, platform::PromptIcon::Information);
  } else if (result == PickResult::Picked) {
    m_selected->addItem(platform::ToQString(m_shown.back()));
    // The new pick becomes the current row, so Delete can take it back at once.
    m_selected->setCurrentRow(m_selected->count() - 1);
    if (m_nChapterUse == ChapterPickerOpening::kForBookViews) ++m_nChosen;
  }
  return result;
}

void RepListView::ClickItem(int row) {
  m_nSelItem = row;
  AddSelected();
}

void RepListView::DoubleClickItem(int row) {
  m_nSelItem = row;
  // The entry is worked out before Open, because m_picker goes with the window if that closes. The
  // first click of a double click has already run ClickItem, so this chapter may be in the list by
  // now; only TooMany stops the opening.
  const PickerChapter* chapter = m_picker.Find(m_nFirst + row);
  const std::string entry = chapter ? PickedChapterEntry(*chapter) : std::string();
  const bool books = m_nChapterUse == ChapterPickerOpening::kForBookViews;
  ChapterViewsHost& host = m_host;  // Open() may close this window
  // A refused chapter opens nothing: the list stays as it was for the user to change.
  if (AddSelected() == PickResult::TooMany) return;
  Open();
  // The chapter double-clicked comes to the front, whether it opened now or was open already.
  if (books && !entry.empty()) host.BringChapterForward(entry);
}

// With an icon selected, Enter adds it; with none, it opens the picks. After a typed search,
// clearing the text runs OnTyped, which resets m_nSelItem to -1, so typing a name and pressing
// Enter twice adds the chapter and then opens.
void RepListView::Enter() {
  if (!AddSelected()) {
    Open();
    return;
  }
  m_search->clear();
}

void RepListView::OnTyped(const QString& text) {
  if (m_icons->count() == 0) return;
  m_bTyping = true;
  int row = 0;
  if (text.isEmpty()) {
    m_nSelItem = -1;
  } else {
    // The match ignores case and the first hit wins. With no hit the highlight stays where it was
    // but m_nSelItem becomes -1, so Enter will not add the chapter still highlighted.
    const QList<QListWidgetItem*> found = m_icons->findItems(text, Qt::MatchStartsWith);
    row = found.isEmpty() ? -1 : m_icons->row(found.front());
    m_nSelItem = row;
  }
  if (row >= 0) {
    m_icons->setCurrentRow(row);
    m_icons->scrollToItem(m_icons->item(row));
    ShowChapterPane(row);
  }
  m_host.SetPaneText(1, kRepertoryPane);
  m_bTyping = false;
}

// The row must exist, since its item is used without a test; both callers rule out negative rows
// first.
void RepListView::ShowChapterPane(int row) {
  m_host.SetPaneText(1, kRepertoryPane);
  m_host.SetPaneText(2, "Chapter : " + platform::FromQString(m_icons->item(row)->text()));
}

void RepListView::Open() {
  // Opening shows messages (a chapter file missing), whose event loops may close this window: from here on
  // only the host is used.
  ChapterViewsHost& host = m_host;
  const int use = m_nChapterUse;
  if (m_selected->count() == 0) {
    platform::Prompt("Please select a chapter , then open", platform::PromptButtons::Ok,
                     platform::PromptIcon::Information);
  } else {
    // The picker closes once the chapters are open: closed before, it would go while a message is up, under
    // the click or key handler that opened them.
    const QPointer<platform::MdiChildFrame> frame = GetParentFrame();
    // Uses the copy in `use`, and a value outside these three opens nothing, though the picker is
    // still told to close.
    switch (use) {
      case ChapterPickerOpening::kForBookViews: host.OpenView(CKestromView::kViewKind); break;
      case ChapterPickerOpening::kForConvert: host.Targets().Execute(kRepToMatMedDlgTarget, kPickerOpenId); break;
      case ChapterPickerOpening::kForGroup: host.Targets().Execute(kGroupSymptomDlgTarget, kPickerOpenId); break;
      default: break;
    }
    // The pointer turns null by itself if the frame was destroyed while a message was up. Posting
    // lets the current click or key handler finish before the window goes.
    if (frame) frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
  }
  host.SetPaneText(1, {});
  host.SetPaneText(2, {});
}

// Takes back the mark set on a chapter, finding it by the same steps as FillSelectedList. A path
// that leads to no chapter changes nothing.
void RepListView::UnmarkPath(const std::string& path) {
  const std::optional<int> number = m_host.FileNumberOf(platform::AsciiLowerCopy(FileNameOfPath(path)));
  if (PickerChapter* chapter = number ? m_picker.Find(*number) : nullptr) chapter->marked = false;
}

void RepListView::Delete() {
  const int row = m_selected->currentRow();
  if (row < 0) {
    platform::Prompt("Select a chapter");
    return;
  }
  const std::size_t at = std::size_t(row);
  // PickedLists holds pointers, so erasing through this local copy changes the lists behind it.
  PickedLists lists = m_host.Picked(m_nChapterUse);
  std::vector<QPointer<QWidget>>& views = m_host.BookViews();
  if (at < lists.paths->size()) {
    UnmarkPath((*lists.paths)[at]);
    QWidget* view = m_nChapterUse == ChapterPickerOpening::kForBookViews && at < views.size() ? views[at].data() : nullptr;
    if (auto* frame = view ? platform::MdiChildFrame::Of(view) : nullptr) {
      // Closing the book view takes its chapter out of the lists.
      frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
    } else {
      // Without an open book view no closing will remove the chapter, so it is erased here.
      // Captions and views may be shorter than the paths, hence the separate checks.
      lists.paths->erase(lists.paths->begin() + row);
      if (at < lists.captions->size()) lists.captions->erase(lists.captions->begin() + row);
      if (m_nChapterUse == ChapterPickerOpening::kForBookViews && at < views.size()) views.erase(views.begin() + row);
    }
  }
  m_nChosen = int(m_selected->count()) - 1;
  m_shown.erase(m_shown.begin() + std::min<std::ptrdiff_t>(row, std::ptrdiff_t(m_shown.size()) - 1));
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete m_selected->takeItem(row);
  // Moves to the last row: after deleting row 0 of three, row 1 is current. Once the list is empty
  // this is -1, and the next Delete asks for a chapter.
  m_selected->setCurrentRow(m_selected->count() - 1);
}

// ---- Commands, keys and events

bool RepListView::OnCommand(int id) {
  if (id != kMagnifyCommand || !m_magnifier) return false;
  ToggleMagnifier(*m_magnifier, *this);
  return true;
}

// The menu entry runs through OnCommand, so both routes share its checks. The lambda holds `this`
// and must not be called after the view is gone.
std::vector<platform::ViewCommand> RepListView::Commands() {
  return {{kMagnifyCommand, [this] { OnCommand(kMagnifyCommand); }, {}}};
}

bool RepListView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Enter();
      // Returning true keeps the key from the list or edit, which would otherwise handle it a
      // second time.
      return true;
    }
    if (key->key() == Qt::Key_F1) {
      m_host.Help(PurposeOf(m_nPurpose).helpTopic);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void RepListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return Enter();
  if (event->key() == Qt::Key_F1) return m_host.Help(PurposeOf(m_nPurpose).helpTopic);
  QWidget::keyPressEvent(event);
}

void RepListView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the magnifier follows the window's size; it has to cover the whole view.
  if (m_magnifier) m_magnifier->setGeometry(rect());
}

}  // namespace suite

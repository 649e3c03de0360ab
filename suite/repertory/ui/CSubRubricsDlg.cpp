/*
 * Finds the rubrics below a given rubric in its chapter file and lets the user record them or look
 * at their remedies. The constructor does the loading, so the dialog is complete before it is
 * shown. Each change of selection builds symptomText_, which the record and remedy list actions
 * then reuse. Recording, repertorising and the other windows are left to the host, which must
 * outlive the dialog.
 */
#include "suite/repertory/ui/CSubRubricsDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "controls/ImageButton.h"
#include "suite/repertory/SubRubrics.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {

namespace {

constexpr int kListExtent = 800;

QFont ArialFont() {
  QFont font("Arial");
  font.setPixelSize(15);
  font.setWeight(QFont::Normal);
  return font;
}

// Replaces the first arrow only: "A->B->C" becomes "A:B->C".
std::string LabelOfTitle(std::string title) {
  if (const std::size_t arrow = title.find("->"); arrow != std::string::npos) title.replace(arrow, 2, ":");
  return title;
}

}  // namespace

// Turns a selection in a book view into a request. The level is raised to at least 2, so 0 and 1
// become 2 while 3 stays 3. The values must stand in the order of the request's fields.
SubRubricsRequest SubRubricsRequestOf(const BookSelection& selection) {
  const int level = LevelOfText(selection.rubricText);
  return {LabelOfTitle(selection.documentTitle), selection.chapterPath, selection.fileNumber, level >= 2 ? level : 2,
          selection.rubricText};
}

CSubRubricsDlg::CSubRubricsDlg(SubRubricsHost& host, SubRubricsRequest request, QWidget* parent)
    : CRepertoryDialog(
          kHelpTopic, [&host](unsigned long topic) { host.Help(topic); }, parent),
      host_(host),
      request_(std::move(request)) {
  setObjectName("CSubRubricsDlg");
  setWindowTitle("SubRubrics");
  BuildControls();
  Load();
  for (const RubricRecord& record : entries_) list_->addItem(platform::ToQString(SubRubricListText(record)));
  ShowCount();
  // The selection signal is already connected, so this also builds and shows the first text. It
  // needs reader_ and entries_ from Load().
  if (!entries_.empty()) SelectEntry(0);
}

void CSubRubricsDlg::BuildControls() {
  auto* layout = new QGridLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName("subRubricList");
  list_->setFont(ArialFont());
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // This makes the list at least 400 pixels wide.
  list_->setMinimumWidth(kListExtent / 2);
  text_ = new platform::PlainTextBox(this);
  text_->setObjectName("symptomText");
  text_->setReadOnly(true);
  text_->setFont(ArialFont());
  text_->setMaximumHeight(70);
  auto* record = AddImageButton("&Record", "recordButton", QStyle::SP_DialogSaveButton, "Click to Record the Symptom");
  record->setDefault(true);
  remedyList_ = AddImageButton("Remedy &List", "remedyListButton", QStyle::SP_FileDialogDetailedView,
                               "View All Remedies of the Selected symptoms");
  auto* rep = AddImageButton("R&ep", "repButton", QStyle::SP_ComputerIcon, "View Repertorisation");
  auto* symptoms = AddImageButton("&Symp. List", "symptomListButton", QStyle::SP_FileDialogListView,
                                  "View/Edit Recorded Symptom List");
  auto* close = AddImageButton("&Close", "closeButton", QStyle::SP_DialogCloseButton, "Close Window");
  count_ = new QLabel(this);
  count_->setObjectName("recordedCount");
  auto* countCaption = new QLabel("Recorded Symp.", this);
  QPalette red = count_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  count_->setPalette(red);
  countCaption->setPalette(red);

  layout->addWidget(list_, 0, 0, 1, 7);
  layout->addWidget(text_, 1, 0, 1, 7);
  layout->addWidget(record, 2, 0);
  layout->addWidget(remedyList_, 2, 1);
  layout->addWidget(rep, 2, 2);
  layout->addWidget(symptoms, 2, 3);
  layout->addWidget(close, 2, 4);
  layout->addWidget(countCaption, 2, 5);
  layout->addWidget(count_, 2, 6);

  // Asked once, while the dialog is built; a later change in the host does not reach the button.
  remedyList_->setEnabled(host_.CanShowRemedyList());
  connect(list_, &QListWidget::itemSelectionChanged, this, &CSubRubricsDlg::OnSelectionChanged);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CSubRubricsDlg::OnRecord);
  connect(record, &QPushButton::clicked, this, &CSubRubricsDlg::OnRecord);
  connect(remedyList_, &QPushButton::clicked, this, &CSubRubricsDlg::OnRemedyList);
  connect(rep, &QPushButton::clicked, this, &CSubRubricsDlg::OnRep);
  connect(symptoms, &QPushButton::clicked, this, &CSubRubricsDlg::OnSymptomList);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Any failure ends with no reader and no entries. Selected() then returns null, which keeps
// OnSelectionChanged() from using the missing reader.
void CSubRubricsDlg::Load() {
  const std::optional<std::filesystem::path> file = ChapterFileOnRoot(host_.DataRoot(), request_.chapterPath);
  try {
    // Thrown so that a path that is no chapter file takes the same way out as a failed read; the
    // message then shows the requested path instead of the resolved one.
    if (!file) throw std::invalid_argument("not a chapter file");
    chapterFile_ = *file;
    // The base is the path without its extension: "book/ch1.dat" gives "book/ch1".
    reader_ = std::make_unique<ChapterReader>(ChapterPaths::FromBase(file->parent_path() / file->stem()));
    entries_ =
        FindSubRubrics(reader_->ReadAllInOrder(), RubricPathComponents(request_.rubricLine), request_.rubricLevel);
  } catch (const std::exception&) {
    reader_.reset();
    entries_.clear();
    platform::Prompt("Error opening File", platform::PromptButtons::Ok, platform::PromptIcon::None,
                     file ? file->string() : request_.chapterPath);
  }
}

void CSubRubricsDlg::ShowCount() { count_->setText(QString::number(host_.RecordedCount())); }

// The pointer leads into entries_, which is not changed after Load(), so it stays valid while the
// dialog lives. Null means that no row is both current and selected.
const RubricRecord* CSubRubricsDlg::Selected() const {
  const int row = list_->currentRow();
  if (row < 0 || std::size_t(row) >= entries_.size() || !list_->currentItem()->isSelected()) return nullptr;
  return &entries_[std::size_t(row)];
}

void CSubRubricsDlg::SelectEntry(int row) { list_->setCurrentRow(row); }

// Also runs when a selection is taken away, and then asks for a new one and leaves the shown text
// as it was.
void CSubRubricsDlg::OnSelectionChanged() {
  const RubricRecord* entry = Selected();
  if (!entry) {
    platform::Prompt("Please Select the Symptoms");
    return;
  }
  try {
    symptomText_ = SubRubricSymptomText(*reader_, *entry, BookChapterCaption(request_.label));
  } catch (const std::exception&) {
    platform::Prompt("Error opening File", platform::PromptButtons::Ok, platform::PromptIcon::None,
                     chapterFile_.string());
    // Emptied so that the text of the previously selected entry cannot be recorded with this one.
    symptomText_.clear();
  }
  text_->setPlainText(platform::ToQString(symptomText_));
}

// symptomText_ belongs to the selected entry because every change of selection rebuilds it. The
// count is read from the host again after recording.
void CSubRubricsDlg::OnRecord() {
  const RubricRecord* entry = Selected();
  if (!entry) {
    platform::Prompt("Please Select the Symptom");
    return;
  }
  // The book code comes from the chapter's own book folder: the word search finds rubrics in every book.
  host_.RecordSubRubric(
      {symptomText_, entry->remedies, entry->level, entry->bookCode, request_.chapterPosition, chapterFile_.string(), {}});
  ShowCount();
}

void CSubRubricsDlg::OnRemedyList() {
  const RubricRecord* entry = Selected();
  if (!entry || entry->RemedyCount() == 0) {
    platform::Prompt("No Remedy for selected symptom");
    return;
  }
  // Describes the sub-rubric as if it had been selected in a book view. The chapter position goes
  // back into fileNumber, the field from which SubRubricsRequestOf() took it.
  BookSelection selection;
  selection.rubricText = symptomText_;
  selection.remedyBytes = entry->remedies;
  selection.chapterPath = request_.chapterPath;
  selection.bookCode = entry->bookCode;
  selection.fileNumber = request_.chapterPosition;
  host_.ShowRemedyList(selection);
}

void CSubRubricsDlg::OnRep() {
  if (host_.RecordedCount() == 0) {
    platform::Prompt("No Symptom recorded, Please record symptoms first");
    return;
  }
  // The dialog is closed first so that it does not stand in front of what the host opens. The
  // object still exists during the host's call, which runs inside this slot.
  accept();
  host_.Repertorise();
}

void CSubRubricsDlg::OnSymptomList() {
  if (!host_.HasRecordedOrDeletedSymptoms()) {
    platform::Prompt("Symptoms are not Recorded");
    return;
  }
  // Closes with Rejected, where OnRep() and the Close button end with Accepted.
  reject();
  host_.ShowSymptomList();
}

int RunSubRubrics(SubRubricsHost& host, const SubRubricsRequest& request, QWidget* parent) {
  CSubRubricsDlg dialog(host, request, parent);
  // The entries are already loaded at this point, so an empty dialog is never shown; the caller
  // gets Accepted after the message.
  if (dialog.Empty()) {
    platform::Prompt("Sub Rubrics Not Found");
    return QDialog::Accepted;
  }
  return platform::RunModal(dialog);
}

}  // namespace suite

/*
 * Lets the user play, add and delete the sound, video and image files of one patient, whose names
 * are kept as three lists in the patient's row while the files lie in a shared media folder. The
 * combo boxes only show the lists: a change goes through StoreList, which reads the stored list
 * again, lets a callback edit it and shows the result. OnAdd and OnDelete move the file inside
 * that callback, so that list and folder change together, and undo the move when the list was not
 * written. What they decide beforehand from the boxes or the folder is therefore decided again
 * there.
 */
#include "carnelio/shell/ui/CMediaFilesDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/records/MediaLists.h"
#include "suite/records/RecordDeletion.h"
#include "controls/ImageButton.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"
#include "platform/base/Text.h"
#include "platform/base/Prompt.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/MediaPlayer.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/WebBrowser.h"

namespace carnelio {
using namespace suite;
namespace {

using platform::PromptButtons;
using platform::PromptIcon;

struct KindTexts {
  const char* name;  // of the widgets
  const char* playCaption;
  const char* addCaption;
  const char* playTip;
  const char* addTip;
  const char* deleteTip;
  const char* emptyOnPlay;
  const char* noSelectionOnPlay;
  const char* filter;
};

// Indexed by Kind, so the rows must stay in the order kSound, kVideo, kImage; the same holds for
// kListColumns and for the icon and label arrays in the constructor.
const KindTexts kKinds[] = {
    {"sound", "Play", "Add", "Play Selected Sound File", "Add Sound File to List",
     "Delete Selected Sound File from List", "No sound files in list.", "Please select a file to play.",
     "Audio Files (*.wav *.snd *.au *.aif *.aifc *.aiff);;All Files (*)"},
    {"video", "Play", "Add", "Play Selected Video", "Add Video File to List", "Delete Selected Video from List",
     "No video files in list.", "Please select a file to play.",
     "Video Files (*.avi);;Movie Files (MPEG) (*.m1v *.mp2 *.mpa *.mpe *.mpeg *.mpg);;QuickTime Files (*.mov *.qt);;"
     "All Motion Picture Files (*.avi *.m1v *.mp2 *.mpa *.mpe *.mpeg *.mpg *.mov *.qt);;All Files (*)"},
    {"image", "Display", "Add", "Display Selected Image", "Add Image File to List", "Delete Image File from List",
     "No image files in list.", "Please select a file to display.",
     "Bitmap Files (*.bmp);;JPEG Filter (*.jpg *.jpeg);;Graphics Interchange Format (*.gif);;"
     "All Picture Files (*.bmp *.jpg *.jpeg *.gif);;All Files (*)"},
};

// The pointer leads into `row` and is good only as long as that record lives.
std::string* ListField(MoreInfoRecord& row, CMediaFilesDlg::Kind kind) {
  return kind == CMediaFilesDlg::kSound ? &row.sound : kind == CMediaFilesDlg::kVideo ? &row.video : &row.image;
}

// Used both to write a list and to compare with the column a MediaHolder reports, so the spelling
// must match in both places.
constexpr const char* kListColumns[] = {"SOUND", "VIDEO", "IMAGE"};
constexpr const char* kFull = "Limited to store only 5 files";

// Callers check first that an item is selected; with none the text would be empty.
MediaName Selected(const QComboBox& list) { return MediaName(platform::FromQString(list.currentText())); }

// OnAdd first refuses a name whose file is in the folder, which is why this text can say that the
// file is missing.
std::string TakenMessage(const std::string& name) {
  return "File \"" + name + "\" is listed for some other patient, though the file itself is missing.\n" +
         "Please RENAME the file you Wish To Add and TRY AGAIN.";
}

// The column name is put into the sentence in lower case: "VIDEO" gives "this patient's video
// files".
std::string OwnListMessage(const std::string& name, const std::string& column) {
  return "File \"" + name + "\" is listed in this patient's " + platform::AsciiLowerCopy(column) + " files.\n" +
         "Please RENAME the file you Wish To Add and TRY AGAIN.";
}

}  // namespace

CMediaFilesDlg::CMediaFilesDlg(CarnelioContext& context, platform::db::Database& db, long regNo, ShowHelp help,
                               QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(help), parent),
      m_context(context),
      m_dataRoot(context.m_szDataRoot),
      m_db(db),
      m_regNo(regNo),
      m_pStack(new QStackedLayout),
      m_pBrowser(new platform::CWebBrowser),
      m_pPlayer(new platform::CMediaPlayer2) {
  setWindowTitle("Patient Media Files");
  auto* grid = new QGridLayout;
  const QStyle::StandardPixmap playIcons[] = {QStyle::SP_MediaVolume, QStyle::SP_MediaPlay,
                                              QStyle::SP_FileDialogContentsView};
  for (int k = kSound; k <= kImage; ++k) {
    // A copy for each pass, since the button handlers capture it by value and run long after the
    // loop has ended.
    const Kind kind = Kind(k);
    const KindTexts& t = kKinds[k];
    const std::string name = t.name;
    m_lists[k] = new QComboBox;
    m_lists[k]->setObjectName(platform::ToQString(name + "List"));
    m_lists[k]->setMinimumContentsLength(24);
    auto* play = MakeImageButton(t.playCaption, (name + "Play").c_str(), playIcons[k], t.playTip, style());
    auto* add =
        MakeImageButton(t.addCaption, (name + "Add").c_str(), QStyle::SP_FileDialogNewFolder, t.addTip, style());
    auto* del = MakeImageButton("Del", (name + "Delete").c_str(), QStyle::SP_TrashIcon, t.deleteTip, style());
    connect(play, &QPushButton::clicked, this, [this, kind] { OnPlay(kind); });
    connect(add, &QPushButton::clicked, this, [this, kind] { OnAdd(kind); });
    connect(del, &QPushButton::clicked, this, [this, kind] { OnDelete(kind); });
    const char* const labels[] = {"Sound", "Video", "Image"};
    grid->addWidget(new QLabel(labels[k]), k, 0);
    grid->addWidget(m_lists[k], k, 1);
    grid->addWidget(play, k, 2);
    grid->addWidget(add, k, 3);
    grid->addWidget(del, k, 4);
  }
  grid->setColumnStretch(1, 1);
  auto* close = MakeImageButton("Close", "closeButton", QStyle::SP_DialogCloseButton, "Close", style(), 24);
  close->setFixedSize(90, 52);
  // The places are computed from the button's size, so the fixed size has to be set before.
  const controls::IconAboveCaption place =
      controls::PlaceIconAboveCaption(close->size(), close->fontMetrics().size(0, "Close"), 24, 5);
  close->SetIconPos(place.icon.x(), place.icon.y());
  close->SetTextPos(place.caption.x(), place.caption.y());
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  grid->addWidget(close, 0, 5, 3, 1, Qt::AlignCenter);

  m_pBrowser->setObjectName("browser");
  m_pPlayer->setObjectName("player");
  // The widget added first is the one a stacked layout shows, so the dialog opens on the browser.
  m_pStack->addWidget(m_pBrowser);
  m_pStack->addWidget(m_pPlayer);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Patient Media Files"));
  layout->addLayout(grid);
  layout->addLayout(m_pStack, 1);
  resize(640, 520);
  // Comes last because it fills the combo boxes created above.
  LoadLists();
}

// A patient without a row gets three empty lists. A failed read is reported and ends the same way,
// so the dialog opens in either case.
void CMediaFilesDlg::LoadLists() {
  MoreInfoRecord values;
  try {
    values = CMoreInfoRS(m_db).SelectMediaByRegNo(m_regNo).value_or(MoreInfoRecord{});
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
  }
  for (int k = kSound; k <= kImage; ++k) {
    for (const std::string& name : SplitMediaList(*ListField(values, Kind(k))))
      m_lists[k]->addItem(platform::ToQString(name));
    if (m_lists[k]->count() > 0) m_lists[k]->setCurrentIndex(0);
  }
}

// Refills the box and selects `select`, or the first name when it is not on the list, as after a
// deletion. With an empty list nothing is selected, and OnPlay and OnDelete catch that by the
// count.
void CMediaFilesDlg::ShowList(Kind kind, const std::string& list, const MediaName& select) {
  QComboBox& combo = *m_lists[kind];
  combo.clear();
  for (const std::string& name : SplitMediaList(list)) combo.addItem(platform::ToQString(name));
  combo.setCurrentIndex(int(FindMediaName(list, select).value_or(0)));
}

// `change` edits the stored list and returns whether it is to be written. The result is true only
// if it asked for that and SaveForPatient succeeded, since `changed` alone may be set by a save
// that failed afterwards.
bool CMediaFilesDlg::StoreList(Kind kind, const std::function<bool(std::string& list)>& change,
                               const MediaName& select) {
  std::string list;
  bool changed = false;
  // A patient deleted meanwhile by another window or program is said as such, and let go.
  const bool held = SaveForPatient(m_context, m_db, m_regNo, [&] {
    CMoreInfoRS rows(m_db);
    MoreInfoRecord stored = rows.SelectMediaByRegNo(m_regNo).value_or(MoreInfoRecord{});
    list = *ListField(stored, kind);
    // The callback works on a copy, so one that edits and then returns false leaves `list` as
    // stored. When OnDelete cannot set the file aside, the name it had already removed is thus
    // still shown.
    std::string changedList = list;
    changed = change(changedList);
    if (!changed) return;
    rows.SaveMediaList(m_regNo, kListColumns[kind], changedList);
    list = changedList;
  });
  if (held) ShowList(kind, list, select);  // as stored now, another window's names with it
  return held && changed;
}

// Joins what the box shows, which may be older than the stored list; it serves the early check in
// OnAdd only.
std::string CMediaFilesDlg::ListText(Kind kind) const {
  std::vector<std::string> names;
  for (int i = 0; i < m_lists[kind]->count(); ++i) names.push_back(platform::FromQString(m_lists[kind]->itemText(i)));
  return JoinMediaList(names);
}

void CMediaFilesDlg::OnAdd(Kind kind) {
  // Spares the user choosing a file in vain. The binding check is AddMediaName's on the stored
  // list, which may still answer Full.
  if (CountMediaNames(ListText(kind)) >= kMaxMediaFiles) {
    platform::Prompt(kFull, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  QFileDialog dialog(this, "Open", QString(), kKinds[kind].filter);
  dialog.setObjectName("addFileDialog");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (platform::RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::filesystem::path source = platform::PathFromQString(dialog.selectedFiles().front());
  // The list holds the name in the database's text; its file keeps the name it has here.
  const std::optional<MediaName> name = MediaName::OfFile(source.filename().string());
  // No name gives no target either, so the one test below covers both refusals.
  const std::optional<std::filesystem::path> target = name ? MediaFile(m_dataRoot, *name) : std::nullopt;
  if (!target) {
    platform::Prompt("The file name \"" + platform::PathForDisplay(source.filename().string()) +
                         "\" cannot be kept: please rename the file and try again.",
                     PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  std::error_code ec;
  // If the folder cannot be asked, the name counts as existing, so nothing is added on a doubtful
  // answer.
  if (std::filesystem::exists(*target, ec) || ec) return SayExists(*name);
  // A name another list holds is its owner's, even while his file is missing: a file of that name would be his.
  if (NameTaken(kind, *name)) return;
  // This cause stands when the source is no regular file, as then CopyIntoMedia is not called.
  std::string why = "it is not a file that can be read";
  const platform::FolderLock adding = HoldMediaAddingFolder(m_dataRoot);  // until the copy has its name or is gone
  std::optional<std::filesystem::path> copy;
  if (std::filesystem::is_regular_file(source, ec)) copy = CopyIntoMedia(m_dataRoot, source, &why);
  if (!copy) {
    platform::PromptRequest request;
    request.text = "Enable to add file due to file copy error.";
    request.icon = PromptIcon::Warning;
    request.details = why;  // the cause, for the user who asks
    platform::Prompt(request);
    return;
  }
  // Decided again while the patient is held: another window may have listed the name since. The copy takes its
  // name in the transaction that lists it. A name on the patient's own list whose file was missing keeps its
  // place; the list gets it once.
  std::optional<MediaAdd> added;
  std::string owner;
  bool placed = false;
  const bool stored = StoreList(
      kind,
      [&](std::string& list) {
        // The callback leaves its findings in `owner`, `added` and `placed`; after StoreList they
        // tell which outcome to undo or report.
        owner = OtherOwner(kind, *name);
        if (!owner.empty()) return false;
        added = AddMediaName(list, *name);
        if (added != MediaAdd::Added && added != MediaAdd::Listed) return false;
        // The file gets its name only after the owner and the list have agreed, so a refusal up to
        // here leaves the target untouched.
        placed = PlaceMediaCopy(*copy, *target);
        // A name already listed needs no write, so false is returned although the file is in
        // place.
        return placed && added == MediaAdd::Added;
      },
      *name);
  std::filesystem::remove(*copy, ec);  // no name stored: no copy either
  // Two ways to succeed. A new name gives Added, placed and stored; a listed name whose file was
  // missing gives Listed and placed, with `stored` false because there was nothing to write.
  if (stored || (placed && added == MediaAdd::Listed)) return;
  // Reached with `placed` set only for an Added name whose list was not saved.
  if (placed) std::filesystem::remove(*target, ec);  // listed by no one after all
  if (!owner.empty()) platform::Prompt(owner, PromptButtons::Ok, PromptIcon::Warning);
  if (added == MediaAdd::Full) platform::Prompt(kFull, PromptButtons::Ok, PromptIcon::Warning);
  // The list would have taken the name but the copy could not get it, which is told like the
  // earlier check for an existing file.
  if ((added == MediaAdd::Added || added == MediaAdd::Listed) && !placed) SayExists(*name);
}

void CMediaFilesDlg::SayExists(const MediaName& name) {
  platform::Prompt("File \"" + name.Listed() + "\" already exists. It may belong to some other patient.\n" +
                       "Please RENAME the file you Wish To Add and TRY AGAIN.\n" +
                       "If this file already exists in your list then DELETE it and ADD again.",
                   PromptButtons::Ok, PromptIcon::Warning);
}

// Returns the message for the first holder that stands in the way, or an empty text. This
// patient's list of the same kind is passed over: adding to SOUND, his own SOUND entry is no
// obstacle, his VIDEO entry is. OnDelete uses only whether the text is empty.
std::string CMediaFilesDlg::OtherOwner(Kind kind, const MediaName& name) {
  for (const MediaHolder& holder : MediaHoldersOf(m_db, name)) {
    if (holder.regNo != m_regNo) return TakenMessage(name.Listed());
    if (holder.column != kListColumns[kind]) return OwnListMessage(name.Listed(), holder.column);
  }
  return {};
}

// True means the user has been told and the adding must stop; a failed lookup counts as taken.
bool CMediaFilesDlg::NameTaken(Kind kind, const MediaName& name) {
  std::string owner;
  try {
    owner = OtherOwner(kind, name);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return true;
  }
  if (owner.empty()) return false;
  platform::Prompt(owner, PromptButtons::Ok, PromptIcon::Warning);
  return true;
}

void CMediaFilesDlg::OnDelete(Kind kind) {
  QComboBox& list = *m_lists[kind];
  if (list.count() == 0) {
    platform::Prompt("No files in list.");
    return;
  }
  if (list.currentIndex() < 0) {
    platform::Prompt("Please select a file to delete.");
    return;
  }
  const MediaName name = Selected(list);
  if (platform::Prompt("Are you sure you want to delete \"" + name.Listed() + "\"", PromptButtons::YesNo,
                       PromptIcon::Question) != platform::PromptAnswer::Yes)
    return;
  // The file is set aside in the transaction that writes the list, and goes once the list is written: a file
  // that cannot be set aside keeps its name on the list, and a list that cannot be written gets its file back.
  // A file any other list names (another patient's, or another of this patient's) stays for it; a name that
  // names no file of the folder removes nothing.
  const std::optional<std::filesystem::path> file = MediaFile(m_dataRoot, name);
  const platform::FolderLock adding = HoldMediaAddingFolder(m_dataRoot);  // until the file set aside goes or is back
  std::optional<std::filesystem::path> aside;
  bool notRemoved = false;
  const bool stored = StoreList(
      kind,
      [&](std::string& names) {
        // The name may have left the stored list meanwhile; then nothing is written, no file is
        // touched and the box is refreshed.
        if (!RemoveMediaName(names, name)) return false;
        const bool listed = FindMediaName(names, name).has_value();  // twice on the list, in any letter case
        std::error_code missing;
        // In these cases only the list changes. The row still holds the name at this point, but
        // OtherOwner ignores this patient's list of this kind, so a text means another list needs
        // the file.
        if (!file || listed || !OtherOwner(kind, name).empty() || !std::filesystem::exists(*file, missing))
          return true;
        aside = SetAside(*file);
        notRemoved = !aside;
        return !notRemoved;
      },
      name);
  std::error_code ec;
  // `ec` is set by only one of these two lines, and the prompt below looks at it only after the
  // failed way back.
  if (aside && stored) std::filesystem::remove(*aside, ec);  // one that cannot go now goes at a start
  if (aside && !stored) std::filesystem::rename(*aside, *file, ec);
  if (aside && !stored && ec)
    platform::Prompt("File \"" + name.Listed() + "\" could not be put back under its name; it is here:\n" +
                         platform::PathForDisplay(aside->string()),
                     PromptButtons::Ok, PromptIcon::Error);
  if (notRemoved)
    platform::Prompt("Enable to delete file \"" + name.Listed() + "\" from list", PromptButtons::Ok, PromptIcon::Error);
}

// Renames the file into the adding folder under a name of its own, so it can be renamed back. On
// nullopt the file is still in its place, and the caller keeps the list as it was.
std::optional<std::filesystem::path> CMediaFilesDlg::SetAside(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path aside = MediaAddingFolder(m_dataRoot) / platform::UnguessableName();
  try {
    platform::MakeOwnerOnlyFolder(aside.parent_path());
  } catch (const platform::IoError&) {
    return std::nullopt;
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) return std::nullopt;
  return aside;
}

void CMediaFilesDlg::OnPlay(Kind kind) {
  QComboBox& list = *m_lists[kind];
  if (list.count() == 0) {
    platform::Prompt(kKinds[kind].emptyOnPlay);
    return;
  }
  if (list.currentIndex() < 0) {
    platform::Prompt(kKinds[kind].noSelectionOnPlay);
    return;
  }
  // A list may name a file that is gone, or a name MediaFile gives no path for; both get the same
  // message.
  std::optional<std::filesystem::path> file = MediaFile(m_dataRoot, Selected(list));
  std::error_code ec;
  if (!file || !std::filesystem::is_regular_file(*file, ec)) {
    platform::Prompt("File does not exist.", PromptButtons::Ok, PromptIcon::Error);
    return;
  }
  if (kind == kImage) {
    ShowImage(*file);
    return;
  }
  m_pStack->setCurrentWidget(m_pPlayer);
  m_pPlayer->Play(file->string());
}

void CMediaFilesDlg::ShowImage(const std::filesystem::path& image) {
  // The player would otherwise go on playing hidden behind the browser.
  m_pPlayer->Stop();
  m_pStack->setCurrentWidget(m_pBrowser);
  platform::ShowGeneratedPage(*m_pBrowser, platform::ResolveDataPath(m_dataRoot, "metmad/template.html"),
                              BuildImagePage(image));
}

}  // namespace carnelio

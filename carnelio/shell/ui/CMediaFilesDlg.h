#pragma once
// "Patient Media Files": up to five sound, five video and five image files of the current patient, copies in the
// shared media folder. Add copies a picked file there, Delete removes it (unless another list names it too),
// and each change is written to the patient's MOREINFO row at once. Sound and video play in the player, an image
// shows in the browser, both in the same place.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "suite/records/MediaName.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QComboBox;
class QStackedLayout;

namespace platform {
class CMediaPlayer2;
class CWebBrowser;
}  // namespace platform

namespace carnelio {

class CMediaFilesDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 228;
  enum Kind { kSound = 0, kVideo = 1, kImage = 2 };

  // The media of patient `regNo` under the context's data root.
  CMediaFilesDlg(CarnelioContext& context, platform::db::Database& db, long regNo, ShowHelp help,
                 QWidget* parent = nullptr);

  void OnAdd(Kind kind);
  void OnDelete(Kind kind);
  // Plays the selected sound or video; shows the selected image.
  void OnPlay(Kind kind);

  QComboBox& List(Kind kind) const { return *m_lists[kind]; }
  platform::CMediaPlayer2& Player() const { return *m_pPlayer; }
  platform::CWebBrowser& Browser() const { return *m_pBrowser; }

 private:
  void LoadLists();
  // The names the list of `kind` shows, as a stored list.
  std::string ListText(Kind kind) const;
  // True, after saying so, when a list other than this patient's list of `kind` holds `name` (its file there or
  // not).
  bool NameTaken(Kind kind, const suite::MediaName& name);
  // The message that says which other list holds `name`, or empty text when none does.
  std::string OtherOwner(Kind kind, const suite::MediaName& name);
  void SayExists(const suite::MediaName& name);
  // Moves a media file out of its name, into the adding folder (removed at a start); nothing when it cannot.
  std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);
  // Changes the stored list of `kind` with `change` while the patient is held, so that a name another window
  // stored meanwhile stays, and shows the list as it is then stored, `select` selected (else the first).
  // `change` returns false to write nothing. False, after saying why when the row could not be written, when
  // nothing was written.
  bool StoreList(Kind kind, const std::function<bool(std::string& list)>& change, const suite::MediaName& select);
  void ShowList(Kind kind, const std::string& list, const suite::MediaName& select);
  void ShowImage(const std::filesystem::path& image);

  CarnelioContext& m_context;
  std::filesystem::path m_dataRoot;
  platform::db::Database& m_db;
  long m_regNo;
  std::array<QComboBox*, 3> m_lists{};
  QStackedLayout* m_pStack;
  platform::CWebBrowser* m_pBrowser;
  platform::CMediaPlayer2* m_pPlayer;
};

}  // namespace carnelio

#pragma once
// The application object of Folvane: starts the program (one instance, the settings, the tables, the window
// kinds, the main frame and the Materia Medica kind made current), holds the current book kind and its index,
// and ends the program.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "folvane/shell/BookIndex.h"
#include "folvane/shell/BookKinds.h"
#include "folvane/shell/FolvaneTables.h"
#include "folvane/shell/ui/FolvaneWorkspace.h"
#include "suite/dataroot/MatMedOpening.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/InstanceGuard.h"

namespace folvane {

class CMainFrame;
class FolvaneMatMedHost;

// The help command of WinHelp that opens a dialog's or window's topic by its context number.
inline constexpr int kHelpContextCommand = 15;

class CFolvaneApp {
 public:
  CFolvaneApp();
  ~CFolvaneApp();

  // The start-up; false ends the program.
  bool InitInstance();
  // Closes the views and the main frame; the program's exit status. Writes no setting.
  int ExitInstance();

  // Reads the settings; false (after its message) ends the start-up.
  bool ReadIniSettings();
  // Makes book kind `kind` (kBookKinds order) current: its folder, record size and captions, and its index.
  // Failures are shown; the kind then has what was read before them.
  void MakeKindCurrent(std::size_t kind, bool searchCaptions = false);
  // Opens a new view of view kind 1..4 from its request; nothing while the kind has no view yet.
  void OpenView(int kind, const platform::ViewRequest& request = {});
  // Closes every open view (a results view stops and joins its listing worker as it goes).
  void CloseAllViews();
  // After start-up, unless [InitStart] Startinit is non-zero: the start-up window, before the main window shows.
  // Start shows the main window; Exit closes the main frame, which ends the program through its normal shutdown;
  // false then.
  bool ShowStartupWindow();
  // Writes a value of "LumetraD.ini"; a failed write is reported with its reason, and false.
  [[nodiscard]] bool WriteSetting(const char* section, const char* key, const std::string& value);
  // View/HTML View or Text View, as [Display] Type names it ("HTML", "TEXT" in any letter case); 0 for another
  // value. The settings file is the one owner of the display type: the menu and the toolbar check what it holds,
  // whoever wrote it (the favourites dialog too), and topics open by it.
  int DisplayTypeCommand() const;
  // Makes each topic of the opening current in turn and opens its view (text or HTML by [Display] Type, the HTML
  // view on the current topic); returns the number of topics made current. Each topic is read from its own book;
  // a topic whose book files cannot be read is reported and skipped.
  int OpenTopics(suite::TopicOpening opening);
  // Makes the kind named `name` ("Regional Therap", in any letter case) current; false, changing nothing, for
  // another name.
  bool MakeKindCurrentByName(const std::string& name);
  // Brings the main window forward with the newest view active.
  void ActivateNewestView();
  // Open <kind>: closes the views, makes the kind current and shows a new open dialog for it.
  void OnOpenBook(std::size_t kind);
  // The shared book views' host (the open dialog, the topic views); null before the main frame exists.
  FolvaneMatMedHost* MatMedHost() const { return m_matMedHost.get(); }
  // Opens the help file at the data root ("FolvaneHelp.chm").
  void WinHelp(unsigned long data, int command);
  // The start-up tables (each shows its own failure and leaves its table empty): the remedy table and the
  // remedy relations, the book catalogue, the word pairs; the keynote index, whose absence the first look-up
  // reports.
  void LoadDrugRelationIndex();
  void LoadBookFullNames();
  void LoadCrossRefWords();
  // The remedy's keynote position into m_tables (`remedy` becomes its normal form) and its relation text; false
  // when the remedy has none.
  bool LoadKeynoteIndex(std::string& remedy);
  bool LoadDrugRelations(const std::string& remedy);
  // Further tables loaded at start-up after those; each reports its own failure and the start goes on.
  void AddStartupLoader(std::function<void()> loader) { m_startupLoaders.push_back(std::move(loader)); }

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }
  FolvaneWorkspace& Workspace() { return m_workspace; }
  platform::DocTemplateList& Templates() { return m_templates; }
  // The main frame's close: no dialog reopens and no dialog is prepared from here on.
  void OnMainFrameClosing();

  platform::CInstanceGuard m_instanceGuard;
  bool m_bOtherInstance = false;
  bool m_bReopenPicker = true;
  bool m_bClosing = false;
  std::string m_strKindName, m_strKindCaption;
  int m_nCurrentKind = 0;                                   // nothing changes it after start-up
  std::size_t m_nBookKind = kMatMedKind;                    // the current book kind (kBookKinds order)
  std::string m_szDataRoot;                                 // [PathForData] path + "\"
  std::array<std::string, kBookKindCount> m_szKindFolders;  // m_szMatMedFolder ... m_szDrugPictFolder
  std::array<int, kBookKindCount> m_nKindRecSizes{};        // m_nMatRecSize ... m_nDrugPictRecSize
  std::string m_szCdDrive;
  std::string m_szBookFolder;              // the current kind's folder, ending with "\"
  int m_nRecSize = 0;                      // the current kind's record size
  FolvaneTables m_tables;                  // catalogue, word pairs, remedy table (m_pRemedyData), keynotes, relations
  BookIndex m_bookIndex;                   // the current kind's books, topics, topic books and letter table
  suite::MatMedCurrentTopic m_current;     // the topic a new text or HTML view shows
  int m_nStartupCmd = 0;    // View/Startup Window once it was chosen: its item is checked
  // Starts a sibling program of the suite by name; false (reported) when it cannot start. Tests replace it.
  std::function<bool(const std::string& program)> m_launchProgram;
  // Hides the search dialog, which then stays away when its results view closes: Open <kind>, a change of the
  // current kind and the main frame's close. Given by the Search commands.
  std::function<void()> m_leaveSearchDialog;

 private:
  void RegisterTemplates();
  void ProbeCdDrive();
  void LeaveKind();
  // Shows the messages of a table loader, unless the folder it reads was reported missing.
  void ShowLoadMessages(const suite::TableMessages& messages);
  // Reports a folder the settings name but the disk does not have; true when it was missing.
  bool ReportMissingFolder(std::string_view key, const std::string& folder);

  FolvaneWorkspace m_workspace;
  platform::DocTemplateList m_templates;
  std::vector<std::function<void()>> m_startupLoaders;
  bool m_bQuietLoads = false;  // the folder being read was reported missing
  std::unique_ptr<CMainFrame> m_mainFrame;
  std::unique_ptr<FolvaneMatMedHost> m_matMedHost;
  platform::TargetRegistration m_openBookTarget;
};

}  // namespace folvane

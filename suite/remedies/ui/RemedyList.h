#pragma once
// CRemedyList, view kind 14: every remedy of the property table in file order with its kingdom icon, the
// letter buttons and the find edit that move through it, the property text and kingdom picture of the remedy
// under the cursor, and the kingdom and property filters that narrow the list (RemedyListModel).
#include <QWidget>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "suite/remedies/RemedyListFilters.h"
#include "suite/remedies/ui/FilterDialogLook.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/Workspace.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace controls {
class CMagnifierWnd;
}

namespace suite {

struct PropertyFilterState;

// The remedy picture of a remedy (BookSelection::remedy), registered by whoever shows remedy pictures.
inline constexpr platform::TargetKey<BookSelection> kRemedyPictureTarget{"remedy picture"};

// What the remedy list needs of the program.
class RemedyListHost {
 public:
  virtual ~RemedyListHost() = default;
  virtual Workspace& ViewWorkspace() = 0;
  virtual const std::vector<FullPropEntry>& PropertyTable() const = 0;
  // The abbreviations of every remedy the remedy table knows.
  virtual std::vector<std::string> AllRemedies() const = 0;
  // The remedy table's number of an abbreviation; nullopt when it does not know it.
  virtual std::optional<int> RemedyNumber(const std::string& abbreviation) const = 0;
  virtual bool HasDrugRelations(const std::string& abbreviation) = 0;
  virtual bool HasKeynotes(const std::string& abbreviation) = 0;
  virtual bool HasRemedyPicture(const std::string& abbreviation) = 0;
  virtual std::filesystem::path DataRoot() const = 0;
  // The property choice the drug filters of the selection lists share for the program's run.
  virtual PropertyFilterState& PropertyFilter() = 0;
  virtual void ShowHelp(unsigned long context) = 0;
};

class CRemedyList : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 305;
  static constexpr int kKeynotesCommand = 2099;
  static constexpr int kRelationsCommand = 9921;
  enum ControlId {
    kList = 1965,
    kFindEdit = 1995,
    kFindLabel = 2059,
    kPlantButton = 1981,
    kAnimalButton = 1772,
    kMineralButton = 1773,
    kGeneralButton = 1776,
    kDrugFilterButton = 1777,
    kResetButton = 1610,
    kKeynotesButton = 1775,
    kDrugRelationButton = 1774,
    kMatMedButton = 1778,
    kBookMenuButton = 1779,
    kPictureButton = 1612,
    kCloseButton = 1611,
    kPropertyText = 1784,
    kKingdomPicture = 2190,
    kStatus = 2082,
    kPictureFrame = 2187,
  };
  // The letter buttons "A" to "Z".
  static const std::vector<int>& LetterButtonIds();

  explicit CRemedyList(RemedyListHost& host, QWidget* parent = nullptr);
  ~CRemedyList() override;

  void OnInitialUpdate() override;
  bool OnCommand(int id) override;
  std::vector<platform::ViewCommand> Commands() override;

  // ---- Moving through the list
  void GoToLetter(const QString& prefix);
  void OnFindChange(const QString& text);
  void OnListItemChanged(int item);
  void ShowRemedyProperties(int item);

  // ---- Filters
  void OnPlant();
  void OnAnimal();
  void OnMineral();
  void OnGeneral();
  void OnDrugFilter();
  void OnReset();

  // ---- Remedy actions
  void OnKeynotes();
  void OnDrugRelation();
  void OnPicture();
  // The remedy's topic in the current book; the popup chooses the book ("Haverell" at first) and opens it.
  void OnMatMed();
  void OnBookMenu();
  void OnMagnify();

  // ---- State shown
  QWidget* Control(int id) const;
  QTreeWidget& List() const { return *m_list; }
  QTextEdit& PropertyText() const { return *m_text; }
  QString StatusText() const;
  bool HasKingdomPicture() const;
  int HotItem() const { return m_hotItem; }
  const std::string& SelectedRemedy() const { return m_selectedRemedy; }
  const RemedyListModel& Model() const { return m_model; }
  bool Magnifying() const { return m_bMagnify; }
  // Lays the form out for a screen of that size (designed for 800 x 600).
  void ScaleLayout(QSize screen);
  // Lays the form out and sizes its fonts for the view's own area, so that the bottom row stays in sight
  // inside a frame with menus, toolbars and a status bar.
  void LayOutTo(QSize area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void BuildList();  // the list, the find edit and its label
  void BuildButtons();
  void BuildPanes();  // the property text, the kingdom picture and the status
  QPushButton* AddButton(int id, const char* caption, const char* toolTip);
  void SetFonts(int screenHeight);
  void FillList();
  FilterDialogLook Look() const;
  // After a filter: `ran` when its dialog ended with OK, with the message it gave (empty: the list changed).
  void AfterFilter(bool ran, const std::string& message);
  void ShowKingdomPicture(ListKingdom kingdom);
  void FormatPropertyText(const std::string& abbreviation, const std::string& fullName);
  void SetHotItem(int item);
  void UpdateButtons();
  bool HasTarget(platform::TargetKey<BookSelection> key) const;
  void RunRemedyTarget(platform::TargetKey<BookSelection> key, int commandId);
  void RunKingdomFilter(ListKingdom kingdom);
  void ChooseBook(const std::string& book);

  RemedyListHost& m_host;
  RemedyListModel m_model;
  platform::ViewRegistration m_registration;
  int m_lastItem = -1;
  int m_hotItem = -1;
  std::string m_selectedRemedy;
  std::string m_currentBook = "Haverell";
  bool m_bHasRelations = false;
  bool m_bHasPicture = false;
  bool m_bMagnify = false;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  bool m_bLaidOut = false;  // the first layout is done: a resize lays the form out again
  QTreeWidget* m_list = nullptr;
  QLineEdit* m_find = nullptr;
  QTextEdit* m_text = nullptr;
  QLabel* m_picture = nullptr;
  QLabel* m_status = nullptr;
  std::map<int, QWidget*> m_controls;
};

}  // namespace suite

/*
 * Declares one dialog class that serves two dialogs, told apart by the constant flag m_bGroup.
 * Widgets are filed in m_controls under numeric ids, with separate typed pointers for the three
 * lists, two group boxes and the filter line. Remedies are handled as names in the lists and
 * filters, and some helpers turn them into numbers or back. The handlers are public and take plain
 * values, so a test can drive the dialog without mouse or keyboard events, while building, filling
 * and filtering stay private.
 */
#pragma once
// The Convert Repertory To Materia Medica dialog (modeless): the remedies to work with, picked from the remedy
// list (found by typing or first letter, narrowed by kingdom and property filters), the grades that count, the
// option modes and the chapters chosen in the chapter picker; Convert and Single Drug run the extraction.
// CGroupSymptomDlg is its twin with a Group With minimum in place of the option boxes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/ShellDialog.h"
#include "suite/extraction/ExtractChoice.h"
#include "suite/extraction/ui/ExtractDialogHost.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class CBlinkListBox;
class CImageButton;
}  // namespace controls

namespace suite {

class CRepToMatMedDlg : public controls::CShellDialog {
  Q_OBJECT

 public:
  // The ids are plain ints used as keys of m_controls, so no two controls may share one. The grade
  // boxes take a run of ids that is not spelled out: grade g has kFirstMark + g - 1, so grade 3 is
  // 1626, and 1625 to 1629 must stay free for them.
  enum Control : int {
    kAbbreviation = 1622,
    kFullName = 1623,
    kSearch = 2135,
    kGroupWith = 2136,
    kRemedyList = 1600,
    kSelectedList = 1609,
    kChapterList = 1618,
    kAdd = 1613,
    kAddAll = 1611,
    kClear = 1612,
    kClearAll = 1610,
    kComplete = 1603,
    kCompare = 1604,
    kDifferentiate = 1605,
    kPqrs = 1606,
    kOneRemedy = 1607,
    kCreate = 1608,
    kFirstMark = 1624,  // 1624 to 1628 the grades 1 to 5, 1629 All
    kMinerals = 1879,
    kPlants = 1772,
    kAnimals = 1774,
    kReset = 1775,
    kDrugFilter = 1869,
    kKeynotes = 1789,
    kMatmed = 2108,
    kBookMenu = 1914,
    kDrugProperty = 1872,
    kDrugRelation = 1915,
    kPicture = 1916,
    kSelectChapter = 1619,
    kDeleteChapter = 1620,
    kConvert = 1,
    kSingleDrug = 1616,
    kClose = 2,
    kFilterLine = 1876,
  };

  explicit CRepToMatMedDlg(ExtractDialogHost& host, QWidget* parent = nullptr);
  ~CRepToMatMedDlg() override;

  bool IsGroup() const { return m_bGroup; }
  // This function hides the enum of the same name, so code that needs the type has to write "enum
  // Control". That is why ids are passed as int throughout.
  QWidget* Control(int id) const;
  QPushButton* Button(int id) const;
  QCheckBox* Check(int id) const;
  QLineEdit* Edit(int id) const;
  controls::CBlinkListBox* RemedyList() const { return m_lbRemedies; }
  controls::CBlinkListBox* SelectedList() const { return m_lbSelected; }
  controls::CBlinkListBox* ChapterList() const { return m_lbChapters; }
  QLabel* FilterLine() const { return m_filterLine; }
  QGroupBox* RemedyGroup() const { return m_grpRemedyList; }
  QGroupBox* SelectedGroup() const { return m_grpSelected; }
  const std::string& Book() const { return m_strBook; }

  // The handlers, callable from tests.
  void OnLetter(char letter);
  void OnDblclkRemedyList();
  void OnAdd();
  void OnAddAll();
  void OnClear();
  void OnClearAll();
  void OnConvert();
  void OnSingleDrug();
  void OnSelectChapter();
  void OnDeleteChapter();
  void OnMinerals();
  void OnPlants();
  void OnAnimals();
  void OnDrugFilter();
  void OnReset();
  void OnKeynotes();
  void OnMatmed();
  void OnDrugProperty();
  void OnDrugRelation();
  void OnPicture();
  void ChooseBook(const std::string& book);
  void RefreshChapterList();
  // QDialog calls this virtual for Escape and for the window's close box too, so work that must
  // happen on every way of closing belongs here and not in a handler of the Close button.
  void reject() override;

 protected:
  // The flag is fixed here for the life of the dialog. The constructor is protected so that
  // outside code picks a variant by its class and cannot pass the flag itself.
  CRepToMatMedDlg(ExtractDialogHost& host, bool group, QWidget* parent);
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  QWidget* CreateSearchGroup();
  QWidget* CreateRemedyGroup();
  QWidget* CreateSelectedGroup();
  QWidget* CreateOptionsGroup();
  QWidget* CreateInfoGroup();
  QWidget* CreateChapterGroup();
  QPushButton* MakeButton(int id, const char* caption, const char* tip = nullptr);
  QCheckBox* MakeCheck(int id, const char* caption);
  void Connect();
  void Initialise();

  std::vector<std::string> AllRemedies() const;
  void FillRemedyList();
  void ShowRemedyList(const std::vector<std::string>& names);
  void UpdateSelectedTitle();
  void OnChangeAbbreviation(const QString& text);
  void OnChangeSearch(const QString& text);
  void OnSelchangeRemedyList();
  void OnSelchangeSelectedList();
  void ShowRemedyFullName(const std::string& name);
  void EnableRemedyInfo(const std::string& name);
  void OnMarkClicked();
  void OnTwoRemedyChecked(int id);
  bool SelectedNumbers(std::vector<int>& numbers) const;
  std::vector<ExtractChapter> ChosenChapters() const;
  std::vector<std::string> SelectedNames() const;
  bool IsSelected(const std::string& name) const;
  void AppendSelected(const std::string& name);
  void FocusGroupWith();
  // The filter is a callable that puts the surviving names into `kept` and reports through its
  // bool, so different filters can share the same surrounding steps.
  void RunFilter(const std::function<bool(std::vector<std::string>& kept)>& filter);
  void KeepFilterResult(const std::vector<std::string>& kept);
  void RunKingdomFilter(bool animals);
  std::vector<int> BaseNumbers() const;
  std::vector<std::string> KeepKingdom(const char* kingdom, const std::vector<int>& drop) const;
  void KeepKingdomButton(int id);
  std::string InfoRemedy(bool remedyListOnly) const;
  void UpdateFilterLine();
  std::uint32_t MarkMask();
  void ShowBookMenu();

  // Held by reference and not owned: the host must outlive the dialog, which matters because a
  // modeless dialog stays open after the call that showed it has returned.
  ExtractDialogHost& m_host;
  const bool m_bGroup;
  // This default tip names the same book as the default of m_strBook, so the two have to be
  // changed together.
  std::string m_strMatmedTip = "Open Materia Medica From Haverell";
  std::string m_strBook = "Haverell";
  bool m_bFromRemedyList = true;
  bool m_bSearching = false;
  std::vector<std::string> m_remedyNames;  // the Remedy List, in its order
  std::vector<std::string> m_baseNames;    // the remedies a filter may keep
  std::string m_strDrugFilter;
  std::string m_strKingdomFilter;
  int m_nChosenRemedy = 0;
  int m_nSingleMode = 0;

  std::map<int, QWidget*> m_controls;
  // These pointers start as null and the accessors hand them out unchecked, so they can be used
  // only after the controls were built.
  controls::CBlinkListBox* m_lbRemedies = nullptr;
  controls::CBlinkListBox* m_lbSelected = nullptr;
  controls::CBlinkListBox* m_lbChapters = nullptr;
  QGroupBox* m_grpRemedyList = nullptr;
  QGroupBox* m_grpSelected = nullptr;
  QLabel* m_filterLine = nullptr;
};

// Adds no state and no overrides: what differs from the base has to be decided there through
// IsGroup() or m_bGroup. The base's helpers are private, so this class cannot call them.
class CGroupSymptomDlg : public CRepToMatMedDlg {
  Q_OBJECT
 public:
  explicit CGroupSymptomDlg(ExtractDialogHost& host, QWidget* parent = nullptr);
};

}  // namespace suite

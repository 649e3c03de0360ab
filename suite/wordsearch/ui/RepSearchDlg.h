#pragma once
// CRepSearchDlg, "Repertory Search ": the modeless dialog in which the user composes a word query over all
// repertories, picking words from the index, joining them with And, Or and Not and choosing how each word is
// widened, and starts the search in the results view. Created once; Search and Cancel only hide it.
#include <QDialog>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/wordsearch/QueryEditing.h"
#include "suite/wordsearch/RepSearchModel.h"
#include "suite/wordsearch/ui/ModeBoxes.h"
#include "suite/wordsearch/ui/RepSearchHost.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListView;
class QListWidget;
class QStringListModel;
class QTimer;

namespace suite {

// What the dialog needs of the program: the tables that widen words, the settings file and the results.
class RepSearchLauncher {
 public:
  virtual ~RepSearchLauncher() = default;
  virtual std::filesystem::path DataRoot() const = 0;
  virtual std::vector<AmericanWordPair> SpellingPairs() const { return {}; }
  virtual std::filesystem::path SettingsFile() const = 0;
  // Opens the results view on the request.
  virtual void StartSearch(RepSearchRequest request) = 0;
  // Opens the materia medica search results on the request.
  virtual void SearchMateriaMedica(MmSearchRequest /*request*/) {}
  virtual void ShowHelp(int /*context*/) {}
};

class CRepSearchDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kHelpTopic = 164;
  enum ControlId {
    kSearchWord = 1503,
    kQuery = 1515,
    kWordList = 2072,
    kWordListGroup = 2058,
    kPartialList = 1501,
    kPartialGroup = 2073,
    kAnd = 1507,
    kOr = 1508,
    kNot = 1509,
    kExact = 1517,
    kNormal = 1514,
    kVital = 1510,
    kEssential = 1511,
    kRest = 1513,
    kRepertoryBox = 2075,
    kSearch = 1915,
    kCancel = 2,
    kReset = 1919,
    kPartial = 1512,
    kBooks = 1531,
    kStatistics = 1530,
    kMatmed = 2071,
    kOptions = 1516,
    kSibling = 2070,
    kStatusFlag = 1502,
  };

  CRepSearchDlg(std::unique_ptr<CRepSrCls> engine, RepSearchLauncher& launcher, QWidget* parent = nullptr);
  ~CRepSearchDlg() override;

  QWidget* Control(int id) const;
  QLineEdit& SearchWordEdit() const { return *m_searchWord; }
  QLineEdit& QueryEdit() const { return *m_query; }
  QListView& WordList() const { return *m_wordList; }
  QListWidget& PartialList() const { return *m_partialList; }
  QString StatusText() const;
  QueryOptions Options() const;
  int WordCount() const { return int(m_words.size()); }

  // The incremental look-up of the search word box.
  void OnSearchWordChanged(const QString& text);
  // Takes a word of the word list into the query.
  void TakeWord(int row);
  void OnOperator(const char* operatorText);
  void OnPartial();
  void OnPartialSelection();
  void OnResetQuery();
  void OnSelChangeRepertory(int index);
  // Search: checks and widens the query and hands it to the results view.
  void OnOK();
  // Options: the related words of each query word picked in the More Search Options dialog, then the search.
  void OnMoreOptions();
  // Matmed: the query as a materia medica search, each word widened by its vital related words.
  void OnMatmed();
  // Statistics: the hits of each query word in each repertory.
  void OnStatistics();
  // Books: limits the search to chapters picked in the List Of Repertories.
  void OnBooks();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  QAbstractButton* AddButton(int id, const QString& caption, const QString& tip);
  void OnOption(QueryOption option, bool checked);
  void SetOptions(const QueryOptions& o);
  void ShowStatus(const char* text, int milliseconds);
  void ShowWordList(bool show);
  void ResetComposition();
  void ResetModes();  // Normal checked, every mode box enabled, no picks
  void Search(std::string query, QueryOptions options, const std::vector<std::vector<std::string>>& picked);
  void HideAfterSearch();
  // The query box's text with runs of blanks collapsed and trailing blanks removed.
  std::string TypedQuery() const;
  // Whether the words and operators may be searched; shows "Same Word..." or "Word missing..." when not.
  bool Searchable(const QuerySlots& parts);
  std::string QueryText() const;
  std::string Setting(const char* key, std::size_t limit) const;

  std::unique_ptr<CRepSrCls> m_engine;
  RepSearchLauncher& m_launcher;
  std::vector<std::string> m_words;                // every index word, in index order
  std::vector<std::vector<std::string>> m_picked;  // per query word, the words picked in the partial list
  std::vector<int> m_chapterFiles;                 // the chapters searched when not all are
  bool m_bSearchAll = true;
  bool m_bWildcard = false;
  int m_nWordStart = 0;  // where the word being typed begins in the query text

  QLineEdit* m_searchWord = nullptr;
  QLineEdit* m_query = nullptr;
  QListView* m_wordList = nullptr;
  QStringListModel* m_model = nullptr;
  QListWidget* m_partialList = nullptr;
  QComboBox* m_repertories = nullptr;
  QLineEdit* m_status = nullptr;
  QTimer* m_statusTimer = nullptr;
  ModeBoxes m_modes;
  std::map<int, QWidget*> m_controls;
};

}  // namespace suite

#pragma once
// CInternalSearchDlg, "Internal Search": the query editor of a search within one chapter. The user types a
// query, inserts operators with the buttons and chooses how the words are widened; Go parses the query for
// the chapter, and the results view reads it from ParsedQuery() once the dialog was accepted.
#include <QDialog>
#include <functional>
#include <map>

#include "suite/repertory/RepSrCls.h"
#include "suite/wordsearch/QueryEditing.h"
#include "suite/wordsearch/RepQuery.h"
#include "suite/wordsearch/WordWidener.h"
#include "suite/wordsearch/ui/ModeBoxes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace suite {

class CInternalSearchDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kHelpTopic = 166;
  static constexpr int kQueryLimit = 50;
  enum ControlId {
    kQueryEdit = 1111,
    kChapterLabel = 1003,
    kAndButton = 1507,
    kOrButton = 1508,
    kNotButton = 1509,
    kExactBox = 1517,
    kNormalBox = 1514,
    kVitalBox = 1510,
    kEssentialBox = 1511,
    kRestBox = 1513,
    kResetButton = 1780,
    kGoButton = 1,
    kCancelButton = 2,
  };

  // `fileNumber` is the chapter to search; `help` opens a help topic.
  CInternalSearchDlg(CRepSrCls& engine, const WordWidener& widener, int fileNumber, std::function<void(int)> help = {},
                     QWidget* parent = nullptr);

  QWidget* Control(int id) const;
  QLineEdit& QueryEdit() const { return *m_query; }
  QueryOptions Options() const;

  void OnOperator(const char* operatorText);
  void OnReset();
  // Go: parses the query for the chapter; the dialog is accepted only when the query holds.
  void OnOK();
  const ParsedQuery& Query() const { return m_parsed; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnOption(QueryOption option, bool checked);

  CRepSrCls& m_engine;
  const WordWidener& m_widener;
  int m_nFileNo;
  std::function<void(int)> m_help;
  QLineEdit* m_query;
  QLabel* m_chapter;
  ModeBoxes m_modes;
  std::map<int, QWidget*> m_controls;
  ParsedQuery m_parsed;
};

}  // namespace suite

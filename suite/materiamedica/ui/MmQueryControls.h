#pragma once
// The controls the materia medica search dialogs of both programs share: the operator buttons, the word-class
// check boxes, the timed message line, the picks of a partial word's list, and the word sources over a dialog's
// engine.
#include <QGroupBox>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmQueryBuilder.h"
#include "suite/materiamedica/MoreSearchOptions.h"

class QCheckBox;
class QListWidget;
class QTimer;

namespace suite {

// The word forms of a word that the index (`inIndex`) holds, the word itself first: the one widener of the
// word searches, handed in by the program.
using MmWordFormsOf = std::function<std::vector<std::string>(const std::string& word,
                                                             const std::function<bool(std::string_view)>& inIndex)>;

// The sources the query's widening reads, over the dialog's engine's word index.
MmWordSources EngineWordSources(std::shared_ptr<CMatSrCls> engine, MmWordFormsOf wordForms,
                                RelatedLineSource relatedLines);

// One operator button: its caption, the token it writes and its tool tip ("" for none).
struct MmOperatorButton {
  const char* caption;
  const char* token;
  const char* tip;
};

// The "Operators" group: the buttons three to a row; a press hands its token to `pressed`.
QGroupBox* MakeOperatorButtons(std::span<const MmOperatorButton> buttons,
                               const std::function<void(const std::string& token)>& pressed, QWidget* parent);

// The "Options" group of the word classes: Normal, Exact, Vital, Essential and Rest, one choice among them.
class MmClassBoxes : public QGroupBox {
  Q_OBJECT
 public:
  explicit MmClassBoxes(QWidget* parent = nullptr);

  QCheckBox* Box(MmClassBox box) const { return m_boxes[std::size_t(box)]; }
  const MmWordClasses& Classes() const { return m_classes; }
  void SetClasses(const MmWordClasses& classes);
  // A click on a box, as the user makes it: the choice follows the rules of ClickWordClass.
  void Click(MmClassBox box);
  // Normal and the three classes (a partial word disables them); Exact stays.
  void SetClassesEnabled(bool enabled);

 signals:
  void clicked(suite::MmClassBox box);

 private:
  std::vector<QCheckBox*> m_boxes;  // in MmClassBox order
  MmWordClasses m_classes;
};

// The read-only line that shows a message for a while; it keeps its place in the layout while hidden.
class MmMessageLine : public QLineEdit {
  Q_OBJECT
 public:
  explicit MmMessageLine(QWidget* parent = nullptr);
  void ShowFor(const QString& text, int milliseconds);
  // Hides the line at once when it shows `text` (a message that no longer holds).
  void Withdraw(const QString& text);
  // The text shown, "" while hidden.
  QString Shown() const { return isHidden() ? QString() : text(); }

 signals:
  void expired();

 private:
  QTimer* m_timer = nullptr;
};

// The words picked in a partial word's list: at most ten; an eleventh pick (the current item) is taken back
// with its message.
std::vector<std::string> TakePartialPicks(QListWidget& list);
// The picks of the partial word being chosen, the last entry of `picks` (made when there is none), taken anew.
void TakeLastPartialPicks(std::vector<std::vector<std::string>>& picks, QListWidget& list);

// The Search For text as one word: a blank ends it, so the user is told to join words with the operator buttons
// and `searchFor` keeps the text before the blank.
std::string TypedSearchWord(QLineEdit& searchFor, const QString& text);
// The typed word looked up in the index words (MmQueryLine::FindPrefix) and the query edit showing the line when
// no index word begins with it: the query keeps what was typed, and when the index has no word of its first
// letter the typed word goes from `searchFor` as well. The record found; nothing for "Oh No Match...".
std::optional<std::size_t> LookUpTypedWord(QLineEdit& searchFor, QLineEdit& query, MmQueryLine& line,
                                           const WordList& index, const std::string& typed);

// What the query edit and the query line it shows do alike in both search dialogs.
// `text` put where the query edit's selection is, the query line taking the edit's text over; false, changing
// nothing, when nothing is selected.
bool ReplaceQuerySelection(QLineEdit& query, MmQueryLine& line, const QString& text);
// A word chosen from the word list into the query (at its selection, else added to the line): the refusal to
// show, else empty. `added` tells whether the line took the word as a word of its own.
std::string ChooseQueryWord(QLineEdit& query, MmQueryLine& line, const QString& word, bool& added);
// An operator button's token into the query (around its selection, else added to the line): the refusal to
// show, else empty; the edit shows the line when it took the operator.
std::string AddQueryOperator(QLineEdit& query, MmQueryLine& line, const std::string& token);

}  // namespace suite

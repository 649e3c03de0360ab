/*
 * Joins the search dialogs' Qt widgets to the query model, which works in std::string. Typed text
 * is cut to one word and looked up in the index; a chosen word or operator then goes over the
 * query edit's selection or, with nothing selected, into the MmQueryLine, which may refuse it.
 * Edit and line hold the same query twice, so a selection replaced in the edit is copied back to
 * the line. Refusals return as strings, empty for success, while the partial picks and the blank
 * check prompt the user themselves.
 */
#include "suite/materiamedica/ui/MmQueryControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

std::vector<std::string> SelectedTexts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) texts.push_back(platform::FromQString(list.item(i)->text()));
  return texts;
}

}  // namespace

MmWordSources EngineWordSources(std::shared_ptr<CMatSrCls> engine, MmWordFormsOf wordForms,
                                RelatedLineSource relatedLines) {
  MmWordSources sources;
  // With no wordForms the source stays an empty function. Otherwise the lambda holds a share of
  // the engine, so the word index lives as long as the sources do.
  if (wordForms)
    sources.wordForms = [engine = std::move(engine), forms = std::move(wordForms)](const std::string& word) {
      std::vector<std::string> found =
          forms(word, [&engine](std::string_view w) { return engine->Words().FindWord(w).has_value(); });
      // Erasing from an empty vector is undefined, hence the test. Forms {"pain", "pains"} come
      // back as {"pains"}.
      if (!found.empty()) found.erase(found.begin());  // the word itself comes first
      return found;
    };
  sources.relatedLines = std::move(relatedLines);
  return sources;
}

QGroupBox* MakeOperatorButtons(std::span<const MmOperatorButton> buttons,
                               const std::function<void(const std::string& token)>& pressed, QWidget* parent) {
  auto* group = new QGroupBox("Operators", parent);
  auto* grid = new QGridLayout(group);
  int at = 0;
  for (const MmOperatorButton& op : buttons) {
    auto* button = new QPushButton(op.caption, group);
    if (*op.tip) button->setToolTip(op.tip);
    // Buttons in a QDialog are auto-default, so without this Enter in an edit could press an
    // operator.
    button->setAutoDefault(false);
    // The token is copied into a string and `pressed` by value, so neither the caller's button
    // table nor its function has to outlive this call.
    QObject::connect(button, &QPushButton::clicked, group,
                     [pressed, token = std::string(op.token)] { pressed(token); });
    // Three columns: the fifth button has at = 4 and lands in row 1, column 1.
    grid->addWidget(button, at / 3, at % 3);
    ++at;
  }
  return group;
}

MmClassBoxes::MmClassBoxes(QWidget* parent) : QGroupBox("Options", parent) {
  auto* row = new QHBoxLayout(this);
  const std::pair<const char*, MmClassBox> boxes[] = {{"Normal", MmClassBox::Normal},
                                                      {"Exact", MmClassBox::Exact},
                                                      {"Vital", MmClassBox::Vital},
                                                      {"Essential", MmClassBox::Essential},
                                                      {"Rest", MmClassBox::Rest}};
  for (const auto& [caption, box] : boxes) {
    auto* check = new QCheckBox(caption, this);
    // Listens to clicked, not toggled: setChecked in SetClasses emits toggled but never clicked,
    // so rewriting the boxes does not come back here. The box has already flipped itself, but
    // Click works from m_classes and sets all boxes anew, which undoes a flip the rules do not
    // allow.
    connect(check, &QCheckBox::clicked, this, [this, which = box] {
      Click(which);
      emit clicked(which);
    });
    row->addWidget(check);
    m_boxes.push_back(check);
  }
  SetClasses(m_classes);
}

void MmClassBoxes::SetClasses(const MmWordClasses& classes) {
  m_classes = classes;
  // Must follow the order in which the constructor fills m_boxes, since state and box are matched
  // by index alone.
  const bool states[] = {classes.normal, classes.exact, classes.vital, classes.essential, classes.rest};
  for (std::size_t i = 0; i < m_boxes.size(); ++i) m_boxes[i]->setChecked(states[i]);
}

void MmClassBoxes::Click(MmClassBox box) { SetClasses(ClickWordClass(m_classes, box)); }

void MmClassBoxes::SetClassesEnabled(bool enabled) {
  for (MmClassBox box : {MmClassBox::Normal, MmClassBox::Vital, MmClassBox::Essential, MmClassBox::Rest})
    Box(box)->setEnabled(enabled);
}

MmMessageLine::MmMessageLine(QWidget* parent) : QLineEdit(parent), m_timer(new QTimer(this)) {
  setReadOnly(true);
  // The line keeps its place while hidden, so that a message moves no control.
  QSizePolicy keepPlace = sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  setSizePolicy(keepPlace);
  hide();
  m_timer->setSingleShot(true);
  connect(m_timer, &QTimer::timeout, this, [this] {
    clear();
    hide();
    emit expired();
  });
}

void MmMessageLine::ShowFor(const QString& text, int milliseconds) {
  setText(text);
  show();
  // Starting a running timer restarts it, so a second message gets its full time instead of the
  // rest of the first one's.
  m_timer->start(milliseconds);
}

void MmMessageLine::Withdraw(const QString& text) {
  // A newer message with other text is left to run out. Withdrawing does not emit expired().
  if (isHidden() || this->text() != text) return;
  m_timer->stop();
  clear();
  hide();
}

std::vector<std::string> TakePartialPicks(QListWidget& list) {
  std::vector<std::string> chosen = SelectedTexts(list);
  const std::string message = CheckPartialPick(int(chosen.size()));
  if (message.empty()) return chosen;
  if (QListWidgetItem* caret = list.currentItem()) {
    // Taking the pick back changes the selection; with signals on, a handler that calls this
    // function would run again inside it. The blocker ends before the prompt opens.
    const QSignalBlocker quiet(&list);
    caret->setSelected(false);
  }
  platform::Prompt(message);
  // Read again because the current item may have gone. With no current item the picks come back
  // unchanged, above the limit too.
  return SelectedTexts(list);
}

void TakeLastPartialPicks(std::vector<std::vector<std::string>>& picks, QListWidget& list) {
  if (picks.empty()) picks.emplace_back();
  picks.back() = TakePartialPicks(list);
}

std::string TypedSearchWord(QLineEdit& searchFor, const QString& text) {
  if (!text.contains(' ')) return platform::FromQString(text);
  platform::Prompt("Select Operators for selection criteria");
  // "head pain" becomes "head", and a leading blank gives an empty word. If setText leads a
  // textChanged handler back here, the text has no blank any more and passes without a second
  // prompt.
  const QString word = text.left(text.indexOf(' '));
  searchFor.setText(word);
  return platform::FromQString(word);
}

std::optional<std::size_t> LookUpTypedWord(QLineEdit& searchFor, QLineEdit& query, MmQueryLine& line,
                                           const WordList& index, const std::string& typed) {
  const std::optional<std::size_t> record = line.FindPrefix(index, typed);
  if (record) return record;
  // front() on an empty string is undefined, so empty input asks for the range of '\0'. An empty
  // range means that no index word starts with that letter.
  const auto [first, end] = index.LetterRange(typed.empty() ? '\0' : typed.front());
  if (first >= end) searchFor.clear();
  query.setText(platform::ToQString(line.Text()));
  return std::nullopt;
}

bool ReplaceQuerySelection(QLineEdit& query, MmQueryLine& line, const QString& text) {
  if (!query.hasSelectedText()) return false;
  // insert() overwrites the selection; the line then takes the whole edit text, so the order of
  // these two steps matters.
  query.insert(text);
  line.SetText(platform::FromQString(query.text()));
  return true;
}

std::string ChooseQueryWord(QLineEdit& query, MmQueryLine& line, const QString& word, bool& added) {
  added = false;
  // An empty result with `added` false tells the caller that a selection was replaced; a refusal
  // has a message.
  if (ReplaceQuerySelection(query, line, word)) return {};
  std::string message = line.ChooseWord(platform::FromQString(word));
  added = message.empty();
  return message;
}

std::string AddQueryOperator(QLineEdit& query, MmQueryLine& line, const std::string& token) {
  // With "," selected in "a,b", the token "and" gives "a and b"; the blanks keep it apart from its
  // neighbours.
  if (ReplaceQuerySelection(query, line, platform::ToQString(" " + token + " "))) return {};
  std::string message = line.AddOperator(token);
  if (message.empty()) query.setText(platform::ToQString(line.Text()));
  return message;
}

}  // namespace suite

#pragma once
// The controls of one resume list on a page: the edits that show the record at the list's position and its
// Back, Delete, Insert and Fwd buttons. The record in the edits lives here between two operations; each button
// takes the edits into it, runs the list's operation and shows the result, saying a full list's warning.
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "carnelio/physicians/ResumeFile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace carnelio {

enum ListButton { kBackButton, kDeleteButton, kInsertButton, kFwdButton, kListButtons };

// The text of a record that an edit shows.
template <class Record>
std::function<std::string&(Record&)> FieldText(std::string Record::*member) {
  return [member](Record& r) -> std::string& { return r.*member; };
}

// Says each warning of an operation.
inline void SayWarnings(const ListOutcome& outcome) {
  for (const std::string& warning : outcome.warnings)
    platform::Prompt(warning, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

template <class Record>
class ResumeListControls {
 public:
  using List = RecordList<Record>;
  // An edit and the text of the record it shows.
  using Field = std::pair<QLineEdit*, std::function<std::string&(Record&)>>;

  // `changed` runs when an operation removed an entry.
  ResumeListControls(std::vector<Field> fields, std::array<QPushButton*, kListButtons> buttons,
                     std::function<void()> changed)
      : m_fields(std::move(fields)), m_buttons(buttons), m_changed(std::move(changed)) {
    const std::array<ListOutcome (List::*)(Record&), kListButtons> ops = {&List::Back, &List::Delete, &List::Insert,
                                                                          &List::Fwd};
    for (int b = 0; b < kListButtons; ++b) {
      QObject::connect(m_buttons[std::size_t(b)], &QPushButton::clicked, m_buttons[std::size_t(b)],
                       [this, op = ops[std::size_t(b)]] { Run(op); });
    }
  }

  // The list these controls work on; it is shown from its entry 0.
  void Bind(Included<List>& data) {
    m_data = &data;
    ShowFirst();
  }
  void ShowFirst() {
    m_edit = m_data->part.ShowFirst();
    ShowEdit();
  }
  Included<List>& Data() { return *m_data; }
  const std::array<QPushButton*, kListButtons>& Buttons() const { return m_buttons; }

  // The record in the edits, with what the user typed.
  Record& Edit() {
    TakeEdits();
    return m_edit;
  }
  // Writes the record in the edits into them, without counting as the user's change.
  void ShowEdit() {
    for (auto& [edit, text] : m_fields) {
      const QSignalBlocker quiet(edit);
      edit->setText(platform::ToQString(text(m_edit)));
      edit->setModified(false);
    }
  }
  void Run(ListOutcome (List::*op)(Record&)) {
    TakeEdits();
    const ListOutcome outcome = (m_data->part.*op)(m_edit);
    ShowEdit();
    SayWarnings(outcome);
    if (outcome.removed && m_changed) m_changed();
  }
  // Stores the record being edited: Fwd and then Back.
  void Commit() { Run(&List::Commit); }
  // The edits and buttons follow the list's include box.
  void SetEnabled(bool on) {
    for (auto& field : m_fields) field.first->setEnabled(on);
    for (QPushButton* button : m_buttons) button->setEnabled(on);
  }

 private:
  void TakeEdits() {
    for (auto& [edit, text] : m_fields) text(m_edit) = platform::FromQString(edit->text());
  }

  std::vector<Field> m_fields;
  std::array<QPushButton*, kListButtons> m_buttons;
  std::function<void()> m_changed;
  Included<List>* m_data = nullptr;
  Record m_edit;
};

}  // namespace carnelio

/*
 * Builds the controls that the resume pages are assembled from and wires user edits to the page's
 * modified signal. Boxes, edits and buttons are made without a parent and get one through the
 * layout they are placed in. AddItemList combines them into a complete list, whose ItemControls
 * object works the edit and its four buttons.
 */
#include "carnelio/physicians/ui/CResumePage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace carnelio {

CResumePage::CResumePage(int dialogId, QWidget* parent) : QWidget(parent), m_dialogId(dialogId) {}

// Nothing is connected here: the caller has to connect the box if a click is to enable controls or
// emit modified.
QCheckBox* CResumePage::AddIncludeBox(const QString& text, const char* name) {
  auto* box = new QCheckBox(text);
  box->setObjectName(name);
  box->setChecked(true);
  return box;
}

QLineEdit* CResumePage::AddEdit(const char* name, int maxLength) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  // textEdited reports typing only, so filling the edit with setText does not count as a change.
  connect(edit, &QLineEdit::textEdited, this, &CResumePage::modified);
  return edit;
}

QPushButton* CResumePage::AddButton(const QString& text, const char* name, const QString& tip) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  // Otherwise Enter in one of the dialog's edits could press this button.
  button->setAutoDefault(false);
  if (!tip.isEmpty()) button->setToolTip(tip);
  return button;
}

std::array<QPushButton*, kListButtons> CResumePage::AddRecordButtons(const char* name) {
  const QString base(name);
  // Each temporary byte array lives until the whole return expression ends, so the name pointer is
  // valid during its call.
  return {AddButton("<<   &Back", (base + "Back").toLatin1().constData()),
          AddButton("&Delete", (base + "Delete").toLatin1().constData()),
          AddButton("&Insert", (base + "Insert").toLatin1().constData()),
          AddButton("&Fwd    >>", (base + "Fwd").toLatin1().constData())};
}

void CResumePage::SetEnabled(const std::array<QPushButton*, kListButtons>& buttons, bool on) {
  for (QPushButton* button : buttons) button->setEnabled(on);
}

QHBoxLayout* CResumePage::ButtonRow(const std::array<QPushButton*, kListButtons>& buttons) {
  auto* row = new QHBoxLayout;
  for (QPushButton* button : buttons) row->addWidget(button);
  row->addStretch();
  return row;
}

// Takes two grid rows: the include box in `row`, then label, edit and buttons in the next. A list
// at row 0 leaves row 2 for the following one.
CResumePage::ItemGroup CResumePage::AddItemList(QGridLayout& grid, int row, const QString& boxText, const char* name,
                                                const QString& label, const QString& noun, bool insertCurrent) {
  const QString base(name);
  const QString quoted = "'" + noun + "'";
  ItemGroup group;
  group.include = AddIncludeBox(boxText, (base + "Include").toLatin1().constData());
  group.edit = AddEdit(name, 50);
  const std::array<QPushButton*, kListButtons> buttons = {
      AddButton("&B", (base + "Back").toLatin1().constData(), "Back to Previous " + quoted),
      AddButton("&D", (base + "Delete").toLatin1().constData(), "Delete Current " + quoted),
      AddButton("&I", (base + "Insert").toLatin1().constData(),
                (insertCurrent ? "Insert Current " : "Insert ") + quoted),
      AddButton("&F", (base + "Fwd").toLatin1().constData(), "Goto Next or Add " + quoted)};
  grid.addWidget(group.include, row, 0, 1, 3);
  grid.addWidget(new QLabel(label), row + 1, 0);
  grid.addWidget(group.edit, row + 1, 1);
  for (QPushButton* button : buttons) button->setFixedWidth(34);
  grid.addLayout(ButtonRow(buttons), row + 1, 2);
  // An entry is a plain string, so the accessor returns the item itself by reference instead of
  // one of its members.
  group.controls = std::make_unique<ItemControls>(
      std::vector<ItemControls::Field>{{group.edit, [](std::string& item) -> std::string& { return item; }}}, buttons,
      [this] { emit modified(); });
  return group;
}

}  // namespace carnelio

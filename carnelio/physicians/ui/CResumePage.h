#pragma once
// What the four pages of the resume sheet share: their dialog number (the help topic), the change signal that
// enables the sheet's Apply, and the building blocks of their lists.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "carnelio/physicians/ui/ResumeListControls.h"

class QHBoxLayout;

namespace carnelio {

class CResumePage : public QWidget {
  Q_OBJECT
 public:
  CResumePage(int dialogId, QWidget* parent = nullptr);

  int DialogId() const { return m_dialogId; }
  // The controls into the page's data (text fields and include boxes).
  virtual void ReadControls() = 0;
  // The page's data into its controls, every list on its entry 0, every include box applied.
  virtual void WriteControls() = 0;
  // Stores the records being edited, before the resume is saved or put into a document.
  virtual void Commit() = 0;

 signals:
  // The user changed something that the resume file keeps.
  void modified();

 protected:
  using ItemControls = ResumeListControls<std::string>;
  // An item list: its include box, the label and edit of its item and its four buttons, on one row.
  struct ItemGroup {
    QCheckBox* include = nullptr;
    QLineEdit* edit = nullptr;
    std::unique_ptr<ItemControls> controls;
  };
  // `noun` names the item in the buttons' tool tips; `insertCurrent` words Insert's tip "Insert Current".
  ItemGroup AddItemList(QGridLayout& grid, int row, const QString& boxText, const char* name, const QString& label,
                        const QString& noun, bool insertCurrent);

  // A list of records: its include box above three labelled edits and its four buttons.
  template <class Record>
  struct RecordGroup {
    QCheckBox* include = nullptr;
    std::unique_ptr<ResumeListControls<Record>> controls;
  };
  struct EditSpec {
    const char* name;
    const char* label;
    int maxLength;
  };
  template <class Record>
  RecordGroup<Record> AddRecordGroup(QGridLayout& grid, const QString& boxText, const char* name,
                                     const std::array<EditSpec, 3>& edits,
                                     const std::array<std::string Record::*, 3>& texts) {
    RecordGroup<Record> group;
    group.include = AddIncludeBox(boxText, (std::string(name) + "Include").c_str());
    grid.addWidget(group.include, 0, 0, 1, 2);
    std::vector<typename ResumeListControls<Record>::Field> fields;
    for (std::size_t i = 0; i < edits.size(); ++i) {
      QLineEdit* edit = AddEdit(edits[i].name, edits[i].maxLength);
      grid.addWidget(new QLabel(edits[i].label), int(i) + 1, 0);
      grid.addWidget(edit, int(i) + 1, 1);
      fields.push_back({edit, FieldText(texts[i])});
    }
    const std::array<QPushButton*, kListButtons> buttons = AddRecordButtons(name);
    grid.addLayout(ButtonRow(buttons), int(edits.size()) + 1, 0, 1, 2);
    group.controls =
        std::make_unique<ResumeListControls<Record>>(std::move(fields), buttons, [this] { emit modified(); });
    return group;
  }

  QCheckBox* AddIncludeBox(const QString& text, const char* name);
  QLineEdit* AddEdit(const char* name, int maxLength);
  QPushButton* AddButton(const QString& text, const char* name, const QString& tip = {});
  // Back, Delete, Insert and Fwd named after `name`, captioned as the record lists caption them.
  std::array<QPushButton*, kListButtons> AddRecordButtons(const char* name);
  void SetEnabled(const std::array<QPushButton*, kListButtons>& buttons, bool on);
  // The buttons side by side, from the left.
  static QHBoxLayout* ButtonRow(const std::array<QPushButton*, kListButtons>& buttons);

 private:
  int m_dialogId;
};

}  // namespace carnelio

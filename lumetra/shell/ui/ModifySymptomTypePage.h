#pragma once
// "Modify Symptom Type": the symptom type names of "datfile\symptype.dat". Types are modified, deleted,
// added and dragged into order in the list; "&Save" writes the list, and nothing reaches the file before.
#include "lumetra/shell/ui/AllOptions.h"

class QLineEdit;
class QListWidget;

namespace lumetra {

class CModifySymptomTypePage : public COptionsPage {
  Q_OBJECT
 public:
  CModifySymptomTypePage(const OptionsContext& context, QWidget* parent);

  QListWidget& Types() { return *m_types; }
  QLineEdit& SelectedEdit() { return *m_selectedEdit; }
  QLineEdit& NewEdit() { return *m_newEdit; }
  QPushButton* Button(const char* name) const;

  void OnTypeChosen();
  void OnModify();
  void OnDelete();
  void OnAdd();
  void OnErase();
  void OnSave();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EnableForChosenType(bool chosen);

  QListWidget* m_types;
  QLineEdit* m_selectedEdit;
  QLineEdit* m_newEdit;
  QPushButton* m_modify;
  QPushButton* m_delete;
  QPushButton* m_add;
  QPushButton* m_erase;
};

}  // namespace lumetra

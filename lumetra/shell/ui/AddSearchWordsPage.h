#pragma once
// "Add Search Words": the pairs of normal and American English word forms the word searches use. Typing a
// normal word finds the first pair it begins; the button adds a new pair after it or changes its American
// form. Every change rewrites "Crosref\AmxEng.txt" and reloads the program's pairs.
#include "lumetra/shell/ui/AllOptions.h"

class QLineEdit;
class QTreeWidget;

namespace lumetra {

class CAddSearchWordsPage : public COptionsPage {
  Q_OBJECT
 public:
  CAddSearchWordsPage(const OptionsContext& context, QWidget* parent);

  QTreeWidget& Words() { return *m_list; }
  QLineEdit& NormalEdit() { return *m_normal; }
  QLineEdit& AmericanEdit() { return *m_american; }
  QPushButton& AddButton() { return *m_button; }

  void OnNormalEdited(const QString& text);
  void OnAddOrModify();
  void OnDelete();

 private:
  void Save();
  void SelectRow(int row);

  QTreeWidget* m_list;
  QLineEdit* m_normal;
  QLineEdit* m_american;
  QPushButton* m_button;
  bool m_addMode = false;
  int m_matched = 0;
};

}  // namespace lumetra

#pragma once
// The Find dialog of the topic text view, titled as the program's text view finds ("Search" or "Find"): the
// text, cut to the program's length, searched in lower case.
#include <QDialog>
#include <string>

#include "suite/materiamedica/TopicPager.h"

class QLineEdit;

namespace suite {

class CFindWordDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CFindWordDlg(QWidget* parent = nullptr, const char* title = "Search", std::size_t maxChars = kFindWordChars);

  QLineEdit& WordEdit() { return *m_pEdit; }
  // The last non-empty text typed, cut and lower-cased; the search always ignores case.
  const std::string& Word() const { return m_strWord; }
  bool IgnoreCase() const { return true; }

 private:
  QLineEdit* m_pEdit;
  std::string m_strWord;
};

}  // namespace suite

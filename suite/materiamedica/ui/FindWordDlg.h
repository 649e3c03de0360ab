#pragma once
// The Find dialog of the topic text view ("Search"): one word, at most 23 characters, searched in lower case.
#include <QDialog>
#include <string>

class QLineEdit;

namespace suite {

class CFindWordDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CFindWordDlg(QWidget* parent = nullptr);

  QLineEdit& WordEdit() { return *m_pEdit; }
  // The last non-empty text typed, cut and lower-cased; the search always ignores case.
  const std::string& Word() const { return m_strWord; }
  bool IgnoreCase() const { return true; }

 private:
  QLineEdit* m_pEdit;
  std::string m_strWord;
};

}  // namespace suite

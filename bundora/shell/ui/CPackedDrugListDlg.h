#pragma once
// "Drug List": the remedies of the repertorisation result with the symptoms each covers and its totality. Typing
// the first letters of a remedy selects it; the chosen remedy is handed to the open repertorisation view, which
// brings it into sight.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "suite/remedies/DrugList.h"

class QLineEdit;

namespace controls {
class CCustomListBox;
}

namespace bundora {

class CPackedDrugListDlg : public QDialog {
  Q_OBJECT
 public:
  // `names` are the view's hand-over texts ("abbr:score:count:"); `numberOf` gives a name's remedy number;
  // `showRemedy` receives the position of the remedy to bring into sight in the view's own order (the order of
  // `names`), whatever order the dialog shows; -1 when none matched.
  CPackedDrugListDlg(const std::vector<std::string>& names, const std::function<int(const std::string&)>& numberOf,
                     std::function<void(int)> showRemedy, QWidget* parent = nullptr);

  void OnChangeFind(const QString& typed);
  controls::CCustomListBox* List() const { return m_list; }
  const std::vector<suite::DrugListEntry>& Entries() const { return m_entries; }

 private:
  void DrawItem(class QPainter* painter, const QRect& rect, int row) const;
  void ShowRemedy(int row) const;

  std::vector<std::string> m_names;
  std::vector<suite::DrugListEntry> m_entries;
  std::function<void(int)> m_showRemedy;
  controls::CCustomListBox* m_list;
  QLineEdit* m_find;
};

}  // namespace bundora

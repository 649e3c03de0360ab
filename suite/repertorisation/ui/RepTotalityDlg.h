#pragma once
// The symptom texts handed to quick repertorisation, one checked row each; OK keeps the ticks in the items.
#include <QDialog>
#include <functional>
#include <vector>

#include "suite/repertorisation/RepTotality.h"

class QTreeWidget;

namespace suite {

class CRepTotalityDlg : public QDialog {
  Q_OBJECT
 public:
  CRepTotalityDlg(std::vector<RepTotalityItem> items, std::function<void()> help, QWidget* parent = nullptr);

  const std::vector<RepTotalityItem>& Items() const { return m_items; }
  QTreeWidget* List() const { return m_list; }
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<RepTotalityItem> m_items;
  std::function<void()> m_help;
  QTreeWidget* m_list = nullptr;
};

}  // namespace suite

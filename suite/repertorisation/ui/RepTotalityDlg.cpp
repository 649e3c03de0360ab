/*
 * Shows the symptom texts as a list of numbered rows with check boxes and reads the ticks back on
 * OK. Row i stands for item i from the constructor to accept(), so the rows must keep the order in
 * which they were added.
 */
#include "suite/repertorisation/ui/RepTotalityDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/gui/QtText.h"

namespace suite {

CRepTotalityDlg::CRepTotalityDlg(std::vector<RepTotalityItem> items, std::function<void()> help, QWidget* parent)
    : QDialog(parent), m_items(std::move(items)), m_help(std::move(help)) {
  setWindowTitle("RepTotality");
  setObjectName("CRepTotalityDlg");
  m_list = new QTreeWidget(this);
  m_list->setHeaderLabels({"Record", "Symptom"});
  m_list->header()->setDefaultAlignment(Qt::AlignCenter);
  m_list->setColumnWidth(0, 50);
  m_list->setColumnWidth(1, 320);
  m_list->setRootIsDecorated(false);
  QPalette palette = m_list->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 240));
  m_list->setPalette(palette);
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    auto* row = new QTreeWidgetItem(m_list, {QString::number(i + 1), platform::ToQString(m_items[i].text)});
    row->setCheckState(0, m_items[i].ticked ? Qt::Checked : Qt::Unchecked);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  resize(420, 300);
}

// The ticks are written to the items before the dialog closes, so a caller can read Items() once
// it was accepted. Cancel does not come through here and leaves the items as they were handed in.
void CRepTotalityDlg::accept() {
  for (int i = 0; i < m_list->topLevelItemCount() && i < int(m_items.size()); ++i)
    m_items[std::size_t(i)].ticked = m_list->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
  QDialog::accept();
}

void CRepTotalityDlg::keyPressEvent(QKeyEvent* event) {
  // Without a help function F1 goes on to QDialog like any other key.
  if (event->key() == Qt::Key_F1 && m_help) {
    m_help();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite

/*
 * Turns the hand-over texts of a repertorisation view into a searchable list of remedies and
 * reports the chosen one through a callback. The texts are parsed into m_entries and sorted once,
 * before the rows are added, so a list row, a search result and a painted row share one index.
 * Selecting a row and typing a search both end in ShowRemedy, which turns that index into a
 * position in m_names, the order the callback expects.
 */
#include "bundora/shell/ui/CPackedDrugListDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "controls/CustomListBox.h"
#include "platform/gui/QtText.h"

namespace bundora {

namespace {

// The constructor measures the rows with this font and DrawItem paints with it; if the two
// differed, the text would no longer fit the row height.
QFont ItemFont() {
  QFont font("Arial");
  font.setPixelSize(16);
  font.setBold(true);
  return font;
}

}  // namespace

CPackedDrugListDlg::CPackedDrugListDlg(const std::vector<std::string>& names,
                                       const std::function<int(const std::string&)>& numberOf,
                                       std::function<void(int)> showRemedy, QWidget* parent)
    : QDialog(parent),
      m_names(names),
      m_entries(suite::ParseDrugListNames(names, numberOf)),
      m_showRemedy(std::move(showRemedy)) {
  setWindowTitle("Drug List");
  // Sorting must come before the rows are added: later code uses a row number directly as an index
  // into m_entries.
  suite::SortDrugList(m_entries, suite::DrugListOrder::ByTotality);
  m_list = new controls::CCustomListBox;
  m_list->setObjectName("drugs");
  m_list->setFont(ItemFont());
  // Each row holds the bold text drawn one pixel below its top, descenders included.
  const QFontMetrics metrics(ItemFont());
  for (const suite::DrugListEntry& entry : m_entries) {
    m_list->AddItem(platform::ToQString(entry.name));
    m_list->item(m_list->count() - 1)->setSizeHint(QSize(metrics.horizontalAdvance(platform::ToQString(entry.name)),
                                                         2 + metrics.height()));
  }
  // The painter is usable only while the item is being painted, so the slot has to run inside the
  // emitting call.
  connect(m_list, &controls::CCustomListBox::ownerDrawItem, this, &CPackedDrugListDlg::DrawItem, Qt::DirectConnection);
  // Only a remedy the user selects moves the view: the list taking the focus as the dialog opens makes its first
  // row current without selecting it, and the view keeps its place.
  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty()) ShowRemedy(m_list->row(selected.front()));
  });
  m_find = new QLineEdit;
  m_find->setObjectName("find");
  connect(m_find, &QLineEdit::textEdited, this, &CPackedDrugListDlg::OnChangeFind);
  auto* ok = new QPushButton("OK");
  ok->setObjectName("okButton");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Drug Name"), 0, 0);
  layout->addWidget(new QLabel("Symp.  Cov."), 0, 1);
  layout->addWidget(new QLabel("Totality"), 0, 2);
  layout->addWidget(m_list, 1, 0, 1, 3);
  layout->addWidget(new QLabel("Search"), 2, 0);
  layout->addWidget(m_find, 2, 1, 1, 2);
  layout->addWidget(ok, 3, 1);
  resize(290, 420);
}

void CPackedDrugListDlg::OnChangeFind(const QString& typed) {
  std::vector<std::string> names;
  for (const suite::DrugListEntry& entry : m_entries) names.push_back(entry.name);
  // FindDrugListItem searches the names in the dialog's order, so its result is a row of this
  // list, or negative when nothing matches.
  const int found = suite::FindDrugListItem(names, platform::FromQString(typed));
  {
    const QSignalBlocker quiet(m_list);  // the view hears of the search once, below
    // A miss highlights the first row, yet ShowRemedy below still receives the negative result, so
    // the view is told that nothing matched.
    m_list->setCurrentRow(found >= 0 ? found : 0);
    if (found >= 0) m_list->scrollToItem(m_list->item(found), QAbstractItemView::PositionAtTop);
  }
  ShowRemedy(found);
}

void CPackedDrugListDlg::ShowRemedy(int row) const {
  if (!m_showRemedy) return;
  // The sign is tested before the cast, because -1 cast to size_t would become a huge index.
  const bool listed = row >= 0 && std::size_t(row) < m_entries.size();
  // The two orders differ: if the view holds A, B, C and the dialog shows C, A, B, row 0 is C and
  // the callback gets 2.
  m_showRemedy(listed ? suite::DrugListViewPosition(m_names, m_entries[std::size_t(row)].name) : -1);
}

void CPackedDrugListDlg::DrawItem(QPainter* painter, const QRect& rect, int row) const {
  if (row < 0 || std::size_t(row) >= m_entries.size()) return;
  const suite::DrugListEntry& entry = m_entries[std::size_t(row)];
  const QFont font = ItemFont();
  painter->setFont(font);
  // drawText takes the baseline, not the top: with a row top of 40 and an ascent of 15 the text is
  // drawn at 40 + 1 + 15 = 56.
  const int baseline = rect.top() + 1 + QFontMetrics(font).ascent();
  painter->setPen(Qt::black);
  painter->drawText(rect.left() + 5, baseline, platform::ToQString(entry.name.substr(0, 30)));
  painter->setPen(QColor(255, 0, 0));
  painter->drawText(rect.left() + 115, baseline, QString::number(entry.count));
  painter->setPen(QColor(0, 90, 30));
  painter->drawText(rect.left() + 190, baseline, QString::number(entry.score));
}

}  // namespace bundora

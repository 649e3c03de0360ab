/*
 * Shows a StatisticsTable in a grid, in one of two modes fixed by the constructor used. Both
 * constructors call Build for the widgets, then Show for the content, and set the column widths
 * last because the columns exist only after Show. In mode 1 a header click builds a new table from
 * the kept symptoms and titles and passes it through Show again.
 */
#include "suite/repertorisation/ui/StatisticsDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "suite/cases/SymptomListEdit.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

CStatisticsDlg::CStatisticsDlg(const std::vector<std::string>& words, const std::vector<std::vector<int>>& hits,
                               const std::vector<std::string>& repertories, QWidget* parent)
    : QDialog(parent), m_nMode(0) {
  Build();
  Show(HitMatrixTable(words, hits, repertories));
  const std::vector<int> widths = [this] {
    std::vector<int> w(m_table.columns.size(), 75);
    // The first and last columns are wider than the rest. front() and back() need at least one
    // column in the table.
    w.front() = w.back() = 100;
    return w;
  }();
  for (std::size_t c = 0; c < widths.size(); ++c) m_list->setColumnWidth(int(c), widths[c]);
  // Five columns give 40 + 375 + 60 = 475 pixels; three or fewer stay at 360.
  resize(std::max(360, 40 + 75 * int(widths.size()) + 60), 420);
}

CStatisticsDlg::CStatisticsDlg(std::vector<SymptomPtr> recorded, const std::filesystem::path& dataRoot, QWidget* parent)
    : QDialog(parent), m_nMode(1), m_recorded(std::move(recorded)) {
  Build();
  setWindowTitle("Full View of Recorded Symptoms");
  SymptomTypeFile file = ReadSymptomTypeFile(dataRoot);
  // An error is reported but does not stop the dialog: it goes on with whatever titles were read.
  if (!file.error.empty()) platform::Prompt(file.error);
  for (std::string& title : file.types) m_titles.push_back(title.substr(0, 100));
  Show(RecordedSymptomTable(m_recorded, m_titles, SymptomGrouping::CaseOrder));
  m_list->setColumnWidth(0, 250);
  m_list->setColumnWidth(1, 135);
  m_list->setColumnWidth(2, 85);
  // Connected in this constructor alone, so header clicks in mode 0 do not reach OnColumnClick.
  connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &CStatisticsDlg::OnColumnClick);
  resize(560, 420);
}

void CStatisticsDlg::Build() {
  setObjectName("CStatisticsDlg");
  setWindowTitle("Statistics");
  m_list = new QTableWidget(this);
  m_list->setObjectName("statisticsList");
  QFont font("Arial");
  font.setPixelSize(15);
  m_list->setFont(font);
  m_list->setShowGrid(true);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->verticalHeader()->hide();
  m_list->setStyleSheet("QTableWidget { background: rgb(255, 255, 240); }");
  auto* ok = new QPushButton("OK", this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void CStatisticsDlg::Show(StatisticsTable table) {
  m_table = std::move(table);
  // clear() deletes the old items and headers but keeps the row and column counts, so both are set
  // anew below.
  m_list->clear();
  m_list->setColumnCount(int(m_table.columns.size()));
  QStringList headers;
  for (const std::string& c : m_table.columns) headers << platform::ToQString(c);
  m_list->setHorizontalHeaderLabels(headers);
  m_list->setRowCount(int(m_table.rows.size()));
  for (int r = 0; r < int(m_table.rows.size()); ++r)
    for (int c = 0; c < int(m_table.rows[std::size_t(r)].size()); ++c) {
      auto* item = new QTableWidgetItem(platform::ToQString(m_table.rows[std::size_t(r)][std::size_t(c)]));
      if (m_nMode == 1 && c > 0) item->setTextAlignment(Qt::AlignCenter);
      // The grid takes ownership of the item.
      m_list->setItem(r, c, item);
    }
}

void CStatisticsDlg::OnColumnClick(int column) {
  // The column number is cast to the grouping below, so the check keeps it within 0 to 2.
  if (m_nMode != 1 || column < 0 || column > 2) return;
  // Regroups from m_recorded, not from the table on show, so earlier clicks leave no trace in the
  // new order.
  Show(RecordedSymptomTable(m_recorded, m_titles, SymptomGrouping(column)));
}

void CStatisticsDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && m_help) {
    m_help();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite

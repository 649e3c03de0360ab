#pragma once
// "Statistics": a table of the hits of each search word in each repertory with their totals (mode 0), or the
// "Full View of Recorded Symptoms" with each symptom's type and miasm (mode 1), regrouped by a click on the
// Symptom Name, Type or Miasm header.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "suite/repertorisation/StatisticsTables.h"

class QTableWidget;

namespace suite {

class CStatisticsDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpContext = 371;

  // Mode 0: hits[k][j] is the count of word k in repertory j.
  CStatisticsDlg(const std::vector<std::string>& words, const std::vector<std::vector<int>>& hits,
                 const std::vector<std::string>& repertories, QWidget* parent = nullptr);
  // Mode 1: the recorded symptoms in case order; the type titles come from "datfile\symptype.dat".
  CStatisticsDlg(std::vector<SymptomPtr> recorded, const std::filesystem::path& dataRoot, QWidget* parent = nullptr);

  int Mode() const { return m_nMode; }
  const StatisticsTable& Table() const { return m_table; }
  QTableWidget& List() const { return *m_list; }
  // A click on a column header: regroups the recorded symptoms (mode 1 only).
  void OnColumnClick(int column);
  void SetHelp(std::function<void()> help) { m_help = std::move(help); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Build();
  void Show(StatisticsTable table);

  int m_nMode = 0;
  std::vector<SymptomPtr> m_recorded;
  std::vector<std::string> m_titles;
  StatisticsTable m_table;
  QTableWidget* m_list = nullptr;
  std::function<void()> m_help;
};

}  // namespace suite

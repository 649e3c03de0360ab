#pragma once
// "Select Drug Level", the first page of Save as Repertory: the remedies of the search's hits with their hit
// count, coverage and level (from the drug-mark ranges), which the user can re-grade, add to and delete from.
#include <QWidget>
#include <string>
#include <vector>

#include "suite/materiamedica/SaveAsRepertory.h"

class QComboBox;
class QLabel;
class QTreeWidget;

namespace suite {

class MatMedViewHost;

class CSaveRep : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "Select Drug Level";

  CSaveRep(MatMedViewHost& host, const std::vector<std::string>& hitRemedies, QWidget* parent);

  const std::vector<DrugLevelRow>& Rows() const { return m_rows; }
  QTreeWidget& List() { return *m_list; }
  QComboBox& SelectDrug() { return *m_selectDrug; }
  QComboBox& EditDrug() { return *m_editDrug; }
  QComboBox& EditLevel() { return *m_editLevel; }
  QComboBox& AddDrug() { return *m_addDrug; }
  QComboBox& AddLevel() { return *m_addLevel; }

  // Rebuilds the rows from the hits and "DrgMark.txt" (also "&Reset").
  void FillLevels();
  void OnSelectDrug(const QString& abbreviation);
  void OnEditDrug(const QString& abbreviation);
  void OnEdit();
  void OnAdd();
  void OnDelete();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowRows();
  void SetCurrentRow(int row);
  int RowOf(const QString& abbreviation) const;
  std::string FullNameOf(const std::string& abbreviation) const;

  MatMedViewHost& m_host;
  std::vector<HitRemedyCount> m_hits;
  unsigned m_totalHits;
  std::vector<DrugLevelRow> m_rows;
  int m_currentRow = -1;
  int m_editRow = 0;
  QTreeWidget* m_list;
  QLabel* m_total;
  QComboBox* m_selectDrug;
  QComboBox* m_editDrug;
  QComboBox* m_editLevel;
  QComboBox* m_addDrug;
  QComboBox* m_addLevel;
};

}  // namespace suite

#pragma once
// "Save as Repertory": saves a materia medica search as a new rubric of the materia medica repertory. The first
// OK only opens the Add Symptoms page (and becomes "Save"); Save appends the rubric to the chosen chapter.
#include <QDialog>
#include <string>
#include <vector>

class QPushButton;
class QTabWidget;

namespace lumetra {

class CSaveRep;
class CSelSymptom;
class MatMedViewHost;

// What the results view hands over: every hit's remedy abbreviation (the topic title of a hit whose remedy the
// remedy table does not hold), in hit order, and the search's query text.
struct SearchResultsToSave {
  std::vector<std::string> hitRemedies;
  std::string query;
};

class CSaveRepSheet : public QDialog {
  Q_OBJECT
 public:
  CSaveRepSheet(MatMedViewHost& host, SearchResultsToSave results, QWidget* parent = nullptr);

  CSaveRep& DrugLevels() { return *m_saveRep; }
  CSelSymptom& AddSymptoms() { return *m_selSymptom; }
  QTabWidget& Pages() { return *m_pages; }
  QPushButton& OkButton() { return *m_ok; }

  // OK: opens the Add Symptoms page the first time, saves afterwards (the sheet ends on success).
  void OnOK();
  // Writes the rubric; false when nothing was saved (the Add Symptoms page is shown then).
  bool SaveResults();

 private:
  void ShowAddSymptoms();

  MatMedViewHost& m_host;
  SearchResultsToSave m_results;
  QTabWidget* m_pages;
  CSaveRep* m_saveRep;
  CSelSymptom* m_selSymptom;
  QPushButton* m_ok;
};

// Runs the sheet modally over `parent`.
void RunSaveAsRepertory(MatMedViewHost& host, SearchResultsToSave results, QWidget* parent);

}  // namespace lumetra

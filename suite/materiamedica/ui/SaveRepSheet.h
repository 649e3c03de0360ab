#pragma once
// "Save as Repertory": saves a materia medica search as a new rubric of the materia medica repertory. The first
// OK only opens the Add Symptoms page (and becomes "Save"); Save appends the rubric to the chosen chapter.
#include <QDialog>
#include <string>
#include <vector>

#include "suite/materiamedica/ui/MatMedViewHost.h"

class QPushButton;
class QTabWidget;

namespace suite {

class CRemedyTable;
class CSaveRep;
class CSelSymptom;
class MatMedViewHost;
struct MmSearchResults;

// What the results view hands over: every hit's remedy abbreviation (the topic title of a hit whose remedy the
// remedy table does not hold), in hit order, and the search's query text.
struct SearchResultsToSave {
  std::vector<std::string> hitRemedies;
  std::string query;
};

// What Save as Repertory lists: each hit by the abbreviation of its topic's remedy; a hit whose remedy the remedy
// table does not hold keeps its topic title, which the save then refuses.
SearchResultsToSave HitsToSave(const MmSearchResults& results, const CRemedyTable* remedies);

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
  SaveAsRepertoryStyle m_style;
  SearchResultsToSave m_results;
  QTabWidget* m_pages;
  CSaveRep* m_saveRep;
  CSelSymptom* m_selSymptom;
  QPushButton* m_ok;
};

// Runs the sheet modally over `parent`.
void RunSaveAsRepertory(MatMedViewHost& host, SearchResultsToSave results, QWidget* parent);
// The same for the hits of a results view (nothing without its engine), which is what a program's
// kSaveMmSearchAsRepTarget does.
void RunSaveAsRepertory(MatMedViewHost& host, const MmSearchResults& results, QWidget* parent);

}  // namespace suite

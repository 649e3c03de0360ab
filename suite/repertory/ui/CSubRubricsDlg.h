#pragma once
// "SubRubrics": every sub-rubric of one rubric that the word search found, with the full text of the selected
// one; records it into the current case, lists its remedies, or goes on to the repertorisation or the
// recorded-symptom list. The dialog reads the chapter file itself.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ui/BookCommands.h"
#include "suite/repertory/ui/RepertoryDialog.h"
#include "suite/repertory/ui/SharedTargets.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace suite {

// What the dialog needs of the program: the current case and the windows it hands over to.
class SubRubricsHost {
 public:
  virtual ~SubRubricsHost() = default;
  virtual std::filesystem::path DataRoot() = 0;
  // The number of symptoms recorded in the case.
  virtual int RecordedCount() = 0;
  virtual bool HasRecordedOrDeletedSymptoms() = 0;
  // Records the rubric with this dialog's refusals ("Symptom already recorded", ...), shows them, and saves the
  // case unless it is a speed case; false when it was refused.
  virtual bool RecordSubRubric(const BookRubric& rubric) = 0;
  // The full remedy list of a rubric; CanShowRemedyList is false while the program has none.
  virtual bool CanShowRemedyList() = 0;
  virtual void ShowRemedyList(const BookSelection& selection) = 0;
  // Closes the quick repertorisation and runs the program's Repertorisation command.
  virtual void Repertorise() = 0;
  // Shows the Recorded Symptoms List (and closes the repertorisation views when it changed the case).
  virtual void ShowSymptomList() = 0;
  virtual void Help(unsigned long topic) = 0;
};

// The rubric the dialog opens on.
struct SubRubricsRequest {
  std::string label;        // repertory ":" chapter ("Haverell:Mind")
  std::string chapterPath;  // the chapter's ".new" file relative to the data root
  int chapterPosition = 0;  // the chapter's file number in the search engine's table
  int rubricLevel = 2;
  std::string rubricLine;  // level, blank, path ("3 ANGER:violent:")
};

// The request of a rubric handed over through kSubRubricsTarget: the document title ("Haverell->Mind") is the
// label, the rubric text is the rubric line and gives the level, the file number is the chapter position.
SubRubricsRequest SubRubricsRequestOf(const BookSelection& selection);

class CSubRubricsDlg : public CRepertoryDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 390;

  // Loads the sub-rubrics; a chapter that cannot be read is reported and leaves the list empty.
  CSubRubricsDlg(SubRubricsHost& host, SubRubricsRequest request, QWidget* parent = nullptr);

  bool Empty() const { return entries_.empty(); }
  const std::vector<RubricRecord>& Entries() const { return entries_; }
  // The full symptom text of the selected sub-rubric ("[Haverell ] [Mind]ANGER:violent:").
  const std::string& SymptomText() const { return symptomText_; }

  void SelectEntry(int row);
  void OnRecord();
  void OnRemedyList();
  void OnRep();
  void OnSymptomList();

 private:
  void BuildControls();
  void Load();
  void OnSelectionChanged();
  const RubricRecord* Selected() const;
  void ShowCount();

  SubRubricsHost& host_;
  SubRubricsRequest request_;
  std::filesystem::path chapterFile_;
  std::unique_ptr<ChapterReader> reader_;
  std::vector<RubricRecord> entries_;
  std::string symptomText_;

  QListWidget* list_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* remedyList_ = nullptr;
};

// Runs the dialog (through the modal runner); a rubric without sub-rubrics gives "Sub Rubrics Not Found" and
// no dialog. Returns the dialog's result (Accepted after Close, Rep or an empty list).
int RunSubRubrics(SubRubricsHost& host, const SubRubricsRequest& request, QWidget* parent = nullptr);

}  // namespace suite

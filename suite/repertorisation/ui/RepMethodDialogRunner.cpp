/*
 * Opens the modal dialogs for the methods that work on the engine's working symptoms and reports
 * whether each was accepted. Every dialog gets the engine's lists, the row texts in working order
 * and a common look made by DialogLook. The symptom types dialog also gets a callback, through
 * which a chosen type replaces the recorded symptom in the case and the engine, after which the
 * case is saved.
 */
#include "suite/repertorisation/ui/RepMethodDialogRunner.h"

#include <algorithm>

#include "suite/cases/SymptomListEdit.h"
#include "suite/repertorisation/ui/EliminationDlg.h"
#include "suite/repertorisation/ui/SelectSymptomDlg.h"
#include "suite/repertorisation/ui/SymptomTypeDlg.h"
#include "suite/repertorisation/ui/WeightageDlg.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr unsigned long kWeightageHelpContext = 259;
constexpr unsigned long kEliminationHelpContext = 155;
constexpr unsigned long kSymptomTypesHelpContext = 31;  // + the kind
constexpr int kHelpByContext = 15;

}  // namespace

// Gives one text per working position. A missing symptom adds an empty string instead of being
// skipped, so that row i of a dialog still means working position i.
std::vector<std::string> RepMethodDialogRunner::WorkingTexts() const {
  std::vector<std::string> texts;
  const RepWorkingSet& working = m_engine.WorkingSet();
  for (int i = 0; i < working.Size(); ++i) {
    const RecordedSymptom* s = working.Symptom(i);
    texts.push_back(s ? s->text : std::string());
  }
  return texts;
}

SymptomRowLook RepMethodDialogRunner::DialogLook(const char* picture, QString title, QString header, QString method,
                                                 unsigned long helpContext) const {
  SymptomRowLook look;
  look.picture = platform::ResolveDataPath(m_dataRoot, std::string("datfile\\") + picture);
  look.title = std::move(title);
  look.header = std::move(header);
  look.method = std::move(method);
  look.background = m_host.Background();
  // The lambda takes this reference and the help number but not the runner itself, so the look
  // depends only on the host staying alive.
  RepFrameHost& host = m_host;
  look.help = [&host, helpContext] { host.Help(helpContext, kHelpByContext); };
  return look;
}

bool RepMethodDialogRunner::SelectSymptoms(PickMethod method) {
  const PickMethodInfo& info = PickMethodOf(method);
  CSelectSymptomDlg dialog(method, m_engine.Lists(), WorkingTexts(),
                           DialogLook(info.picture, info.caption, "Select Atleast Two Symptoms For:", info.caption,
                                      static_cast<unsigned long>(info.helpContext)),
                           m_parent);
  return platform::RunModal(dialog) == QDialog::Accepted;
}

bool RepMethodDialogRunner::SymptomTypes(int kind) {
  const SymptomTypeFile file = ReadSymptomTypeFile(m_dataRoot);
  // An error in the type file is shown, but the dialog still opens with whatever types were read.
  if (!file.error.empty()) platform::Prompt(file.error);
  QStringList names;
  for (const std::string& type : file.types) names << platform::ToQString(type);
  std::vector<int> types;
  const RepWorkingSet& working = m_engine.WorkingSet();
  // The types are built in step with WorkingTexts, and kNoSymptomType fills the place of a missing
  // symptom. Skipping one would shift each later type onto the wrong row.
  for (int i = 0; i < working.Size(); ++i)
    types.push_back(working.Symptom(i) ? working.Symptom(i)->symptomType : kNoSymptomType);
  // A type is stored and saved as soon as the dialog calls back, whatever result the dialog ends
  // with.
  CSymptomTypeDlg dialog(
      kind, m_engine.Lists(), WorkingTexts(), std::move(types), names,
      DialogLook("symptype1.dat", CSymptomTypeDlg::Title(kind), "Select Symptom From", "Symptom Types",
                 kSymptomTypesHelpContext + static_cast<unsigned long>(kind)),
      [this](int symptom, int type) { StoreSymptomType(symptom, type); }, m_parent);
  return platform::RunModal(dialog) == QDialog::Accepted;
}

bool RepMethodDialogRunner::Weightage() {
  CWeightageDlg dialog(m_engine.Lists(), WorkingTexts(),
                       DialogLook("weightage.dat", "Weightage Repertorisation", "Select Weightage For",
                                  "Weightage Repertorisation", kWeightageHelpContext),
                       m_parent);
  return platform::RunModal(dialog) == QDialog::Accepted;
}

bool RepMethodDialogRunner::Elimination() {
  CEliminationDlg dialog(m_engine.Lists(), WorkingTexts(),
                         DialogLook("elimin.dat", "Elimination Method", "Select or Unselect Symptoms for",
                                    " Elimination Repertorisation", kEliminationHelpContext),
                         m_parent);
  return platform::RunModal(dialog) == QDialog::Accepted;
}

// The type goes onto the recorded symptom the row shows, wherever the working order has put it.
void RepMethodDialogRunner::StoreSymptomType(int workingPosition, int type) {
  auto& working = m_engine.Lists().workingSymptoms;
  if (workingPosition < 0 || workingPosition >= int(working.size()) || !working[std::size_t(workingPosition)]) return;
  // Holding a copy of the pointer keeps the old record alive and gives the replacements below
  // something to compare with, even after the working list has let go of it.
  const SymptomPtr old = working[std::size_t(workingPosition)];
  RecordedCase& rc = m_session.Case();
  // The type is set on a copy, which then takes the old record's place in every list below.
  auto changed = std::make_shared<RecordedSymptom>(*old);
  changed->symptomType = type;
  const SymptomPtr replacement = changed;
  // std::replace compares pointers, not texts, so another record with the same text is left alone.
  // The case lists and the working set must all be switched, or they would hold different records
  // for one symptom. A copy made by DropSymptomOnClipboard is a separate record and keeps its old
  // type.
  for (std::vector<SymptomPtr>* list : {&rc.recorded, &rc.repSymptoms, &rc.mind, &rc.general, &rc.particular})
    std::replace(list->begin(), list->end(), old, replacement);
  m_engine.WorkingSet().ReplaceSymptom(old, replacement);
  rc.todayChanged = true;
  m_session.SaveKeepingChanges();
}

}  // namespace suite

#pragma once
// The program's side of the books the user makes: the combine selection with the Combine and Reference
// targets of the book views, and the User Repertory and MatMed Repertory commands of the main menu.
#include <memory>

#include "suite/repertory/CombinedSymptoms.h"
#include "suite/repertory/ui/CombineHost.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

// Records a combined symptom in the application's case.
class LumetraCombineHost : public CombineHost {
 public:
  explicit LumetraCombineHost(CLumetraApp& app) : m_app(app) {}
  const CRemedyTable& Remedies() const override;
  CombineStore Store() const override;
  std::vector<std::string> RecordRefusals(const std::string& text, const std::string& remedyBytes) override;
  void Record(const std::string& text, const std::string& remedyBytes, CombinedKind kind) override;
  void Help(unsigned long topic) override;

 private:
  CLumetraApp& m_app;
  mutable std::unique_ptr<CRemedyTable> m_ownTable;  // when the program has loaded none
};

class MyRepertoryTargets {
 public:
  explicit MyRepertoryTargets(CLumetraApp& app);

  // The rubrics chosen for combining, by the book views and the word-search results view alike; they stay from
  // one Combine command to the next until the combined symptom is recorded or saved, or the dialog is cancelled.
  // A rubric chosen already, or one without remedies, is refused with its message.
  CombineSelection& Selection() { return m_selection; }

  void OnCombine(const BookSelection& rubric);
  void OnReference(const BookSelection& rubric);
  void OnUserRepertory();
  void OnMatMedRepertory();

 private:

  CLumetraApp& m_app;
  LumetraCombineHost m_host;
  CombineSelection m_selection;
  platform::TargetRegistration m_combine, m_reference, m_userRepertory, m_matMedRepertory;
};

// Registers the targets; the returned object must outlive the program's windows.
std::unique_ptr<MyRepertoryTargets> RegisterMyRepertoryTargets(CLumetraApp& app);

}  // namespace lumetra

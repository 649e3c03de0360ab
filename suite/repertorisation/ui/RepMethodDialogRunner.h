#pragma once
// The method dialogs a repertorisation view opens for its method commands: the select symptom, symptom types,
// weightage and elimination dialogs over the engine's working symptoms, modal through the modal runner. A
// symptom type chosen in the dialog is stored on the recorded symptom and the case is saved.
#include <QWidget>
#include <filesystem>

#include "suite/cases/CaseSession.h"
#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertorisation/ui/RepFrameHost.h"
#include "suite/repertorisation/ui/SymptomRowDialog.h"

namespace suite {

class RepMethodDialogRunner : public RepMethodDialogs {
 public:
  RepMethodDialogRunner(RepEngine& engine, CaseSession& session, RepFrameHost& host, std::filesystem::path dataRoot,
                        QWidget* parent)
      : m_engine(engine), m_session(session), m_host(host), m_dataRoot(std::move(dataRoot)), m_parent(parent) {}

  bool SelectSymptoms(PickMethod method) override;
  bool SymptomTypes(int kind) override;
  bool Weightage() override;
  bool Elimination() override;

 private:
  std::vector<std::string> WorkingTexts() const;
  SymptomRowLook DialogLook(const char* picture, QString title, QString header, QString method,
                            unsigned long helpContext) const;
  void StoreSymptomType(int workingPosition, int type);

  RepEngine& m_engine;
  CaseSession& m_session;
  RepFrameHost& m_host;
  std::filesystem::path m_dataRoot;
  QWidget* m_parent;
};

}  // namespace suite

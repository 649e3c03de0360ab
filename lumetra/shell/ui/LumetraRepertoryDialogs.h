#pragma once
// The main program's side of the repertory dialogs that other windows open: the Sub-rubrics dialog, served as
// the target kSubRubricsTarget over the current case.
#include <memory>

#include "suite/repertory/ui/CSubRubricsDlg.h"
#include "lumetra/shell/ui/LumetraBookCommands.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

class LumetraSubRubricsHost : public SubRubricsHost {
 public:
  explicit LumetraSubRubricsHost(CLumetraApp& app);

  std::filesystem::path DataRoot() override;
  int RecordedCount() override;
  bool HasRecordedOrDeletedSymptoms() override;
  bool RecordSubRubric(const BookRubric& rubric) override;
  bool CanShowRemedyList() override;
  void ShowRemedyList(const BookSelection& selection) override;
  void Repertorise() override;
  void ShowSymptomList() override;
  void Help(unsigned long topic) override;

 private:
  CLumetraApp& m_app;
  LumetraBookCommands m_record;
};

// Owns the registrations; they end when it goes.
class LumetraRepertoryDialogs {
 public:
  explicit LumetraRepertoryDialogs(CLumetraApp& app);

 private:
  LumetraSubRubricsHost m_subRubricsHost;
  platform::TargetRegistration m_subRubrics;
};

// Registers the dialogs as targets of the program's workspace; the result must outlive the program's windows.
std::unique_ptr<LumetraRepertoryDialogs> RegisterRepertoryDialogs(CLumetraApp& app);

}  // namespace lumetra

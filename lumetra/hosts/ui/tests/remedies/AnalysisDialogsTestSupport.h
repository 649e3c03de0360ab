#pragma once
// The repertorisation fixture with the remedy dialogs registered, and a sample case whose result lists "Ars"
// far down the order.
#include <QDialog>

#include "lumetra/hosts/ui/RemedyDialogs.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::testing {

class AnalysisFixture : public RepViewFixture {
 protected:
  void SetUp() override {
    RepViewFixture::SetUp();
    app->m_szMatMedPath = data->Path() / "root" / "matmed";
    app->Tables().LoadFullProp();
    remedyDialogs = std::make_unique<RemedyDialogs>(*app, *repertorisation);
  }
  void TearDown() override {
    remedyDialogs.reset();
    RepViewFixture::TearDown();
  }
  int Number(std::string abbreviation) {
    int number = 0;
    app->Tables().m_pRemedyTable->FindByAbbreviation(number, abbreviation);
    return number;
  }
  // Three symptoms over remedies 1..20 and "Ars" (grades 3 and 2 in the first and last symptom, so it ranks
  // in the middle and last by name); no other remedy begins with "ars".
  CRepView* SampleCase() {
    const char* texts[] = {"[HAVERELL ] [Mind] ANXIETY night", "[MERVALE ] [Mind] FEAR alone, of being",
                           "[HAVERELL ] [Head] PAIN <temples> & neck"};
    for (int i = 0; i < 3; ++i) {
      std::vector<RemedyEntry> remedies;
      for (int r = 1; r <= 20; ++r)
        if (r != Number("Ars") && r != Number("Ars-i") && r != Number("Ars-s-flav"))
          remedies.push_back({(r * (i + 1)) % 3 + 1, r});
      if (i != 1) remedies.push_back({i == 0 ? 3 : 2, Number("Ars")});
      Record(MakeSymptom('M', i == 1 ? 1 : 4, texts[i], remedies));
    }
    return Repertorise();
  }
  // Runs `target` with a handler for the dialog it opens.
  template <class Dialog, class Check>
  void RunWith(platform::ScriptedModalRunner& runner, Check check) {
    runner.Queue([check](QDialog& d) {
      auto* dialog = qobject_cast<Dialog*>(&d);
      EXPECT_NE(dialog, nullptr);
      if (dialog) check(*dialog);
      return int(QDialog::Accepted);
    });
  }

  std::unique_ptr<RemedyDialogs> remedyDialogs;
};

}  // namespace lumetra::testing

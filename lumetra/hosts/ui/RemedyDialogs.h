#pragma once
// The remedies' part of the main program: the Full Remedy List and the Drug List, registered as the targets the
// book view, the repertorisation view and the other windows run. Made once, beside the application object and
// the repertorisation's part.
#include <string>

#include "platform/gui/CommandTable.h"

class QWidget;

namespace suite {
struct BookSelection;
}  // namespace suite

namespace lumetra {
using namespace suite;

class CLumetraApp;
class RepertorisationViews;

class RemedyDialogs {
 public:
  RemedyDialogs(CLumetraApp& app, RepertorisationViews& repertorisation);
  RemedyDialogs(const RemedyDialogs&) = delete;
  RemedyDialogs& operator=(const RemedyDialogs&) = delete;

  void RunFullRemedyList(const BookSelection& selection, QWidget* parent);
  void RunDrugList(QWidget* parent);

 private:
  CLumetraApp& m_app;
  RepertorisationViews& m_repertorisation;
  platform::TargetRegistration m_fullRemedyListTarget;
  platform::TargetRegistration m_drugListTarget;
};

}  // namespace lumetra

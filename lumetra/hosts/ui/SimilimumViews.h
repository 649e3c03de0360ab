#pragma once
// The advisor's part of the main program: it keeps the answers for the whole run (so &Result still
// evaluates what Similimum I gave after that view was closed) and gives the views of kinds 7 and 8 what they
// work with; it closes those views and takes the kinds' views away when it goes.
#include "suite/repertorisation/Similimum.h"
#include "suite/repertorisation/ui/SimilimumFormView.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

class SimilimumViews {
 public:
  explicit SimilimumViews(CLumetraApp& app) : m_app(app) {}
  ~SimilimumViews();
  SimilimumViews(const SimilimumViews&) = delete;
  SimilimumViews& operator=(const SimilimumViews&) = delete;

  SimilimumAnswers& Answers() { return m_answers; }
  // What a Similimum I or Similimum II view works with: the answers, help, &Result and the forms' colour.
  SimilimumServices Services();

 private:
  CLumetraApp& m_app;
  SimilimumAnswers m_answers;
};

}  // namespace lumetra

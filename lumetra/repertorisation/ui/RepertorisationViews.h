#pragma once
// The repertorisation's part of the main program: it gives the workspace the repertorisation view (kind 3),
// the potency and repetition advisor (kinds 7 and 8), keeps the repertorisation lists of the current case (the
// clipboards and the method lists, emptied with the case) and lets the view reach the main window. Made once, beside
// the application object.
#include <memory>

#include "lumetra/repertorisation/RepWorkingLists.h"
#include "lumetra/repertorisation/ui/SimilimumViews.h"

namespace lumetra {

class CLumetraApp;

class RepertorisationViews {
 public:
  explicit RepertorisationViews(CLumetraApp& app);
  ~RepertorisationViews();
  RepertorisationViews(const RepertorisationViews&) = delete;
  RepertorisationViews& operator=(const RepertorisationViews&) = delete;

  RepWorkingLists& Lists() { return m_lists; }
  SimilimumViews& Similimum() { return m_similimum; }

 private:
  class Catalog;
  class FrameHost;

  CLumetraApp& m_app;
  RepWorkingLists m_lists;
  std::unique_ptr<Catalog> m_catalog;
  std::unique_ptr<FrameHost> m_host;
  int m_clearedSubscription = 0;
  SimilimumViews m_similimum{m_app};
};

}  // namespace lumetra

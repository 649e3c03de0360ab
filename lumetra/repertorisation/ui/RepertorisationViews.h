#pragma once
// The repertorisation's part of the main program: it gives the workspace the repertorisation view (kind 3),
// keeps the repertorisation lists of the current case (the clipboards and the method lists, emptied with the
// case) and lets the view reach the main window. Made once, beside the application object.
#include <memory>

#include "lumetra/repertorisation/RepWorkingLists.h"

namespace lumetra {

class CLumetraApp;

class RepertorisationViews {
 public:
  explicit RepertorisationViews(CLumetraApp& app);
  ~RepertorisationViews();
  RepertorisationViews(const RepertorisationViews&) = delete;
  RepertorisationViews& operator=(const RepertorisationViews&) = delete;

  RepWorkingLists& Lists() { return m_lists; }

 private:
  class Catalog;
  class FrameHost;

  CLumetraApp& m_app;
  RepWorkingLists m_lists;
  std::unique_ptr<Catalog> m_catalog;
  std::unique_ptr<FrameHost> m_host;
  int m_clearedSubscription = 0;
};

}  // namespace lumetra

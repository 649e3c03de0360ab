#pragma once
// A repertory search host over the sample data root, with a case session and command targets of its own,
// which records the status texts, the chapters opened and the help asked for.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "suite/repertory/RemedyTable.h"
#include "suite/wordsearch/ui/RepSearchHost.h"
#include "suite/wordsearch/ui/tests/FakeWordToolsHost.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/ViewRegistry.h"

namespace suite::testing {

class FakeRepSearchHost : public RepSearchHost {
 public:
  RepSearchRequest request;
  CaseSession session;
  platform::CommandTargets targets;
  platform::ViewRegistry registry;
  std::map<int, std::string> status;
  std::vector<SearchHit> opened;
  std::vector<int> help;
  int closed = 0;
  CRemedyTable remedies{SampleRoot()};
  std::set<std::string> related;  // the remedies with drug relations

  std::filesystem::path DataRoot() const override { return SampleRoot(); }
  std::unique_ptr<CRepSrCls> CreateSearchEngine() override {
    return std::make_unique<CRepSrCls>(SampleRoot(), SampleRecSize());
  }
  const CRemedyTable* RemedyTable() override { return &remedies; }
  platform::ViewRegistry* ViewRegistry() override { return &registry; }
  platform::CommandTargets* Targets() override { return &targets; }
  CaseSession* Session() override { return &session; }
  bool HasDrugRelations(const std::string& abbreviation) override { return related.count(abbreviation) > 0; }
  void OpenChapter(const SearchHit& hit) override { opened.push_back(hit); }
  void SetStatusText(int pane, const std::string& text) override { status[pane] = text; }
  void ShowHelp(int context) override { help.push_back(context); }
  void SearchViewClosed() override { ++closed; }
};

}  // namespace suite::testing

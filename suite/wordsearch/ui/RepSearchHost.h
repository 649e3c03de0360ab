#pragma once
// What the repertory search results view needs of the program: the search the opener left, a search engine
// and the tables that widen and name words, the case it records into, and the windows it leads to. The main
// program implements it; the command targets reach the tools built elsewhere.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "suite/cases/CaseSession.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/dataroot/AppTables.h"
#include "suite/wordsearch/RepQuery.h"
#include "suite/wordsearch/SearchHit.h"

namespace platform {
class CommandTargets;
class ViewRegistry;
}  // namespace platform

namespace suite {

class CRemedyTable;

// The search a results view runs when it opens.
struct RepSearchRequest {
  enum class Kind { None, Query, AllRepertories, Internal };
  Kind kind = Kind::None;
  ParsedQuery query;               // Query: parsed by the repertory search dialog
  std::vector<int> selectedFiles;  // Query: the chapters a limited search covers
  std::string rubricText;          // AllRepertories: the rubric whose words are searched
  int fileNumber = -1;             // Internal: the chapter searched
};

class RepSearchHost {
 public:
  virtual ~RepSearchHost() = default;

  virtual std::filesystem::path DataRoot() const = 0;
  virtual std::unique_ptr<CRepSrCls> CreateSearchEngine() = 0;
  virtual std::vector<AmericanWordPair> SpellingPairs() const { return {}; }
  virtual const CRemedyTable* RemedyTable() { return nullptr; }
  virtual platform::ViewRegistry* ViewRegistry() { return nullptr; }
  virtual platform::CommandTargets* Targets() { return nullptr; }
  virtual CaseSession* Session() { return nullptr; }
  // What the remedy tools know of a remedy (by abbreviation): its relations, its keynotes, its full name
  // (empty when the table has none).
  virtual bool HasDrugRelations(const std::string& /*abbreviation*/) { return false; }
  virtual bool HasKeynotes(const std::string& /*abbreviation*/) { return false; }
  virtual std::string RemedyFullName(const std::string& /*abbreviation*/) { return {}; }
  // Closes the repertorisation views (the case they show changes) and repertorises the case.
  virtual void CloseRepertorisationViews() {}
  virtual void Repertorise() {}
  // Shows the hit's chapter in a book view at its rubric; reports the failures itself.
  virtual void OpenChapter(const SearchHit& /*hit*/) {}
  virtual void SetStatusText(int /*pane*/, const std::string& /*text*/) {}
  virtual void ShowHelp(int /*context*/) {}
  // The results view closed after its search: the dialog that launched it may show itself again.
  virtual void SearchViewClosed() {}
};

}  // namespace suite

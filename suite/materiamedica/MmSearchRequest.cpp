/*
 * Packs the dialog's prepared query and its book choice into the request that the search functions
 * run.
 */
#include "suite/materiamedica/MmSearchRequest.h"

namespace suite {

MmSearchRequest MakeMmSearchRequest(const MmPreparedQuery& query, const MmBookListResult& books, bool quick,
                                    std::vector<std::string> remedyNames) {
  MmSearchRequest request;
  request.run = MmSearchRun::Dialog;
  request.query = query.queryLine;
  request.quick = quick;
  request.words = query.words;
  request.operators = query.operators;
  request.expansions = query.expansions;
  // MmRequestBooks pairs these names with bookNumbers by index, so both lists must keep the same
  // order.
  for (const std::string& name : books.names) request.bookFiles.push_back(name + ".idx");
  request.bookNumbers = books.numbers;
  request.filterMode = books.allTopics ? 1 : 0;
  request.remedyNames = std::move(remedyNames);
  return request;
}

}  // namespace suite

#pragma once
// What a materia medica search hands to the results view: the run, the query words with their operators and
// expansions, the books, the remedy restriction and the list mode, and how the view shows the dialog that
// started it again. The Search Materia Medica dialog fills it from its prepared query; the selected words run
// carries only the symptom text and the source of the related words, the Select Words dialog does the rest.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/materiamedica/MmBookChoice.h"
#include "suite/materiamedica/MmQueryBuilder.h"
#include "suite/repertory/EngineMessage.h"

namespace suite {

class CMatSrCls;

enum class MmSearchRun { Dialog, RepertoryQuery, SelectedWords };

// The columns of the results list: the excerpt, then the topic title as "Remedy" and the section as "Topic" (the
// materia medica), the section as "Remedy" and the topic title as "Topic" (therapeutics), or the topic title as
// "Topic" alone (the other kinds of books); the book last.
enum class MmResultColumns { MateriaMedica, Therapeutics, Topics };

// The related words of a word that widen it in the selected words run, or the failure of the set's files.
struct MmRelatedWords {
  std::vector<std::string> words;
  std::optional<EngineMessage> error;
};
using MmRelatedWordSource = std::function<MmRelatedWords(const std::string& word)>;

struct MmSearchRequest {
  MmSearchRun run = MmSearchRun::Dialog;
  std::string query;  // the query text the title and the printed page show
  bool quick = true;  // Quick: paged list; Adv: every hit listed by a worker
  std::vector<std::string> words;
  std::vector<std::string> operators;                // operators[i] follows words[i]
  std::vector<std::vector<std::string>> expansions;  // per word; a word holding "*" stands for these
  std::vector<std::string> bookFiles;                // "<book>.idx"; empty: every book
  std::vector<int> bookNumbers;                      // the book column of each
  int filterMode = 1;                                // 0: only the topics marked in the book list
  std::vector<std::string> remedyNames;              // topics the hits are restricted to; empty: any
  std::string grade;                                 // the grade word the hits' lines must hold; empty: any
  MmResultColumns columns = MmResultColumns::MateriaMedica;
  bool remedyTools = true;  // the hits are remedies' topics: the remedy filter and Save as Repertory apply

  // The selected words run.
  std::string symptomWords;    // the text the user chooses words from
  std::string selectedRemedy;  // the remedy the results may be restricted to
  MmRelatedWordSource relatedWords;

  // Shows the dialog that started the search again when the results view closes (not for selected words).
  std::function<void()> showStartingDialog;
};

// What the results view hands to Save as Repertory: its engine with the hits, and the query.
struct MmSearchResults {
  CMatSrCls* engine = nullptr;
  std::string query;
};

// The request of the Search Materia Medica dialog's prepared query over its chosen books.
MmSearchRequest MakeMmSearchRequest(const MmPreparedQuery& query, const MmBookListResult& books, bool quick,
                                    std::vector<std::string> remedyNames);

}  // namespace suite

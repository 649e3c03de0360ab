#pragma once
// Editing a query in the search dialogs: the operator buttons and the widening check boxes.
#include <string>
#include <string_view>

#include "suite/wordsearch/RepQuery.h"

namespace suite {

// The query after an operator button (" And ", " Or ", " Not "): appended after the trimmed text, or put in
// place of a trailing operator so that operators are exchanged rather than doubled. An empty query stays empty.
std::string InsertOperator(std::string_view query, std::string_view operatorText);

enum class QueryOption { Exact, Normal, Vital, Essential, Rest };

// The boxes after `option` was clicked to `checked`: Exact clears the others; Normal clears the related-word
// boxes; a related-word box clears Normal; and Normal comes back whenever no related-word box is left.
QueryOptions ClickOption(QueryOptions options, QueryOption option, bool checked);

// The same boxes in the Repertory Search dialog, where Exact and the related-word boxes exclude each other:
// Normal or a related-word box clears Exact; Exact stays checked while Normal is clear.
QueryOptions ClickSearchOption(QueryOptions options, QueryOption option, bool checked);

}  // namespace suite

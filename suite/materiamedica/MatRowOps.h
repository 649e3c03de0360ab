#pragma once
// The proximity operators of a materia medica query, on rows of postings sorted by topic, line and position
// (CompareMatPostings). Each entry x of the left row looks for its partner: the first entry of the right row
// (in row order) of the same topic that meets the operator's condition. An entry with a partner yields one
// output entry, built from the partner; the output is sorted again.
//
//   Adj       same line, position x - 1 or x + 1          the partner
//   Wd<N>     same line, position within x - N .. x + N   the partner
//   Ln        same line                                   the partner
//   Pr        same unit                                   the partner, its line replaced by its unit
//   St        same unit, x's unit not 0                   the partner, its line replaced by its unit
//   Rem       any entry of the topic (one x per topic)    the partner, line 0
//
// Partners are found by merging sorted keys of the two rows (CountBelow of the repertory's row operations), so
// the cost grows with the row lengths, never with their product.
#include <span>
#include <vector>

#include "suite/materiamedica/MatIndexFormat.h"

namespace suite {

enum class MatOperator { Adjacent, Within, SameLine, SamePara, SameSection, SameRemedy };

// `within` is N of Wd<N>; other operators ignore it.
std::vector<MatPosting> CombineMatRows(std::span<const MatPosting> left, std::span<const MatPosting> right,
                                       MatOperator op, int within = 0);

}  // namespace suite

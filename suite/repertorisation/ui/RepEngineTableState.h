#pragma once
// What the table painter reads of an engine: the counts, the working symptoms' row texts and marks, and the
// sorted results with their grades. The view adds its scroll positions, selection, mode and screen.
#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/ui/RepTablePainter.h"

namespace suite {

inline void FillEngineTableState(RepTableState& s, const RepEngine& e) {
  s.symptoms = e.WorkingSet().Size();
  s.remedies = int(e.Sorted().size());
  s.selectedSymptomMethod = e.Flags().MethodSelectedSymptom;
  const int shift = s.textShift;
  s.rowText = [&e, shift](int i) {
    const RecordedSymptom* symptom = e.WorkingSet().Symptom(i);
    return symptom ? SymptomRowText(symptom->text, symptom->book, shift) : std::string();
  };
  s.mark = [&e](int i) {
    const auto& marks = e.WorkingSet().Lists().symptomMarks;
    auto found = marks.find(i);
    return found == marks.end() ? 0 : found->second.Mark;
  };
  s.remedyName = [&e](int r) { return e.Sorted()[std::size_t(r)]->name; };
  s.score = [&e](int r) { return e.Sorted()[std::size_t(r)]->score; };
  s.count = [&e](int r) { return e.Sorted()[std::size_t(r)]->count; };
  s.grade = [&e](int r, int symptom) { return e.Matrix().Cell(r, symptom); };
}

}  // namespace suite

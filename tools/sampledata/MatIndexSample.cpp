// The materia medica word index over the sample books ("comb.sdx", "comb.cdx" and one "<book>.idx" per book),
// and the record size the programs read from [IndexSize] MatRecSize.
#include "suite/materiamedica/MatIndexBuilder.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteMatIndex(SampleContext& ctx) {
  auto summary = suite::MatIndexBuilder::Build(ctx.root / "matmed");
  ctx.settings.WriteString("IndexSize", "MatRecSize", std::to_string(summary.recordSize));
}

SampleRegistration reg(695, "materia medica word index", WriteMatIndex);

}  // namespace
}  // namespace sampledata

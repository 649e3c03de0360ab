// The word index over every sample book ("comb.sdx", "comb.cdx", "fnamemap.txt", "filedesc.txt" and one
// posting file per book), and the record size the programs read from [IndexSize] RepRecSize.
#include "suite/repertory/IndexBuilder.h"
#include "tools/sampledata/RepertorySample.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteWordIndex(SampleContext& ctx) {
  std::vector<suite::IndexBookSource> books;
  for (const auto& book : SampleRepertoryBooks(ctx.root)) {
    suite::IndexBookSource source{book.folder, "", {}};
    for (const auto& chapter : book.chapters) source.chapters.push_back({chapter.fileName, chapter.description});
    books.push_back(std::move(source));
  }
  auto summary = suite::BuildWordIndex(ctx.root, books);
  ctx.settings.WriteString("IndexSize", "RepRecSize", std::to_string(summary.recordSize));
}

SampleRegistration reg(400, "word index", WriteWordIndex);

}  // namespace
}  // namespace sampledata

// The repertory word index: the record size of the settings, "comb.sdx", "comb.cdx", "fnamemap.txt",
// "filedesc.txt" and a posting file (written under every ".idx" name the repertory list gives), searched the way
// the Repertory Search runs a query, with the hits read back.
#include <sstream>

#include "fuzz/FuzzTarget.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/wordsearch/RepQueryRun.h"
#include "platform/base/DataPath.h"

namespace {

void WritePostingFiles(const std::filesystem::path& repdata, const std::string& fnamemap, const std::string& postings) {
  std::istringstream lines(fnamemap);
  std::string token;
  while (lines >> token) {
    const auto dot = token.find(".idx");
    if (dot == std::string::npos) continue;
    const std::string name = token.substr(0, dot + 4);
    if (platform::IsPlainFileName(name)) fuzz::WriteFile(repdata / name, postings);
  }
}

}  // namespace

LUMETRA_FUZZ_TARGET(word_index) {
  const auto parts = fuzz::SplitParts(input, 6);
  const auto root = fuzz::FreshScratchFolder();
  const auto repdata = root / "repdata";
  fuzz::WriteFile(repdata / "comb.sdx", parts[1]);
  fuzz::WriteFile(repdata / "comb.cdx", parts[2]);
  fuzz::WriteFile(repdata / "fnamemap.txt", parts[3]);
  fuzz::WriteFile(repdata / "filedesc.txt", parts[4]);
  WritePostingFiles(repdata, parts[3], parts[5]);
  int recordSize = 0;
  std::istringstream(parts[0]) >> recordSize;

  fuzz::Answered([&] {
    suite::CRepSrCls engine(root, recordSize);
    if (!engine.HasIndex()) return;
    const auto* index = engine.Index();
    std::vector<suite::WordRowSpec> rows;
    for (std::size_t r = 0; r < index->WordCount() && r < 3; ++r) rows.push_back({{index->WordAt(r)}, "AND"});
    if (rows.empty()) return;
    rows.back().closing.clear();
    suite::RunRepQuery(engine, rows, {}, true);
    rows.resize(1);
    suite::RunRepQuery(engine, rows, {}, true);
    std::string text;
    for (int i = 0; i < engine.ResultCount() && i < 32; ++i) engine.ReadSymptoms(i, text);
    std::vector<std::string> words;
    engine.DispWords(words, 0, 0, 15);
  });
}

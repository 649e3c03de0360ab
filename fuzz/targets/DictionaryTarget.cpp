// The word dictionaries of "crosref": a set's ".src", ".ndx" and scrambled ".xrf" (used as the cross-reference,
// themes, synonyms and related-word sets), the plain "wordmean.dat" of the word meanings over the same slots, and
// a widening list of "repdata". Looked up the way the word tools look up a rubric's words.
#include "fuzz/FuzzTarget.h"
#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/RelatedWords.h"
#include "suite/wordsearch/WidenList.h"
#include "suite/wordsearch/WordMeaningFile.h"
#include "suite/wordsearch/WordToolLists.h"

namespace {

// A look-up that cannot read its files says so with a LookupError.
template <class Read>
void LookedUp(Read&& read) {
  fuzz::Answered([&] {
    try {
      read();
    } catch (const suite::LookupError&) {
    }
  });
}

}  // namespace

LUMETRA_FUZZ_TARGET(dictionary) {
  const auto parts = fuzz::SplitParts(input, 5);
  const auto root = fuzz::FreshScratchFolder();
  const auto folder = root / suite::DictionarySet::kFolder;
  for (const char* set : {"xrmind", "themes", "synonyms", "symwords", "wordmean"}) {
    fuzz::WriteFile(folder / (std::string(set) + ".src"), parts[0]);
    fuzz::WriteFile(folder / (std::string(set) + ".ndx"), parts[1]);
    fuzz::WriteFile(folder / (std::string(set) + ".xrf"), parts[2]);
  }
  fuzz::WriteFile(folder / "wordmean.dat", parts[3]);
  fuzz::WriteFile(root / "repdata" / suite::WidenList::kSynonymFile, parts[4]);
  const std::string rubric = "MIND - ANXIETY, fear, night";

  LookedUp([&] {
    suite::CCrossRefFile lookup(rubric);
    lookup.Lookup(root, "themes");
  });
  LookedUp([&] { suite::RelatedWordsOf(root, "anxiety", suite::kAllRelatedWords); });
  LookedUp([&] {
    const auto meanings = suite::LookupWordMeanings(root, rubric);
    const auto set = suite::OpenWordMeanings(root);
    for (const auto& entry : meanings) suite::ReadMeaning(set, entry);
  });
  fuzz::Answered([&] {
    const suite::DictionarySet set(root, "synonyms");
    suite::ListHeadwords(set, 1);
    for (std::size_t slot = 0; slot < set.SlotCount() && slot < 16; ++slot) suite::EntryListLines(set, slot);
  });
  if (const auto widen = suite::WidenList::Load(root, suite::WidenList::kSynonymFile)) {
    widen->Find("anxiety");
  }
}

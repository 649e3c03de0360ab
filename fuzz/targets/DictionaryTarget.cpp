// The word dictionaries of "crosref": a set's ".src", ".ndx" and scrambled ".xrf" (used as the cross-reference,
// themes, synonyms and related-word sets), the plain "wordmean.dat" of the word meanings over the same slots, and
// a widening list of "repdata". Looked up the way the word tools look up a rubric's words.
#include "fuzz/FuzzTarget.h"
#include "lumetra/wordsearch/CrossRefFile.h"
#include "lumetra/wordsearch/RelatedWords.h"
#include "lumetra/wordsearch/WidenList.h"
#include "lumetra/wordsearch/WordMeaningFile.h"
#include "lumetra/wordsearch/WordToolLists.h"

namespace {

// A look-up that cannot read its files says so with a LookupError.
template <class Read>
void LookedUp(Read&& read) {
  fuzz::Answered([&] {
    try {
      read();
    } catch (const lumetra::LookupError&) {
    }
  });
}

}  // namespace

LUMETRA_FUZZ_TARGET(dictionary) {
  const auto parts = fuzz::SplitParts(input, 5);
  const auto root = fuzz::FreshScratchFolder();
  const auto folder = root / lumetra::DictionarySet::kFolder;
  for (const char* set : {"xrmind", "themes", "synonyms", "symwords", "wordmean"}) {
    fuzz::WriteFile(folder / (std::string(set) + ".src"), parts[0]);
    fuzz::WriteFile(folder / (std::string(set) + ".ndx"), parts[1]);
    fuzz::WriteFile(folder / (std::string(set) + ".xrf"), parts[2]);
  }
  fuzz::WriteFile(folder / "wordmean.dat", parts[3]);
  fuzz::WriteFile(root / "repdata" / lumetra::WidenList::kSynonymFile, parts[4]);
  const std::string rubric = "MIND - ANXIETY, fear, night";

  LookedUp([&] {
    lumetra::CCrossRefFile lookup(rubric);
    lookup.Lookup(root, "themes");
  });
  LookedUp([&] { lumetra::RelatedWordsOf(root, "anxiety", lumetra::kAllRelatedWords); });
  LookedUp([&] {
    const auto meanings = lumetra::LookupWordMeanings(root, rubric);
    const auto set = lumetra::OpenWordMeanings(root);
    for (const auto& entry : meanings) lumetra::ReadMeaning(set, entry);
  });
  fuzz::Answered([&] {
    const lumetra::DictionarySet set(root, "synonyms");
    lumetra::ListHeadwords(set, 1);
    for (std::size_t slot = 0; slot < set.SlotCount() && slot < 16; ++slot) lumetra::EntryListLines(set, slot);
  });
  if (const auto widen = lumetra::WidenList::Load(root, lumetra::WidenList::kSynonymFile)) {
    widen->Widen("anxiety");
    widen->Find("pain");
  }
}

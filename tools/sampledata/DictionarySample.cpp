// The dictionaries of the sample root in "Crosref": the sets themes, synonyms, symwords, xrmind and
// wordmean (whose entries are also written plain as "wordmean.dat"), the widening lists "rep-syno.txt" and
// "rep-simi.txt", and a header file "<book>.hdr" per repertory book. Every set holds the slots Pain, Painful
// and Pains, which one search for "Pain" finds together, lines marked "!", "~", "*" and "**", and a line naming
// its word after ">". Item lines begin with a blank, the lead character the word tools view passes over. The word
// meanings hold a headword of twelve letters, a word with two senses and one with an empty meaning.
#include <algorithm>
#include <string>
#include <vector>

#include "suite/wordsearch/DictionaryWriter.h"
#include "suite/wordsearch/WidenList.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/RepertorySample.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

using suite::DictionaryEntry;

// Entries from lines: "Slot|Headword line|item|item...".
std::vector<DictionaryEntry> Entries(std::initializer_list<const char*> rows) {
  std::vector<DictionaryEntry> out;
  for (std::string_view row : rows) {
    std::vector<std::string> fields;
    while (true) {
      auto bar = row.find('|');
      fields.emplace_back(row.substr(0, bar));
      if (bar == std::string_view::npos) break;
      row.remove_prefix(bar + 1);
    }
    DictionaryEntry entry{fields[0], fields[1], {}};
    for (std::size_t i = 2; i < fields.size(); ++i) entry.lines.push_back(fields[i].empty() ? "" : " " + fields[i]);
    out.push_back(std::move(entry));
  }
  return out;
}

void WriteSets(const std::filesystem::path& folder) {
  suite::WriteDictionarySet(
      folder, "xrmind",
      Entries({"Anger|Anger (Mind)|<MIND> ANGER, violent|<MIND> Irritability, morning|<MIND> Grief",
               "Anxiety|Anxiety (Mind)|<MIND> Anxiety, about health|<MIND> Fear, death, of|<MIND> Homesickness|"
               "<MERVALE> <MIND> Jealousy|Quarrelsome with neighbours",
               "Fear|Fear (Mind)|<MIND> Fear|<MIND> Anxiety, future, about|Delusions, animals, of",
               "Grief|Grief (Mind)|<MIND> Grief|<MIND> Weeping, consolation agg.|<MIND> Sadness, evening",
               "Pain|Pain (Mind)|<MIND> Sensitive to pain|!Weeping, telling of her symptoms",
               "Painful|Painful memories|<MIND> Grief, silent",
               "Pains|Pains, mental|<MIND> Sadness|<MIND> Anxiety, health, about",
               "Weeping|Weeping (Mind)|<MIND> Weeping||<MIND> Sadness"}));
  suite::WriteDictionarySet(
      folder, "themes",
      Entries({"Abandoned|Abandoned, feeling|Delusion, forsaken|Sadness, alone when|Weeping, alone when",
               "Anger|Anger and violence|Anger, violent|Rage, trifles, at|Striking, anger, in",
               "Fear|Fear and anxiety|Fear, death, of|Fear, alone, of being|Anxiety, future, about",
               "Pain|Pain, sensitivity to|~Sensitive to pain|!Pain, unbearable*|Moaning, with pain",
               "Painful|Painful, thoughts|Dwells on past disagreeable occurrences|Grief, silent",
               "Pains|Pains, wandering|Pain, wandering, shifting|Pain, changing place"}));
  suite::WriteDictionarySet(folder, "synonyms",
                              Entries({"Anger|Anger|Rage|Wrath|Fury", "Fear|Fear|Dread|Fright|Terror",
                                       "Pain|Pain|Ache|Soreness|Hurt", "Painful|Painful|Aching|Sore|Tender",
                                       "Pains|Pains|Aches|Pangs", "Sadness|Sadness|Sorrow|Melancholy|Gloom"}));
  suite::WriteDictionarySet(
      folder, "symwords",
      Entries({"Anxiety|Anxiety|!fear|~worry|restlessness|apprehension*|worry>unease",
               "Fear|Fear|!dread|~fright|terror|panic**", "Grief|Grief|!sorrow|~mourning|sadness|bereavement*",
               "Pain|Pain|!ache|~soreness|hurt*|twinge**", "Painful|Painful|!aching|~sore|tender",
               "Pains|Pains|!aches|pangs*",
               // A tagged line, and an empty line that ends the entry before its last line.
               "Remedy|Remedy|!totality|~case|<MM> !prescriptions|study*|dose**||cure"}));
  const auto meanings =
      Entries({"Anger|Anger|A hot, sharp upset at being wronged or thwarted.|It may flare up fast and fade as fast.",
               "Anxiety|Anxiety|An uneasy, tense state of mind over what may happen|when the outcome is not yet known.",
               "Fear|Fear|The alarm felt when harm seems close at hand,|whether the danger is real or imagined.",
               "Grief|Grief|Heavy sadness felt after losing someone or something dear.",
               "Grief|Grief (archaic)|Hardship or mischief that comes upon a person.",
               "Irritability|Irritability|A readiness to be put out by small things.",
               "Pain|Pain|A hurting sensation in the body, from injury or disease.",
               "Painful|Painful|Bringing about pain, or feeling it.",
               "Pains|Pains|Trouble and effort spent in doing something with care.", "Weeping|Weeping|"});
  suite::WriteDictionarySet(folder, "wordmean", meanings, true);
}

// Records of 125 bytes, five zero-padded fields of 25, sorted by their first field.
void WriteWidenList(const std::filesystem::path& file, std::vector<std::vector<std::string>> records) {
  std::sort(records.begin(), records.end());
  platform::ByteWriter out;
  for (const auto& record : records)
    for (std::size_t f = 0; f < suite::WidenList::kRecordSize / suite::WidenList::kFieldSize; ++f)
      out.FixedText(f < record.size() ? record[f] : "", suite::WidenList::kFieldSize);
  platform::AtomicWriteFile(file, out.Data());
}

void WriteHeaders(const std::filesystem::path& root) {
  for (const auto& book : SampleRepertoryBooks(root)) {
    std::string text;
    for (const auto& chapter : book.chapters) text += chapter.description + "\t" + chapter.fileName + "\r\n";
    platform::AtomicWriteFile(root / "repdata" / (book.folder + ".hdr"), text);
  }
}

void WriteDictionaries(SampleContext& ctx) {
  WriteSets(ctx.root / "Crosref");
  WriteWidenList(ctx.root / "repdata" / suite::WidenList::kSynonymFile,
                 {{"ache", "pain", "soreness"},
                  {"anger", "rage", "wrath", "fury"},
                  {"pain", "ache"},
                  {"sadness", "sorrow", "grief", "melancholy"}});
  WriteWidenList(ctx.root / "repdata" / suite::WidenList::kSimilarFile,
                 {{"fear", "fright", "dread"}, {"pain", "painful", "pains", "painless"}, {"weeping", "tearful"}});
  WriteHeaders(ctx.root);
}

SampleRegistration reg(700, "dictionaries", WriteDictionaries);

}  // namespace
}  // namespace sampledata

// The repertory books of the sample root: the default repertory HAVERELL and the books MERVALE and GRISEN,
// each with a Mind chapter, a Generalities chapter and particular chapters, and a small COMPLETE book with
// only a Mind chapter. The Mind chapter of HAVERELL is
// written out below; the other chapters are generated from a small vocabulary with a fixed seed, so every
// run writes the same bytes. Rubrics reach levels 2 to 6, texts carry parentheses, grades run from 1 to 4,
// and one rubric of each chapter lists the same remedy twice.
#include "tools/sampledata/RepertorySample.h"

#include <map>
#include <stdexcept>

#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RemedyTable.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

// One rubric a line: its text (starting with its level), "|", then "Abbreviation:grade" entries.
const char kHaverellMind[] =
    R"(2 ABSENT-MINDED: | Agar:2 Anac:3 Apis:2 Calc:1 Cann-i:3 Caust:2 Cham:2 Hell:3 Lach:2 Lyc:2 Nat-m:2 Nux-m:4 Op:2 Phos:2 Puls:2 Sep:2 Sulph:2
3 morning: | Nat-c:1 Ph-ac:1 Phos:1
3 reading, while: | Agar:1 Lach:1 Nux-m:2
2 ANGER: | Acon:3 Ars:2 Aur:3 Bry:3 Cham:4 Cocc:2 Hep:3 Ign:2 Lyc:3 Nat-m:3 Nux-v:4 Petr:2 Sep:3 Staph:4 Sulph:2 Tarent:2
3 violent: | Anac:3 Aur:2 Hep:3 Lyc:2 Nux-v:3 Stram:2 Tarent:2
4 night (midnight): | Nux-v:1 Stram:1
4 trifles, at: | Cham:2 Ign:1 Nux-v:2 Staph:1
3 contradiction, from: | Aur:2 Bry:1 Ign:2 Lyc:2 Nux-v:3 Sep:1 Sil:1
4 suppressed anger, ailments from: | Colch:1 Ign:2 Ip:1 Lyc:1 Staph:3
5 with indignation: | Coloc:2 Staph:4 Staph:2
6 after insult: | Nat-m:1 Staph:3
3 morning: | Kali-c:1 Petr:1 Sep:1
2 ANXIETY: | Acon:4 Ars:4 Calc:3 Cann-i:2 Carb-v:2 Kali-c:2 Lyc:2 Phos:3 Puls:2 Sep:2 Sulph:2 Verat:2
3 health, about: | Ars:3 Calc:2 Kali-ar:2 Nit-ac:2 Phos:2
3 night: | Acon:2 Ars:3 Rhus-t:1
4 midnight, after: | Ars:3
3 future, about: | Calc:2 Dig:1 Gels:2 Lyc:2 Phos:2 Sep:1
2 CONFUSION of mind (see Dullness): | Bry:2 Calc:2 Gels:3 Hell:2 Nux-m:3 Nux-v:2 Op:3 Phos:2 Sulph:2
3 morning, on waking: | Bry:2 Lach:2 Nux-v:2
2 DELUSIONS (imaginations): | Bell:3 Cann-i:3 Hyos:3 Lach:2 Op:2 Plat:2 Stram:4 Thuj:2
3 animals, of: | Bell:3 Hyos:1 Stram:3
4 black: | Stram:2
3 body, divided: | Bapt:3 Petr:2 Stram:1 Thuj:2
3 great, he is: | Cann-i:2 Lach:1 Plat:4 Sulph:1
2 FEAR: | Acon:4 Ars:3 Calc:3 Gels:2 Lyc:2 Phos:3 Stram:3
3 alone, of being: | Ars:3 Kali-c:2 Lyc:2 Phos:3 Stram:2
3 death, of: | Acon:4 Ars:3 Calc:1 Plat:2
4 predicts the time: | Acon:3 Arg-n:1
3 thunderstorm, of: | Nat-c:2 Phos:3 Rhod:2 Sil:1
2 GRIEF: | Aur:2 Caust:3 Ign:4 Lach:2 Nat-m:4 Ph-ac:3 Staph:2
3 silent: | Ign:3 Nat-m:2 Puls:1
2 IRRITABILITY: | Ars:2 Bry:3 Cham:4 Hep:3 Kali-c:2 Lyc:2 Nux-v:4 Sep:3 Sil:2 Staph:2
3 children, in: | Ant-c:2 Calc-p:1 Cham:3 Cina:3
3 morning: | Lyc:1 Nux-v:2 Petr:1
2 SADNESS: | Aur:4 Calc:2 Cimic:2 Ign:3 Lach:2 Nat-m:3 Psor:2 Puls:3 Sep:3
3 evening: | Graph:1 Puls:2
3 menses, before: | Lyc:1 Nat-m:2 Puls:2 Sep:2
2 WEEPING, tearful mood: | Apis:2 Ign:3 Lyc:2 Nat-m:3 Plat:2 Puls:4 Sep:3
3 consolation agg.: | Ign:2 Nat-m:3 Plat:1 Sep:2 Sil:1
3 telling of her symptoms, when: | Kali-c:1 Med:1 Puls:3 Sep:2
)";

// The small complete repertory: only a Mind chapter, with rubrics the other books do not have; one sub-rubric is
// indented by its level, as installed books write them.
const char kCompleteMind[] =
    R"(2 ANXIETY: | Acon:3 Ars:4 Calc:2 Phos:2
3 health, about: | Ars:3 Calc:2 Phos:2
2 FEAR: | Acon:4 Ars:3 Phos:3
3 death, of: | Acon:4 Ars:3
2 HOMESICKNESS: | Ign:3 Nat-m:2 Ph-ac:3
3  silent grief, with: | Ign:2 Ph-ac:2
2 SENSITIVE to pain: | Acon:2 Cham:4 Hep:3
2 WEEPING, tearful mood: | Ign:3 Puls:4
)";

// The books the user makes start with two sample rubrics; the cured-symptom and combined-symptom books of the
// sample root hold a few real rubrics after them.
const char kCuredSymptoms[] =
    R"(2 Sample1 : |
2 Sample2: |
2 ANXIETY about health, cured: | Ars:3 Calc:2 Phos:2
2 GRIEF, silent, cured: | Ign:3 Nat-m:2
2 HEADACHE, morning, cured: | Bry:2 Nux-v:3
)";
const char kCombinedSymptoms[] =
    R"(2 Sample1 : |
2 Sample2: |
2 HEADACHE with nausea: | Ip:2 Nux-v:3 Sang:2
2 ANXIETY with restlessness: | Acon:3 Ars:4 Rhus-t:2
2 FEAR with palpitation: | Acon:3 Phos:2
)";

// Main rubrics of the generated chapters, "|"-separated.
const char kMindMains[] =
    "ABSENT-MINDED|ANGER|ANXIETY|AVERSION to company|CAPRICIOUSNESS|CONCENTRATION difficult|CONFUSION of mind|"
    "DELUSIONS (imaginations)|DESPAIR|EXCITEMENT|FEAR|FORGETFUL|GRIEF|HURRY|IMPATIENCE|INDIFFERENCE|IRRITABILITY|"
    "JEALOUSY|LOQUACITY|MEMORY, weakness of|RESTLESSNESS|SADNESS|SENSITIVE|SHRIEKING|SUSPICIOUS|WEEPING";
const char kVertigoMains[] =
    "ACCOMPANIED by nausea|ASCENDING stairs|CLOSING eyes, on|LYING, while|MOTION agg.|RISING, on|TURNING the head";
const char kHeadMains[] =
    "COLDNESS|CONGESTION|CONSTRICTION (band-like)|ERUPTIONS|HAIR, falling|HEAT|HEAVINESS|PAIN|PERSPIRATION of scalp|"
    "PULSATING";
const char kStomachMains[] =
    "APPETITE, increased|APPETITE, wanting|DISTENSION|EMPTINESS|ERUCTATIONS|HEARTBURN|NAUSEA|PAIN|THIRST|"
    "THIRSTLESS|VOMITING";
const char kSleepMains[] = "DREAMS|POSITION|SLEEPINESS|SLEEPLESSNESS|WAKING|YAWNING";
const char kGeneralMains[] =
    "AIR, open, amel.|COLD agg.|EXERTION agg.|FOOD and drinks|HEAT, flushes of|LYING agg.|MOTION agg.|PERIODICITY|"
    "SIDE, left|SIDE, right|WEAKNESS|WEATHER, change of|WET weather agg.";
const char kFeverMains[] = "CHILL|FEVER, heat|HECTIC fever|INTERMITTENT fever|PERIODICITY of fever|PERSPIRATION";

// Sub-rubrics by level, "|"-separated.
const char* const kSubs[] = {
    "morning|forenoon|afternoon|evening|night|motion agg.|rest amel.|cold air agg.|warmth amel.|eating, after|"
    "menses, during|sleep, after",
    "midnight (after)|left side|right side|extending to neck|waking, on|walking in open air|children, in",
    "sudden|periodical|with chilliness (see Chill)", "every other day|alternating with heat"};

std::vector<std::string> Split(std::string_view list) {
  std::vector<std::string> parts;
  while (true) {
    auto bar = list.find('|');
    parts.emplace_back(list.substr(0, bar));
    if (bar == std::string_view::npos) return parts;
    list.remove_prefix(bar + 1);
  }
}

// A fixed-seed generator, the same on every platform.
class Random {
 public:
  explicit Random(std::string_view seed) {
    for (char c : seed) state_ = state_ * 131 + std::uint8_t(c);
  }
  int Below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state_ >> 33) % std::uint64_t(n));
  }

 private:
  std::uint64_t state_ = 88172645463325252ULL;
};

class BookBuilder {
 public:
  explicit BookBuilder(const suite::CRemedyTable& table) : remedyCount_(table.RecordCount()) {
    for (int key = 0; key < table.RecordCount(); ++key)
      numbers_[table.Find(key)->abbreviation] = table.GetRemedyNumber(key);
    if (remedyCount_ == 0) throw std::runtime_error("the remedy tables must be written before the books");
  }

  SampleChapter FromText(std::string fileName, std::string description, std::string_view text) const {
    SampleChapter chapter{std::move(fileName), std::move(description), {}};
    while (!text.empty()) {
      std::string_view line = text.substr(0, text.find('\n'));
      text.remove_prefix(std::min(text.size(), line.size() + 1));
      auto bar = line.find(" |");  // a rubric without remedies ends at the bar
      suite::RubricRecord r;
      r.text = line.substr(0, bar);
      r.level = std::uint16_t(suite::LevelOfText(r.text));
      std::string_view entries = line.substr(std::min(line.size(), bar + 3));
      while (!entries.empty()) {
        std::string_view entry = entries.substr(0, entries.find(' '));
        entries.remove_prefix(std::min(entries.size(), entry.size() + 1));
        auto colon = entry.find(':');
        auto found = numbers_.find(std::string(entry.substr(0, colon)));
        if (found == numbers_.end()) throw std::runtime_error("no remedy " + std::string(entry));
        suite::AppendRemedyEntry(r.remedies, {entry[colon + 1] - '0', found->second});
      }
      chapter.records.push_back(std::move(r));
    }
    return chapter;
  }

  SampleChapter Generated(std::string fileName, std::string description, const char* mains) const {
    SampleChapter chapter{fileName, std::move(description), {}};
    Random random(fileName);
    bool first = true;
    for (const auto& main : Split(mains)) {
      Add(chapter, random, 2, main, first);
      int subs = random.Below(5);
      for (int s = 0; s < subs || (first && s == 0); ++s) AddSubtree(chapter, random, 3, first && s == 0);
      first = false;
    }
    return chapter;
  }

 private:
  // A sub-rubric at `level` with a few sub-rubrics of its own; `deep` forces a chain down to level 6.
  void AddSubtree(SampleChapter& chapter, Random& random, int level, bool deep) const {
    const auto names = Split(kSubs[level - 3]);
    Add(chapter, random, level, names[std::size_t(random.Below(int(names.size())))], false);
    if (level == 6) return;
    int children = deep ? 1 : random.Below(level == 3 ? 3 : 2);
    for (int c = 0; c < children; ++c) AddSubtree(chapter, random, level + 1, deep && c == 0);
  }

  void Add(SampleChapter& chapter, Random& random, int level, const std::string& name, bool repeatOne) const {
    suite::RubricRecord r;
    r.level = std::uint16_t(level);
    r.text = std::to_string(level) + " " + name + ":";
    int count = level == 2 ? 5 + random.Below(30) : 1 + random.Below(12);
    std::vector<bool> used(std::size_t(remedyCount_), false);
    for (int i = 0; i < count; ++i) {
      int number = random.Below(remedyCount_);
      if (used[std::size_t(number)]) continue;
      used[std::size_t(number)] = true;
      int roll = random.Below(20);
      int grade = roll < 10 ? 1 : roll < 16 ? 2 : roll < 19 ? 3 : 4;
      suite::AppendRemedyEntry(r.remedies, {grade, number});
    }
    if (repeatOne) r.remedies += r.remedies.substr(0, suite::kRemedyEntrySize);  // the same remedy again
    chapter.records.push_back(std::move(r));
  }

  int remedyCount_;
  std::map<std::string, int> numbers_;
};

void WriteBooks(SampleContext& ctx) {
  WriteSampleRepertoryBooks(ctx.root);
  WriteSampleUserMadeBooks(ctx.root);
}

SampleRegistration reg(300, "repertory books", WriteBooks);

}  // namespace

namespace {

// The short chapters that stand between a book's first chapters and its Generalities, so that the Generalities
// take the file numbers an installed book gives them (15 in the first book, 24 and the Modalities 25 in the
// second): the classes of recorded rubrics follow the file numbers (0 Mind; 15, 24 and 25 general). Each holds
// one rubric.
struct FillerChapter {
  const char* file;
  const char* title;
  const char* rubric;
};

void AddFillers(const BookBuilder& b, std::vector<SampleChapter>& chapters,
                std::initializer_list<FillerChapter> fillers) {
  for (const FillerChapter& f : fillers)
    chapters.push_back(b.FromText(f.file, f.title, std::string("2 ") + f.rubric + ": | Acon:2 Bell:1 Puls:3\n"));
}

}  // namespace

std::vector<SampleBook> SampleRepertoryBooks(const std::filesystem::path& root) {
  suite::CRemedyTable table(root);
  BookBuilder b(table);
  SampleBook haverell{
      "HAVERELL",
      {b.FromText("hvmind.new", "Mind", kHaverellMind), b.Generated("hvvert.new", "Vertigo", kVertigoMains),
       b.Generated("hvhead.new", "Head", kHeadMains), b.Generated("hvstom.new", "Stomach", kStomachMains),
       b.Generated("hvsleep.new", "Sleep", kSleepMains)}};
  AddFillers(b, haverell.chapters,
             {{"hveye.new", "Eye", "LACHRYMATION"},
              {"hvear.new", "Ear", "OTORRHOEA"},
              {"hvnose.new", "Nose", "CORYZA"},
              {"hvface.new", "Face", "PALLOR"},
              {"hvmouth.new", "Mouth", "SALIVATION"},
              {"hvthroat.new", "Throat", "HAWKING"},
              {"hvabdo.new", "Abdomen", "FLATULENCE"},
              {"hvrect.new", "Rectum", "TENESMUS"},
              {"hvblad.new", "Bladder", "DYSURIA"},
              {"hvskin.new", "Skin", "ERUPTIONS"}});
  haverell.chapters.push_back(b.Generated("hvgen.new", "Generalities", kGeneralMains));
  SampleBook mervale{"MERVALE",
                     {b.Generated("MIND.new", "Mind", kMindMains), b.Generated("HEAD.new", "Head", kHeadMains)}};
  AddFillers(b, mervale.chapters,
             {{"EYE.new", "Eye", "PHOTOPHOBIA"},
              {"EAR.new", "Ear", "TINNITUS"},
              {"NOSE.new", "Nose", "EPISTAXIS"},
              {"MOUTH.new", "Mouth", "APHTHAE"},
              {"THROAT.new", "Throat", "QUINSY"},
              {"SKIN.new", "Skin", "URTICARIA"}});
  mervale.chapters.push_back(b.Generated("GENERAL.new", "Generalities", kGeneralMains));
  AddFillers(b, mervale.chapters, {{"MODAL.new", "Modalities", "RHYTHM"}});
  return {
      std::move(haverell),
      std::move(mervale),
      {"GRISEN",
       {b.Generated("grmind.new", "Mind", kMindMains), b.Generated("grgen.new", "Generalities", kGeneralMains),
        b.Generated("grfever.new", "Fever", kFeverMains)}},
      {"COMPLETE", {b.FromText("cmind.new", "Mind", kCompleteMind)}},
  };
}

std::vector<SampleBook> SampleUserMadeBooks(const std::filesystem::path& root) {
  suite::CRemedyTable table(root);
  BookBuilder b(table);
  return {{"Curesym", {b.FromText("curesym.new", "Cured Symptoms", kCuredSymptoms)}},
          {"Combsym", {b.FromText("Combsym.new", "Combine Symptoms", kCombinedSymptoms)}}};
}

namespace {

void WriteSampleBooks(const std::filesystem::path& root, const std::vector<SampleBook>& books) {
  for (const auto& book : books) {
    auto folder = root / "repdata" / book.folder;
    std::filesystem::create_directories(folder);
    for (const auto& chapter : book.chapters) {
      suite::ChapterWriter writer;
      for (const auto& record : chapter.records) writer.Add(record);
      std::string base = chapter.fileName.substr(0, chapter.fileName.find('.'));
      writer.WriteFiles(suite::ChapterPaths::FromBase(folder / base));
    }
  }
}

}  // namespace

void WriteSampleRepertoryBooks(const std::filesystem::path& root) {
  WriteSampleBooks(root, SampleRepertoryBooks(root));
}

SampleChapter SampleChapterFromText(const std::filesystem::path& root, std::string fileName, std::string description,
                                    std::string_view text) {
  suite::CRemedyTable table(root);
  return BookBuilder(table).FromText(std::move(fileName), std::move(description), text);
}

void WriteSampleUserMadeBooks(const std::filesystem::path& root) { WriteSampleBooks(root, SampleUserMadeBooks(root)); }

}  // namespace sampledata

// The six book kinds beside Materia Medica that the library browser opens (Philosophy, Therapeutics, Pharmacy,
// Clinical, Regional Therapeutics, Remedy Picture): each a folder of two short books with its book list, topic
// list and word index (over two pages of the search dialog's word list), named in [PathForData] with its
// record size in [IndexSize]. Letters no word begins with stand in each letter table as 0xFFFFFFFF. The book
// catalogue lists every kind: each kind's first book among its first seven lines, the other books after them.
#include <string>
#include <vector>

#include "folvane/shell/BookKinds.h"
#include "suite/materiamedica/BookWriter.h"
#include "suite/materiamedica/MatIndexBuilder.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

struct KindSample {
  const char* folder;
  const char* books[2];
  const char* titles[2];
  const char* authors[2];
  const char* topics[3];  // the subjects every book of the kind writes about
};

// In the order of folvane::kBookKinds after Materia Medica.
const KindSample kKinds[] = {
    {"philos",
     {"Orgwise", "Tenbrook"},
     {"Principles of Cure", "The Vital Principle"},
     {"L. Orgwise", "S. Tenbrook"},
     {"Aphorisms", "Vital Force", "Dose and Repetition"}},
    {"therap",
     {"Callow", "Dunmere"},
     {"Everyday Therapeutics", "Therapeutic Pointers"},
     {"B. Callow", "F. Dunmere"},
     {"Fevers", "Coughs", "Injuries"}},
    {"pharmacy",
     {"Prepwell", "Tincture"},
     {"Preparing Remedies", "Tinctures and Potencies"},
     {"A. Prepwell", "J. Tincture"},
     {"Potentising", "Mother Tinctures", "Trituration"}},
    {"clinical",
     {"Wardley", "Casebrk"},
     {"Cases from the Ward", "A Casebook"},
     {"H. Wardley", "C. Casebrook"},
     {"Acute Cases", "Chronic Cases", "Follow Up"}},
    {"regtherap",
     {"Headwise", "Limbsly"},
     {"Head to Foot", "The Limbs"},
     {"O. Headwise", "P. Limbsly"},
     {"Head", "Stomach", "Extremities"}},
    {"drugpict",
     {"Portrait", "Likeness"},
     {"Remedy Portraits", "Likenesses of Remedies"},
     {"V. Portrait", "W. Likeness"},
     {"Aconite", "Pulsatilla", "Sulphur"}},
};

// Enough words that each kind's word list runs over two pages of 45.
const char* const kNotes =
    "Observation begins at the bedside: appetite, bearing, complexion, dreams, energy, fatigue, gestures, habits,\r\n"
    "irritability, jealousy, kindness, laughter, memory, nausea, obstinacy, perspiration, quarrels, restlessness,\r\n"
    "sleep, thirst, urination, voice, warmth, yawning and zeal are recorded plainly. Acute ailments abate;\r\n"
    "chronic maladies demand patience, careful dosage, gentle potencies and unhurried judgement. Keen listening\r\n"
    "yields reliable symptoms; vague impressions mislead beginners, although experience ultimately corrects them.";

std::string TopicText(const std::string& book, const std::string& topic, int n) {
  return "$" + topic + "]\r\n#Introduction\r\n" + topic + " as " + book + " sees it, note " + std::to_string(n) +
         ". Every case is taken whole; the remedy follows the totality.\r\n#General\r\nQuiet study of " + topic +
         " rewards the practitioner with sure prescriptions.\r\n#Notes\r\n" + kNotes + "\r\n";
}

void WriteBookKinds(SampleContext& ctx) {
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    const KindSample& sample = kKinds[k];
    const folvane::BookKind& kind = folvane::kBookKinds[k + 1];
    std::vector<suite::BookSource> books;
    int n = 0;
    for (const char* code : sample.books) {
      suite::BookSource book{code, {}};
      for (const char* topic : sample.topics)
        book.topics.push_back({topic, code, 1 + n % 40, TopicText(code, topic, ++n)});
      books.push_back(std::move(book));
    }
    const std::filesystem::path folder = ctx.root / sample.folder;
    std::filesystem::create_directories(folder);
    suite::WriteMatMedBooks(folder, books);
    suite::MatIndexSummary summary = suite::MatIndexBuilder::Build(folder);
    ctx.settings.WriteString("PathForData", kind.folderKey, folder.string());
    ctx.settings.WriteString("IndexSize", kind.recordSizeKey, std::to_string(summary.recordSize));
  }
}

// The materia medica books' catalogue lines are there already; the first stays first.
void WriteCatalogue(SampleContext& ctx) {
  const std::filesystem::path file = ctx.root / "matmed" / "fullnameNew.txt";
  const std::string matMed = platform::ReadFileText(file);
  const std::size_t firstEnd = matMed.find('\n') + 1;
  std::string firstBooks, secondBooks;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    const std::string kind(folvane::kBookKinds[k + 1].openCaption);
    for (int b = 0; b < 2; ++b)
      (b == 0 ? firstBooks : secondBooks) +=
          std::string(kKinds[k].books[b]) + ":" + kKinds[k].titles[b] + ":" + kKinds[k].authors[b] + ":" + kind + "\n";
  }
  platform::AtomicWriteFile(file, matMed.substr(0, firstEnd) + firstBooks + matMed.substr(firstEnd) + secondBooks);
  // Favourites of further kinds: an author stored with a grave accent, a line ending in CR LF.
  const std::filesystem::path favorites = ctx.root / "datfile" / "Favorite.dat";
  platform::AtomicWriteFile(favorites, platform::ReadFileText(favorites) +
                                           "Potentising :Preparing Remedies:A. Prepwell`s pupil:Pharmacy\n"
                                           "Fevers :Everyday Therapeutics:B. Callow:Therapeutics\r\n"
                                           "Head :Head to Foot:O. Headwise:Regional Therap\n");
}

void WriteBookKindsAndCatalogue(SampleContext& ctx) {
  WriteBookKinds(ctx);
  WriteCatalogue(ctx);
}

SampleRegistration reg(696, "the other book kinds", WriteBookKindsAndCatalogue);

}  // namespace
}  // namespace sampledata

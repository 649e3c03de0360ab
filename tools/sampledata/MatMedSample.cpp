// The materia medica books of the sample root: five books of invented topics on remedies of every kingdom,
// with the book list, the topic list, the book catalogue and the page of the Book List command. Among the topics: one without any section
// anchor, one whose only section is "#Generalities", and one long enough to be read in several pieces.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/BookWriter.h"
#include "suite/materiamedica/TopicText.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Html.h"
#include "platform/base/Text.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

struct SampleBookInfo {
  const char* code;
  const char* title;
  const char* author;
};
const SampleBookInfo kBooks[] = {
    {"Haverell", "Materia Medica by Haverell T.", "T. Haverell"}, {"Mervale", "Lessons in Remedy Study", "R. Mervale"},
    {"Yarlow", "Key Signs of Common Remedies", "E. Yarlow"},      {"Ostley", "Short Remedy Notes", "M. Ostley"},
    {"Quillan", "Remedies Seen at the Bedside", "T. Quillan"},
};

// Plants, minerals, animals, nosodes and imponderables of the sample remedy table.
const char* const kTopicRemedies[] = {
    "Acon",   "Arn",  "Bell", "Bry",   "Cham", "Gels", "Ign",   "Lyc",   "Nux-v", "Puls",   "Rhus-t",
    "Thuj",   "Chin", "Ip",   "Hyos",  "Ars",  "Calc", "Caust", "Graph", "Hep",   "Kali-c", "Merc",
    "Nat-m",  "Phos", "Sil",  "Sulph", "Zinc", "Aur",  "Apis",  "Lach",  "Sep",   "Canth",  "Crot-h",
    "Tarent", "Bufo", "Med",  "Psor",  "Tub",  "Carc", "Sol",   "X-ray"};
constexpr std::size_t kFirstTopicCount = 32;

// Topics of the first book with a form of their own.
constexpr std::size_t kTopicWithoutAnchors = 3;
constexpr std::size_t kTopicWithGeneralitiesOnly = 4;
constexpr std::size_t kLongTopic = 5;
constexpr std::size_t kLongTopicBytes = 3 * suite::kTextViewPieceSize + 20000;

const char* const kSubjects[] = {
    "Anxiety with restlessness",     "Sudden fear of crowds",        "Irritability at the least contradiction",
    "Weeping when spoken to",        "Great weakness of memory",     "Burning pains",
    "Stitching pains that wander",   "Heaviness of the limbs",       "Dryness of the mucous membranes",
    "Throbbing on the least motion", "Chilliness with thirst",       "Sensation of a band around the part",
    "Numbness and tingling",         "Cramping that comes and goes", "Discharges that are thick and bland"};
const char* const kModalities[] = {
    "worse at night",           "better in the open air",    "worse from cold wet weather",
    "better from warmth",       "worse after eating",        "better lying on the painful side",
    "worse from the least jar", "better from firm pressure", "worse in the morning on waking",
    "better from slow motion"};
const char* const kRemarks[] = {"often seen after a fright",
                                "the patient wants to be left alone",
                                "with a red, hot face",
                                "the tongue is coated white",
                                "the complaints come on suddenly",
                                "one side is more affected than the other",
                                "with craving for cold drinks",
                                "thirstless even in fever"};

class Words {
 public:
  explicit Words(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  template <std::size_t N>
  const char* Pick(const char* const (&list)[N]) {
    state_ = state_ * 1664525u + 1013904223u;
    return list[(state_ >> 8) % N];
  }

 private:
  std::uint32_t state_;
};

std::string Paragraph(Words& words, int sentences) {
  std::string text;
  for (int i = 0; i < sentences; ++i)
    text += std::string(i ? " " : "") + words.Pick(kSubjects) + ", " + words.Pick(kModalities) + "; " +
            words.Pick(kRemarks) + ".";
  return text + "\r\n";
}

std::string Body(Words& words, int paragraphs) {
  std::string body;
  for (int p = 0; p < paragraphs; ++p) body += (p ? "\r\n" : "") + Paragraph(words, 2 + p % 3);
  return body;
}

// The sections of topic `t`: the main ones, and a few regional ones that change from topic to topic.
std::vector<std::string_view> SectionsOf(std::size_t t) {
  std::vector<std::string_view> anchors = {"#Introduction", "#Mind", "#General"};
  for (std::size_t k = 0; k < 4; ++k)
    anchors.push_back(suite::kTopicSections[suite::kMainTopicSections + (t * 3 + k * 5) % 18]);
  for (std::string_view a : {"#Aggravation", "#Amelioration", "#Relation"})
    if ((t + a.size()) % 4 != 0) anchors.push_back(a);
  return anchors;
}

std::string TopicText(const suite::RemedyData& remedy, std::size_t book, std::size_t t) {
  Words words(std::uint32_t(book * 1000 + t));
  std::string text = "$" + platform::AsciiUpperCopy(remedy.fullName) + "]\r\n";
  if (t % 3 != 2) text += "+" + remedy.fullName + " (" + remedy.abbreviation + "). " + words.Pick(kRemarks) + ".\r\n";
  if (book == 0 && t == kTopicWithoutAnchors) return text + "\r\n" + Body(words, 4);
  if (book == 0 && t == kTopicWithGeneralitiesOnly) return text + "#Generalities\r\n" + Body(words, 3);
  for (std::string_view anchor : SectionsOf(t)) text += std::string(anchor) + "\r\n" + Body(words, 1 + int(t % 3));
  if (book == 0 && t == kLongTopic) {
    for (int note = 1; text.size() < kLongTopicBytes; ++note)
      text += "#Extremities\r\nClinical note " + std::to_string(note) + ".\r\n" + Body(words, 30);
  }
  return text;
}

const suite::RemedyData* FindRemedy(const std::vector<suite::RemedyData>& remedies, std::string_view abbrev) {
  for (const auto& r : remedies)
    if (r.abbreviation == abbrev) return &r;
  return nullptr;
}

void WriteMatMedBooks(SampleContext& ctx) {
  suite::CRemedyTable table(ctx.root);
  std::vector<suite::RemedyData> remedies;
  for (int key = 0; key < table.RecordCount(); ++key)
    if (const suite::RemedyData* r = table.Find(key)) remedies.push_back(*r);

  std::vector<suite::BookSource> books;
  std::string catalogue;
  for (std::size_t b = 0; b < std::size(kBooks); ++b) {
    suite::BookSource book{kBooks[b].code, {}};
    std::size_t count = std::min(kFirstTopicCount + b, std::size(kTopicRemedies));
    for (std::size_t i = 0; i < count; ++i) {
      const char* abbreviation = kTopicRemedies[(b * 5 + i) % std::size(kTopicRemedies)];
      const suite::RemedyData* r = FindRemedy(remedies, abbreviation);
      if (!r) throw std::runtime_error(std::string("the sample remedies lack ") + abbreviation);
      // The suffix after " - " is the book's code: an abbreviation may hold "-", which would cut the title.
      book.topics.push_back({r->fullName, book.code, r->number, TopicText(*r, b, book.topics.size())});
    }
    books.push_back(std::move(book));
    catalogue += std::string(kBooks[b].code) + ":" + kBooks[b].title + ":" + kBooks[b].author + ":Materia Medica\n";
  }

  std::filesystem::path matmed = ctx.root / "matmed";
  suite::WriteMatMedBooks(matmed, books);
  platform::AtomicWriteFile(matmed / "fullnameNew.txt", catalogue);
  // The page of the Book List command names every book installed.
  std::string bookList =
      "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<TITLE>Book List</TITLE></HEAD><BODY><H3>Materia Medica books</H3><UL>";
  for (const SampleBookInfo& b : kBooks)
    bookList += "<LI>" + platform::EscapeHtml(b.code) + ": " + platform::EscapeHtml(b.title) + "</LI>";
  bookList += "</UL></BODY></HTML>";
  std::filesystem::create_directories(ctx.root / "MetMad" / "Compare");
  platform::AtomicWriteFile(ctx.root / "MetMad" / "Compare" / "BookList.htm", bookList);
  // The favourites shared with the library browser: several books, a kind in lower case, another kind. A topic
  // is named as the topic list has it: the title up to the " - " before its suffix, with the blank.
  std::string favorites;
  favorites += books[0].topics[0].title + " :" + kBooks[0].title + ":" + kBooks[0].author + ":Materia Medica\n";
  favorites += books[1].topics[1].title + " :" + kBooks[1].title + ":" + kBooks[1].author + ":materia medica\n";
  favorites += "Aphorisms :Principles of Cure:L. Orgwise:Philosophy\n";
  favorites += books[2].topics[0].title + " :" + kBooks[2].title + ":" + kBooks[2].author + ":Materia Medica\n";
  std::filesystem::create_directories(ctx.root / "datfile");
  platform::AtomicWriteFile(ctx.root / "datfile" / "Favorite.dat", favorites);
  // The drug-mark ranges of saved search results, as "Set Default" gives them.
  platform::AtomicWriteFile(ctx.root / "datfile" / "DrgMark.txt",
                            "dm1:0:0.5\ndm2:0.6:15\ndm3:16:30\ndm4:31:70\ndm5:71:100\n");
  // Record size of the materia medica word index: the word and one column per book.
  ctx.settings.WriteString("IndexSize", "MatRecSize", std::to_string(25 + 4 * std::size(kBooks)));
}

SampleRegistration reg(690, "materia medica books", WriteMatMedBooks);

}  // namespace
}  // namespace sampledata

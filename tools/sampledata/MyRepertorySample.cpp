// The books of the "My Repertory" menu: the rubrics the sample combined symptom was made from
// ("Reference.txt"), a user repertory of two chapters ("rep.txt", "User.txt") and the materia medica
// repertory with its chapter names and pictures ("CompFile.txt", "complete1.dat").
#include <QColor>
#include <QImage>
#include <QPainter>
#include <fstream>
#include <stdexcept>

#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/CombinedSymptoms.h"
#include "tools/sampledata/RepertorySample.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

// The sources of "2 HEADACHE with nausea:" of the sample combined-symptom book.
const char kCombineSources[] =
    R"(2 [HAVERELL ] [Head] PAIN, with nausea | Ip:2 Nux-v:3
2 [HAVERELL ] [Stomach] NAUSEA, with headache | Ip:1 Sang:2 Nux-v:2)";

// The quoted line break separates two records. Both end up in the one chapter "Fears" that
// WriteUserRepertory writes.
const char kUserFears[] =
    R"(2 FEAR-HAVERELL->Mind: | Acon:3 Phos:2 Ars:2
3 night-HAVERELL->Mind: | Acon:2 Ars:3)";

const char kUserSleep[] = R"(2 SLEEPLESSNESS-HAVERELL->Sleep: | Nux-v:3 Coff:2)";

// One entry feeds three outputs of WriteMatMedRepertory: the name becomes the chapter title, the
// base of its file names and its line in "CompFile.txt"; the colour fills its cell of the picture
// strip. An empty rubrics string, not a null pointer, marks a chapter without records.
struct MatMedChapter {
  const char* name;
  QColor colour;
  const char* rubrics;
};

// Named unlike the chapters of the installed books, whose descriptions would otherwise name them. "Generalities"
// has no rubric yet: a search saved into it makes its first.
const MatMedChapter kMatMedChapters[] = {
    {"STOMACH", QColor(200, 60, 60), "2 Sample1 : |\n2 Sample2: |\n2 NAUSEA, constant: | Ip:3 Nux-v:2"},
    {"SLEEP", QColor(60, 120, 200), "2 Sample1 : |\n2 Sample2: |\n2 SLEEPLESSNESS from thoughts: | Coff:3 Nux-v:2"},
    {"FEVER", QColor(60, 160, 80), "2 Sample1 : |\n2 Sample2: |\n2 HEAT, burning: | Bell:3 Acon:2"},
    {"Mind", QColor(150, 90, 170), "2 Sample1 : |\n2 FEAR of death: | Acon:3 Ars:2"},
    {"Generalities", QColor(200, 160, 40), ""},
};

// Binary mode keeps each "\r\n" as written on platforms that translate line ends. A file that
// cannot be opened leaves the stream failed, so the check after the insertion covers that case
// too. Folders are not created here.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The records go to the writer in chapter order, and the files are written once, after the last of
// them. A chapter without records still reaches WriteFiles. The base path carries no extension;
// FromBase derives the file paths from it.
void WriteChapter(const std::filesystem::path& base, const SampleChapter& chapter, suite::FirstPrevious first) {
  suite::ChapterWriter writer(first);
  for (const auto& record : chapter.records) writer.Add(record);
  writer.WriteFiles(suite::ChapterPaths::FromBase(base));
}

void WriteCombineReferences(const std::filesystem::path& root) {
  suite::CombineSelection sources;
  // The substr call drops the number and the blank that open a source line, so "2 [HAVERELL ]
  // [Head] PAIN" goes in as "[HAVERELL ] [Head] PAIN". It throws on a text shorter than two
  // characters.
  for (const auto& r : SampleChapterFromText(root, "sources.new", "Sources", kCombineSources).records)
    sources.Add(r.text.substr(2), r.remedies);
  // The heading has to stay the one the sources belong to, number and colon included. WriteText
  // needs the "Combsym" folder to exist already.
  WriteText(root / "repdata" / "Combsym" / "Reference.txt",
            suite::ReferenceLines("2 HEADACHE with nausea:", sources));
}

void WriteUserRepertory(const std::filesystem::path& root) {
  const auto folder = root / "repdata" / "User";
  std::filesystem::create_directories(folder);
  // The base is "rfears" here, but the chapter and "User.txt" name the file "rfears.new"; a rename
  // has to touch all of them.
  WriteChapter(folder / "rfears", SampleChapterFromText(root, "rfears.new", "Fears", kUserFears),
               suite::FirstPrevious::Self);
  WriteChapter(folder / "rsleep", SampleChapterFromText(root, "rsleep.new", "Sleep", kUserSleep),
               suite::FirstPrevious::Self);
  // Each line pairs a chapter title with its file, split by an asterisk, and repeats the titles
  // and file names given to the two chapters above.
  WriteText(folder / "User.txt", "Fears*rfears.new\r\nSleep*rsleep.new\r\n");
  WriteText(root / "rep.txt", "1*User\r\n");
}

// A single pass over kMatMedChapters writes the chapter files, paints the strip and collects the
// names, so cell i of the picture and line i of "CompFile.txt" belong to the same chapter.
// Reordering the array moves both together.
void WriteMatMedRepertory(const std::filesystem::path& root) {
  const auto folder = root / "repdata" / "MatSym";
  std::filesystem::create_directories(folder);
  const int size = 35;
  // One square cell per chapter, side by side: five chapters give 175 by 35 pixels.
  QImage strip(size * int(std::size(kMatMedChapters)), size, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and the discs leave the corners of their cells uncovered.
  strip.fill(Qt::black);
  QPainter painter(&strip);
  std::string names;
  for (std::size_t i = 0; i < std::size(kMatMedChapters); ++i) {
    const MatMedChapter& c = kMatMedChapters[i];
    painter.setBrush(c.colour);
    painter.setPen(Qt::NoPen);
    // The 3 pixel margin keeps each disc inside its own cell: for i = 2 the cell starts at x = 70
    // and the disc covers 73 to 101.
    painter.drawEllipse(int(i) * size + 3, 3, size - 6, size - 6);
    names += std::string(c.name) + "\r\n";
    const std::string file = std::string(c.name) + ".new";
    // An empty rubrics string skips the text parser and passes a chapter with no records, so a
    // chapter listed in "CompFile.txt" is still written.
    WriteChapter(folder / c.name,
                 *c.rubrics ? SampleChapterFromText(root, file, c.name, c.rubrics) : SampleChapter{file, c.name, {}},
                 suite::FirstPrevious::Zero);
  }
  // Painting has to end before the image is saved, while the strip is no longer in use by the
  // painter.
  painter.end();
  const auto picture = root / "datfile" / "complete1.dat";
  // The format is named explicitly because Qt would otherwise pick it from the suffix, and ".dat"
  // says nothing about a bitmap.
  if (!strip.save(QString::fromStdString(picture.string()), "BMP"))
    throw std::runtime_error("cannot write " + picture.string());
  WriteText(root / "repdata" / "CompFile.txt", names);
}

void WriteMyRepertory(SampleContext& ctx) {
  WriteCombineReferences(ctx.root);
  WriteUserRepertory(ctx.root);
  WriteMatMedRepertory(ctx.root);
}

SampleRegistration reg(310, "my repertory books", WriteMyRepertory);

}  // namespace
}  // namespace sampledata

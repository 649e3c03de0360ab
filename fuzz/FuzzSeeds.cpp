/*
 * Builds the starting inputs for the fuzz targets out of a data root. WriteSeeds hands one Corpus
 * to the group functions in turn; they read files of the root and put the bytes in a folder named
 * after the target. A target that works on several files gets them as one input, joined with
 * kPartSeparator in a fixed order, and a file that cannot be opened leaves an empty part so that
 * the others keep their places. Packages are not found in a data root, so they are made in a
 * scratch folder that is removed at the end.
 */
#include "fuzz/FuzzSeeds.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "suite/patients/PackageFiles.h"
#include "suite/archive/PpmdFile.h"
#include "suite/archive/SfxArchive.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Text.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The limit holds for one search, not for one target: "rich_text" is filled by two searches and
// can get 12 seeds.
constexpr std::size_t kMostSeedsPerKind = 6;

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string and no error, which the joined inputs rely on.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// For names relative to the data root, written with backslashes; files that already have a full
// path go straight to ReadWhole.
std::string Read(const fs::path& root, std::string_view relative) {
  return ReadWhole(platform::ResolveDataPath(root, relative));
}

// The separator goes between parts, so a single part comes out unchanged. Empty parts still count:
// {"a", "", "c"} gives a, two separators and c, and the third part stays the third.
std::string Join(const std::vector<std::string>& parts) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += kPartSeparator;
    joined += parts[i];
  }
  return joined;
}

// Writes the seeds, one folder for each target under the corpus folder. It keeps no counters of
// its own: the number of a new seed comes from what the folder already holds.
class Corpus {
 public:
  explicit Corpus(fs::path folder) : folder_(std::move(folder)) {}
  void Put(std::string_view target, const std::string& bytes) {
    const fs::path dir = folder_ / std::string(target);
    fs::create_directories(dir);
    // Counted before the new file is created: an empty folder gives seed-0, and with seed-0 and
    // seed-1 there the next is seed-2. A second run into the same corpus therefore adds further
    // seeds after the old ones. The count is a free number as long as no seed has been taken out
    // of the row.
    const std::size_t n = std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the next one is counted.
    std::ofstream(dir / ("seed-" + std::to_string(n)), std::ios::binary) << bytes;
  }

 private:
  fs::path folder_;
};

// Files under `folder` (searched recursively) whose extension is `extension` in any letter case, sorted.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> found;
  // The directory iterator would throw on a folder that does not exist; a root without it just
  // yields no seeds.
  if (!fs::is_directory(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && platform::EqualsNoCase(entry.path().extension().string(), extension))
      found.push_back(entry.path());
  // Sorting comes before the cut, because directory order is unspecified and the same files should
  // be chosen on every run.
  std::sort(found.begin(), found.end());
  if (found.size() > kMostSeedsPerKind) found.resize(kMostSeedsPerKind);
  return found;
}

// The file beside `path` with the same stem and `extension` in any letter case.
std::string Sibling(const fs::path& path, std::string_view extension) {
  // Both stem and extension are compared without regard to case: for "Mind.new" and ".ndx" a file
  // "MIND.NDX" is found.
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (platform::EqualsNoCase(entry.path().stem().string(), path.stem().string()) &&
        platform::EqualsNoCase(entry.path().extension().string(), extension))
      return ReadWhole(entry.path());
  // No such file gives an empty part, which keeps the place of the parts after it.
  return {};
}

void ChapterSeeds(Corpus& corpus, const fs::path& root) {
  for (const fs::path& chapter : FilesWithExtension(platform::ResolveDataPath(root, "repdata"), ".new"))
    corpus.Put("chapter", Join({ReadWhole(chapter), Sibling(chapter, ".ndx"), Sibling(chapter, ".sym"),
                                Sibling(chapter, ".sec")}));
}

void IndexSeeds(Corpus& corpus, const fs::path& root, const platform::ProfileFile& settings) {
  // One posting file is enough for the seed, the first in sorted order; with none its part is
  // empty. The input begins with the record size as the settings give it, since it belongs to the
  // index files that follow.
  const auto repPosting = FilesWithExtension(platform::ResolveDataPath(root, "repdata"), ".idx");
  corpus.Put("word_index", Join({settings.GetString("IndexSize", "RepRecSize"), Read(root, "repdata\\comb.sdx"),
                                 Read(root, "repdata\\comb.cdx"), Read(root, "repdata\\fnamemap.txt"),
                                 Read(root, "repdata\\filedesc.txt"),
                                 repPosting.empty() ? std::string() : ReadWhole(repPosting.front())}));
  // The same layout for the materia medica, with its own record size and folder.
  const auto matPosting = FilesWithExtension(platform::ResolveDataPath(root, "matmed"), ".idx");
  corpus.Put("matmed_index", Join({settings.GetString("IndexSize", "MatRecSize"), Read(root, "matmed\\comb.sdx"),
                                   Read(root, "matmed\\comb.cdx"), Read(root, "matmed\\fnamemap.txt"),
                                   Read(root, "matmed\\filedesc.txt"),
                                   matPosting.empty() ? std::string() : ReadWhole(matPosting.front())}));
}

void MatMedSeeds(Corpus& corpus, const fs::path& root) {
  // The lists shared by the books are repeated in each seed around the book's own ".mat" and
  // ".ndx", so that an input is complete by itself.
  for (const fs::path& book : FilesWithExtension(platform::ResolveDataPath(root, "matmed"), ".mat"))
    corpus.Put("matmed_book", Join({Read(root, "matmed\\fnamemap.txt"), Read(root, "matmed\\filedesc.txt"),
                                    ReadWhole(book), Sibling(book, ".ndx"), Read(root, "matmed\\fullnameNew.txt")}));
  corpus.Put("full_prop", Read(root, "matmed\\FullProp.txt"));
}

void DictionarySeeds(Corpus& corpus, const fs::path& root) {
  // Read once, ahead of the loop, since the same two files end all five seeds.
  const std::string meanings = Read(root, "crosref\\wordmean.dat");
  const std::string synonyms = Read(root, "repdata\\rep-syno.txt");
  for (const char* set : {"xrmind", "themes", "synonyms", "symwords", "wordmean"}) {
    // For "themes" this leads to crosref\themes.src, crosref\themes.ndx and crosref\themes.xrf.
    const std::string base = std::string("crosref\\") + set;
    corpus.Put("dictionary", Join({Read(root, base + ".src"), Read(root, base + ".ndx"), Read(root, base + ".xrf"),
                                   meanings, synonyms}));
  }
}

// The package files are not part of a data root: a small package is made with the program's own writers.
void PackageSeeds(Corpus& corpus, const fs::path& root, const fs::path& scratch) {
  fs::create_directories(scratch);
  const fs::path stub = scratch / "stub";
  // The stub has to be written and closed before CreateFromStub is given its path, which the
  // temporary stream sees to.
  std::ofstream(stub, std::ios::binary) << "MZ stub";
  suite::CSfxArchive archive;
  for (const fs::path& c : FilesWithExtension(platform::ResolveDataPath(root, "Patdata"), ".rsy")) archive.AddFile(c);
  // Added whether or not there are ".rsy" files, so that the archive does not depend on them for
  // its contents.
  archive.AddFile(platform::ResolveDataPath(root, "datfile\\drug.dat"));
  archive.CreateFromStub(stub, scratch / "Pack.exe");
  corpus.Put("sfx_archive", ReadWhole(scratch / "Pack.exe"));

  suite::PpmdCompressJob job;
  // The job's input is the archive just made, so the steps cannot change places; the result is
  // read from the same name with ".ppm" added.
  job.inputPath = (scratch / "Pack.exe").string();
  suite::CompressFilePPMd(job);
  corpus.Put("ppm_package", ReadWhole(scratch / "Pack.exe.ppm"));

  // The inner call starts from empty text and the outer one adds to its result, giving two
  // patients under the same name. The second has a shorter date and an empty last field, so both
  // forms are in the seed.
  const std::string patDet =
      suite::AppendPatDet(suite::AppendPatDet("", "Dr. Sample", "1*Ashdale*Corin*35/06*M*05/03/2004"), "Dr. Sample",
                            "2*Bell*Ana*05/03*F*");
  // The second row is blank throughout, to have empty fields in the seed as well.
  const std::string followUps =
      suite::FollowUpFileText({{"05/03/2004", "headache", "Bell", "30", "TDS", "1"}, {"", "", "", "", "", ""}});
  corpus.Put("package_lists", Join({patDet, followUps}));
}

// Mostly one file to a seed, without joining. The settings come as a path here, not as a
// ProfileFile, because their raw text is itself the "profile" seed.
void TextSeeds(Corpus& corpus, const fs::path& root, const fs::path& settings) {
  for (const fs::path& c : FilesWithExtension(platform::ResolveDataPath(root, "Patdata"), ".rsy"))
    corpus.Put("case_file", ReadWhole(c));
  for (const fs::path& c : FilesWithExtension(platform::ResolveDataPath(root, "Patdata"), ".cas"))
    corpus.Put("case_record", ReadWhole(c));
  for (const fs::path& c : FilesWithExtension(platform::ResolveDataPath(root, "Patdata\\Reports"), ".res"))
    corpus.Put("resume", ReadWhole(c));
  corpus.Put("diagnosis_list", Read(root, "datfile\\diaglst.dat"));
  // Each table is a seed of its own here; TableSeeds joins the same four into one input for
  // "old_import".
  for (const char* table : {"pbnew", "caseanl", "follow", "physidat"})
    corpus.Put("dbase_table", Read(root, std::string("Version7\\") + table + ".dbf"));
  for (const char* table : {"datfile\\plants.dat", "datfile\\plcode.dat", "datfile\\animals.dat",
                            "datfile\\anmlcode.dat", "datfile\\Minrcode.dat", "period.txt", "othergrp.txt"})
    corpus.Put("kingdom_tables", Read(root, table));
  corpus.Put("eval_files", Read(root, "iipresc\\EvalFiles.dat"));
  // These texts go to the same target as EvalFiles.dat above, which makes seven seeds at most.
  for (const fs::path& text : FilesWithExtension(platform::ResolveDataPath(root, "iipresc"), ".txt"))
    corpus.Put("eval_files", ReadWhole(text));
  for (const char* folder : {"patins\\EngPI", "patins\\MarPI"}) {
    const fs::path sheets = platform::ResolveDataPath(root, folder);
    corpus.Put("instruction_list", ReadWhole(sheets / "pilist.dat"));
    for (const fs::path& sheet : FilesWithExtension(sheets, ".txt")) corpus.Put("instruction_sheet", ReadWhole(sheet));
  }
  corpus.Put("remedy_table", Join({Read(root, "datfile\\drug.dat"), Read(root, "datfile\\drugl.dat"),
                                   Read(root, "datfile\\fulldrug.txt")}));
  corpus.Put("profile", ReadWhole(settings));
  corpus.Put("saved_extracts", Join({Read(root, "repdata\\SaveExtract.txt"), Read(root, "repdata\\User\\User.txt")}));
  corpus.Put("references", Read(root, "repdata\\Combsym\\Reference.txt"));
  corpus.Put("quotes", Read(root, "Tips.tip"));
  // The extension is compared whole, so ".htm" does not take in ".html" and two searches are
  // needed, each with its own limit. The search is recursive and covers the subfolders of MetMad
  // too.
  for (const char* extension : {".html", ".htm"})
    for (const fs::path& page : FilesWithExtension(platform::ResolveDataPath(root, "MetMad"), extension))
      corpus.Put("html_page", ReadWhole(page));
  // The templates and the saved reports are used twice: FolderSeeds puts the same files under
  // "saved_report".
  for (const fs::path& report : FilesWithExtension(platform::ResolveDataPath(root, "reports"), ".tpl"))
    corpus.Put("rich_text", ReadWhole(report));
  for (const fs::path& report : FilesWithExtension(platform::ResolveDataPath(root, "Patdata\\Reports"), ".rep"))
    corpus.Put("rich_text", ReadWhole(report));
}

// The small tables of the data root, each target's files in the order its input holds them.
void TableSeeds(Corpus& corpus, const fs::path& root) {
  // Joins the files in the order listed, and that order is the input format of the target:
  // changing a list means changing how the target splits its input. A list of one file gives the
  // plain file without a separator.
  auto put = [&](std::string_view target, std::initializer_list<std::string_view> files) {
    std::vector<std::string> parts;
    for (std::string_view file : files) parts.push_back(Read(root, file));
    corpus.Put(target, Join(parts));
  };
  put("book_index", {"matmed\\comb.cdx", "matmed\\fnamemap.txt", "matmed\\filedesc.txt"});
  put("drug_relations", {"datfile\\keynote.idx", "datfile\\keynote.dat", "datfile\\drgrel.sym",
                         "datfile\\drgrel.ndx", "datfile\\drgrel.dat"});
  put("app_tables", {"Crosref\\AmxEng.txt", "Datfile\\DefChap.dat", "repdata\\filedesc.txt",
                     "repdata\\fnamemap.txt", "repdata\\crosdesc.txt"});
  put("options_files", {"repdata\\fnamemap.txt", "Datfile\\DefChap.dat"});
  put("user_chapters", {"repdata\\User\\User.txt", "rep.txt", "Repdata\\CompFile.txt"});
  put("drug_marks", {"datfile\\DrgMark.txt"});
  put("favorites", {"Datfile\\Favorite.dat"});
  put("symptom_types", {"datfile\\symptype.dat"});
  put("mail_features", {"MetMad\\Compare\\features.htm"});
  // One seed a kingdom: its code and name files stand for both kingdoms'.
  for (const auto& [codes, names] : {std::pair{"datfile\\plcode.dat", "datfile\\plants.dat"},
                                     std::pair{"datfile\\anmlcode.dat", "datfile\\animals.dat"}})
    put("drug_info", {"datfile\\drug.dat", "datfile\\drugl.dat", "datfile\\fulldrug.txt", codes, names,
                      "datfile\\Minrcode.dat", "period.txt", "lanth.txt", "othergrp.txt"});
  put("old_import", {"Version7\\pbnew.dbf", "Version7\\caseanl.dbf", "Version7\\follow.dbf",
                     "Version7\\physidat.dbf"});
}

void FolderSeeds(Corpus& corpus, const fs::path& root) {
  // The second part is a fixed line of text and not a file, so the target has something to work on
  // along with the header.
  for (const fs::path& header : FilesWithExtension(platform::ResolveDataPath(root, "repdata"), ".hdr"))
    corpus.Put("book_header", Join({ReadWhole(header), "<COMPLETE> <MIND> Anxiety, about health"}));
  for (const fs::path& report : FilesWithExtension(platform::ResolveDataPath(root, "Patdata\\Reports"), ".rep"))
    corpus.Put("saved_report", ReadWhole(report));
  for (const fs::path& report : FilesWithExtension(platform::ResolveDataPath(root, "reports"), ".tpl"))
    corpus.Put("saved_report", ReadWhole(report));
  // One case file goes with the backup's database, the first in sorted order, or an empty part
  // when there is none.
  const auto cases = FilesWithExtension(platform::ResolveDataPath(root, "Backup\\Patdata"), ".cas");
  corpus.Put("backup_restore", Join({Read(root, "Backup\\Patdata\\Patdata.db"),
                                     cases.empty() ? std::string() : ReadWhole(cases.front())}));
}

}  // namespace

// The settings file is used in two ways: opened as a profile for the record sizes in IndexSeeds,
// and passed as a path to TextSeeds.
void WriteSeeds(const fs::path& root, const fs::path& settingsFile, const fs::path& corpus) {
  Corpus out(corpus);
  const platform::ProfileFile settings(settingsFile);
  ChapterSeeds(out, root);
  IndexSeeds(out, root, settings);
  MatMedSeeds(out, root);
  DictionarySeeds(out, root);
  PackageSeeds(out, root, corpus / ".package");
  TextSeeds(out, root, settingsFile);
  TableSeeds(out, root);
  FolderSeeds(out, root);
  // The scratch folder lies inside the corpus, where the other folders are targets, so it is
  // removed once PackageSeeds has copied its results out.
  fs::remove_all(corpus / ".package");
}

}  // namespace fuzz

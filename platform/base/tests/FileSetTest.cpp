#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/AppendedLines.h"
#include "platform/base/FileSet.h"
#include "platform/base/TempDir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Renames left before this process dies as a killed writer does; negative: never.
int renamesBeforeKill = -1;

}  // namespace

// Every rename of this program, the file set's included, comes here.
extern "C" int rename(const char* from, const char* to) noexcept {
  if (renamesBeforeKill == 0) ::_exit(0);
  if (renamesBeforeKill > 0) --renamesBeforeKill;
  return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace {

std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void Write(const fs::path& path, const std::string& text) { WriteFileSynced(path, AsBytes(text)); }

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(FileSet, ReplacesEveryFileAndLeavesNothingBeside) {
  TempDir tmp;
  fs::create_directories(tmp / "other");
  const std::vector<fs::path> set = {tmp / "c.new", tmp / "c.ndx", tmp / "other" / "c.txt"};
  Write(set[0], "old new");
  const std::string a = "records", b = "index", c = "text";
  const FileContent files[] = {{set[0], AsBytes(a)}, {set[1], AsBytes(b)}, {set[2], AsBytes(c)}};
  AtomicWriteFiles(files);
  EXPECT_EQ(ReadFileText(set[0]), a);
  EXPECT_EQ(ReadFileText(set[1]), b);
  EXPECT_EQ(ReadFileText(set[2]), c);
  EXPECT_EQ(Names(tmp.Path()), (std::vector<std::string>{"c.ndx", "c.new", "other"}));
  EXPECT_EQ(Names(tmp / "other"), std::vector<std::string>{"c.txt"});
}

// What a write killed at each of its steps leaves on disk, and what a reader of the whole set makes of it:
// until the first journal is in place the old set stays; from then on the new one.
TEST(FileSet, AReaderCompletesOrRollsBackAnInterruptedWrite) {
  struct Case {
    const char* name;
    int journals;  // files of the set that have their journal
    int renamed;   // files already replaced by their temporary
    bool expectNew;
  };
  const Case cases[] = {
      {"killed while writing the temporaries", 0, 0, false},
      {"killed while writing the journals", 1, 0, true},
      {"killed between the renames", 2, 1, true},
      {"killed while removing the journals", 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    fs::create_directories(tmp / "mm");
    const std::vector<fs::path> set = {fs::absolute(tmp / "mm" / "FullProp.txt"), fs::absolute(tmp / "drugl.dat")};
    std::string journal;
    for (const auto& file : set) journal.append(file.string()).push_back('\0');
    for (std::size_t i = 0; i < set.size(); ++i) {
      Write(set[i], "old " + std::to_string(i));
      Write(i < std::size_t(c.renamed) ? set[i] : FileSetTemporaryOf(set[i]), "new " + std::to_string(i));
      if (i < std::size_t(c.journals)) Write(FileSetJournalOf(set[i]), journal);
    }

    // A reader that knows one file only completes a journal beside it and leaves temporaries alone.
    CompleteFileSetOf(set[1]);
    if (c.journals < 2) {
      EXPECT_EQ(ReadFileText(set[1]), c.renamed > 1 ? "new 1" : "old 1");
    }

    { FileSetReading reading(set); }
    for (std::size_t i = 0; i < set.size(); ++i)
      EXPECT_EQ(ReadFileText(set[i]), (c.expectNew ? "new " : "old ") + std::to_string(i));
    EXPECT_EQ(Names(tmp / "mm"), std::vector<std::string>{"FullProp.txt"});
    EXPECT_EQ(Names(tmp.Path()), (std::vector<std::string>{"drugl.dat", "mm"}));
  }
}

// A root reached through a link by the writer and by its real path by the reader (or moved after the kill):
// the journal still names the set, whether today's writer wrote it or an older one that named absolute paths.
TEST(FileSet, AWriteKilledUnderOnePathRollsForwardUnderAnother) {
  const std::vector<fs::path> names = {"mm/c.new", "mm/c.ndx", "c.txt"};
  for (const bool olderJournal : {false, true}) {
    SCOPED_TRACE(olderJournal ? "absolute names" : "today's writer");
    TempDir tmp;
    fs::create_directories(tmp / "real" / "mm");
    fs::create_directory_symlink("real", tmp / "link");
    std::vector<fs::path> written, read;
    for (const auto& name : names) {
      written.push_back(tmp / "link" / name);
      read.push_back(tmp / "real" / name);
      Write(read.back(), "old " + name.string());
    }
    if (olderJournal) {
      std::string journal;
      for (const auto& file : written) journal.append(file.string()).push_back('\0');
      Write(written[0], "new mm/c.new");  // renamed already
      for (std::size_t i = 1; i < names.size(); ++i) Write(FileSetTemporaryOf(written[i]), "new " + names[i].string());
      Write(FileSetJournalOf(written[0]), journal);
      Write(FileSetJournalOf(written[2]), journal);
    } else {
      std::vector<std::string> contents;
      for (const auto& name : names) contents.push_back("new " + name.string());
      std::vector<FileContent> files;
      for (std::size_t i = 0; i < names.size(); ++i) files.push_back({written[i], AsBytes(contents[i])});
      const pid_t writer = ::fork();
      if (writer == 0) {
        renamesBeforeKill = 3;  // the two journals and the first file
        ReplaceFileSet(files);
        ::_exit(1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer was not stopped at its fourth rename";
      ASSERT_EQ(ReadFileText(read[0]), "new mm/c.new");
      ASSERT_EQ(ReadFileText(read[1]), "old mm/c.ndx");
    }

    { FileSetReading reading(read); }
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ReadFileText(read[i]), "new " + names[i].string());
    EXPECT_EQ(Names(tmp / "real" / "mm"), (std::vector<std::string>{"c.ndx", "c.new"}));
    EXPECT_EQ(Names(tmp / "real"), (std::vector<std::string>{"c.txt", "mm"}));
  }
}

// Writers and readers that reach a set's folders by different paths: a folder that is a link to one elsewhere,
// and "lnk/.." after a link, which is the parent of the link's target. A writer killed after its journals and
// first rename is completed by a reader of the whole set and, the journal naming the set from the folder itself,
// by a reader of one file.
TEST(FileSet, AWriteKilledIsCompletedWhateverPathLedWriterAndReaderToTheFolders) {
  struct Case {
    const char* name;
    const char* link;
    const char* linkTarget;
    std::vector<fs::path> real, written, read;
  };
  const std::vector<fs::path> realPair = {"shared/mm/FullProp.txt", "root/datfile/drugl.dat"};
  const std::vector<fs::path> realChapter = {"deep/real/c.new", "deep/real/c.ndx", "deep/real/mm/c.txt"};
  const Case cases[] = {
      {"a folder written through a link, read by its own path", "root/mm", "../shared/mm", realPair,
       {"root/mm/FullProp.txt", "root/datfile/drugl.dat"}, realPair},
      {"a folder written by its own path, read through a link", "root/mm", "../shared/mm", realPair, realPair,
       {"root/mm/FullProp.txt", "root/datfile/drugl.dat"}},
      {"a root written and read as lnk/.. after a link", "lnk", "deep/inner", realChapter,
       {"lnk/../real/c.new", "lnk/../real/c.ndx", "lnk/../real/mm/c.txt"},
       {"lnk/../real/c.new", "lnk/../real/c.ndx", "lnk/../real/mm/c.txt"}},
      {"a root written as lnk/.., read by its own path", "lnk", "deep/inner", realChapter,
       {"lnk/../real/c.new", "lnk/../real/c.ndx", "lnk/../real/mm/c.txt"}, realChapter},
  };
  for (const Case& c : cases) {
    for (const bool wholeSetReader : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (wholeSetReader ? ", the whole set read" : ", one file read"));
      TempDir tmp;
      fs::create_directories(tmp / "deep" / "inner");
      fs::create_directories(tmp / "real");  // where "lnk/../real" leads when ".." is taken lexically
      std::vector<std::string> contents;
      for (const auto& file : c.real) {
        fs::create_directories(tmp / file.parent_path());
        Write(tmp / file, "old " + file.filename().string());
        contents.push_back("new " + file.filename().string());
      }
      fs::create_directory_symlink(c.linkTarget, tmp / c.link);
      std::vector<FileContent> files;
      for (std::size_t i = 0; i < c.written.size(); ++i) files.push_back({tmp / c.written[i], AsBytes(contents[i])});

      const pid_t writer = ::fork();
      if (writer == 0) {
        renamesBeforeKill = 3;  // the journals of the set's two folders and its first file
        try {
          ReplaceFileSet(files);
        } catch (...) {
        }
        ::_exit(1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer was not stopped at its rename";
      ASSERT_EQ(ReadFileText(tmp / c.real[0]), contents[0]);
      ASSERT_NE(ReadFileText(tmp / c.real[1]), contents[1]);

      std::vector<fs::path> read;
      for (const auto& file : c.read) read.push_back(tmp / file);
      if (wholeSetReader) {
        FileSetReading reading(read);
      } else {
        CompleteFileSetOf(read.back());
      }
      for (std::size_t i = 0; i < c.real.size(); ++i) EXPECT_EQ(ReadFileText(tmp / c.real[i]), contents[i]);
      for (const auto& file : c.real)
        for (const auto& name : Names(tmp / file.parent_path()))
          EXPECT_TRUE(name.find(".tmp") == std::string::npos && name.find(".journal") == std::string::npos)
              << "left in " << file.parent_path() << ": " << name;
      EXPECT_TRUE(Names(tmp / "real").empty());
      EXPECT_TRUE(fs::is_symlink(tmp / c.link));
    }
  }
}

// A file of a set that is a link is replaced at the file it leads to: the link stays, and so does the sharing.
TEST(FileSet, AMemberThatIsALinkIsReplacedWhereItLeads) {
  TempDir tmp;
  fs::create_directories(tmp / "shared");
  Write(tmp / "shared" / "drugl.dat", "old");
  fs::create_symlink("shared/drugl.dat", tmp / "drugl.dat");
  const std::string a = "new prop", b = "new drugl";
  const FileContent files[] = {{tmp / "FullProp.txt", AsBytes(a)}, {tmp / "drugl.dat", AsBytes(b)}};
  ReplaceFileSet(files);
  EXPECT_TRUE(fs::is_symlink(tmp / "drugl.dat"));
  EXPECT_EQ(ReadFileText(tmp / "shared" / "drugl.dat"), b);
  EXPECT_EQ(ReadFileText(tmp / "FullProp.txt"), a);
  EXPECT_EQ(Names(tmp / "shared"), std::vector<std::string>{"drugl.dat"});
}

TEST(FileSet, AWriteFinishesAnInterruptedOneFirst) {
  TempDir tmp;
  const std::vector<fs::path> set = {fs::absolute(tmp / "a"), fs::absolute(tmp / "b")};
  Write(set[0], "old a");
  Write(set[1], "old b");
  Write(FileSetTemporaryOf(set[1]), "half");  // no journal: a write that never committed
  const std::string a = "new a", b = "new b";
  const FileContent files[] = {{set[0], AsBytes(a)}, {set[1], AsBytes(b)}};
  ReplaceFileSet(files);
  EXPECT_EQ(ReadFileText(set[0]), a);
  EXPECT_EQ(ReadFileText(set[1]), b);
  EXPECT_EQ(Names(tmp.Path()), (std::vector<std::string>{"a", "b"}));
}

// A last line without its line feed is read when it parses whole (here: it has its three fields).
TEST(AppendedLines, ALastLineWithoutItsLineFeedIsReadWhenItParsesWhole) {
  struct Case {
    const char* text;
    const char* read;
  };
  const Case cases[] = {
      {"a:1:2\nb:3:4", "a:1:2\nb:3:4"},
      {"a:1:2\r\nb:3:4\r", "a:1:2\r\nb:3:4\r"},
      {"a:1:2\nb:3", "a:1:2\n"},
      {"a:1:2\n", "a:1:2\n"},
      {"b:3:4", "b:3:4"},
      {"b:", ""},
      {"a:1:2\r\n\r", "a:1:2\r\n"},
  };
  const auto threeFields = [](std::string_view line) { return std::count(line.begin(), line.end(), ':') == 2; };
  for (const Case& c : cases) EXPECT_EQ(WholeLines(c.text, threeFields), c.read) << c.text;
}

TEST(AppendedLines, ATornLastLineIsIgnoredAndTheNextAppendIsWhole) {
  struct Case {
    const char* before;
    const char* appended;
    const char* after;
  };
  const Case cases[] = {
      {"", "one\r\n", "one\r\n"},
      {"one\n", "two", "one\ntwo\n"},
      {"one\r\ntw", "three\r\n", "one\r\ntw\r\nthree\r\n"},
      {"one\ntw", "three\nfour\n", "one\ntw\nthree\nfour\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    TempDir tmp;
    const fs::path path = tmp / "list.txt";
    if (*c.before) Write(path, c.before);
    const std::string before = *c.before ? ReadFileText(path) : std::string();
    const std::string_view whole = WholeLines(before, [](std::string_view line) { return line != "tw"; });
    EXPECT_EQ(whole, before.substr(0, before.rfind('\n') + 1));  // the torn "tw" is not read
    ASSERT_TRUE(AppendLines(path, c.appended));
    EXPECT_EQ(ReadFileText(path), c.after);
  }
  TempDir tmp;
  EXPECT_FALSE(AppendLines(tmp / "missing.txt", "x\n", 0644, false));
  EXPECT_FALSE(fs::exists(tmp / "missing.txt"));
}

// Another account that may write the set's folder plants links where the temporaries went by fixed names: the
// write makes new temporaries of its own and writes nothing through them; the links are cleared as leftovers.
TEST(FileSet, LinksPlantedAtTheTemporariesNamesAreNeverWrittenThrough) {
  TempDir tmp;
  const std::vector<fs::path> set = {tmp / "c.new", tmp / "c.ndx"};
  Write(tmp / "theirs", "their file");
  for (const auto& file : set) {
    Write(file, "old");
    fs::create_symlink(tmp / "theirs", FileSetTemporaryOf(file));
    fs::create_symlink(tmp / "made-by-us", tmp / ("." + file.filename().string() + ".journal.tmp"));
  }
  const std::string a = "new records", b = "new index";
  const FileContent files[] = {{set[0], AsBytes(a)}, {set[1], AsBytes(b)}};
  ReplaceFileSet(files);
  EXPECT_EQ(ReadFileText(set[0]), a);
  EXPECT_EQ(ReadFileText(set[1]), b);
  EXPECT_EQ(ReadFileText(tmp / "theirs"), "their file");
  EXPECT_FALSE(fs::exists(tmp / "made-by-us"));
  EXPECT_EQ(Names(tmp.Path()), (std::vector<std::string>{"c.ndx", "c.new", "theirs"}));
}

// A journal whose temporary is not a file of this account (a link planted under the name the journal tells, of
// today's writer or an older one) is not completed through it: the file stays a file, as it was.
TEST(FileSet, AJournalIsCompletedOnlyWithTemporariesOfOurOwn) {
  for (const bool olderJournal : {false, true}) {
    SCOPED_TRACE(olderJournal ? "an older writer's journal" : "today's journal");
    TempDir tmp;
    const std::vector<fs::path> set = {fs::absolute(tmp / "a"), fs::absolute(tmp / "b")};
    Write(set[0], "old a");
    Write(set[1], "old b");
    Write(tmp / "theirs", "their file");
    std::string journal;
    if (!olderJournal) journal.append(1, '\0').append("0123abcd").push_back('\0');
    for (const auto& file : set) journal.append(file.filename().string()).push_back('\0');
    Write(FileSetJournalOf(set[0]), journal);
    fs::create_symlink(tmp / "theirs", olderJournal ? FileSetTemporaryOf(set[0]) : tmp / ".a.tmp-0123abcd");
    { FileSetReading reading(set); }
    EXPECT_FALSE(fs::is_symlink(set[0]));
    EXPECT_EQ(ReadFileText(set[0]), "old a");
    EXPECT_EQ(ReadFileText(tmp / "theirs"), "their file");
  }
}

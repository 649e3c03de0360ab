// Kills a program that saves at random moments and checks that nothing it wrote is lost or mixed.
//
// A child process saves, over and over on a copy of the sample data root, two user chapters, one remedy's
// properties and a visit of a case, numbering each round of saves (its generation) and reporting every save
// that returned through a pipe. The parent kills it with SIGKILL after a random time, opens the root the way
// the program does, and checks:
//   - every chapter reads back whole as one generation (record count, index, keys and main rubric table agree
//     with the records), the last one reported or the one in flight;
//   - the remedy's two property stores agree and hold the last reported or the in-flight generation;
//   - the case file holds every visit reported saved, and only visits that were saved or in flight;
//   - no temporary file or journal is left.
// Then two processes save visits of one case at the same time, and every visit of both must be in the file.
//
// The kills are repeated with the saver and the reader on other paths to the same files: the materia medica
// folder a link to one elsewhere, named by the link by one and by its own path by the other; and the data root
// named "lnk/../root", where lnk is a link, so that ".." is the parent of the link's target.
//
// Usage: lumetra-killtest [kills for each way of reaching the root] [seed]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "suite/cases/CaseStore.h"
#include "suite/remedies/RemedyProperties.h"
#include "suite/remedies/RemedyPropertyStore.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/dataroot/AppTables.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

namespace {

namespace fs = std::filesystem;
using namespace suite;

constexpr int kRemedyIndex = 3;
constexpr int kGenerationProperties = 4;  // the non-kingdom properties that spell a generation (mod 16)
constexpr const char* kChapters[] = {"rkillone", "rkilltwo"};
constexpr const char* kKilledCases[] = {"9101", "9111", "9121"};  // one for each way of reaching the root
constexpr const char* kSharedCase = "9102";

struct Root {
  fs::path data, matMed;
};

// One way of reaching the sample root: the paths the saver takes and those the reader takes.
struct Paths {
  const char* name;
  Root saver, reader;
  const char* killedCase;
};

// Built under `tmp` as: deep/root the sample root (its matmed folder moved to shared/mm for the later rounds,
// a link left in its place), lnk a link to deep/inner.
std::vector<Paths> WaysToTheRoot(const fs::path& tmp) {
  const Root real{tmp / "deep" / "root", tmp / "deep" / "root" / "matmed"};
  const Root throughDotDot{tmp / "lnk" / ".." / "root", tmp / "lnk" / ".." / "root" / "matmed"};
  return {{"the root by its own path", real, real, kKilledCases[0]},
          {"the materia medica through a link and by its own path", real, {real.data, tmp / "shared" / "mm"},
           kKilledCases[1]},
          {"the root as lnk/.. after a link", throughDotDot, throughDotDot, kKilledCases[2]}};
}

// Before the rounds of `ways[round]`: the links that way takes.
void LayOut(const fs::path& tmp, std::size_t round) {
  if (round == 1) {
    fs::create_directories(tmp / "shared");
    fs::rename(tmp / "deep" / "root" / "matmed", tmp / "shared" / "mm");
    fs::create_directory_symlink(fs::path("..") / ".." / "shared" / "mm", tmp / "deep" / "root" / "matmed");
  } else if (round == 2) {
    fs::create_directories(tmp / "deep" / "inner");
    fs::create_directory_symlink(fs::path("deep") / "inner", tmp / "lnk");
  }
}

// One save that returned: what was saved ('0' + chapter, 'T' the table, 'V' the case) and its generation.
struct Report {
  char what;
  std::uint32_t generation;
};

int failures = 0;

void Fail(const std::string& text) {
  std::fprintf(stderr, "FAIL: %s\n", text.c_str());
  ++failures;
}

ChapterPaths ChapterOf(const Root& root, int k) {
  return ChapterPaths::Resolve(root.data, std::string("repdata\\User\\") + kChapters[k]);
}

std::size_t RubricsOf(std::uint32_t generation) { return 1 + generation % 9; }

std::string RubricText(std::uint32_t generation, std::size_t i) {
  return (i % 3 == 0 ? "2 " : "3 ") + std::string("generation ") + std::to_string(generation) + " rubric " +
         std::to_string(i);
}

void SaveChapter(const Root& root, int k, std::uint32_t generation) {
  ChapterWriter w(FirstPrevious::Self);
  for (std::size_t i = 0; i < RubricsOf(generation); ++i) w.Add(i % 3 == 0 ? 2 : 3, RubricText(generation, i));
  w.WriteFiles(ChapterOf(root, k));
}

std::vector<int> GenerationProperties() {
  std::vector<int> numbers;
  for (const RemedyProperty& p : RemedyProperties())
    if (p.kingdom == 0 && int(numbers.size()) < kGenerationProperties) numbers.push_back(p.number);
  return numbers;
}

PropertyTicks TicksOf(std::uint32_t generation) {
  PropertyTicks ticks{};
  const std::vector<int> numbers = GenerationProperties();
  for (std::size_t j = 0; j < numbers.size(); ++j) ticks[std::size_t(numbers[j] - 1)] = (generation >> j) & 1;
  return ticks;
}

void SaveTable(const Root& root, std::uint32_t generation) {
  SaveRemedyProperties(PropertyFilesOf(root.data, root.matMed), kRemedyIndex, TicksOf(generation));
}

CaseDate DateOf(std::uint32_t generation) {
  return CaseDate{int(1 + generation % 28), int(1 + (generation / 28) % 12), int(2000 + generation / 336)};
}

bool SaveVisit(const Root& root, const char* regno, std::uint32_t generation) {
  RecordedCase rc;
  rc.today = DateOf(generation);
  rc.SetCasePath(CaseFilePath(root.data, regno));
  // A file that holds no visit yet gets its first one from this save.
  if (!LoadVisitList(rc).ok) rc.todayVisitExists = false;
  RecordedSymptom s;
  s.kind = 'G';
  s.book = 1;
  s.level = 2;
  s.text = "2 Visit " + std::to_string(generation);
  // A recorded rubric always lists its remedies; a record without any reads as damaged.
  const RemedyEntry remedy{2, 3};
  s.SetRemedyBytes(EncodeRemedyEntries(std::span(&remedy, 1)));
  s.symptomType = kNoSymptomType;
  s.miasm = kNoMiasm;
  rc.StoreSymptom(0, std::move(s));
  rc.symptomCount = 1;
  rc.todayChanged = true;
  return SaveCase(rc, WithoutPatientDatabase).ok;
}

void Send(int fd, char what, std::uint32_t generation) {
  const Report r{what, generation};
  if (::write(fd, &r, sizeof r) != ssize_t(sizeof r)) ::_exit(3);
}

[[noreturn]] void Saver(const Root& root, const char* regno, int fd, std::uint32_t generation) {
  try {
    for (;; ++generation) {
      for (int k = 0; k < 2; ++k) {
        SaveChapter(root, k, generation);
        Send(fd, char('0' + k), generation);
      }
      SaveTable(root, generation);
      Send(fd, 'T', generation);
      if (!SaveVisit(root, regno, generation)) ::_exit(4);
      Send(fd, 'V', generation);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the saver failed: %s\n", e.what());
    ::_exit(4);
  }
}

// What the root may hold of each kind of save: the generations it was last seen or reported with, or in flight.
struct Expected {
  std::map<char, std::set<std::uint32_t>> allowed;
  std::set<std::string> visitsSaved, visitsTried;
};

// The generation a chapter reads back as, after checking that its four files agree; -1 when they do not.
long ReadChapterGeneration(const Root& root, int k) {
  const ChapterPaths paths = ChapterOf(root, k);
  try {
    ChapterReader reader(paths);
    const std::vector<RubricRecord> records = reader.ReadAllInOrder();
    const std::size_t count = reader.RecordCount();
    if (records.size() != count || reader.IndexCount() != count || reader.KeyCount() != count) return -1;
    const std::string& first = records.at(0).text;
    const std::uint32_t generation = std::uint32_t(std::stoul(first.substr(first.find("generation ") + 11)));
    if (count != RubricsOf(generation)) return -1;
    std::vector<MainRubric> mains;
    for (std::size_t i = 0; i < count; ++i) {
      if (records[i].text != RubricText(generation, i)) return -1;
      if (reader.RecordOffset(i + 1) != records[i].offset || reader.ReadKey(i + 1) != MakeSymKey(records[i].text))
        return -1;
      if (records[i].level == 2) mains.push_back({MakeSymKey(records[i].text), std::uint16_t(i + 1)});
    }
    const std::vector<MainRubric> read = reader.ReadMainRubrics();
    if (read.size() != mains.size()) return -1;
    for (std::size_t i = 0; i < mains.size(); ++i)
      if (read[i].key != mains[i].key || read[i].number != mains[i].number) return -1;
    return long(generation);
  } catch (const std::exception& e) {
    Fail(std::string(kChapters[k]) + ": " + e.what());
    return -1;
  }
}

// The generation the remedy's properties read back as; -1 when the two stores disagree.
long ReadTableGeneration(const Root& root) {
  const RemedyTables read = ReadRemedyTables(root.data, root.matMed);  // what the program does at start-up
  const CRemedyTable& table = read.table;
  const std::vector<FullPropEntry>& entries = read.fullProp;
  if (entries.size() <= std::size_t(kRemedyIndex)) return -1;
  const auto& fields = entries[kRemedyIndex].fields;
  const PropertyTicks ticks = DerivePropertyTicks(fields[2], fields[3]);
  if ((table.GetDrugLValue(kRemedyIndex) & 0x7FFFFFFFu) != PropertyBits(ticks)) return -1;
  for (std::uint32_t g = 0; g < 16; ++g)
    if (TicksOf(g) == ticks) return long(g);
  return -1;
}

std::set<std::string> VisitsOf(const Root& root, const char* regno) {
  RecordedCase rc;
  rc.SetCasePath(CaseFilePath(root.data, regno));
  if (!LoadVisitList(rc).ok) return {};  // no visit yet
  return {rc.visitDates.begin(), rc.visitDates.end()};
}

// The folders the saver writes in.
void CheckNoLeftovers(const Root& root, const char* regno) {
  for (const fs::path& folder : {ChapterOf(root, 0).newFile.parent_path(), root.matMed,
                                 PropertyFilesOf(root.data, root.matMed).drugL.parent_path(),
                                 CaseFilePath(root.data, regno).parent_path()})
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".tmp") != std::string::npos || name.find(".journal") != std::string::npos)
        Fail("left behind: " + entry.path().string());
    }
}

// Opens the root as the program does and checks it against what the saver reported.
void Check(const Root& root, const char* regno, Expected& expected, int round) {
  const std::string at = "after kill " + std::to_string(round) + ": ";
  for (int k = 0; k < 2; ++k) {
    const char what = char('0' + k);
    const long g = ReadChapterGeneration(root, k);
    if (g < 0 || !expected.allowed[what].count(std::uint32_t(g)))
      Fail(at + kChapters[k] + " reads back as generation " + std::to_string(g));
    else
      expected.allowed[what] = {std::uint32_t(g)};
  }
  const long t = ReadTableGeneration(root);
  std::set<std::uint32_t> tableAllowed;
  for (std::uint32_t g : expected.allowed['T']) tableAllowed.insert(g % 16);
  if (t < 0 || !tableAllowed.count(std::uint32_t(t)))
    Fail(at + "the remedy properties read back as generation " + std::to_string(t));
  else
    expected.allowed['T'] = {std::uint32_t(t)};

  const std::set<std::string> visits = VisitsOf(root, regno);
  for (const std::string& v : expected.visitsSaved)
    if (!visits.count(v)) Fail(at + "the visit of " + v + " is lost");
  for (const std::string& v : visits)
    if (!expected.visitsTried.count(v)) Fail(at + "a visit of " + v + " that was never saved");
  expected.visitsSaved = visits;
  CheckNoLeftovers(root, regno);
}

// The savers are forked by a small process started before the sample root is built: a process that has
// touched little memory forks in a fraction of the time.
class Launcher {
 public:
  explicit Launcher(const std::vector<Paths>& ways) {
    int reports[2], requests[2], answers[2];
    if (::pipe(reports) != 0 || ::pipe(requests) != 0 || ::pipe(answers) != 0) std::exit(2);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(reports[0]);
      ::close(requests[1]);
      ::close(answers[0]);
      Serve(ways, reports[1], requests[0], answers[1]);
    }
    ::close(reports[1]);
    ::close(requests[0]);
    ::close(answers[1]);
    reports_ = reports[0];
    requests_ = requests[1];
    answers_ = answers[0];
    ::fcntl(reports_, F_SETFL, O_NONBLOCK);
  }
  ~Launcher() {
    ::close(requests_);  // the launcher ends
    ::waitpid(pid_, nullptr, 0);
    ::close(answers_);
    ::close(reports_);
  }

  // Runs a saver on the paths of `ways[way]` from `generation` for `micros`, kills it, and returns what it
  // reported.
  std::vector<Report> RunAndKill(std::size_t way, std::uint32_t generation, int micros) {
    pid_t saver = 0;
    int status = 0;
    const Request request{way, generation};
    if (::write(requests_, &request, sizeof request) != ssize_t(sizeof request) ||
        ::read(answers_, &saver, sizeof saver) != ssize_t(sizeof saver))
      std::exit(2);
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    ::kill(saver, SIGKILL);
    if (::read(answers_, &status, sizeof status) != ssize_t(sizeof status)) std::exit(2);
    if (!WIFSIGNALED(status)) Fail("the saver stopped by itself with status " + std::to_string(status));
    std::vector<Report> reports;  // all in the pipe now that the saver is gone
    Report r{};
    while (::read(reports_, &r, sizeof r) == ssize_t(sizeof r)) reports.push_back(r);
    return reports;
  }

 private:
  struct Request {
    std::size_t way;
    std::uint32_t generation;
  };

  [[noreturn]] static void Serve(const std::vector<Paths>& ways, int reports, int requests, int answers) {
    Request request{};
    while (::read(requests, &request, sizeof request) == ssize_t(sizeof request)) {
      const pid_t saver = ::fork();
      if (saver == 0) Saver(ways[request.way].saver, ways[request.way].killedCase, reports, request.generation);
      int status = 0;
      if (::write(answers, &saver, sizeof saver) != ssize_t(sizeof saver)) ::_exit(2);
      ::waitpid(saver, &status, 0);
      if (::write(answers, &status, sizeof status) != ssize_t(sizeof status)) ::_exit(2);
    }
    ::_exit(0);
  }

  pid_t pid_ = -1;
  int reports_ = -1, requests_ = -1, answers_ = -1;
};

void KillRounds(const std::vector<Paths>& ways, std::size_t way, Launcher& launcher, int kills, std::mt19937& random) {
  const Paths& paths = ways[way];
  std::printf("%d kills, %s\n", kills, paths.name);
  std::fflush(stdout);
  Expected expected;
  try {
    for (int k = 0; k < 2; ++k) SaveChapter(paths.saver, k, 0);
    SaveTable(paths.saver, 1);  // a generation unlike the sample's own properties
  } catch (const std::exception& e) {
    Fail(std::string(paths.name) + ": " + e.what());
    return;
  }
  expected.allowed = {{'0', {0}}, {'1', {0}}, {'T', {1}}};
  std::uint32_t next = 2;
  std::uniform_int_distribution<int> delay(0, 6000);
  for (int round = 1; round <= kills && failures < 10; ++round) {
    const std::vector<Report> reports = launcher.RunAndKill(way, next, delay(random));
    // The generation in flight for each kind: the one after its last report, or the first when none came.
    std::map<char, std::uint32_t> last;
    for (const Report& r : reports) {
      last[r.what] = r.generation;
      if (r.what == 'V') expected.visitsTried.insert(DateOf(r.generation).Text());
    }
    for (char what : {'0', '1', 'T', 'V'}) {
      const std::uint32_t inFlight = last.count(what) ? last[what] + 1 : next;
      if (what == 'V')
        expected.visitsTried.insert(DateOf(inFlight).Text());
      else if (last.count(what))
        expected.allowed[what] = {last[what], inFlight};
      else
        expected.allowed[what].insert(inFlight);
    }
    for (const Report& r : reports)
      if (r.what == 'V') expected.visitsSaved.insert(DateOf(r.generation).Text());
    std::uint32_t highest = next;
    for (const Report& r : reports) highest = std::max(highest, r.generation);
    next = highest + 2;
    Check(paths.reader, paths.killedCase, expected, round);
  }
}

// Two savers of one case at once: every visit of both stays.
void ConcurrentSavers(const Root& root) {
  constexpr std::uint32_t kVisits = 30, kFirst[] = {2000, 3000};
  int start[2];  // both savers start when the parent closes it
  if (::pipe(start) != 0) std::exit(2);
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    if (children[c] == 0) {
      ::close(start[1]);
      char none;
      if (::read(start[0], &none, 1) != 0) ::_exit(5);
      for (std::uint32_t i = 0; i < kVisits; ++i)
        if (!SaveVisit(root, kSharedCase, kFirst[c] + i)) ::_exit(4);
      ::_exit(0);
    }
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("a concurrent saver failed");
  }
  const std::set<std::string> visits = VisitsOf(root, kSharedCase);
  for (std::uint32_t first : kFirst)
    for (std::uint32_t i = 0; i < kVisits; ++i)
      if (!visits.count(DateOf(first + i).Text()))
        Fail("two savers at once lost the visit of " + DateOf(first + i).Text());
}

}  // namespace

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
  const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
  std::printf("kill test: %d kills, seed %u\n", kills, seed);
  std::fflush(stdout);
  platform::ScriptedPrompter prompter;  // the engine's messages go nowhere
  // A kill loses nothing the kernel holds, whatever the disk: a memory file system, where there is one, spares
  // the test the waits for the disk's flushes.
  if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  platform::TempDir tmp;
  const std::vector<Paths> ways = WaysToTheRoot(tmp.Path());
  const Root& root = ways[0].saver;
  {
    Launcher launcher(ways);
    sampledata::BuildSampleDataRoot(root.data, tmp / "LumetraD.ini");
    fs::create_directories(root.data / "repdata" / "User");
    std::mt19937 random(seed);
    for (std::size_t way = 0; way < ways.size() && failures < 10; ++way) {
      LayOut(tmp.Path(), way);
      KillRounds(ways, way, launcher, kills, random);
    }
  }
  ConcurrentSavers(root);
  if (failures > 0) {
    std::fprintf(stderr, "%d failures (seed %u)\n", failures, seed);
    return 1;
  }
  std::printf("passed\n");
  return 0;
}

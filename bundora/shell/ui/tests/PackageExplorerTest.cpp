// The explorer over the case package's roads: two Lumetra pack windows, Carnelio deleting a patient, the restorer
// and extractor, and Bundora on what was extracted, all on one sample data root. After every step: each package
// holds exactly the patients its window last reported, each with his own files and the answers of his last press
// (his follow-ups as the patient's FOLLOW rows hold them), and the tables as the data root has them; no window
// replaced a package it did not write last without asking; every file of each destination and of the extraction
// folder is the model's (a package's, the user's own saved list or print; nothing an earlier package left, no
// Save As or print to a file over a file of the package); a viewer's pages show its own package; the practice's
// case files are untouched but for a patient Carnelio deleted; no package is put through a link or in another
// account's folder; "Already Packed" is asked exactly of a patient of the package being gathered.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "bundora/shell/ui/BundoraApp.h"
#include "bundora/shell/ui/CCrFollow.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "bundora/shell/ui/MainFrame.h"
#include "bundora/shell/ui/BundoraWorkspace.h"
#include "suite/archive/PpmdSubAllocator.h"
#include "suite/archive/SfxArchive.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/caserecord/PreviewPages.h"
#include "suite/patients/CasePackage.h"
#include "suite/patients/PackageFiles.h"
#include "suite/patients/ui/CPackProgressDlg.h"
#include "suite/patients/ui/CSelectFolderDialog.h"
#include "suite/patients/ui/CSelectFollowupDlg.h"
#include "suite/patients/ui/CSelectPatientDlg.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertorisation/ui/SymCoveredDlg.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/BuiltPrograms.h"
#include "platform/base/tests/OtherAccount.h"
#include "platform/db/PatientDatabase.h"
#include "platform/db/Statement.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/WebBrowser.h"
#include "platform/gui/testmain/Explorer.h"
#include "tools/sampledata/SampleData.h"
#include "tools/sfx/SfxExtractor.h"
#include "tools/unpack/PackageRestorer.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kActions = {
    "A packs 1 with follow-ups", "A packs 2",          "B packs 1",          "B packs 2 with follow-ups",
    "A closes",                  "B closes",           "folder: another",    "folder: Patdata",
    "Carnelio deletes 2",        "extract the last",   "rename the viewer's folder", "open Bundora",
    "Bundora's pages",           "A packs 1 again without follow-ups", "folder: a link",
    "folder: another account's", "A packs 2, No to more",  "folder: Cancel",
    "folder: its package's name taken by a folder",         "Bundora's Save As",
    "B packs 2 while the folder is swapped",               "Bundora prints to a file"};

// The sample data root, built once; each world links its read-only parts and copies the patients' folder.
const fs::path& SampleRoot() {
  static platform::TempDir built;
  static const fs::path root = [] {
    sampledata::BuildSampleDataRoot(built / "root", built / "cfg" / "LumetraD.ini");
    return built / "root";
  }();
  return root;
}

// The restorer a package carries, without the viewer's program (not needed to read a package), and a short stub in
// place of the program that would open it: the explorer reads a package, never runs it, and compressing the stub
// program would be most of every press's cost. Each world has its own (a press swaps its stub for a FIFO).
constexpr const char* kStub = "#!/bin/sh\necho 'a case package'\n";
void MakePrograms(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "Pack", std::ios::binary) << kStub;
  fs::create_symlink(platform::BuiltProgram("UnPack"), folder / "UnPack");
}

// Answers every question as a user who goes on: Yes, or Ok; follow-ups as the action says. Thread-safe: a build
// may ask from its worker.
class UserAnswers : public platform::Prompter {
 public:
  UserAnswers() : previous_(platform::CurrentPrompter()) { platform::SetPrompter(this); }
  ~UserAnswers() override { platform::SetPrompter(previous_); }
  platform::PromptAnswer Ask(const platform::PromptRequest& request) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++asked;
    texts_.push_back(request.text);
    if (request.text.find("include the 'Followup'") != std::string::npos)
      return followUps ? platform::PromptAnswer::Yes : platform::PromptAnswer::No;
    if (request.text.find("Do You want pack More Patient Data?") != std::string::npos)
      return more ? platform::PromptAnswer::Yes : platform::PromptAnswer::No;
    if (request.buttons == platform::PromptButtons::YesNo) return platform::PromptAnswer::Yes;
    return platform::PromptAnswer::Ok;
  }
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(texts_, {});
  }
  bool followUps = false;
  bool more = true;
  std::size_t asked = 0;  // every question and message so far

 private:
  std::mutex mutex_;
  std::vector<std::string> texts_;
  platform::Prompter* previous_;
};

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// The files of a package: restored and read from its archive.
std::map<std::string, std::string> PackageContents(const fs::path& package, const fs::path& scratch) {
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const std::string archive = platform::ReadFileText(suite::RestorePackage(package, scratch));
  std::map<std::string, std::string> files;
  for (const suite::SfxDirectoryEntry& entry : suite::ReadSfxDirectory(archive))
    files[entry.name] = archive.substr(entry.offset, entry.length);
  return files;
}

// The case files of a folder, by name.
std::map<std::string, std::string> CaseFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".cas" || ext == ".rsy" || ext == ".flw") files[e.path().filename().string()] = platform::ReadFileText(e.path());
  }
  return files;
}

class PackageWorld : public platform::testing::ExplorerRun {
 public:
  PackageWorld() {
    fs::create_directories(root_);
    for (const auto& e : fs::directory_iterator(SampleRoot())) {
      const std::string name = e.path().filename().string();
      if (name == "Patdata")
        fs::copy(e.path(), root_ / name, fs::copy_options::recursive);
      else if (name != "Package")
        fs::create_symlink(e.path(), root_ / name);
    }
    for (const fs::path& folder : {shared_, another_, theirs_, blocked_ / suite::kPackPackageName})
      fs::create_directories(folder);
    fs::create_directory_symlink(shared_, link_);
    MakePrograms(programs_);
    theirsGiven_ = platform::GiveToOtherAccount(theirs_);
    practice_ = CaseFiles(root_ / "Patdata");
    for (Window& w : windows_) Open(w);
  }
  ~PackageWorld() override {
    if (bundora_) bundora_->ExitInstance();
    bundora_.reset();
    for (Window& w : windows_) w.dialog.reset();
  }

  platform::testing::StepOutcome Step(std::size_t action) override {
    using platform::testing::StepOutcome;
    for (int i = 0; i < 6; ++i) modal_.Queue([this](QDialog& d) { return Answer(d); });
    answers_.Take();
    switch (action) {
      case 0: return Pack(windows_[0], "1", true);
      case 1: return Pack(windows_[0], "2", false);
      case 2: return Pack(windows_[1], "1", false);
      case 3: return Pack(windows_[1], "2", true);
      case 4: return Close(windows_[0]);
      case 5: return Close(windows_[1]);
      case 6: folder_ = another_; return StepOutcome::Done;
      case 7: folder_ = root_ / "Patdata"; return StepOutcome::Done;
      case 8: return DeletePatient2();
      case 9: return Extract();
      case 10: return RenameViewerFolder();
      case 11: return OpenBundora();
      case 12: return BundoraPages();
      case 13:
        if (!windows_[0].followUps.contains("1")) return StepOutcome::NotApplicable;
        return Pack(windows_[0], "1", false);
      case 14: folder_ = link_; return StepOutcome::Done;
      case 15:
        if (!theirsGiven_) return StepOutcome::NotApplicable;
        folder_ = theirs_;
        return StepOutcome::Done;
      case 16: return Pack(windows_[0], "2", false, false);
      case 17: folder_.clear(); return StepOutcome::Done;
      case 18: folder_ = blocked_; return StepOutcome::Done;
      case 19: return BundoraSaveAs();
      case 20: {
        swapDuringBuild_ = true;
        const auto outcome = Pack(windows_[1], "2", false);
        swapDuringBuild_ = false;
        return outcome;
      }
      case 21: return BundoraPrintToFile();
    }
    return StepOutcome::NotApplicable;
  }

  // The sample follows what a user's last steps left open: a package built is extracted; an extraction is opened
  // in the viewer, whose pages and lists are then used, or another patient's package is built to extract over it.
  double Weight(std::size_t action) override {
    const auto built = packages_.find(last_);
    const bool unextracted = built != packages_.end() && built->second.files != viewerFiles_;
    const bool viewerBusy = bundora_ && bundora_->Package().FolderUnchanged();
    static const std::map<std::size_t, std::string> packs = {{0, "1"},  {1, "2"},  {2, "1"}, {3, "2"},
                                                             {13, "1"}, {16, "2"}, {20, "2"}};
    switch (action) {
      case 9: return unextracted && !viewerBusy ? 4.0 : 1.0;
      case 11: return !viewerFiles_.empty() && !unextracted && !bundora_ ? 4.0 : 1.0;
      case 12:
      case 19:
      case 21: return viewerBusy ? 4.0 : 1.0;
    }
    // After an extraction the viewer may still take another: a package of a patient it does not hold.
    const auto pack = packs.find(action);
    if (pack == packs.end() || viewerFiles_.empty() || unextracted || viewerBusy) return 1.0;
    const bool held = std::any_of(viewerFiles_.begin(), viewerFiles_.end(),
                                  [&pack](const auto& file) { return file.first.starts_with(pack->second + "."); });
    return held ? 1.0 : 3.0;
  }

  // A window closed and opened again, and the viewer opened, write nothing: a later press or page shows them.
  bool ShowsOnlyLater(std::size_t action) override { return action == 4 || action == 5 || action == 11; }

  // A folder choice is the answer the next folder questions get; nothing happens until a press asks.
  bool OnlySets(std::size_t action) override {
    static const std::set<std::size_t> folderChoices = {6, 7, 14, 15, 17, 18};
    return folderChoices.contains(action);
  }

  // Every file the world writes: the patients' copy, the package folders, the viewer's and the scratch folder.
  std::vector<fs::path> Folders() override { return {tmp_.Path()}; }

  // ---- The points inside a step (platform/gui/testmain/PointSweep.h): every message shown counts as telling;
  // at a point of one window's press the other window presses, or patient 2 is deleted while his package is made.
  std::optional<std::size_t> Told() override { return answers_.asked; }
  std::vector<std::size_t> Interleaved(std::size_t action) override {
    static const std::set<std::size_t> firstWindow = {0, 1, 13, 16}, ofPatient2 = {1, 3, 16, 20};
    if (action > 3 && action != 13 && action != 16 && action != 20) return {};
    std::vector<std::size_t> others = {firstWindow.contains(action) ? std::size_t(3) : std::size_t(0)};
    if (ofPatient2.contains(action)) others.push_back(8);
    return others;
  }

  std::string Check() override {
    std::string found = std::exchange(fault_, {});
    for (const auto& [destination, built] : packages_) {
      if (platform::IdentityOf(destination / suite::kPackPackageName) != built.identity)
        found += "the package in " + destination.string() + " changed without its window reporting it; ";
    }
    if (CaseFiles(root_ / "Patdata") != practice_) found += "the practice's case files changed; ";
    if (!fs::is_symlink(link_)) found += "the link chosen as a destination was replaced; ";
    for (const char* file : {suite::kPackPackageName, suite::kPackRestorerName})
      if (fs::exists(theirs_ / file)) found += "a package was put in another account's folder; ";
    for (const fs::path& folder : {shared_, another_, blocked_})
      found += destinations_[folder].Compare(folder.filename().string() + "/",
                                             platform::testing::ReadFolderFiles(folder, {}, true));
    if (fs::exists(viewer_))
      found += viewerModel_.Compare("viewer/", platform::testing::ReadFolderFiles(viewer_, [](const std::string& name) {
        return name.ends_with(".lock");  // the viewer's hold on its folder
      }));
    return found;
  }

 private:
  struct Window {
    suite::CaseSession session;
    std::unique_ptr<suite::CSelectPatientDlg> dialog;
    std::map<fs::path, platform::FileIdentity> lastBuilt;  // what it put in each folder last
    std::map<std::string, bool> followUps;                 // the open package's patients: with follow-ups?
  };
  struct Built {
    platform::FileIdentity identity;
    std::map<std::string, std::string> files;
  };

  void Open(Window& w) {
    w.session.Patient().physicianId = "1";
    w.session.m_strPhysician = "Dr. Anselm K. Darrow";
    dbs_.push_back(std::make_unique<platform::db::Database>(
        platform::db::OpenPatientDatabase(root_, platform::db::OpenMode::ExistingOnly)));
    suite::PatientDialogContext context{w.session, *dbs_.back(), root_};
    context.programFolder = programs_;
    w.dialog = std::make_unique<suite::CSelectPatientDlg>(context, true);
    w.followUps.clear();
  }

  int Answer(QDialog& d) {
    if (auto* build = dynamic_cast<suite::CPackProgressDlg*>(&d); build && swapDuringBuild_)
      return SwapDuringBuild(*build);
    if (auto* folder = dynamic_cast<suite::CSelectFolderDialog*>(&d)) {
      if (folder_.empty()) return int(QDialog::Rejected);  // Cancel
      folder->TryFolder(QString::fromStdString(folder_.string()));
      return folder->result();
    }
    if (auto* followUps = dynamic_cast<suite::CSelectFollowupDlg*>(&d)) {
      followUps->OnSelectAll(true);
      followUps->accept();
      return followUps->result();
    }
    if (auto* patients = dynamic_cast<bundora::CPackedPatientDlg*>(&d)) {
      patients->List()->setCurrentItem(patients->List()->topLevelItem(0));
      patients->OnOK();
      return patients->result();
    }
    if (auto* file = dynamic_cast<QFileDialog*>(&d)) {
      file->selectFile(QString::fromStdString(saveAs_.string()));
      return int(QDialog::Accepted);
    }
    if (auto* symptoms = dynamic_cast<bundora::CPackedSymptomsDlg*>(&d); symptoms && !printTo_.empty()) {
      symptoms->OnRepTable();
      return symptoms->result();
    }
    if (auto* covered = dynamic_cast<suite::CSymCoveredDlg*>(&d)) {
      covered->OnPrint();
      return int(QDialog::Rejected);
    }
    if (auto* print = qobject_cast<QPrintDialog*>(&d)) {
      print->printer()->setOutputFormat(QPrinter::PdfFormat);
      print->printer()->setOutputFileName(QString::fromStdString(printTo_.string()));
      printAsked_ = true;
      return int(QDialog::Accepted);
    }
    if (auto* symptoms = dynamic_cast<bundora::CPackedSymptomsDlg*>(&d); symptoms && !saveAs_.empty())
      symptoms->OnSaveAs();
    return dynamic_cast<bundora::CPackedSymptomsDlg*>(&d) ? int(QDialog::Rejected) : d.result();
  }

  // Another account swaps the destination while the package builds: once the build has looked at the folder (it
  // reads the stub, here a FIFO fed only now), the folder is renamed away and a link to his folder put at its name.
  // The package still reaches the folder the user chose; the swap is undone after the build.
  int SwapDuringBuild(suite::CPackProgressDlg& build) {
    const fs::path stub = programs_ / "Pack", chosen = fs::path(windows_[1].dialog->Destination()).parent_path();
    const fs::path moved = tmp_ / "moved";
    fs::remove(stub);
    ::mkfifo(stub.c_str(), 0600);
    build.Start();
    int fd = -1;  // open once the build reads the stub; a build that ends before (a folder refused) never does
    while (build.Result() == suite::CPackProgressDlg::Outcome::Running &&
           (fd = ::open(stub.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const bool swapped = fd >= 0 && ::rename(chosen.c_str(), moved.c_str()) == 0;
    if (swapped) fs::create_directory_symlink(theirs_, chosen);
    if (fd >= 0) {
      ::fcntl(fd, F_SETFL, 0);  // the stub written whole
      const std::string text = kStub;
      if (::write(fd, text.data(), text.size()) != ssize_t(text.size())) fault_ += "the stub could not be fed; ";
      ::close(fd);
    }
    build.WaitUntilFinished();
    if (swapped) {
      fs::remove(chosen);
      fs::rename(moved, chosen);
    }
    fs::remove(stub);
    std::ofstream(stub, std::ios::binary) << kStub;
    return build.result();
  }

  // Recorded Symptoms > Save As.
  platform::testing::StepOutcome BundoraSaveAs() {
    return ViewerWrites(savedLists_, "saved list", ".txt", saveAs_, [this] {
      bundora_->MainFrame()->findChild<QAction*>("recordedSymptoms")->trigger();
      return true;
    });
  }

  // Recorded Symptoms > Rep_Table > Symptom Covered > Print, into a PDF file.
  platform::testing::StepOutcome BundoraPrintToFile() {
    return ViewerWrites(printedFiles_, "printed", ".pdf", printTo_, [this] {
      printAsked_ = false;
      bundora_->MainFrame()->findChild<QAction*>("recordedSymptoms")->trigger();
      if (auto* table = bundora_->Workspace().Views().FindAs<suite::CRepView>(bundora::kBundoraRepView)) {
        table->SelectRemedy(0);
        table->OnFormButton(suite::CRepView::kCoveredButton);
      }
      return std::exchange(printAsked_, false);
    });
  }

  // A write of the viewer into its folder, in turn under a name of the package's own files (refused: the folder
  // stays as it was) and under a name of the user's own there (kept there by later extractions). `aim` is what the
  // write's file dialog is answered with; `write` says whether it was asked for a file at all.
  platform::testing::StepOutcome ViewerWrites(int& count, const std::string& mine, const std::string& extension,
                                              fs::path& aim, const std::function<bool()>& write) {
    if (!bundora_ || !bundora_->Package().HasPatient() || !bundora_->Package().FolderUnchanged())
      return platform::testing::StepOutcome::NotApplicable;
    const bool own = ++count % 2 == 0;
    const std::string name =
        own ? mine + " " + std::to_string(count) + extension : bundora_->Package().patient.regNo + ".rsy";
    aim = viewer_ / name;
    const bool asked = write();
    aim.clear();
    const std::vector<std::string> texts = answers_.Take();
    if (own && fs::exists(viewer_ / name)) {
      viewerModel_.ExpectAny(name);
      userFiles_.insert(name);
    }
    if (!own && asked && !Contains(texts, "is a file of the case package"))
      fault_ += "a " + mine + " file under a name of the package's own files was not refused; ";
    return platform::testing::StepOutcome::Done;
  }

  platform::testing::StepOutcome Pack(Window& w, const std::string& regno, bool followUps, bool more = true) {
    QTreeView* list = w.dialog->findChild<QTreeView*>("patientList");
    int row = -1;
    for (int i = 0; list && i < list->model()->rowCount(); ++i)
      if (list->model()->index(i, 0).data().toString() == QString::fromStdString(regno)) row = i;
    if (row < 0) return platform::testing::StepOutcome::NotApplicable;
    suite::SelectListRow(*list, row);
    std::map<fs::path, platform::FileIdentity> before;
    for (const fs::path& folder : {shared_, another_, root_ / "Patdata"})
      before[folder] = platform::IdentityOf(folder / suite::kPackPackageName);
    answers_.followUps = followUps;
    answers_.more = more;
    const bool inOpenPackage = w.followUps.contains(regno);
    w.dialog->OnMakeBundora();
    answers_.more = true;
    const std::vector<std::string> texts = answers_.Take();
    if (!deleted_.contains(regno) && Contains(texts, "Already Packed") != inOpenPackage)
      fault_ += inOpenPackage ? "a patient of the open package was packed again without asking; "
                              : "\"Already Packed\" was asked of a patient of no open package; ";
    const bool reported = Contains(texts, "Patient Data Packed in");
    if (!w.dialog->PackageOpen() && !reported) w.followUps.clear();
    if (!reported) {
      ReportedNothing(w, regno, texts);
      return platform::testing::StepOutcome::Done;
    }
    if (deleted_.contains(regno)) fault_ += "a patient deleted meanwhile was packed; ";
    const fs::path destination = fs::path(w.dialog->Destination()).parent_path();
    const platform::FileIdentity after = platform::IdentityOf(destination / suite::kPackPackageName);
    const auto mine = w.lastBuilt.find(destination);
    if (before[destination].Known() && (mine == w.lastBuilt.end() || mine->second != before[destination]) &&
        !Contains(texts, "already exists"))
      fault_ += "a package this window did not write last was replaced without asking; ";
    w.followUps[regno] = followUps;
    for (const std::string& gone : deleted_) w.followUps.erase(gone);  // each press drops the deleted
    w.lastBuilt[destination] = after;
    CheckBuilt(w, destination, texts);
    platform::testing::FileModel& there = destinations_[destination];
    there.ExpectAny(suite::kPackPackageName);  // its identity is compared with the one reported
    there.Expect(suite::kPackRestorerName, std::to_string(fs::file_size(programs_ / "UnPack")));
    if (!more && w.dialog->PackageOpen()) fault_ += "No to \"pack more?\" left the package open; ";
    if (!w.dialog->PackageOpen()) w.followUps.clear();  // the next press starts a package of its own
    return platform::testing::StepOutcome::Done;
  }

  // A press of a patient who is there, into a folder of the user's own (chosen now or by an earlier press), packs
  // him there: every question is answered as a user who goes on, so a press that says nothing of a package has
  // failed.
  void ReportedNothing(const Window& w, const std::string& regno, const std::vector<std::string>& texts) {
    if (deleted_.contains(regno) || w.dialog->Destination().empty()) return;
    const fs::path aimed = fs::path(w.dialog->Destination()).parent_path();
    if (aimed != shared_ && aimed != another_ && aimed != root_ / "Patdata") return;
    fault_ += "a press of patient " + regno + " into " + aimed.filename().string() +
              ", a folder of the user's own, reported no package there" +
              (texts.empty() ? std::string() : " (said last: " + texts.back() + ")") + "; ";
  }

  // The package just built holds exactly the patients reported, one line each, each with his own files.
  void CheckBuilt(const Window& w, const fs::path& destination, const std::vector<std::string>& texts) {
    Built built{platform::IdentityOf(destination / suite::kPackPackageName),
                PackageContents(destination / suite::kPackPackageName, scratch_)};
    std::vector<std::string> listed;
    for (const std::string& line : suite::ParsePatDet(built.files[suite::kPatDetFile]).lines)
      listed.push_back(suite::PatDetPatientName(line));
    std::string reported;
    for (const std::string& text : texts)
      if (text.find("Patient Data Packed in") != std::string::npos) reported = text;
    std::string expected;
    for (const std::string& name : listed) expected += name + "\n";
    if (reported.find("The package holds:\n" + expected + "Do You") == std::string::npos)
      fault_ += "the package's list differs from what its window reported; ";
    if (listed.size() != w.followUps.size()) fault_ += "the package lists a patient other than once; ";
    for (const auto& [regno, withFollowUps] : w.followUps) {
      for (const char* extension : {".rsy", ".cas"}) {
        const fs::path practice = root_ / "Patdata" / (regno + extension);
        const auto packed = built.files.find(regno + extension);
        if (fs::exists(practice) ? packed == built.files.end() || packed->second != platform::ReadFileText(practice)
                                 : packed != built.files.end())
          fault_ += "patient " + regno + "'s " + extension + " is not his own; ";
      }
      CheckFollowUps(built, regno, withFollowUps);
    }
    std::set<std::string> tables;
    for (const std::string& table : suite::PackageTables()) {
      const std::string name = table.substr(table.find_last_of('\\') + 1);
      tables.insert(name);
      const auto packed = built.files.find(name);
      if (packed == built.files.end())
        fault_ += "the package lacks the table " + name + "; ";
      else if (packed->second != platform::ReadFileText(platform::ResolveDataPath(root_, table)))
        fault_ += "the package's " + name + " is not the data root's; ";
    }
    for (const auto& [name, content] : built.files) {
      const fs::path file(name);
      const std::string extension = file.extension().string();
      if (extension == ".cas" || extension == ".rsy" || extension == ".flw") {
        if (!w.followUps.contains(file.stem().string()))
          fault_ += "the package carries " + name + " of a patient it does not list; ";
      } else if (name != suite::kPatDetFile && !tables.contains(name)) {
        fault_ += "the package carries " + name + ", a file for nobody; ";
      }
    }
    for (const std::string& name : listed)
      if (deleted_.contains(name.substr(0, name.find(' ')))) fault_ += "the package lists a deleted patient; ";
    packages_[destination] = std::move(built);
    last_ = destination;
  }

  // A press with follow-ups carries every FOLLOW row of the patient (all are chosen), field by field, in the order
  // of their visit dates; one without, or of a patient with none, carries no follow-up file.
  void CheckFollowUps(const Built& built, const std::string& regno, bool withFollowUps) {
    const auto packed = built.files.find(regno + ".flw");
    if (!withFollowUps) {
      if (packed != built.files.end()) fault_ += "patient " + regno + " carries follow-ups of an earlier press; ";
      return;
    }
    const std::vector<suite::FollowUpFields> rows = FollowRows(regno);
    if (rows.empty()) {
      if (packed != built.files.end()) fault_ += "patient " + regno + " carries follow-ups he does not have; ";
      return;
    }
    if (packed == built.files.end()) {
      fault_ += "patient " + regno + "'s follow-ups are missing from a press with follow-ups; ";
      return;
    }
    if (suite::ParseFollowUpFile(packed->second) != rows)
      fault_ += "patient " + regno + "'s packed follow-ups are not his FOLLOW rows; ";
  }

  // The patient's FOLLOW rows as the package writes them, read here with a query of our own.
  std::vector<suite::FollowUpFields> FollowRows(const std::string& regno) {
    std::vector<suite::FollowUpFields> rows;
    platform::db::Statement rowsOf = dbs_.front()->Prepare(
        "SELECT VISITDATE, COMP, PRESCN, POTENCY, REPETITION, EVALN FROM FOLLOW WHERE REG_NO = ?1 "
        "ORDER BY VISITDATE, FLWID");
    rowsOf.BindInt(1, std::stol(regno));
    while (rowsOf.Step()) {
      const platform::db::DateTime date = rowsOf.ColumnDateTime(0);
      char day[16];
      std::snprintf(day, sizeof day, "%02d/%02d/%04d", date.day, date.month, date.year);
      rows.push_back({date.IsZero() ? std::string() : std::string(day), rowsOf.ColumnText(1), rowsOf.ColumnText(2),
                      rowsOf.ColumnText(3), rowsOf.ColumnText(4), rowsOf.ColumnText(5)});
    }
    return rows;
  }

  platform::testing::StepOutcome Close(Window& w) {
    w.dialog->findChild<QPushButton*>("closeButton")->click();
    w.dialog.reset();
    Open(w);
    return platform::testing::StepOutcome::Done;
  }

  // Carnelio's Delete: his rows and his files go.
  platform::testing::StepOutcome DeletePatient2() {
    if (deleted_.contains("2")) return platform::testing::StepOutcome::NotApplicable;
    const std::string command =
        "'" + platform::BuiltProgram("carnelio-delete-patient").string() + "' '" + root_.string() + "' 2";
    if (std::system(command.c_str()) != 0) fault_ += "Carnelio could not delete patient 2; ";
    for (const char* extension : {".cas", ".rsy", ".flw"}) practice_.erase(std::string("2") + extension);
    deleted_.insert("2");
    return platform::testing::StepOutcome::Done;
  }

  // The last package, restored and extracted into the viewer's folder, or the patients' folder when that is the
  // folder chosen last.
  platform::testing::StepOutcome Extract() {
    if (last_.empty()) return platform::testing::StepOutcome::NotApplicable;
    const bool intoPatdata = folder_ == root_ / "Patdata";
    const fs::path target = intoPatdata ? folder_ : viewer_;
    const std::map<std::string, std::string>& files = packages_[last_].files;
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    const std::string archive = platform::ReadFileText(suite::RestorePackage(last_ / suite::kPackPackageName, scratch_));
    bool extracted = true;
    try {
      suite::ExtractPackage(archive, target);
    } catch (const std::runtime_error&) {
      extracted = false;
    }
    if (intoPatdata && extracted) fault_ += "a package was extracted into the practice's patient folder; ";
    if (!intoPatdata && extracted) {
      if (bundora_ && bundora_->Package().FolderUnchanged()) fault_ += "a package was extracted under a running viewer; ";
      // The earlier package's files go, the new package's take their names; the user's files stay.
      for (const auto& [name, content] : viewerFiles_)
        if (!files.contains(name)) viewerModel_.Remove(name);
      for (const auto& [name, content] : files) viewerModel_.Expect(name, content);
      viewerFiles_ = files;
    }
    return platform::testing::StepOutcome::Done;
  }

  platform::testing::StepOutcome RenameViewerFolder() {
    if (!fs::exists(viewer_)) return platform::testing::StepOutcome::NotApplicable;
    fs::rename(viewer_, viewer_.parent_path() / ("viewer moved " + std::to_string(++moved_)));
    viewerFiles_.clear();
    viewerModel_ = {};
    userFiles_.clear();
    return platform::testing::StepOutcome::Done;
  }

  platform::testing::StepOutcome OpenBundora() {
    if (bundora_ || !fs::exists(viewer_ / suite::kPatDetFile)) return platform::testing::StepOutcome::NotApplicable;
    const fs::path started = fs::current_path();
    fs::current_path(viewer_);
    bundora_ = std::make_unique<bundora::CBundoraApp>();
    bundora_->InitInstance();
    fs::current_path(started);
    held_ = viewerFiles_;
    return platform::testing::StepOutcome::Done;
  }

  // Each page of the viewer shows its own package's patient and follow-ups.
  platform::testing::StepOutcome BundoraPages() {
    if (!bundora_) return platform::testing::StepOutcome::NotApplicable;
    const bundora::BundoraPackage& package = bundora_->Package();
    for (const char* page : {"followup", "fullCaseRecord"}) {
      QAction* action = bundora_->MainFrame()->findChild<QAction*>(page);
      if (!action || !action->isEnabled()) continue;
      action->trigger();
      auto* view = qobject_cast<bundora::CCrFollow*>(bundora_->Workspace().Views().Find(bundora::kBundoraCaseView));
      if (!view) continue;
      if (std::string(page) == "fullCaseRecord") {
        CheckCaseRecordPage(*view, package.patient.regNo);
        continue;
      }
      // Every package of this practice carries the same follow-ups of a patient: a page shows them exactly when
      // the viewer's own package does.
      const std::string flw = package.patient.regNo + ".flw";
      const QString shown = view->Browser().Frames().empty() ? QString() : view->Browser().Frames().front()->toPlainText();
      std::set<std::string> known;
      for (const auto& [folder, built] : packages_)
        if (built.files.contains(flw))
          for (const suite::FollowUpFields& f : suite::ParseFollowUpFile(built.files.at(flw)))
            if (f.size() > 1 && !f[1].empty()) known.insert(f[1].substr(0, f[1].find(" : ")));
      for (const std::string& complaint : known)
        if (shown.contains(QString::fromStdString(complaint)) != held_.contains(flw))
          fault_ += "the viewer's follow-up page does not show its own package's follow-ups; ";
    }
    return platform::testing::StepOutcome::Done;
  }

  // The Full Case Record page shows the case record the viewer's own package carries: every line of a page made
  // afresh from that record is on it.
  void CheckCaseRecordPage(bundora::CCrFollow& view, const std::string& regno) {
    const auto record = held_.find(regno + ".cas");
    if (record == held_.end()) return;
    const fs::path copy = scratch_ / "held.cas";
    fs::create_directories(scratch_);
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << record->second;
    const suite::CaseRecordLoad load = suite::ReadCaseRecordFile(copy);
    if (load.state != suite::CaseRecordFileState::Read) return;
    QTextDocument fresh;
    fresh.setHtml(QString::fromStdString(suite::WriteFullCaseRecordHtml(nullptr, load.record)));
    const QString shown = view.Browser().Frames().empty() ? QString() : view.Browser().Frames().front()->toPlainText();
    for (const QString& line : fresh.toPlainText().split('\n'))
      if (!line.trimmed().isEmpty() && !shown.contains(line.trimmed())) {
        fault_ += "the viewer's Full Case Record page does not show its own package's case record; ";
        return;
      }
  }

  platform::TempDir tmp_;
  fs::path root_ = tmp_ / "root";
  fs::path shared_ = tmp_ / "shared", another_ = tmp_ / "another", viewer_ = tmp_ / "viewer";
  fs::path scratch_ = tmp_ / "scratch", programs_ = tmp_ / "programs";
  fs::path link_ = tmp_ / "link", theirs_ = tmp_ / "theirs";  // a link to `shared_`; another account's folder
  fs::path blocked_ = tmp_ / "blocked";  // its package's name is a folder's: a build there fails
  std::map<fs::path, platform::testing::FileModel> destinations_;
  platform::testing::FileModel viewerModel_;  // the extraction folder's
  int savedLists_ = 0;
  fs::path saveAs_;                   // the name the next Save As dialog is answered with
  int printedFiles_ = 0;
  fs::path printTo_;                  // the file the next print dialog prints into
  bool printAsked_ = false;           // the print dialog was answered with it
  std::set<std::string> userFiles_;  // the user's own files in the extraction folder
  bool theirsGiven_ = false;
  bool swapDuringBuild_ = false;  // the next press's destination is swapped while it builds
  fs::path folder_ = shared_;  // what the next folder choice is answered with
  UserAnswers answers_;
  platform::ScriptedModalRunner modal_;
  std::vector<std::unique_ptr<platform::db::Database>> dbs_;
  Window windows_[2];
  std::map<fs::path, Built> packages_;  // the last package each folder received, as reported
  fs::path last_;
  std::set<std::string> deleted_;
  std::map<std::string, std::string> practice_, viewerFiles_, held_;
  std::unique_ptr<bundora::CBundoraApp> bundora_;
  int moved_ = 0;
  std::string fault_;
};

}  // namespace

TEST(PackageExplorer, EveryPackageHoldsWhatItsWindowReportedAndEveryViewerItsOwn) {
  SampleRoot();
  // Thousands of presses, each packing a few kilobytes with a model sized for megabytes: its memory is taken page
  // by page as the coder touches it.
  suite::PpmdSubAllocator::SetMemory(suite::PpmdSubAllocator::Memory::OnFirstTouch);
  platform::testing::ExploreOptions options;
  options.maxDepth = 4;
  options.sampleSize = 50;
  options.sampleMaxLength = 10;  // a press, its extraction and the viewer's steps on it, and a press again
  platform::testing::ExpectExploredClean(kActions, [] { return std::make_unique<PackageWorld>(); }, options);
}

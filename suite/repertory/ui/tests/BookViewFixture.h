/*
 * Builds the surroundings a book view needs in a test: chapter files in a temporary folder, a
 * settings folder, a shown MDI area and a fake host. The fixture's constructor writes the optional
 * level setting and the chapter before a view exists; Open then creates document, frame and view
 * through a document template. The views report to the host, whose public fields let a test set
 * the answers beforehand and read back the calls afterwards.
 */
#pragma once
// A book view over a chapter built in the test, in an MDI area of its own, with a host that keeps what the
// view tells it and the settings file in a temporary folder.
#include <QMdiArea>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/ui/KestromView.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/testmain/ConfigDirScope.h"

namespace suite::booktest {

class FakeBookHost : public BookViewHost {
 public:
  platform::ViewRegistry& Views() override { return views; }
  const CRemedyTable* RemedyTable() override { return nullptr; }
  std::optional<ChapterDescription> DescribeChapter(const std::string& fileName) override {
    // Goes by the bare name, so chap.new in another folder would match too; any other name has no
    // description.
    if (fileName != "chap.new") return std::nullopt;
    return ChapterDescription{"Haverell", "Mind", 7, ""};
  }
  std::string BookViewCaption() override { return caption; }
  std::vector<LayoutCell>& LineCells() override { return lineCells; }
  std::vector<LayoutCell>& RemedyCells() override { return remedyCells; }
  void BookViewOpened(const std::string& newPath, QWidget*) override { opened.push_back(newPath); }
  void BookViewClosed(const std::string& newPath, QWidget*) override { closed.push_back(newPath); }
  std::string CaseName() override { return "Speed Case"; }
  int RecordedCount() override { return recorded; }
  int DeletedCount() override { return deleted; }
  bool HasDrugRelations(const std::string&) override { return true; }
  bool HasKeynotes(const std::string&) override { return keynotes; }
  platform::CommandTargets& Targets() override { return targets; }
  void SetLastQuickSearch(const std::string& bookChapter) override { lastQuickSearch = bookChapter; }
  void PostCloseRepertorisationViews() override { ++repViewsClosed; }

  platform::ViewRegistry views;
  platform::CommandTargets targets;
  std::string caption;
  std::vector<LayoutCell> lineCells = BookLineCells();
  std::vector<LayoutCell> remedyCells = BookRemedyCells();
  std::vector<std::string> opened, closed;
  int recorded = 3, deleted = 0;
  bool keynotes = true;
  std::string lastQuickSearch;
  int repViewsClosed = 0;
};

// Grades cycle through four values from `grade` up while the remedy numbers count from 0:
// Remedies(3) gives grades 1, 2, 3 to remedies 0, 1, 2.
inline std::string Remedies(int count, int grade = 1) {
  std::string bytes;
  for (int i = 0; i < count; ++i) AppendRemedyEntry(bytes, {grade + i % 4, i});
  return bytes;
}

// `count` rubrics: main rubrics with two sub-rubrics each, every fifth one with 30 remedies.
inline void WriteChapter(const std::filesystem::path& base, int count) {
  ChapterWriter w;
  for (int i = 0; i < count; ++i) {
    // Rubric 0 gets 30 remedies, rubric 1 gets 4 and rubric 2 gets 5; tests of the remedy scroll
    // bar count on these lengths.
    const int remedies = i % 5 == 0 ? 30 : 3 + i % 7;
    // The level is 2 + i % 3, so rubric 3 is "2 RUBRIC 3", while rubrics 4 and 5 are its
    // sub-rubrics on levels 3 and 4.
    if (i % 3 == 0)
      w.Add(2, "2 RUBRIC " + std::to_string(i), Remedies(remedies));
    else
      w.Add(std::uint16_t(2 + i % 3), std::to_string(2 + i % 3) + "  sub-rubric " + std::to_string(i),
            Remedies(remedies));
  }
  w.WriteFiles(ChapterPaths::FromBase(base));
}

class BookViewFixture {
 public:
  explicit BookViewFixture(int rubrics = 100, const std::string& levelSetting = "") {
    // An empty argument writes no key at all, which is not the same setting as a key with an empty
    // value.
    if (!levelSetting.empty())
      platform::ProfileFile(platform::SettingsFilePath()).WriteString("SymptomLevel", "Level", levelSetting);
    WriteChapter(data / "chap", rubrics);
    area.resize(1024, 700);
    area.show();
    area.activateWindow();
    (void)QTest::qWaitForWindowActive(&area);
  }

  // Opens the chapter in a book view designed for a 1024 x 768 screen.
  CKestromView* Open() { return Open(data / "chap.new"); }
  // Each view gets commands of its own from `commands`; the result is null when no frame opened or
  // its view is of another type.
  CKestromView* Open(const std::filesystem::path& newPath) {
    platform::DocTemplate t(
        "Lumetra", [] { return std::make_unique<platform::MdiDocument>(); },
        [](std::unique_ptr<platform::MdiDocument> doc) { return new platform::MdiChildFrame(std::move(doc)); },
        [this] { return new CKestromView(host, commands ? commands() : nullptr, QSize(1024, 768)); });
    platform::MdiChildFrame* frame = t.OpenDocumentFile(area, newPath.string());
    return frame ? dynamic_cast<CKestromView*>(frame->View()) : nullptr;
  }

  platform::TempDir config;
  // Outlives the views, which store their settings as they close.
  platform::testing::ConfigDirScope configScope{config.Path()};
  platform::TempDir data;
  FakeBookHost host;
  std::function<std::unique_ptr<BookCommands>()> commands;  // the views' commands; none when empty
  // Declared last and so destroyed first: the frames and views in it still reach the host and the
  // folders while they close.
  QMdiArea area;
};

}  // namespace suite::booktest

#pragma once
// The main program's side of the chapter picker (view kind 13) and the quick symptom finder (view kind 17):
// the host both views work through, over the application's workspace, tables and case session.
#include <QSize>
#include <memory>
#include <string>
#include <vector>

#include "suite/repertory/ui/ChapterViewsHost.h"
#include "suite/repertory/ui/SharedTargets.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

class LumetraChapterViewsHost : public ChapterViewsHost {
 public:
  explicit LumetraChapterViewsHost(CLumetraApp& app) : m_app(app) {}

  platform::ViewRegistry& Views() override;
  platform::CommandTargets& Targets() override;
  std::filesystem::path DataRoot() const override;
  std::unique_ptr<CRepSrCls> CreateSearchEngine() override;
  void SetPaneText(int pane, const std::string& text) override;
  void SetPaneIcon(bool shown) override;
  void Help(int topic) override;
  void OpenView(int kind) override;

  PickedLists Picked(int viewPurpose) override;
  std::vector<QPointer<QWidget>>& BookViews() override;
  void SetUnlistChapters(bool unlist) override;
  void ForgetUnopenedChapters() override;
  std::optional<int> FileNumberOf(const std::string& fileName) override;
  void ShowChapterAt(const std::string& shortPath, int rubric) override;
  void BringChapterForward(const std::string& shortPath) override;

  std::string& LastQuickSearch() override { return m_strLastQuickSearch; }
  void SetCurrentChapterPath(const std::string& shortPath) override { m_strCurrentChapterPath = shortPath; }
  const std::string& CurrentChapterPath() const { return m_strCurrentChapterPath; }
  int RecordedCount() const override;
  int DeletedCount() const override;
  std::vector<std::string> Record(const FinderRecord& rubric) override;
  void CloseRepertorisationViews() override;
  void Repertorise() override;

  // The chapters picked for the Convert Repertory To Materia Medica and Group Symptom dialogs, which read them.
  std::vector<std::string> m_mapExtractChapterPaths;
  std::vector<std::string> m_mapExtractChapterCaptions;

  // What the picker (kind 13) being made opens for, and the size the picker and the finder (kind 17) scale their
  // design to: the workspace's, or the screen's when there is no workspace yet.
  const ChapterPickerOpening& Opening() const { return m_opening; }
  QSize FormAreaSize() const;

 private:
  friend std::unique_ptr<LumetraChapterViewsHost> RegisterChapterViews(CLumetraApp& app);

  // Opens the picker anew for the opening's purpose.
  void OpenPicker(const ChapterPickerOpening& opening);

  CLumetraApp& m_app;
  ChapterPickerOpening m_opening;  // the opening of the picker being made; only while OpenPicker runs
  platform::TargetRegistration m_pickerTarget;
  std::string m_strLastQuickSearch;     // "Haverell->Mind"; empty until the finder first opens
  std::string m_strCurrentChapterPath;  // the finder's chapter, "Haverell\hvmind.new"
};

// Makes the host of view kinds 13 and 17 and registers the chapter picker's target; the returned host must
// outlive the program's windows.
std::unique_ptr<LumetraChapterViewsHost> RegisterChapterViews(CLumetraApp& app);

}  // namespace lumetra

#pragma once
// The application on a sample data root (built once per test program) with its main frame, the tables the
// materia medica views read and the views registered; topics are opened from the sample books or written on
// the spot into "Test.mat" of the materia medica folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "suite/materiamedica/TopicCipher.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/LumetraMatMedViews.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::mmtest {
using namespace suite;

using sampletest::SampleDir;

class MatMedUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sampletest::UseSharedSampleRoot(); }

  void SetUp() override {
    platform::ProfileFile settings(platform::SettingsFilePath());
    for (const char* key : {"FONT", "COLOR", "FONTSIZE", "FONTTYPE"}) settings.DeleteKey("CFONTCOLOR", key);
    app = sampletest::MakeSampleApp();
    app->Tables().CreateRemedyTable();
    app->Tables().LoadMatMedBookNames();
    app->Tables().LoadRemedyFullNames();
    app->Tables().LoadFullProp();
    frame = std::make_unique<CMainFrame>(*app);
    frame->resize(1024, 720);
    frame->show();
    host = RegisterMatMedViews(*app);
    SetViewFactories(*app, {.matMed = host.get()});
  }
  void TearDown() override {
    app->Workspace().CloseAllViews();
    frame.reset();
    host.reset();
    app.reset();
  }

  // Makes the sample topic `index` of the first book current.
  void MakeSampleTopicCurrent(int index) {
    const auto& topics = app->Tables().m_matMedTables.topics;
    auto it = std::next(topics.begin(), index);
    TopicOpening opening;
    opening.topics[it->first] = *MakeOpenRequest(app->Tables().m_matMedTables, it->first);
    opening.firstWithoutView = true;
    ASSERT_EQ(app->OpenMatMedBook(std::move(opening)), 1);
  }
  // Writes `text` as the topic of "Test.mat" and makes it current, as a topic of the book "Haverell".
  void MakeTopicCurrent(const std::string& text, const std::string& title = "Acon") {
    platform::AtomicWriteFile(app->m_szMatMedPath / "Test.mat", Encrypt(text));
    MatMedCurrentTopic& topic = app->m_currentTopic;
    topic.m_strTopicFile = "Test.mat";
    topic.m_strTopicBook = "Haverell";
    topic.m_strTopicName = title;
    topic.m_nTopicStart = 0;
    topic.m_nTopicEnd = std::uint32_t(text.size());
    topic.m_nSearchHitOffset = 0;
    topic.m_HighlightWords.clear();
  }
  // Opens a view of `kind` on the current topic (an HTML view on `page`): the one the kind's list holds last.
  template <class View>
  View* OpenTopicView(int kind, HtmlPageRequest page = {}) {
    if (kind == kFileDisp) {
      app->Workspace().OpenView<kFileDisp>(TopicRequest{app->m_currentTopic});
    } else {
      page.topic = app->m_currentTopic;
      app->Workspace().OpenView<kMyBrowserView>(page);
    }
    const auto& views =
        kind == kFileDisp ? app->Workspace().Windows().m_mapTextViews : app->Workspace().Windows().m_mapHtmlViews;
    return views.empty() ? nullptr : qobject_cast<View*>(views.back().data());
  }
  static void Close(QWidget* view) {
    platform::MdiChildFrame::Of(view)->SendCommand(platform::MdiChildFrame::kCloseCommand);
  }

  std::unique_ptr<CLumetraApp> app;
  std::unique_ptr<CMainFrame> frame;
  std::unique_ptr<LumetraMatMedHost> host;
};

// Runs the event loop until `done` holds (true) or 20 seconds pass (false).
inline bool Until(const std::function<bool()>& done) {
  QDeadlineTimer deadline(20000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// "Line 000 ... to "Line <count-1> ...", CR LF each; `extra` (line number -> words) appended to lines.
inline std::string NumberedLines(int count, const std::vector<std::pair<int, std::string>>& extra = {}) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", i);
    text += std::string("Line ") + number + " of the topic";
    for (const auto& [line, words] : extra)
      if (line == i) text += " " + words;
    text += "\r\n";
  }
  return text;
}

}  // namespace lumetra::mmtest

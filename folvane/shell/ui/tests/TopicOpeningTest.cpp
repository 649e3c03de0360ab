#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "folvane/shell/BookKinds.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/tests/FolvaneRoot.h"
#include "suite/materiamedica/BookWriter.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"

namespace folvane {
namespace {

// Two books: "Alpha" with topics 1 and 2, "Beta" with topic 3. Views of kinds 1 and 3 are labels naming their kind.
class TopicOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    suite::WriteMatMedBooks(
        root.Dir() / "matmed",
        {{"Alpha", {{"Aconite", "a", 1, "$ACONITE]\r\nFear.\r\n"}, {"Bryonia", "a", 2, "$BRYONIA]\r\nDry.\r\n"}}},
         {"Beta", {{"Calcarea", "b", 3, "$CALC]\r\nChilly.\r\n"}}}});
    ASSERT_TRUE(app.InitInstance());
    for (int kind : {kTextViewKind, kHtmlViewKind})
      app.Templates().At(kind)->SetViewFactory([this, kind](const platform::ViewRequest& request) {
        if (kind == kHtmlViewKind) htmlPageModes.push_back(request.Or<suite::HtmlPageRequest>().mode);
        return new QLabel(QString::number(kind));
      });
  }
  void TearDown() override { app.ExitInstance(); }

  suite::TopicOpening Select(std::initializer_list<int> numbers) {
    suite::TopicOpening opening;
    for (int n : numbers) opening.topics[n] = *suite::MakeOpenRequest(app.m_bookIndex.tables, n);
    return opening;
  }
  // The kinds of the open views, in the order they opened.
  std::vector<int> ViewKinds() {
    std::vector<int> kinds;
    for (QMdiSubWindow* w : app.Workspace().Area()->subWindowList(QMdiArea::CreationOrder))
      kinds.push_back(qobject_cast<QLabel*>(platform::MdiChildFrame::ViewIn(w))->text().toInt());
    return kinds;
  }

  FolvaneRoot root;
  platform::ScriptedPrompter prompter;
  CFolvaneApp app;
  std::vector<int> htmlPageModes;  // what each HTML view was opened for
};

TEST_F(TopicOpeningTest, TheDisplayTypeInAnyLetterCaseChoosesTheView) {
  const std::pair<const char*, int> cases[] = {
      {"HTML", kHtmlViewKind}, {"html", kHtmlViewKind}, {"TEXT", kTextViewKind}, {"", kTextViewKind}};
  std::vector<int> expected;
  for (const auto& [type, kind] : cases) {
    platform::ProfileFile(platform::SettingsFilePath()).WriteString("Display", "Type", type);
    app.OpenView(kHtmlViewKind, suite::HtmlPageRequest{2, "Book List", {}});  // an earlier ready page
    expected.push_back(kHtmlViewKind);
    app.OpenTopics(Select({1}));
    expected.push_back(kind);
  }
  EXPECT_EQ(ViewKinds(), expected);
  // The HTML views opened for a topic open on the topic, whatever the ready page before them was opened for.
  EXPECT_EQ(htmlPageModes, (std::vector<int>{2, 0, 2, 0, 2, 2}));
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(TopicOpeningTest, EachTopicFromItsOwnBook) {
  EXPECT_EQ(app.OpenTopics(Select({1, 3})), 2);
  EXPECT_EQ(ViewKinds().size(), 2u);
  // The last topic of its book runs to the end of the ".mat".
  EXPECT_EQ(app.m_current.m_strTopicFile, "Beta.mat");
  EXPECT_EQ(app.m_current.m_nTopicEnd, std::filesystem::file_size(root.Dir() / "matmed" / "Beta.mat"));
}

TEST_F(TopicOpeningTest, TheFirstTopicOnlyMadeCurrentAndATopicOfAMissingBookSkipped) {
  suite::TopicOpening opening = Select({1, 2});
  opening.firstWithoutView = true;  // the first is only made current
  EXPECT_EQ(app.OpenTopics(opening), 2);
  EXPECT_EQ(ViewKinds().size(), 1u);
  EXPECT_EQ(app.m_current.m_strTopicName, "Bryonia ");

  opening = Select({1, 3});
  for (auto& [number, request] : opening.topics) request.book = "Gone";  // each topic is reported and skipped
  EXPECT_EQ(app.OpenTopics(opening), 0);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>(2, "Error opening file !"));
}

}  // namespace
}  // namespace folvane

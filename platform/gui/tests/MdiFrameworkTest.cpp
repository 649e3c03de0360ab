/*
 * Opens, finds and closes document windows that DocTemplate builds inside a QMdiArea. The template
 * gets separate functions for making the document, the frame and the view. The test view enters
 * itself in a shared registry at its initial update, and view and document note their life in a
 * shared list of events. The fixture empties both before each test, so the tests can compare the
 * exact order of events.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>

#include "platform/gui/DocTemplate.h"
#include "platform/gui/ViewRegistry.h"

using namespace platform;

namespace {

ViewRegistry registry;
std::vector<std::string> events;

class TestView : public QWidget, public MdiView {
 public:
  explicit TestView(int kind) : kind_(kind) {}
  ~TestView() override { events.push_back("view gone"); }
  // The view's constructor gets only a kind, so the document's title is first read here, where
  // GetDocument can be used.
  void OnInitialUpdate() override {
    events.push_back("initial update of " + GetDocument()->Title().toStdString());
    registration_.Register(registry, kind_, this);
  }
  bool refuseClose = false;

 protected:
  // A close event that is not accepted makes Qt keep the widget open.
  void closeEvent(QCloseEvent* e) override { e->setAccepted(!refuseClose); }

 private:
  int kind_;
  // The destructor above does not touch the registry, yet a closed view is no longer found: the
  // entry ends with this member.
  ViewRegistration registration_;
};

class TestDoc : public MdiDocument {
 public:
  ~TestDoc() override { events.push_back("document gone"); }
};

// The document passes to the frame by unique_ptr. The kind is captured by value because the
// function outlives this call.
DocTemplate MakeTemplate(int kind) {
  return DocTemplate(
      "Test", [] { return std::make_unique<TestDoc>(); },
      [](std::unique_ptr<MdiDocument> d) { return new MdiChildFrame(std::move(d)); },
      [kind] { return new TestView(kind); });
}

class MdiFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    // The area of the previous test destroys its remaining windows after that test has ended,
    // which can add events.
    events.clear();
    registry.Clear();
  }
  QMdiArea area;
};

}  // namespace

// A new document is titled with the template's name and a number, one from a file with the last
// part of its path.
TEST_F(MdiFramework, OpensNewAndFileDocumentsWithTheirTitles) {
  DocTemplate t = MakeTemplate(3);
  MdiChildFrame* first = t.OpenDocumentFile(area);
  MdiChildFrame* second = t.OpenDocumentFile(area, "/data/repdata/Mervale/MIND.new");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->windowTitle(), "Test1");
  EXPECT_EQ(second->windowTitle(), "MIND.new");
  EXPECT_EQ(second->Document().PathName(), "/data/repdata/Mervale/MIND.new");
  EXPECT_EQ(events, (std::vector<std::string>{"initial update of Test1", "initial update of MIND.new"}));
  EXPECT_EQ(area.subWindowList().size(), 2);
  EXPECT_EQ(area.activeSubWindow(), second);
  // View gives a plain widget, so a dynamic_cast is needed to reach its MdiView side.
  EXPECT_EQ(dynamic_cast<MdiView*>(second->View())->GetParentFrame(), second);
  EXPECT_EQ(MdiChildFrame::Of(second->View()), second);

  // Without a function for the view, the template opens nothing and returns null.
  DocTemplate placeHolder(
      "Later", [] { return std::make_unique<TestDoc>(); },
      [](std::unique_ptr<MdiDocument> d) { return new MdiChildFrame(std::move(d)); });
  EXPECT_EQ(placeHolder.OpenDocumentFile(area), nullptr);
}

// SendCommand acts before it returns, and the QPointer turns null when the frame is destroyed. The
// view goes first, so it does not outlive its document.
TEST_F(MdiFramework, CloseCommandDestroysViewThenDocumentAtOnce) {
  DocTemplate t = MakeTemplate(3);
  QPointer<MdiChildFrame> frame = t.OpenDocumentFile(area);
  // Drops the initial update, leaving only what closing causes.
  events.clear();
  frame->SendCommand(MdiChildFrame::kCloseCommand);
  EXPECT_TRUE(frame.isNull());
  EXPECT_EQ(events, (std::vector<std::string>{"view gone", "document gone"}));
  EXPECT_EQ(registry.Find(3), nullptr);
}

TEST_F(MdiFramework, AViewMayRefuseToClose) {
  DocTemplate t = MakeTemplate(3);
  QPointer<MdiChildFrame> frame = t.OpenDocumentFile(area);
  static_cast<TestView*>(frame->View())->refuseClose = true;
  frame->SendCommand(MdiChildFrame::kCloseCommand);
  EXPECT_FALSE(frame.isNull());
  EXPECT_NE(registry.Find(3), nullptr);
}

TEST_F(MdiFramework, PostedCloseRunsFromTheEventLoop) {
  DocTemplate t = MakeTemplate(9);
  QPointer<MdiChildFrame> frame = t.OpenDocumentFile(area);
  frame->PostCommand(MdiChildFrame::kCloseCommand);
  // A posted command waits for the event loop, so the frame is still there until processEvents
  // runs.
  EXPECT_FALSE(frame.isNull());
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame.isNull());
  EXPECT_EQ(registry.Find(9), nullptr);
}

TEST_F(MdiFramework, EveryViewOfAKindStaysRegisteredAndTheLatestIsFound) {
  DocTemplate t = MakeTemplate(3);
  QPointer<MdiChildFrame> earlier = t.OpenDocumentFile(area);
  QPointer<MdiChildFrame> later = t.OpenDocumentFile(area);
  EXPECT_EQ(registry.Find(3), later->View());
  // All lists the views in the order they were opened, while Find gives the last of them.
  EXPECT_EQ(registry.All(3), (std::vector<QWidget*>{earlier->View(), later->View()}));
  EXPECT_EQ(registry.Entries().size(), 2u);
  // Whichever goes first, the other stays registered.
  later->SendCommand(MdiChildFrame::kCloseCommand);
  EXPECT_EQ(registry.Find(3), earlier->View());
  QPointer<MdiChildFrame> third = t.OpenDocumentFile(area);
  earlier->SendCommand(MdiChildFrame::kCloseCommand);
  EXPECT_EQ(registry.Find(3), third->View());
  third->SendCommand(MdiChildFrame::kCloseCommand);
  EXPECT_EQ(registry.Find(3), nullptr);
  EXPECT_TRUE(registry.Empty());
}

// Or gives the stored request, or a default one when none was passed; a request of another type
// throws instead of being taken for none.
TEST_F(MdiFramework, ARequestOfTheWrongTypeFailsInEveryBuild) {
  struct Wanted {
    int page = 0;
  };
  ViewRequest right = Wanted{4}, wrong = std::string("page"), none;
  EXPECT_EQ(right.Or<Wanted>().page, 4);
  EXPECT_EQ(none.Or<Wanted>().page, 0);
  EXPECT_THROW(wrong.Or<Wanted>(), std::logic_error);
  // A kind that takes no request refuses one, and leaves no window behind.
  DocTemplate t = MakeTemplate(3);
  EXPECT_THROW(t.OpenDocumentFile(area, {}, Wanted{1}), std::logic_error);
  EXPECT_TRUE(area.subWindowList().isEmpty());
  // The failed attempt does not spoil the template, which can still open a window.
  EXPECT_NE(t.OpenDocumentFile(area), nullptr);
}

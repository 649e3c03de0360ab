// The programs' last line: an exception escaping an event handler is told to the user, with the details of a
// detailed error, and the event loop goes on delivering events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <stdexcept>

#include "platform/base/Prompt.h"
#include "platform/gui/GuardedApplication.h"

namespace {

class ThrowingWidget : public QWidget {
 public:
  int events = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QWidget::event(e);
    if (++events == 1) throw platform::DetailedError("The disk is full.", "SQLite result code 13");
    if (events == 2) throw std::runtime_error("Cannot read x.rep");
    return true;
  }
};

TEST(GuardedApplication, AnEscapedExceptionIsToldAndTheLoopGoesOn) {
  ASSERT_NE(dynamic_cast<platform::GuardedApplication*>(QCoreApplication::instance()), nullptr)
      << "the tests run on the programs' application class";
  platform::ScriptedPrompter prompts;
  ThrowingWidget widget;
  for (int i = 0; i < 3; ++i) QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(widget.events, 3) << "every event after the failures was still delivered";
  ASSERT_EQ(prompts.Requests().size(), 2u);
  EXPECT_EQ(prompts.Requests()[0].text, std::string(platform::kEscapedErrorLead) + "The disk is full.");
  EXPECT_EQ(prompts.Requests()[0].details, "SQLite result code 13");
  EXPECT_EQ(prompts.Requests()[0].icon, platform::PromptIcon::Error);
  EXPECT_EQ(prompts.Requests()[1].text, std::string(platform::kEscapedErrorLead) + "Cannot read x.rep");
  EXPECT_TRUE(prompts.Requests()[1].details.empty());
}

}  // namespace

// The suite's text boxes guard every paste at their insert from a mime source: a source of no format (nothing
// copied or selected) never reaches the insert, and a box with a length takes no more of a paste than its room.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "platform/gui/TextBox.h"
#include "platform/gui/testmain/PasteOfNothing.h"

namespace {

// Notes what reaches the box's own insert; every road to it (keys, menus, the selection, drops) passes
// insertFromMimeData, reached here as the toolkit reaches it.
class ProbedBox : public platform::PlainTextBox {
 public:
  using platform::PlainTextBox::PlainTextBox;
  using platform::PlainTextBox::canInsertFromMimeData;
  using platform::PlainTextBox::insertFromMimeData;
  std::vector<QString> reached;

 protected:
  void InsertPaste(const QMimeData& source) override {
    reached.push_back(source.text());
    platform::PlainTextBox::InsertPaste(source);
  }
};

TEST(TextBox, ASourceOfNoFormatNeverReachesTheInsert) {
  ProbedBox box("kept");
  const QMimeData nothing;
  EXPECT_FALSE(box.canInsertFromMimeData(&nothing));
  box.insertFromMimeData(&nothing);
  box.insertFromMimeData(nullptr);
  EXPECT_EQ(box.reached, std::vector<QString>{});
  EXPECT_EQ(box.toPlainText(), "kept");

  QMimeData copied;
  copied.setText("copied ");
  EXPECT_TRUE(box.canInsertFromMimeData(&copied));
  box.insertFromMimeData(&copied);
  EXPECT_EQ(box.toPlainText(), "copied kept");
}

// A paste of megabytes into a short box is cut to the room the box's text leaves (a selection it replaces
// counts as room) before it reaches the insert; typing past the length is taken back too.
TEST(TextBox, APasteIsCutToTheRoomLeftBeforeItIsInserted) {
  const QString huge(5'000'000, QChar('x'));
  const struct {
    int selectFrom, selectTo;
    QString expected;
  } cases[] = {
      {4, 4, "abcdxxxxxx"},  // 4 characters there, 6 of room
      {1, 3, "axxxxxxxxd"},  // "bc" replaced: 8 of room
      {0, 4, "xxxxxxxxxx"},  // all replaced
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    ProbedBox box("abcd");
    box.SetMaxLength(10);
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(c.selectFrom);
    cursor.setPosition(c.selectTo, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    QMimeData pasted;
    pasted.setText(huge);
    box.insertFromMimeData(&pasted);
    ASSERT_EQ(box.reached.size(), 1u);
    EXPECT_EQ(box.reached[0].size(), 10 - (4 - (c.selectTo - c.selectFrom))) << "cut before the insert";
    EXPECT_EQ(box.toPlainText(), c.expected);
  }
  ProbedBox full("abcdefghij");
  full.SetMaxLength(10);
  QTextCursor caret = full.textCursor();
  caret.setPosition(5);
  full.setTextCursor(caret);
  QTest::keyClicks(&full, "kl");
  EXPECT_EQ(full.toPlainText(), "abcdefghij");
  EXPECT_EQ(full.textCursor().position(), 5);
}

// The pastes the gallery walk tries, with nothing copied or selected, change no box of any kind; a multi-line box
// of the toolkit's own, whose insert is unguarded, is named.
TEST(TextBox, TheWalksPastesOfNothingChangeNoBoxAndNameAnUnguardedOne) {
  QDialog window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* layout = new QVBoxLayout(&window);
  auto* line = new QLineEdit("kept", &window);
  auto* plain = new platform::PlainTextBox("kept", &window);
  auto* rich = new platform::RichTextBox("kept", &window);
  auto* plainRich = new platform::RichTextBox(&window);
  plainRich->setAcceptRichText(false);
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  auto* spin = new QSpinBox(&window);
  for (QWidget* box : std::initializer_list<QWidget*>{line, plain, rich, plainRich, combo, spin}) layout->addWidget(box);
  window.show();
  EXPECT_EQ(platform::testing::PastesOfNothingThatChanged(window), std::vector<std::string>{});

  QGuiApplication::clipboard()->setText("copied");
  for (QWidget* box : std::initializer_list<QWidget*>{line, plain, rich}) QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(line->text(), "keptcopied");
  EXPECT_EQ(plain->toPlainText(), "copiedkept");
  EXPECT_EQ(rich->toPlainText(), "copiedkept");

  auto* toolkits = new QPlainTextEdit(&window);
  toolkits->setObjectName("notes");
  layout->addWidget(toolkits);
  toolkits->show();
  EXPECT_EQ(platform::testing::PastesOfNothingThatChanged(window),
            std::vector<std::string>{"QPlainTextEdit notes: pastes through the toolkit's unguarded insert"});
}

}  // namespace

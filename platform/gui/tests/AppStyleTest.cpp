// The suite's look: what the one style call sets up for every program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTreeWidget>

#include "platform/gui/AppStyle.h"

using namespace platform;

namespace {

// Starts each test from a look that is not the suite's, so that the call has something to change.
class AppStyleTest : public ::testing::Test {
 protected:
  // Every test in the suite calls this again on the one shared application object, so no test
  // depends on what an earlier one left set.
  void SetUp() override {
    QApplication::setStyle(QStyleFactory::create("Windows"));
    QApplication::setFont(QFont("Liberation Serif", 14));
    ApplyAppStyle(*qApp, SuiteProgram::Lumetra);
  }
};

// Reads the colour an edit paints as its background. The widget is drawn off screen at 120 by 24,
// and the pixel taken is (112, 12): inside the frame on the right, halfway down. The edit has to
// be empty or hold a short text, or a letter could lie under that pixel.
QColor MiddleOfEdit(QLineEdit& edit) {
  edit.resize(120, 24);
  return edit.grab().toImage().pixelColor(edit.width() - 8, edit.height() / 2);
}

}  // namespace

TEST_F(AppStyleTest, EveryWidgetUsesTheInterfaceFaceAndWindowsFacesMapToLiberation) {
  EXPECT_EQ(QApplication::font().family(), kInterfaceFace);
  EXPECT_EQ(QApplication::font().pointSize(), kInterfacePointSize);
  QTreeWidget list;
  // QFont::family only repeats the name asked for; QFontInfo tells which installed face was really
  // matched, so this check and those below also need the fonts present.
  EXPECT_EQ(QFontInfo(list.font()).family(), kInterfaceFace);
  const struct {
    const char* named;
    const char* shown;
  } faces[] = {{"MS Sans Serif", "Liberation Sans"},
               {"Arial", "Liberation Sans"},
               {"Ariel", "Liberation Sans"},
               {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"}};
  for (const auto& face : faces) EXPECT_EQ(QFontInfo(QFont(face.named)).family(), face.shown) << face.named;
}

TEST_F(AppStyleTest, DialogAndMessageBoxButtonsCarryNoIcons) {
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No |
                       QDialogButtonBox::Save);
  for (QAbstractButton* button : box.buttons()) EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
  QMessageBox question(QMessageBox::Question, "Lumetra", "Save the case?", QMessageBox::Yes | QMessageBox::No);
  for (QAbstractButton* button : question.buttons()) EXPECT_TRUE(button->icon().isNull());
}

TEST_F(AppStyleTest, ReadOnlyEditIsDrawnOnTheWindowColour) {
  QLineEdit editable;
  QLineEdit readOnly;
  readOnly.setReadOnly(true);
  const QPalette palette = QApplication::palette();
  // With equal colours the checks below would pass however the edit was drawn, so the test stops
  // here.
  ASSERT_NE(palette.color(QPalette::Base), palette.color(QPalette::Window));
  EXPECT_EQ(MiddleOfEdit(editable), palette.color(QPalette::Base));
  EXPECT_EQ(MiddleOfEdit(readOnly), palette.color(QPalette::Window));
  readOnly.setReadOnly(false);  // the look follows the flag
  EXPECT_EQ(MiddleOfEdit(readOnly), palette.color(QPalette::Base));
}

TEST_F(AppStyleTest, OneSelectionColourForEveryListActiveOrNot) {
  QListWidget listBox;
  QTreeWidget tree;
  // The palettes are taken from the widgets, not from the application, since a widget class can be
  // given a palette of its own. Qt uses the inactive group while the window lacks the focus.
  for (const QPalette& palette : {listBox.palette(), tree.palette()})
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      EXPECT_EQ(palette.color(group, QPalette::Highlight), SelectionColour());
}

TEST_F(AppStyleTest, EachProgramHasItsOwnIcon) {
  EXPECT_FALSE(qApp->windowIcon().isNull());
  const SuiteProgram programs[] = {SuiteProgram::Lumetra, SuiteProgram::Folvane, SuiteProgram::Carnelio,
                                   SuiteProgram::Bundora};
  std::vector<QImage> images;
  for (SuiteProgram program : programs) {
    const QImage image = ProgramIcon(program).pixmap(32, 32).toImage();
    ASSERT_FALSE(image.isNull());
    // Each icon is compared with those before it, which for four programs makes 0 + 1 + 2 + 3 = 6
    // pairs.
    for (const QImage& other : images) EXPECT_NE(image, other);
    images.push_back(image);
  }
  // The front image is Lumetra's, the program SetUp names, so that one has to stay first in the
  // array.
  EXPECT_EQ(qApp->windowIcon().pixmap(32, 32).toImage(), images.front());
}

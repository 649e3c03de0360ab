// Screens of the comparison view on the sample root: results of three and five remedies, and a statistics page.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "lumetra/hosts/ui/tests/extraction/CompareUiFixture.h"
#include "platform/gui/Gallery.h"

namespace lumetra::cmptest {
namespace {

// The view is drawn for the whole screen: the shot is taken of its window at that size.
void Shoot(QWidget& view, const char* name) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  platform::SaveGalleryShot(view, name, screen.width(), screen.height());
}

TEST_F(CompareUiTest, Gallery) {
  std::vector<CCompareView*> three = Extract("HAVERELL\\hvmind.new", {2}, {"Nux-v", "Staph", "Ign"});
  ASSERT_EQ(three.size(), 1u);
  SelectPath(*three[0], " ANGER: violent: trifles, at:");
  Shoot(*three[0], "compare-view-3-remedies");

  std::vector<CCompareView*> five = Extract("HAVERELL\\hvmind.new", {2}, {"Nux-v", "Staph", "Ign", "Ars", "Sep"});
  ASSERT_EQ(five.size(), 1u);
  SendKey(*five[0], Qt::Key_Down);
  SendKey(*five[0], Qt::Key_Down);
  Shoot(*five[0], "compare-view-5-remedies");

  five[0]->Button(kCompareSymptomStatId)->click();
  frame->resize(QGuiApplication::primaryScreen()->size());
  platform::SaveGalleryShot(*frame, "compare-symptom-statistics");
}

}  // namespace
}  // namespace lumetra::cmptest

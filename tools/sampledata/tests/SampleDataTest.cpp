#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <vector>

#include "lumetra/materiamedica/BookTables.h"
#include "lumetra/remedies/RemedyProperties.h"
#include "lumetra/remedies/RemedyPropertyDerivation.h"
#include "lumetra/repertory/RemedyTable.h"
#include "lumetra/shell/AppTables.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

TEST(SampleData, BuildsARootAndItsSettings) {
  platform::TempDir tmp;
  auto root = tmp / "root";
  auto ini = tmp / "cfg" / "LumetraD.ini";
  sampledata::BuildSampleDataRoot(root, ini);
  platform::ProfileFile settings(ini);
  EXPECT_EQ(settings.GetString("PathForData", "path"), root.string());
  EXPECT_TRUE(std::filesystem::is_directory(platform::ResolveDataPath(root, "REPDATA\\user")));
  EXPECT_THROW(sampledata::BuildSampleDataRoot(root, ini), std::runtime_error);  // not empty any more
}

// The button pictures are pictograms that tell the buttons apart: every picture a button shows is drawn and
// differs from the others of its bar.
TEST(SampleData, ToolbarPicturesAreDistinctPictograms) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  const struct {
    const char* file;
    int images, buttons, width;
  } strips[] = {{"datfile\\Toolbar.dat", 25, 20, 24}, {"datfile\\palette.dat", 20, 18, 25}};
  for (const auto& strip : strips) {
    QImageReader reader(QString::fromStdString(platform::ResolveDataPath(tmp / "root", strip.file).string()));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(strip.images * strip.width, 24)) << strip.file;
    std::vector<QImage> pictures;
    for (int i = 0; i < strip.buttons; ++i) {
      const QImage picture = image.copy(i * strip.width, 0, strip.width, 24);
      int drawn = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < strip.width; ++x) drawn += picture.pixelColor(x, y) != QColor(192, 192, 192);
      EXPECT_GT(drawn, 60) << strip.file << " image " << i;
      for (std::size_t j = 0; j < pictures.size(); ++j)
        EXPECT_NE(picture, pictures[j]) << strip.file << " images " << j << " and " << i;
      pictures.push_back(picture);
    }
  }
}

// Every topic of the sample books reads back with its remedy's full name as its title (the topic list's title
// ends before its last "-", so the text after " - " holds none).
TEST(SampleData, MateriaMedicaTopicsReadBackWithTheirRemedysName) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  lumetra::CRemedyTable table(tmp / "root");
  const auto topics = lumetra::ReadMatMedTopicList(platform::ResolveDataPath(tmp / "root", "matmed"));
  ASSERT_FALSE(topics.empty());
  int hyphenated = 0;
  for (const auto& [number, topic] : topics) {
    const lumetra::RemedyData* remedy = table.Find(topic.number);
    ASSERT_NE(remedy, nullptr) << topic.topic;
    EXPECT_EQ(topic.topic, remedy->fullName + " ");
    hyphenated += remedy->abbreviation.find('-') != std::string::npos;
  }
  EXPECT_GT(hyphenated, 0);
}

// The property words of "FullProp.txt", read as the remedy editor reads them, name exactly the property bits
// "drugl.dat" gives each remedy (a bowel nosode says "Bowel Nosodes").
TEST(SampleData, PropertyWordsMatchTheRemedyBits) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  lumetra::CRemedyTable table(tmp / "root");
  std::vector<lumetra::FullPropEntry> props;
  lumetra::LoadFullProp(platform::ResolveDataPath(tmp / "root", "matmed"), props);
  ASSERT_EQ(props.size(), std::size_t(table.RecordCount()));
  int withProperty = 0, bowelNosodes = 0;
  for (int key = 0; key < table.RecordCount(); ++key) {
    const auto& fields = props[std::size_t(key)].fields;
    const std::uint32_t bits = table.GetDrugLValue(key) & 0x7FFFFFFFu;
    EXPECT_EQ(lumetra::PropertyBits(lumetra::DerivePropertyTicks(fields[2], fields[3])), bits) << fields[0];
    withProperty += (bits & ~(lumetra::PropertyBit(20) | lumetra::PropertyBit(21) | lumetra::PropertyBit(22))) != 0;
    bowelNosodes += (bits & lumetra::PropertyBit(30)) != 0;
  }
  EXPECT_GT(withProperty, 0);
  EXPECT_GT(bowelNosodes, 0);
}

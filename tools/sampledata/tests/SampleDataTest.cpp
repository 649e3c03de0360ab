#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <vector>

#include "carnelio/physicians/ReportFiles.h"
#include "suite/records/MediaLists.h"
#include "suite/records/PatientBackup.h"
#include "suite/cases/CaseStore.h"
#include "suite/cases/RecordRubric.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/patients/CasePackage.h"
#include "suite/patients/PatientHold.h"
#include "suite/remedies/RemedyProperties.h"
#include "suite/remedies/RemedyPropertyDerivation.h"
#include "suite/repertory/ChapterCatalog.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/dataroot/AppTables.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/BuiltPrograms.h"
#include "platform/base/tests/OtherAccount.h"
#include "platform/db/PatientDatabase.h"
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
  suite::CRemedyTable table(tmp / "root");
  const auto topics = suite::ReadMatMedTopicList(platform::ResolveDataPath(tmp / "root", "matmed"));
  ASSERT_FALSE(topics.empty());
  int hyphenated = 0;
  for (const auto& [number, topic] : topics) {
    const suite::RemedyData* remedy = table.Find(topic.number);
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
  suite::CRemedyTable table(tmp / "root");
  std::vector<suite::FullPropEntry> props;
  suite::LoadFullProp(platform::ResolveDataPath(tmp / "root", "matmed"), props);
  ASSERT_EQ(props.size(), std::size_t(table.RecordCount()));
  int withProperty = 0, bowelNosodes = 0;
  for (int key = 0; key < table.RecordCount(); ++key) {
    const auto& fields = props[std::size_t(key)].fields;
    const std::uint32_t bits = table.GetDrugLValue(key) & 0x7FFFFFFFu;
    EXPECT_EQ(suite::PropertyBits(suite::DerivePropertyTicks(fields[2], fields[3])), bits) << fields[0];
    withProperty += (bits & ~(suite::PropertyBit(20) | suite::PropertyBit(21) | suite::PropertyBit(22))) != 0;
    bowelNosodes += (bits & suite::PropertyBit(30)) != 0;
  }
  EXPECT_GT(withProperty, 0);
  EXPECT_GT(bowelNosodes, 0);
}

// A patient of the sample root packed with the programs as the build puts them beside Lumetra: UnPack, run in
// the package folder, restores Pack.exe there, and Pack.exe extracts the patient's files and every table.
TEST(SampleData, APatientPacksUnpacksAndExtracts) {
  namespace fs = std::filesystem;
  platform::TempDir tmp;
  const fs::path root = tmp / "root";
  sampledata::BuildSampleDataRoot(root, tmp / "cfg" / "LumetraD.ini");
  const fs::path bin = platform::BuiltProgram("Pack").parent_path();
  const fs::path package = tmp / "package";
  fs::create_directories(package);

  // The stub and restorer are the built ones, since they run below; the viewer is only carried, and the
  // sanitizer build of it would take minutes to compress, so a small file stands in for it.
  suite::PackagePrograms programs = suite::PackagePrograms::Beside(bin);
  programs.viewer = tmp / "Bundora";
  platform::AtomicWriteFile(programs.viewer, std::string_view("the viewer program"));
  suite::CasePackage writer(root, programs);
  ASSERT_NO_THROW(writer.AddPatientFiles("1"));
  writer.AppendPatientLine("Dr. Anselm K. Darrow", "1:Mr. Sample Patient:40/00:01/01/2020");
  ASSERT_NO_THROW(writer.Build(package));
  writer.Discard();

  const auto run = [](const fs::path& program, const std::string& args) {
    return std::system(
        ("cd '" + program.parent_path().string() + "' && '" + program.string() + "' " + args + " > /dev/null").c_str());
  };
  ASSERT_EQ(run(package / "UnPack.exe", ""), 0);
  ASSERT_TRUE(fs::is_regular_file(package / "Pack.exe"));
  const fs::path out = tmp / "extracted";
  ASSERT_EQ(run(package / "Pack.exe", "'" + out.string() + "'"), 0);
  EXPECT_EQ(platform::ReadFileText(out / suite::kPackViewerName), "the viewer program");
  for (const char* file : {"1.rsy", "1.cas"})
    EXPECT_EQ(platform::ReadFileText(out / file),
              platform::ReadFileText(platform::ResolveDataPath(root, std::string("Patdata\\") + file)))
        << file;
  EXPECT_EQ(platform::ReadFileText(out / "PatDet.txt"),
            "Dr. Anselm K. Darrow\r\n1:Mr. Sample Patient:40/00:01/01/2020");
  for (const std::string& table : suite::PackageTables()) {
    const std::string name = table.substr(table.find_last_of('\\') + 1);
    EXPECT_EQ(platform::ReadFileText(out / name), platform::ReadFileText(platform::ResolveDataPath(root, table)))
        << name;
  }
}

// The chapters are numbered as in an installed book, so that a recorded rubric takes the class of its chapter:
// the first book's Mind is a mind chapter, the Generalities of the first two books and the Modalities general
// ones, the rest particular (Grisen's "Generalities" is its Time chapter).
TEST(SampleData, ChapterFileNumbersGiveTheClassesOfRecordedRubrics) {
  platform::TempDir tmp;
  sampledata::BuildSampleDataRoot(tmp / "root", tmp / "cfg" / "LumetraD.ini");
  const suite::ChapterCatalog catalog = suite::ChapterCatalog::Parse(
      platform::ReadFileText(platform::ResolveDataPath(tmp / "root", suite::ChapterCatalog::kFile)));
  int general = 0;
  for (const suite::CatalogChapter& c : catalog.Chapters()) {
    const char kind = suite::ClassOfFileNumber(c.number);
    const std::string where = c.folder + " " + c.description + " " + std::to_string(c.number);
    if ((c.description == "Generalities" && c.folder != "GRISEN") || c.description == "Modalities") {
      EXPECT_EQ(kind, suite::kClassGeneral) << where;
    } else if (c.description != "Mind") {
      EXPECT_EQ(kind, suite::kClassParticular) << where;
    } else if (c.folder == "HAVERELL") {
      EXPECT_EQ(kind, suite::kClassMind) << where;
    }
    general += kind == suite::kClassGeneral;
  }
  EXPECT_EQ(general, 3);
}

// Every file and folder that holds patient data is its owner's only, from the sample data writer through a day's
// work in a desktop session (umask 022): a recorded visit, a report, a media file added and a backup taken.
TEST(SampleData, PatientDataIsTheOwnersOnlyAfterADaysWork) {
  const mode_t umask = ::umask(022);
  platform::TempDir tmp;
  const std::filesystem::path root = tmp / "root";
  sampledata::BuildSampleDataRoot(root, tmp / "cfg" / "LumetraD.ini");
  platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::ExistingOnly);

  suite::RecordedCase rc;
  rc.today = {14, 3, 2025};
  rc.SetCasePath(suite::CaseFilePath(root, "3"));
  suite::RecordedSymptom symptom;
  symptom.kind = 'M';
  symptom.book = 1;
  symptom.level = 2;
  symptom.text = "[MERVALE ] [Mind] ANXIETY";
  rc.StoreSymptom(0, symptom);
  rc.todayChanged = true;
  const suite::PatientHold holdPatient3 = [&](const std::function<void()>& write) {
    suite::WriteForPatient(db, 3, write);
    return true;
  };
  ASSERT_TRUE(suite::SaveCase(rc, holdPatient3).ok);
  carnelio::SaveNewReport(db, root, {3, 0, platform::db::DateTime::Date(2025, 3, 14), "BILL", "today"}, "{\\rtf1 }");
  platform::AtomicWriteFile(tmp / "x-ray.jpg", std::string_view("picture"), 0644);
  const std::optional<std::filesystem::path> copy = suite::CopyIntoMedia(root, tmp / "x-ray.jpg");
  ASSERT_TRUE(copy && suite::PlaceMediaCopy(*copy, *suite::MediaFile(root, suite::MediaName("x-ray.jpg"))));
  suite::TakeBackup(db, root, root / "Backup", {suite::BackupScope::Everything, 1, {}});
  ::umask(umask);

  int walked = 0;
  for (const char* folder : {"Patdata", "Backup", "Version7", "Version7Partial"}) {
    EXPECT_EQ(platform::ModeOf(root / folder) & 077, 0u) << folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      EXPECT_EQ(platform::ModeOf(entry.path()) & 077, 0u) << entry.path();
      ++walked;
    }
  }
  EXPECT_GT(walked, 30);
  EXPECT_TRUE(std::filesystem::exists(root / "Patdata" / "Media" / "x-ray.jpg"));
}

// The features page a recommendation to a friend carries ("MetMad\Compare\features.htm"), with two pictures
// beside it that the page shows and the mail leaves out.
#include <QImage>
#include <QPainter>

#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

// The two src names are relative, so they must equal the file names WriteFeaturesPage gives the
// pictures in the same folder. Width and height repeat the 48 by 48 pixels that WritePicture
// draws. The text is plain ASCII, so its bytes already agree with the declared charset.
constexpr const char* kFeaturesPage =
    "<html>\r\n<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<title>Kestrom Range of Products</title></head>\r\n<body>\r\n"
    "<h1>Kestrom Range of Products</h1>\r\n"
    "<p><img src=\"repertory.png\" width=\"48\" height=\"48\" alt=\"Repertory\">\r\n"
    "<b>Lumetra</b>: repertory books, word search across every book, and repertorisation of the recorded "
    "case with several methods.</p>\r\n"
    "<p><img src=\"library.png\" width=\"48\" height=\"48\" alt=\"Library\">\r\n"
    "<b>Folvane</b>: the library of materia medica books, searched by word.</p>\r\n"
    "<p><b>Carnelio</b>: patient records, visits and follow-ups.</p>\r\n"
    "<p><b>Bundora</b>: a patient's case, packed to take along and viewed anywhere.</p>\r\n"
    "</body>\r\n</html>\r\n";

// Draws a rounded square of the given colour, 36 pixels wide with a 6 pixel margin on each side,
// on white. The parent folder must exist, since saving an image does not create it.
void WritePicture(const std::filesystem::path& file, QColor colour) {
  QImage image(48, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setBrush(colour);
  p.drawRoundedRect(6, 6, 36, 36, 8, 8);
  p.end();
  // QImage reports a failed save only through its return value, so it is turned into an exception
  // here.
  if (!image.save(QString::fromStdString(file.string()), "PNG"))
    throw platform::IoError("cannot write " + file.string());
}

// The folder comes first because both pictures are saved straight into it.
void WriteFeaturesPage(SampleContext& ctx) {
  const std::filesystem::path folder = ctx.root / "MetMad" / "Compare";
  std::filesystem::create_directories(folder);
  platform::AtomicWriteFile(folder / "features.htm", std::string_view(kFeaturesPage));
  WritePicture(folder / "repertory.png", QColor(40, 120, 200));
  WritePicture(folder / "library.png", QColor(40, 160, 70));
}

SampleRegistration reg(900, "features page of the mail", WriteFeaturesPage);

}  // namespace
}  // namespace sampledata

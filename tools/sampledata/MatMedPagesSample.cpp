// The installed pages and pictures that the materia medica page views and the keynotes dialog link to, in
// "MetMad\": the script "temp.js", the lower frame "left.htm" with its function blow (one page under the topic
// pages of every book kind, so it names none of them), the frame pages
// "frame1.html" to "frame10.html" over the generated "Template<n>.html", the comparison frame page of
// "MetMad\Compare\" with its frame "tp" (functions activ8 and blow), the kingdom pictures of the properties
// page and the picture "Remedy\conium.jpg" (the remedy Con).
#include <QImage>
#include <QPainter>
#include <string>

#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  platform::AtomicWriteFile(path, text);
}

// A plain picture: a ground of one hue with a darker square, drawn without fonts.
void WritePicture(const std::filesystem::path& path, int hue, const char* format) {
  QImage image(120, 60, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(hue, 70, 235));
  QPainter p(&image);
  p.fillRect(40, 10, 40, 40, QColor::fromHsv(hue, 170, 150));
  p.end();
  std::filesystem::create_directories(path.parent_path());
  if (!image.save(QString::fromStdString(path.string()), format))
    throw platform::IoError("cannot write " + path.string());
}

constexpr const char* kScript =
    "// Shared by the materia medica pages.\n"
    "function highlight(cell, on) { cell.style.backgroundColor = on ? '#ccddee' : ''; }\n";

constexpr const char* kLeftPage =
    "<HTML><HEAD>"
    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<TITLE></TITLE><script language='javascript' src='temp.js'></script>"
    "<script language='javascript'>function blow(row, on) { window.status = on ? 'Row ' + row : ''; }</script>"
    "</HEAD><BODY bgColor='#336699'></BODY></HTML>";

std::string FramePage(int n) {
  return "<HTML><HEAD>"
         "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
         "<TITLE>Topic</TITLE></HEAD><frameset rows='*,25' frameborder=0 border=0>"
         "<frame name=rt src=Template" +
         std::to_string(n) +
         ".html scrolling=yes border=0><frame name=lt src=left.htm scrolling=no border=0></frameset></HTML>";
}

constexpr const char* kCompareFrame =
    "<HTML><HEAD>"
    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<TITLE>Compare</TITLE></HEAD><frameset rows='25,*' frameborder=0 border=0>"
    "<frame name=tp src=top.htm scrolling=no><frameset cols='50%,50%'>"
    "<frame name=one src=1.html scrolling=yes><frame name=two src=2.html scrolling=yes></frameset></frameset></HTML>";

constexpr const char* kCompareTop =
    "<HTML><HEAD>"
    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<TITLE></TITLE><script language='javascript' src='../temp.js'></script>"
    "<script language='javascript'>function activ8(body) { body.focus(); }\n"
    "function blow(row, on, column, page) { window.status = on ? 'Page ' + page + ' row ' + row : ''; }</script>"
    "</HEAD><BODY bgColor='#336699'><font color=white size=2>Compare sections</font></BODY></HTML>";

void WriteMatMedPages(SampleContext& ctx) {
  const std::filesystem::path metmad = ctx.root / "MetMad";
  WriteText(metmad / "temp.js", kScript);
  WriteText(metmad / "left.htm", kLeftPage);
  for (int n = 1; n <= 10; ++n) WriteText(metmad / ("frame" + std::to_string(n) + ".html"), FramePage(n));
  WriteText(metmad / "Compare" / "frame.html", kCompareFrame);
  WriteText(metmad / "Compare" / "top.htm", kCompareTop);
  // Kingdom pictures: named ".dat", recognised by their content.
  WritePicture(metmad / "plrem.dat", 110, "PNG");
  WritePicture(metmad / "anlrem.dat", 25, "PNG");
  WritePicture(metmad / "minRem.dat", 210, "PNG");
  WritePicture(metmad / "general.dat", 280, "PNG");
  // The library browser's own kingdom pictures.
  WritePicture(metmad / "plantrem.dat", 120, "PNG");
  WritePicture(metmad / "animalrem.dat", 35, "PNG");
  WritePicture(metmad / "mineralRem.dat", 220, "PNG");
  WritePicture(metmad / "Remedy" / "conium.jpg", 150, "JPG");
}

SampleRegistration reg(740, "materia medica pages and pictures", WriteMatMedPages);

}  // namespace
}  // namespace sampledata

// The media of a sample patient: patient 1's further particulars name two pictures of hers, which lie in
// "Patdata\Media"; deleting her in the patient records program takes them with her rows.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "carnelio/shell/CMoreInfoRS.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

// A plain picture: a coloured disc on a light ground (the generator runs without fonts).
void WritePicture(const std::filesystem::path& file, QColor colour) {
  QImage image(96, 96, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 232));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colour);
  p.drawEllipse(QRect(16, 16, 64, 64));
  p.end();
  if (!image.save(QString::fromStdString(file.string()), "JPG"))
    throw std::runtime_error("cannot write " + file.string());
}

void WritePatientMedia(SampleContext& ctx) {
  const std::filesystem::path media = ctx.root / "Patdata" / "Media";
  std::filesystem::create_directories(media);
  WritePicture(media / "fairholm1.jpg", QColor(200, 80, 60));
  WritePicture(media / "fairholm2.jpg", QColor(60, 120, 200));
  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::ExistingOnly);
  carnelio::MoreInfoRecord info;
  info.regNo = 1;
  info.occupation = "Teacher";
  info.image = "fairholm1.jpg:fairholm2.jpg";
  carnelio::CMoreInfoRS(db).Save(info);
}

SampleRegistration reg(520, "media of a sample patient", WritePatientMedia);

}  // namespace
}  // namespace sampledata

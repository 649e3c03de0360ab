// The further particulars and media of a sample patient: patient 1's MOREINFO row names two pictures, a short
// heart sound (WAV) and a short video (Motion-JPEG AVI) of hers, all made here and kept in "Patdata\Media";
// deleting her in the patient records program takes them with her rows. Patient 2 has no such row.
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "carnelio/shell/CMoreInfoRS.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFolders.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

constexpr unsigned kMediaMode = 0600;  // a patient's media are hers: owner-only, as the program copies them

// A plain picture: a coloured disc on a light ground (the generator runs without fonts).
void WritePicture(const std::filesystem::path& file, QColor colour) {
  QImage image(96, 96, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 232));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(colour);
  p.drawEllipse(QRect(16, 16, 64, 64));
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPG")) throw std::runtime_error("cannot write " + file.string());
  platform::AtomicWriteFile(file, std::string_view(bytes.constData(), std::size_t(bytes.size())), kMediaMode);
}

// Half a second of a falling tone: 8 kHz, mono, 16 bits.
void WriteSound(const std::filesystem::path& file) {
  constexpr std::uint32_t kRate = 8000, kSamples = kRate / 2;
  platform::ByteWriter out;
  out.Text("RIFF");
  out.U32(36 + kSamples * 2);
  out.Text("WAVEfmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(1);
  out.U32(kRate);
  out.U32(kRate * 2);
  out.U16(2);
  out.U16(16);
  out.Text("data");
  out.U32(kSamples * 2);
  for (std::uint32_t i = 0; i < kSamples; ++i) {
    const double t = double(i) / kRate, fade = 1.0 - double(i) / kSamples;
    out.I16(std::int16_t(8000 * fade * std::sin(2 * std::numbers::pi * (440 - 200 * t) * t)));
  }
  platform::AtomicWriteFile(file, out.Take(), kMediaMode);
}

// A frame of the video: a disc moving across a light ground.
std::string JpegFrame(int frame, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(236, 236, 224));
  QPainter p(&image);
  p.setBrush(QColor(60, 120, 200));
  p.drawEllipse(QRect(4 + frame * (width - 24) / 7, height / 2 - 10, 20, 20));
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPG")) throw std::runtime_error("cannot make a video frame");
  return bytes.toStdString();
}

// Two seconds of eight Motion-JPEG frames in an AVI file with its index.
void WriteVideo(const std::filesystem::path& file) {
  constexpr std::uint32_t kWidth = 96, kHeight = 64, kFrames = 8, kFps = 4;
  std::vector<std::string> frames;
  for (std::uint32_t f = 0; f < kFrames; ++f) frames.push_back(JpegFrame(int(f), kWidth, kHeight));
  std::uint32_t movi = 4, largest = 0;
  for (const std::string& f : frames) {
    movi += 8 + std::uint32_t(f.size() + f.size() % 2);
    largest = std::max(largest, std::uint32_t(f.size()));
  }
  platform::ByteWriter out;
  auto chunk = [&out](const char* id, std::uint32_t size) {
    out.Text(id);
    out.U32(size);
  };
  const std::uint32_t hdrl = 4 + (8 + 56) + (8 + 4 + (8 + 56) + (8 + 40)), idx1 = kFrames * 16;
  chunk("RIFF", 4 + (8 + hdrl) + (8 + movi) + (8 + idx1));
  out.Text("AVI ");
  chunk("LIST", hdrl);
  out.Text("hdrl");
  chunk("avih", 56);
  for (std::uint32_t v :
       {1000000 / kFps, largest * kFps, 0u, 0x10u, kFrames, 0u, 1u, largest, kWidth, kHeight, 0u, 0u, 0u, 0u})
    out.U32(v);
  chunk("LIST", 4 + (8 + 56) + (8 + 40));
  out.Text("strl");
  chunk("strh", 56);
  out.Text("vidsMJPG");
  for (std::uint32_t v : {0u, 0u, 0u, 1u, kFps, 0u, kFrames, largest, 0xFFFFFFFFu, 0u}) out.U32(v);
  for (std::uint16_t v : {std::uint16_t(0), std::uint16_t(0), std::uint16_t(kWidth), std::uint16_t(kHeight)})
    out.U16(v);
  chunk("strf", 40);
  for (std::uint32_t v : {40u, kWidth, kHeight}) out.U32(v);
  out.U16(1);
  out.U16(24);
  out.Text("MJPG");
  for (std::uint32_t v : {kWidth * kHeight * 3, 0u, 0u, 0u, 0u}) out.U32(v);
  chunk("LIST", movi);
  out.Text("movi");
  std::vector<std::uint32_t> offsets;
  for (const std::string& f : frames) {
    offsets.push_back(std::uint32_t(out.Size()));
    chunk("00dc", std::uint32_t(f.size()));
    out.Text(f);
    if (f.size() % 2) out.U8(0);
  }
  chunk("idx1", idx1);
  const std::uint32_t moviStart = offsets.front() - 4;  // the offsets count from the "movi" tag
  for (std::size_t i = 0; i < frames.size(); ++i) {
    out.Text("00dc");
    out.U32(0x10);  // a key frame
    out.U32(offsets[i] - moviStart);
    out.U32(std::uint32_t(frames[i].size()));
  }
  platform::AtomicWriteFile(file, out.Take(), kMediaMode);
}

void WritePatientMedia(SampleContext& ctx) {
  const std::filesystem::path media = ctx.root / "Patdata" / "Media";
  platform::MakeOwnerOnlyFolder(media);
  WritePicture(media / "fairholm1.jpg", QColor(200, 80, 60));
  WritePicture(media / "fairholm2.jpg", QColor(60, 120, 200));
  WriteSound(media / "fairholm-heart.wav");
  WriteVideo(media / "fairholm-gait.avi");
  platform::db::Database db = platform::db::OpenPatientDatabase(ctx.root, platform::db::OpenMode::ExistingOnly);
  carnelio::MoreInfoRecord info;
  info.regNo = 1;
  info.occupation = "Teacher";
  info.religion = "Quaker";
  info.diet = "Vegetarian";
  info.opdDate = platform::db::DateTime::Date(2024, 3, 11);
  info.opdNo = "OPD-2024-118";
  info.comments = "Prefers morning appointments.\nAllergic to wool.";
  info.sound = "fairholm-heart.wav";
  info.video = "fairholm-gait.avi";
  info.image = "fairholm1.jpg:fairholm2.jpg";
  carnelio::CMoreInfoRS(db).Save(info);
}

SampleRegistration reg(520, "media of a sample patient", WritePatientMedia);

}  // namespace
}  // namespace sampledata

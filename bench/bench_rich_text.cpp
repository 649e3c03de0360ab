// Loading a 2 MB report into a text document through the rich text reader, beside loading the same text as
// plain text into a document ("vs_plain_text", the ratio of the two), and the reading alone without a screen.
// The report has the templates' mix: coloured bold titles, tab-separated lines and bullets.
#include <benchmark/benchmark.h>

#include <QTextDocument>
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/base/RtfDocument.h"
#include "platform/gui/RichTextRtf.h"

namespace {

constexpr std::size_t kReportBytes = 2u << 20;

struct Report {
  std::string rtf;
  QString plain;
};

const Report& TwoMegabyteReport() {
  static const Report report = [] {
    platform::RtfDocument doc;
    doc.defaultFace = "Liberation Sans";
    platform::RtfCharFormat plain;
    plain.face = doc.defaultFace;
    platform::RtfCharFormat title = plain;
    title.bold = true;
    title.halfPoints = 28;
    title.colour = platform::RtfColor{0, 0, 128};
    Report r;
    for (int n = 0; r.rtf.size() < kReportBytes; ++n) {
      platform::RtfParagraph p;
      const std::string number = std::to_string(n);
      if (n % 20 == 0) {
        p.align = platform::RtfAlign::Center;
        p.runs = {{"Visit " + number, title}};
      } else {
        p.bullet = n % 3 == 0;
        p.leftIndent = p.bullet ? 360 : 0;
        p.firstIndent = p.bullet ? -360 : 0;
        p.tabs = {3600, 5040};
        p.runs = {{"Remedy " + number + "\t30C\tTDS ", plain},
                  {"caf\xC3\xA9 note", title},
                  {" and a longer line of ordinary text that the practitioner wrote", plain}};
      }
      doc.paragraphs.push_back(p);
      if (doc.paragraphs.size() % 500 == 0) r.rtf = platform::WriteRtf(doc);
    }
    r.rtf = platform::WriteRtf(doc);
    QTextDocument loaded;
    platform::ReadRtfInto(loaded, r.rtf);
    r.plain = loaded.toPlainText();
    return r;
  }();
  return report;
}

double PlainSeconds(const QString& text) {
  const auto start = std::chrono::steady_clock::now();
  QTextDocument doc;
  doc.setPlainText(text);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadRtfIntoDocument(benchmark::State& st) {
  const Report& report = TwoMegabyteReport();
  double total = 0;
  for (auto _ : st) {
    const auto start = std::chrono::steady_clock::now();
    QTextDocument doc;
    platform::ReadRtfInto(doc, report.rtf);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  st.counters["vs_plain_text"] = total / double(st.iterations()) / PlainSeconds(report.plain);
  st.SetBytesProcessed(std::int64_t(st.iterations()) * std::int64_t(report.rtf.size()));
}

void BM_PlainTextIntoDocument(benchmark::State& st) {
  const Report& report = TwoMegabyteReport();
  for (auto _ : st) benchmark::DoNotOptimize(PlainSeconds(report.plain));
}

void BM_ReadRtfOnly(benchmark::State& st) {
  const Report& report = TwoMegabyteReport();
  for (auto _ : st) benchmark::DoNotOptimize(platform::ReadRtf(report.rtf));
  st.SetBytesProcessed(std::int64_t(st.iterations()) * std::int64_t(report.rtf.size()));
}

BENCHMARK(BM_ReadRtfIntoDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextIntoDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtfOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// Loading a 2 MB report into a text document through the rich text reader, beside loading the same text as
// plain text into a document ("vs_plain_text", the ratio of the two), and the reading alone without a screen.
// The report has the templates' mix: coloured bold titles, tab-separated lines and bullets.
//
// Opening a 16.8 MB file of "{\b a}{\i a}" runs, the worst case of short runs, into a text document:
// "peak_x_file" is the memory the open takes at its peak (resident, over the resident memory before it) as a
// multiple of the file's size. Beside it the same runs inserted straight into a document with two ready
// formats, which is what the text document itself costs, and the reading alone.
#include <benchmark/benchmark.h>

#include <QTextCursor>
#include <QTextDocument>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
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

constexpr std::size_t kManyRunsBytes = 16'800'000;
constexpr std::string_view kRunPair = "{\\b a}{\\i a}";

const std::string& ManyRuns() {
  static const std::string rtf = [] {
    std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\pard ";
    r.reserve(kManyRunsBytes + 16);
    while (r.size() + kRunPair.size() + 6 <= kManyRunsBytes) r += kRunPair;
    return r + "\\par}";
  }();
  return rtf;
}

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
double StatusKilobytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
      return std::atof(line.c_str() + field.size() + 1);
  return 0;
}

// Runs `open` and gives its peak resident memory over the resident memory before it, in bytes.
template <class Open>
double PeakBytes(Open open) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const double before = StatusKilobytes("VmRSS");
  open();
  return (StatusKilobytes("VmHWM") - before) * 1024.0;
}

void BM_OpenManyRuns(benchmark::State& st) {
  const std::string& rtf = ManyRuns();
  double peak = 0;
  for (auto _ : st) {
    peak = std::max(peak, PeakBytes([&] {
                      QTextDocument doc;
                      platform::ReadRtfInto(doc, rtf);
                      benchmark::DoNotOptimize(doc.characterCount());
                    }));
  }
  st.counters["peak_x_file"] = peak / double(rtf.size());
  st.counters["file_mb"] = double(rtf.size()) / 1e6;
  st.SetBytesProcessed(std::int64_t(st.iterations()) * std::int64_t(rtf.size()));
}

void BM_InsertManyRunsDirectly(benchmark::State& st) {
  const std::size_t pairs = (ManyRuns().size() - 64) / kRunPair.size();
  QTextCharFormat bold, italic;
  bold.setFontWeight(QFont::Bold);
  italic.setFontItalic(true);
  double peak = 0;
  for (auto _ : st) {
    peak = std::max(peak, PeakBytes([&] {
                      QTextDocument doc;
                      doc.setUndoRedoEnabled(false);
                      QTextCursor cursor(&doc);
                      cursor.beginEditBlock();
                      for (std::size_t k = 0; k < pairs; ++k) {
                        cursor.insertText(QStringLiteral("a"), bold);
                        cursor.insertText(QStringLiteral("a"), italic);
                      }
                      cursor.endEditBlock();
                      benchmark::DoNotOptimize(doc.characterCount());
                    }));
  }
  st.counters["peak_x_file"] = peak / double(ManyRuns().size());
}

// The reader alone, its runs handed to a sink that only counts them.
void BM_ReadManyRunsOnly(benchmark::State& st) {
  struct Counter : platform::RtfSink {
    void Run(std::string_view, const platform::RtfCharFormat&, int) override { ++runs; }
    void EndParagraph(const platform::RtfParagraph&) override {}
    std::size_t runs = 0;
  };
  const std::string& rtf = ManyRuns();
  for (auto _ : st) {
    Counter counter;
    platform::ReadRtf(rtf, counter);
    benchmark::DoNotOptimize(counter.runs);
  }
  st.SetBytesProcessed(std::int64_t(st.iterations()) * std::int64_t(rtf.size()));
}

BENCHMARK(BM_ReadRtfIntoDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextIntoDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtfOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenManyRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertManyRunsDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManyRunsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

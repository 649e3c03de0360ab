// Loading a 2 MB report into a text document through the rich text reader, beside loading the same text as
// plain text into a document ("vs_plain_text", the ratio of the two), and the reading alone without a screen.
// The report has the templates' mix: coloured bold titles, tab-separated lines and bullets.
//
// The report editor of the patient records program opening a file as the user meets it (its window shown and
// the whole document laid out), then one letter typed at the caret and laid out again ("key_ms"): a normal
// 1.7 MB report, a 420 KB file of one paragraph of short runs and the 16.8 MB one below. Pasting a paragraph of
// 35,000 bold and italic pairs into it, then a letter typed.
//
// Opening a 16.8 MB file of "{\b a}{\i a}" runs, the worst case of short runs, into a text document:
// "peak_x_file" is the memory the open takes at its peak (resident, over the resident memory before it) as a
// multiple of the file's size. Beside it the same runs inserted straight into a document with two ready
// formats, which is what the text document itself costs, and the reading alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <stdexcept>
#include <string>

#include "bench/TextEditTiming.h"
#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "controls/FormatRichEdit.h"
#include "platform/base/Prompt.h"
#include "platform/base/RtfDocument.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/RichTextRtf.h"

namespace {

constexpr std::size_t kReportBytes = 2u << 20;
constexpr std::size_t kNormalReportBytes = 1'700'000;

struct Report {
  std::string rtf;
  QString plain;
};

Report MakeReport(std::size_t bytes) {
    platform::RtfDocument doc;
    doc.defaultFace = "Liberation Sans";
    platform::RtfCharFormat plain;
    plain.face = doc.defaultFace;
    platform::RtfCharFormat title = plain;
    title.bold = true;
    title.halfPoints = 28;
    title.colour = platform::RtfColor{0, 0, 128};
    Report r;
    for (int n = 0; r.rtf.size() < bytes; ++n) {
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
}

const Report& TwoMegabyteReport() {
  static const Report report = MakeReport(kReportBytes);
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

// One paragraph of `bytes` of alternating runs.
std::string RunsFile(std::size_t bytes) {
  std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\pard ";
  r.reserve(bytes + 16);
  while (r.size() + kRunPair.size() + 6 <= bytes) r += kRunPair;
  return r + "\\par}";
}

const std::string& ManyRuns() {
  static const std::string rtf = RunsFile(kManyRunsBytes);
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

// A data root whose saved reports 1, 2 and 3 are the normal report, the 420 KB and the 16.8 MB paragraph; 4 is
// a short one to paste into. Each is saved as the program saves a report: its file and its row of a patient's
// reports, without which the editor does not open it.
struct ReportRoot {
  platform::TempDir dir;
  platform::db::Database db;
  carnelio::CarnelioContext context;

  static platform::db::Database OpenDatabase(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Patdata");
    return platform::db::OpenPatientDatabase(root, platform::db::OpenMode::CreateIfMissing);
  }

  ReportRoot() : db(OpenDatabase(dir.Path())) {
    context.m_szDataRoot = dir.Path().string();
    constexpr long kPatient = 1;
    db.Exec("INSERT INTO PBNEW (REG_NO, IDDR, FNAME, LNAME) VALUES (" + std::to_string(kPatient) +
            ", 1, 'Bench', 'Patient')");
    const std::string files[] = {MakeReport(kNormalReportBytes).rtf, RunsFile(420'000), ManyRuns(),
                                 "{\\rtf1 A short report\\par}"};
    for (long id = 1; id <= 4; ++id) {
      const carnelio::ReportRecord record{kPatient, 0, platform::db::DateTime::Date(2024, 5, 1), "Letter", "bench"};
      if (carnelio::SaveNewReport(db, dir.Path(), record, files[id - 1]) != id) throw std::logic_error("report number");
    }
  }
};

// Opens saved report `id` in the editor for each iteration and times the opening, or with `change` given, that
// change after the opening; either with the layout it makes. Then one letter is typed and laid out ("key_ms").
void RunInReportEditor(benchmark::State& st, long id, const std::function<void(QTextEdit&)>& change) {
  static ReportRoot root;
  const platform::ScriptedPrompter prompter;  // the note on shortened paragraphs is answered at once
  double keySeconds = 0;
  for (auto _ : st) {
    QWidget owner;
    auto start = std::chrono::steady_clock::now();
    carnelio::CReportEditorDlg* editor = carnelio::OpenReportEditor(root.context, root.db, {}, &owner, "Report", id,
                                                                    carnelio::CReportEditorDlg::kSavedReport);
    if (!editor) {
      st.SkipWithError("the report did not open");
      break;
    }
    if (change) {
      LayOutAndPaint(editor->RichEdit());
      start = std::chrono::steady_clock::now();
      change(editor->RichEdit());
    }
    LayOutAndPaint(editor->RichEdit());
    st.SetIterationTime(Seconds(start));
    const auto typed = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&editor->RichEdit(), &press);
    QApplication::sendEvent(&editor->RichEdit(), &release);
    LayOutAndPaint(editor->RichEdit());
    keySeconds = std::max(keySeconds, Seconds(typed));
  }
  st.counters["key_ms"] = keySeconds * 1000;
}

void BM_OpenInReportEditor(benchmark::State& st) { RunInReportEditor(st, long(st.range(0)), {}); }

const QString& PastedHtml() {
  static const QString html = [] {
    QString h = "<p>";
    for (int k = 0; k < 35'000; ++k) h += "<b>a</b><i>a</i>";
    return h + "</p>";
  }();
  return html;
}

// One paragraph of 35,000 bold and italic pairs pasted from another program (as HTML) into the editor on a short
// report. Beside it the text document's own reading of that HTML, which the paste starts with.
void BM_PasteInReportEditor(benchmark::State& st) {
  RunInReportEditor(st, 4, [](QTextEdit& edit) {
    auto* mime = new QMimeData;
    mime->setHtml(PastedHtml());
    QGuiApplication::clipboard()->setMimeData(mime);
    edit.paste();
  });
}

void BM_PastedHtmlReadOnly(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(QTextDocumentFragment::fromHtml(PastedHtml()).isEmpty());
}

BENCHMARK(BM_OpenInReportEditor)->Arg(1)->Arg(2)->Arg(3)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteInReportEditor)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastedHtmlReadOnly)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtfIntoDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextIntoDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtfOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenManyRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertManyRunsDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManyRunsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

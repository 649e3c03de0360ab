// The report editor's text control as a user meets it (shown, the whole document laid out): forty pastes of one
// paragraph of 900 formats (bold and italic letters from another program, as HTML) at one place in a short
// report, then one letter typed there and laid out; the iteration time is the letter's. Beside it the same
// letter typed at the end of the short report alone. Counters: "paste_s", the forty pastes with their layout;
// "formats", how many formats the paragraph ends with. Last, one paste of five megabytes of plain text (lines of a
// letter) into the short report, until it is laid out and shown; "characters", the report's length after it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <chrono>

#include "bench/TextEditTiming.h"
#include "carnelio/physicians/ui/ReportRichEdit.h"
#include "platform/base/Prompt.h"

namespace {

constexpr int kPastes = 40;
constexpr int kPastedPairs = 450;  // 900 formats

// The editor at the end of the paragraph of a short report, its window shown at the report editor's size.
void OpenShortReport(carnelio::ReportRichEdit& edit) {
  edit.setAcceptRichText(true);
  edit.resize(780, 487);
  edit.setHtml("<p>A short report</p><p>Dear colleague, the remedy is</p><p>Yours</p>");
  QTextCursor caret(edit.document()->findBlockByNumber(1));
  caret.movePosition(QTextCursor::EndOfBlock);
  edit.setTextCursor(caret);
  edit.show();
  LayOutAndPaint(edit);
}

// One letter typed at the caret and laid out; its time.
double TypeALetter(carnelio::ReportRichEdit& edit) {
  const auto start = std::chrono::steady_clock::now();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(&edit, &press);
  QApplication::sendEvent(&edit, &release);
  LayOutAndPaint(edit);
  return Seconds(start);
}

int CaretParagraphFormats(const QTextEdit& edit) {
  int formats = 0;
  const QTextBlock block = edit.textCursor().block();
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) ++formats;
  return formats;
}

void BM_TypeAfterFortyPastes(benchmark::State& st) {
  const platform::ScriptedPrompter prompter;  // the notes are answered at once
  QString html = "<p>";
  for (int k = 0; k < kPastedPairs; ++k) html += "<b>a</b><i>b</i>";
  html += "</p>";
  double pasteSeconds = 0;
  int formats = 0;
  for (auto _ : st) {
    carnelio::ReportRichEdit edit;
    OpenShortReport(edit);
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kPastes; ++k) {
      auto* mime = new QMimeData;
      mime->setHtml(html);
      QGuiApplication::clipboard()->setMimeData(mime);
      edit.paste();
      LayOutAndPaint(edit);
    }
    pasteSeconds = Seconds(start);
    st.SetIterationTime(TypeALetter(edit));
    formats = CaretParagraphFormats(edit);
  }
  st.counters["paste_s"] = pasteSeconds;
  st.counters["formats"] = formats;
}

void BM_TypeInShortParagraph(benchmark::State& st) {
  for (auto _ : st) {
    carnelio::ReportRichEdit edit;
    OpenShortReport(edit);
    st.SetIterationTime(TypeALetter(edit));
  }
}

void BM_PasteFiveMegabytes(benchmark::State& st) {
  const platform::ScriptedPrompter prompter;
  const QString line = "Remedy Sulphur 30C taken mornings for three weeks; the skin improved, sleep better.\n";
  QString text;
  while (text.size() < 5'000'000) text += line;
  int characters = 0;
  for (auto _ : st) {
    carnelio::ReportRichEdit edit;
    OpenShortReport(edit);
    auto* mime = new QMimeData;
    mime->setText(text);
    QGuiApplication::clipboard()->setMimeData(mime);
    const auto start = std::chrono::steady_clock::now();
    edit.paste();
    LayOutAndPaint(edit);
    st.SetIterationTime(Seconds(start));
    characters = edit.document()->characterCount();
  }
  st.counters["characters"] = characters;
}

BENCHMARK(BM_TypeAfterFortyPastes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInShortParagraph)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteFiveMegabytes)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Painting the repertorisation table into a 1920 x 1080 image, and one step of the remedy scroll bar followed by
// a repaint, for cases of 10, 50 and 200 symptoms and 200, 2 000 and 6 000 remedies. The table draws only its
// visible cells and reads grades that are already worked out, so both costs stay flat as the case grows. The
// baseline is the same grid in a QTableWidget rendered into the same image; each table run reports its time as
// a ratio to the baseline of the same size ("vs_table_widget").
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "suite/repertorisation/ui/RepTablePainter.h"

namespace {

using namespace suite;

constexpr ScreenSize kScreen{1920, 1080};

RepTableState MakeState(int symptoms, int remedies) {
  RepTableState s;
  s.screen = kScreen;
  s.symptoms = symptoms;
  s.remedies = remedies;
  s.rowText = [](int i) { return SymptomRowText("[HAVERELL ] [Mind] ANXIETY night " + std::to_string(i), 4); };
  s.mark = [](int i) { return i % 7 == 0 ? 1 : 0; };
  s.remedyName = [](int r) { return "Rem-" + std::to_string(r); };
  s.score = [symptoms](int r) { return symptoms * 3 - r % (symptoms * 3); };
  s.count = [symptoms](int r) { return symptoms - r % symptoms; };
  s.grade = [](int r, int symptom) { return (r * 7 + symptom * 3) % 5; };
  return s;
}

double PaintSeconds(const RepTableState& state, const RepCells& cells, const RepTableFonts& fonts, QImage& image,
                    int runs) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintRepTable(painter, state, cells, fonts);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

// The baseline grid, built once per size: one row per symptom, one column per remedy, the two totals rows first.
QTableWidget& Baseline(int symptoms, int remedies) {
  static std::map<std::pair<int, int>, std::unique_ptr<QTableWidget>> tables;
  std::unique_ptr<QTableWidget>& table = tables[{symptoms, remedies}];
  if (table) return *table;
  table = std::make_unique<QTableWidget>(symptoms + 2, remedies);
  table->resize(kScreen.width, kScreen.height);
  const RepTableState s = MakeState(symptoms, remedies);
  for (int r = 0; r < remedies; ++r) {
    table->setHorizontalHeaderItem(r, new QTableWidgetItem(QString::fromStdString(s.remedyName(r))));
    table->setItem(0, r, new QTableWidgetItem(QString::number(s.score(r))));
    table->setItem(1, r, new QTableWidgetItem(QString::number(s.count(r))));
    for (int k = 0; k < symptoms; ++k)
      if (const int g = s.grade(r, k); g > 0) table->setItem(k + 2, r, new QTableWidgetItem(QString::number(g)));
  }
  for (int k = 0; k < symptoms; ++k)
    table->setVerticalHeaderItem(k + 2, new QTableWidgetItem(QString::fromStdString(s.rowText(k))));
  return *table;
}

double BaselineSeconds(QTableWidget& table, QImage& image, int runs, bool scroll) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    if (scroll) {
      QScrollBar* bar = table.horizontalScrollBar();
      bar->setValue(bar->value() + 1 > bar->maximum() ? 0 : bar->value() + 1);
    }
    table.render(&image);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_PaintTable(benchmark::State& st) {
  const int symptoms = int(st.range(0)), remedies = int(st.range(1));
  const RepTableState state = MakeState(symptoms, remedies);
  const RepCells cells = BuildCells(state.mode, state.gridOrigin);
  const RepTableFonts fonts = RepTableFonts::Make();
  QImage image(kScreen.width, kScreen.height, QImage::Format_RGB32);
  double total = 0;
  for (auto _ : st) total += PaintSeconds(state, cells, fonts, image, 1);
  QImage other(kScreen.width, kScreen.height, QImage::Format_RGB32);
  const double baseline = BaselineSeconds(Baseline(symptoms, remedies), other, 3, false);
  st.counters["vs_table_widget"] = total / double(st.iterations()) / baseline;
}

void BM_ScrollStep(benchmark::State& st) {
  const int symptoms = int(st.range(0)), remedies = int(st.range(1));
  RepTableState state = MakeState(symptoms, remedies);
  const RepCells cells = BuildCells(state.mode, state.gridOrigin);
  const RepTableFonts fonts = RepTableFonts::Make();
  QImage image(kScreen.width, kScreen.height, QImage::Format_RGB32);
  const ScrollRange range = RemedyScrollRange(remedies);
  double total = 0;
  for (auto _ : st) {
    state.firstRemedy = state.firstRemedy + 1 > range.maximum ? 0 : state.firstRemedy + 1;
    total += PaintSeconds(state, cells, fonts, image, 1);
  }
  QImage other(kScreen.width, kScreen.height, QImage::Format_RGB32);
  const double baseline = BaselineSeconds(Baseline(symptoms, remedies), other, 3, true);
  st.counters["vs_table_widget"] = total / double(st.iterations()) / baseline;
}

void BM_TableWidgetPaint(benchmark::State& st) {
  QTableWidget& table = Baseline(int(st.range(0)), int(st.range(1)));
  QImage image(kScreen.width, kScreen.height, QImage::Format_RGB32);
  for (auto _ : st) table.render(&image);
}

void BM_TableWidgetScrollStep(benchmark::State& st) {
  QTableWidget& table = Baseline(int(st.range(0)), int(st.range(1)));
  QImage image(kScreen.width, kScreen.height, QImage::Format_RGB32);
  for (auto _ : st) BaselineSeconds(table, image, 1, true);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int symptoms : {10, 50, 200})
    for (int remedies : {200, 2000, 6000}) b->Args({symptoms, remedies});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PaintTable)->Apply(Sizes);
BENCHMARK(BM_ScrollStep)->Apply(Sizes);
BENCHMARK(BM_TableWidgetPaint)->Apply(Sizes);
BENCHMARK(BM_TableWidgetScrollStep)->Apply(Sizes);

}  // namespace

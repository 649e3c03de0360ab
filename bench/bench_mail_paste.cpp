// The mail dialog's message box as a user meets it (the dialog shown): one paste of five megabytes of plain text
// (lines of a letter) into the empty message, until it is laid out and shown. Beside it the same paste into a
// bare text box of the same kind and size, with its vertical scroll bar always shown and with one that comes with
// the text (which lays the whole text out a second time), and one letter typed after the paste. Counters:
// "characters", the message's length after the paste.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextEdit>
#include <chrono>

#include "bench/TextEditTiming.h"
#include "controls/CMailDlg.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Mailer.h"
#include "platform/gui/TextBox.h"

namespace {

class NoMailer : public platform::Mailer {
 public:
  platform::MailLogon Logon() override { return platform::MailLogon::Ok; }
  void Logoff() override {}
  platform::MailSent SendMail(const platform::MailRequest&) override { return platform::MailSent::Sent; }
};

const QString& FiveMegabytes() {
  static const QString text = [] {
    const QString line = "Remedy Sulphur 30C taken mornings for three weeks; the skin improved, sleep better.\n";
    QString t;
    while (t.size() < 5'000'000) t += line;
    return t;
  }();
  return text;
}

// A bare text box of the mail message's kind, size and font.
void MakeBareBox(platform::RichTextBox& box) {
  QFont font("Arial");
  font.setPixelSize(15);
  box.setFont(font);
  box.setAcceptRichText(false);
  box.resize(500, 250);
}

// Pastes the five megabytes into `box` and lays them out as shown; the time it took.
double PasteInto(QTextEdit& box) {
  auto* mime = new QMimeData;
  mime->setText(FiveMegabytes());
  QGuiApplication::clipboard()->setMimeData(mime);
  box.setFocus();
  const auto start = std::chrono::steady_clock::now();
  box.paste();
  LayOutAndPaint(box);
  return Seconds(start);
}

void BM_PasteIntoTheMailMessage(benchmark::State& st) {
  platform::ScriptedPrompter prompter;
  platform::TempDir root;
  NoMailer mailer;
  int characters = 0;
  for (auto _ : st) {
    controls::CMailDlg dialog(controls::MailMode::Feedback,
                              controls::MailDlgContext{.dataRoot = root.Path(), .prompter = prompter, .mailer = mailer});
    dialog.show();
    QApplication::processEvents();
    auto* message = dialog.findChild<QTextEdit*>("messageEdit");
    st.SetIterationTime(PasteInto(*message));
    characters = message->document()->characterCount();
  }
  st.counters["characters"] = characters;
}

void BM_PasteIntoABareBoxWithItsScrollBarShown(benchmark::State& st) {
  for (auto _ : st) {
    platform::RichTextBox box;
    MakeBareBox(box);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.show();
    QApplication::processEvents();
    st.SetIterationTime(PasteInto(box));
  }
}

void BM_PasteIntoABareBox(benchmark::State& st) {
  for (auto _ : st) {
    platform::RichTextBox box;
    MakeBareBox(box);
    box.show();
    QApplication::processEvents();
    st.SetIterationTime(PasteInto(box));
  }
}

void BM_TypeALetterAfterThePaste(benchmark::State& st) {
  platform::ScriptedPrompter prompter;
  platform::TempDir root;
  NoMailer mailer;
  controls::CMailDlg dialog(controls::MailMode::Feedback,
                            controls::MailDlgContext{.dataRoot = root.Path(), .prompter = prompter, .mailer = mailer});
  dialog.show();
  QApplication::processEvents();
  auto* message = dialog.findChild<QTextEdit*>("messageEdit");
  PasteInto(*message);
  for (auto _ : st) {
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(message, &press);
    LayOutAndPaint(*message);
    st.SetIterationTime(Seconds(start));
  }
}

BENCHMARK(BM_PasteIntoTheMailMessage)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoABareBoxWithItsScrollBarShown)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoABareBox)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeALetterAfterThePaste)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

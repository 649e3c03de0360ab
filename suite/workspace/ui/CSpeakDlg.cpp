/*
 * Runs the speak dialog as a small state machine over a speech engine. OnRead takes the control
 * positions into m_nVoice, m_nRate and m_nVolume and starts the text; OnPause, OnStop and
 * OnSettingChanged do nothing unless m_bVoice says a reading has begun. m_bOfferPause tells
 * running from paused and decides whether a changed rate or volume goes to the engine at once or
 * waits for Resume. Closing ends in OnStop, so the engine must outlive the dialog.
 */
#include "suite/workspace/ui/CSpeakDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtSpeechEngine.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

QSlider* MakeSlider(const char* name) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setObjectName(name);
  slider->setRange(0, 100);
  slider->setValue(50);
  return slider;
}

}  // namespace

// Integer division gives steps of five positions: 4 / 5 - 10 is -10, 50 gives 0 and 99 gives 9, so
// within the slider's range only position 100 reaches 10.
int SpeechRateOfSlider(int position) { return position / 5 - 10; }

// The base class is initialised first, so context.showHelp is read before context is moved into
// m_context.
CSpeakDlg::CSpeakDlg(std::string text, SpeakDlgContext context, QWidget* parent)
    : controls::CShellDialog(kHelpTopic, context.showHelp, parent),
      m_strText(std::move(text)),
      m_context(std::move(context)) {
  setWindowTitle("Let Kestrom Speak ONLY 4 u");
  BuildControls();
  for (const std::string& voice : m_context.engine.Voices()) m_voices->addItem(platform::ToQString(voice));
  m_voices->setCurrentIndex(m_voices->count() > 0 ? 0 : -1);
}

CSpeakDlg::~CSpeakDlg() { OnStop(); }

void CSpeakDlg::BuildControls() {
  m_voices = new QComboBox;
  m_voices->setObjectName("voiceCombo");
  m_rateSlider = MakeSlider("rateSlider");
  m_volumeSlider = MakeSlider("volumeSlider");
  // activated and sliderReleased come from the user, not from setCurrentIndex or setValue, so
  // filling the list applies nothing, and a drag applies once, when it ends.
  connect(m_voices, &QComboBox::activated, this, &CSpeakDlg::OnSettingChanged);
  connect(m_rateSlider, &QSlider::sliderReleased, this, &CSpeakDlg::OnSettingChanged);
  connect(m_volumeSlider, &QSlider::sliderReleased, this, &CSpeakDlg::OnSettingChanged);

  auto* settings = new QGridLayout;
  settings->addWidget(new QLabel("Voice :"), 0, 0);
  settings->addWidget(m_voices, 0, 1);
  settings->addWidget(new QLabel("Rate :"), 1, 0);
  settings->addWidget(m_rateSlider, 1, 1);
  settings->addWidget(new QLabel("Volume :"), 2, 0);
  settings->addWidget(m_volumeSlider, 2, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* read = AddButton(buttons, "&Read", "readButton");
  read->setDefault(true);
  connect(read, &QPushButton::clicked, this, &CSpeakDlg::OnRead);
  m_pause = AddButton(buttons, "&Pause", "pauseButton");
  connect(m_pause, &QPushButton::clicked, this, &CSpeakDlg::OnPause);
  connect(AddButton(buttons, "&Stop", "stopButton"), &QPushButton::clicked, this, &CSpeakDlg::OnStop);
  connect(AddButton(buttons, "&Close", "closeButton"), &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settings);
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

void CSpeakDlg::OnRead() {
  m_nVoice = m_voices->currentIndex();
  m_nVolume = m_volumeSlider->value();
  m_nRate = SpeechRateOfSlider(m_rateSlider->value());
  platform::SpeechEngine& engine = m_context.engine;
  if (const std::string error = engine.Error(); !error.empty()) {
    platform::PromptRequest request;
    request.text = error;
    request.icon = platform::PromptIcon::Error;
    m_context.prompter.Ask(request);
    return;
  }
  engine.SetVoice(m_nVoice);  // a voice the engine does not have leaves its default voice
  ApplyRateAndVolume();
  engine.Speak(m_strText);
  m_bVoice = true;
  // A new reading is not paused.
  m_bOfferPause = true;
  m_pause->setText("Pause");
}

void CSpeakDlg::OnPause() {
  if (!m_bVoice) return;
  if (m_bOfferPause) {
    m_pause->setText("Resume");
    m_context.engine.Pause();
  } else {
    m_pause->setText("Pause");
    ApplyRateAndVolume();
    m_context.engine.Resume();
  }
  m_bOfferPause = !m_bOfferPause;
}

// The m_bVoice test lets done() and the destructor both come here while the engine is stopped
// once.
void CSpeakDlg::OnStop() {
  if (!m_bVoice) return;
  m_context.engine.Stop();
  m_bVoice = false;
}

void CSpeakDlg::OnSettingChanged() {
  const int voice = m_voices->currentIndex();
  const int volume = m_volumeSlider->value();
  const int rate = SpeechRateOfSlider(m_rateSlider->value());
  // Compares converted values, not positions: moving the rate slider from 0 to 2 leaves the rate
  // at -10 and is ignored. With no reading nothing needs recording, since OnRead reads the
  // controls afresh.
  if (!m_bVoice || (voice == m_nVoice && volume == m_nVolume && rate == m_nRate)) return;
  m_nVoice = voice;
  m_nVolume = volume;
  m_nRate = rate;
  if (!m_bOfferPause) return;  // paused: Resume applies the new values
  m_context.engine.Pause();
  ApplyRateAndVolume();
  m_context.engine.Resume();
}

void CSpeakDlg::ApplyRateAndVolume() {
  m_context.engine.SetRate(m_nRate);
  m_context.engine.SetVolume(m_nVolume);
}

// Close and Escape arrive here through reject(), so speech is stopped before the dialog closes.
void CSpeakDlg::done(int result) {
  OnStop();
  QDialog::done(result);
}

int RunSpeakDialog(std::string text, QWidget* parent, std::function<void(unsigned long topic)> showHelp) {
  // Declared before the dialog so that it is destroyed after it: the dialog's destructor may still
  // call Stop.
  platform::QtSpeechEngine engine;
  CSpeakDlg dialog(
      std::move(text),
      SpeakDlgContext{.prompter = *platform::CurrentPrompter(), .engine = engine, .showHelp = std::move(showHelp)},
      parent);
  return platform::RunModal(dialog);
}

}  // namespace suite

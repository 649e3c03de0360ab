#pragma once
// "Let Kestrom Speak ONLY 4 u": reads a page's text aloud with a chosen voice, rate and volume; the reading
// can be paused, resumed and stopped, and rate and volume changes apply at once.
#include <functional>
#include <string>

#include "controls/ShellDialog.h"
#include "platform/base/Prompt.h"
#include "platform/gui/SpeechEngine.h"

class QComboBox;
class QPushButton;
class QSlider;

namespace suite {

// The speech rate (-10..10) of a rate slider position (0..100).
int SpeechRateOfSlider(int position);

// What the speak dialog works with.
struct SpeakDlgContext {
  platform::Prompter& prompter;
  platform::SpeechEngine& engine;
  // Opens a help topic.
  std::function<void(unsigned long topic)> showHelp = {};
};

class CSpeakDlg : public controls::CShellDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 490;

  CSpeakDlg(std::string text, SpeakDlgContext context, QWidget* parent = nullptr);
  ~CSpeakDlg() override;

  void done(int result) override;
  const std::string& Text() const { return m_strText; }

 private:
  void BuildControls();
  void OnRead();
  void OnPause();
  void OnStop();
  // A voice, rate or volume control changed: a reading in progress takes the new rate and volume at once.
  void OnSettingChanged();
  void ApplyRateAndVolume();

  std::string m_strText;
  SpeakDlgContext m_context;
  bool m_bVoice = false;      // a reading has been started and not stopped
  bool m_bOfferPause = true;  // the pause button offers "Pause" (else "Resume")
  int m_nVoice = 0;
  int m_nVolume = 50;
  int m_nRate = 0;
  QComboBox* m_voices = nullptr;
  QSlider* m_rateSlider = nullptr;
  QSlider* m_volumeSlider = nullptr;
  QPushButton* m_pause = nullptr;
};

// Reads `text` aloud in the speak dialog, run modally with the desktop's speech engine and the program's
// prompter (the Speak button of the materia medica page view).
int RunSpeakDialog(std::string text, QWidget* parent, std::function<void(unsigned long topic)> showHelp);

}  // namespace suite

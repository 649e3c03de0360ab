#pragma once
// The speech engine of the desktop through Qt's text-to-speech (the flite voices speak without a daemon).
#include <memory>

#include "platform/gui/SpeechEngine.h"

class QTextToSpeech;

namespace platform {

// Rate -10..10 and volume 0..100 on Qt's scales (-1..1 and 0..1); values outside are taken as the nearest end.
double QtSpeechRate(int rate);
double QtSpeechVolume(int volume);

class QtSpeechEngine : public SpeechEngine {
 public:
  QtSpeechEngine();
  ~QtSpeechEngine() override;

  std::string Error() const override;
  std::vector<std::string> Voices() const override;
  bool SetVoice(int index) override;
  void SetRate(int rate) override;
  void SetVolume(int volume) override;
  void Speak(const std::string& text) override;
  void Pause() override;
  void Resume() override;
  void Stop() override;

 private:
  std::unique_ptr<QTextToSpeech> speech_;
};

}  // namespace platform

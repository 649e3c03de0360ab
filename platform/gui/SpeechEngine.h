#pragma once
// Text read aloud: the voices of a text-to-speech engine and one reading at a time, spoken in the background.
// Texts are Windows-1252. The program uses QtSpeechEngine; tests use a recording engine.
#include <string>
#include <vector>

namespace platform {

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Empty while the engine can speak; otherwise why it cannot.
  virtual std::string Error() const = 0;
  virtual std::vector<std::string> Voices() const = 0;
  // Speaks with voice `index` of Voices() from the next reading on; false, keeping the voice in use, when
  // there is no such voice.
  virtual bool SetVoice(int index) = 0;
  virtual void SetRate(int rate) = 0;      // -10 slowest .. 0 normal .. 10 fastest
  virtual void SetVolume(int volume) = 0;  // 0 silent .. 100 loudest
  // Starts reading `text` (ending a reading in progress) and returns at once.
  virtual void Speak(const std::string& text) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
};

}  // namespace platform

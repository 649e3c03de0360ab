/*
 * Passes speech commands on to one QTextToSpeech object that lives as long as the engine. Rate and
 * volume are converted first, and voices are addressed by their index in the list that Voices()
 * returns.
 */
#include "platform/gui/QtSpeechEngine.h"

#include <QTextToSpeech>
#include <algorithm>

#include "platform/gui/QtText.h"

namespace platform {

// Dividing by 10.0 keeps the fraction: 5 gives 0.5, and 15 is first cut to 10 and gives 1.0.
double QtSpeechRate(int rate) { return std::clamp(rate, -10, 10) / 10.0; }
double QtSpeechVolume(int volume) { return std::clamp(volume, 0, 100) / 100.0; }

QtSpeechEngine::QtSpeechEngine() : speech_(std::make_unique<QTextToSpeech>()) {}
// Defined here, where QTextToSpeech is a complete type, as unique_ptr needs to delete it.
QtSpeechEngine::~QtSpeechEngine() = default;

std::string QtSpeechEngine::Error() const {
  if (QTextToSpeech::availableEngines().isEmpty())
    return "No text-to-speech engine is installed, so the text cannot be read aloud.";
  // An empty string means no error.
  if (speech_->state() != QTextToSpeech::Error) return {};
  const QString reason = speech_->errorString();
  return "The text-to-speech engine cannot speak" + (reason.isEmpty() ? "." : ": " + FromQString(reason));
}

std::vector<std::string> QtSpeechEngine::Voices() const {
  std::vector<std::string> names;
  for (const QVoice& voice : speech_->availableVoices()) names.push_back(FromQString(voice.name()));
  return names;
}

bool QtSpeechEngine::SetVoice(int index) {
  // Fetched anew, so an index from Voices() fits only while the list of voices is unchanged.
  const QList<QVoice> voices = speech_->availableVoices();
  if (index < 0 || index >= voices.size()) return false;
  speech_->setVoice(voices[index]);
  return true;
}

void QtSpeechEngine::SetRate(int rate) { speech_->setRate(QtSpeechRate(rate)); }
void QtSpeechEngine::SetVolume(int volume) { speech_->setVolume(QtSpeechVolume(volume)); }
// Returns before the text has been spoken.
void QtSpeechEngine::Speak(const std::string& text) { speech_->say(ToQString(text)); }
void QtSpeechEngine::Pause() { speech_->pause(); }
void QtSpeechEngine::Resume() { speech_->resume(); }
void QtSpeechEngine::Stop() { speech_->stop(); }

}  // namespace platform

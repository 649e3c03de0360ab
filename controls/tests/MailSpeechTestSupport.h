#pragma once
// Test doubles of the mail program and the speech engine, and finding a dialog's controls by name.
#include <gtest/gtest.h>

#include <QPushButton>
#include <string>
#include <vector>

#include "platform/gui/Mailer.h"
#include "platform/gui/SpeechEngine.h"

namespace controls::testing {

// Keeps every request as the dialog hands it over.
class RecordingMailer : public platform::Mailer {
 public:
  platform::MailLogon logon = platform::MailLogon::Ok;
  platform::MailSent result = platform::MailSent::Sent;
  std::vector<platform::MailRequest> requests;
  int logons = 0;
  int logoffs = 0;

  platform::MailLogon Logon() override {
    ++logons;
    return logon;
  }
  void Logoff() override { ++logoffs; }
  platform::MailSent SendMail(const platform::MailRequest& request) override {
    requests.push_back(request);
    return result;
  }
};

// Records every call as a line of text.
class FakeSpeechEngine : public platform::SpeechEngine {
 public:
  std::vector<std::string> voices;
  std::string error;
  std::string voice = "default";
  std::vector<std::string> calls;

  std::string Error() const override { return error; }
  std::vector<std::string> Voices() const override { return voices; }
  bool SetVoice(int index) override {
    if (index < 0 || index >= int(voices.size())) return false;
    voice = voices[index];
    return true;
  }
  void SetRate(int rate) override { calls.push_back("rate " + std::to_string(rate)); }
  void SetVolume(int volume) override { calls.push_back("volume " + std::to_string(volume)); }
  void Speak(const std::string& text) override { calls.push_back("speak " + text + " with " + voice); }
  void Pause() override { calls.push_back("pause"); }
  void Resume() override { calls.push_back("resume"); }
  void Stop() override { calls.push_back("stop"); }
};

// The child control of that class and object name (a test failure when there is none).
template <class T>
T* Child(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

inline void Click(QWidget& dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }

}  // namespace controls::testing

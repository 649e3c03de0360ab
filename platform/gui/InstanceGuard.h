#pragma once
// Keeps a program to one instance per user (and settings folder). The first instance holds the lock
// and, once its main window exists, answers a later start by bringing that window forward; a later start asks
// the user whether to run another instance anyway.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gui/SingleInstance.h"

class QWidget;

namespace platform {

class CInstanceGuard {
 public:
  CInstanceGuard() = default;

  // `title` is the main window's title; its first line followed by " Class" names the guard, and the question
  // to a later start names the program by that line. Returns true when the start-up goes on. `otherInstance`
  // is set when another instance was found (whether the user then starts this one or not).
  bool Init(const std::string& title, const std::filesystem::path& lockFolder, bool& otherInstance);
  std::string GetClassName() const { return m_className; }

  // The first instance's main window, brought forward when a later start asks.
  void ServeWindow(QWidget* mainWindow);
  // Whether this is the only instance still running: true for the lock holder, and for a later instance
  // once the first has ended (it then takes the lock over).
  bool IsOnlyInstance();

 private:
  std::string m_className;
  std::unique_ptr<platform::SingleInstance> m_instance;
};

}  // namespace platform

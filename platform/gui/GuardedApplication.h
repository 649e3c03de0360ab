#pragma once
// The QApplication of every program of the suite. No error of a file or the database may end a program: each
// handler that saves or loads says why itself, and as a last line an exception that still escapes an event
// handler is told to the user here, and the event loop goes on.
// A label shows data (names, numbers, texts from files and packages) as plain text: every label, message box
// text and tool tip is made plain text when it is first polished, before it is laid out or painted, unless it
// asked for rich text itself (Qt::RichText, for markup of the program's own).
#include <QApplication>
#include <exception>

namespace platform {

inline constexpr const char* kEscapedErrorLead = "The last action could not be completed:\n";

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Makes `object` show its text as plain text when it is a label that has not chosen a text format.
void MakeLabelPlainText(QObject* object);

// Tells the user of an exception that escaped an event handler; the program goes on.
void ReportEscapedError(const std::exception& failure);

}  // namespace platform

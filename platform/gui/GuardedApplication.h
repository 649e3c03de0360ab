#pragma once
// The QApplication of every program of the suite. No error of a file or the database may end a program: each
// handler that saves or loads says why itself, and as a last line an exception that still escapes an event
// handler is told to the user here, and the event loop goes on.
// A label shows data (names, numbers, texts from files and packages) as plain text: every label, message box
// text and tool tip is made plain text when it is first polished, before it is laid out or painted, unless it
// asked for rich text itself (Qt::RichText, for markup of the program's own).
// A paste with nothing on the clipboard does nothing, in every text box: a clipboard with nothing copied (the usual
// state after a log-in) may give data of no format at all, which the toolkit's text boxes do not survive pasting.
// Ctrl+V (and the other paste keys) into a text box and the Paste of a text box's context menu are held back here.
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

// Whether the clipboard holds anything to paste (data of at least one format).
bool ClipboardHasData();

// Tells the user of an exception that escaped an event handler; the program goes on.
void ReportEscapedError(const std::exception& failure);

}  // namespace platform

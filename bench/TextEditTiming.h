#pragma once
// What the benchmarks of text editors share: seconds since a moment, and a layout as the user meets it.
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <chrono>

inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Lays out the whole document and paints what the window shows.
inline void LayOutAndPaint(QTextEdit& edit) {
  edit.document()->pageCount();
  edit.viewport()->repaint();
  QApplication::processEvents();
}

/*
 * The frame owns the area; m_area, a QPointer, turns null when it is deleted.
 */
#include "platform/gui/ProgramWorkspace.h"

#include <QMainWindow>

namespace platform {

void ProgramWorkspace::MakeArea(QMainWindow& frame) {
  m_area = new QMdiArea(&frame);
  frame.setCentralWidget(m_area);
}

}  // namespace platform

#pragma once
// The start-up window: Folvane's credits roll with its picture and links, "&Start", "E&xit" and the box that
// keeps the window from showing at later starts ([InitStart] Startinit).
#include "controls/AboutDlg.h"

class QCheckBox;

namespace folvane {

class CFolvaneApp;

class CStartupDlg : public controls::CAboutDlg {
  Q_OBJECT
 public:
  explicit CStartupDlg(CFolvaneApp& app, QWidget* parent = nullptr);

  QCheckBox& DoNotShow() const { return *m_doNotShow; }
  // The box clicked: Startinit "1" when it is now ticked, "0" when not.
  void OnDoNotShow();

 private:
  CFolvaneApp& m_app;
  QCheckBox* m_doNotShow;
};

}  // namespace folvane

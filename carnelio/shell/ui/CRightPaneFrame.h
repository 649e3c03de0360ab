#pragma once
// The right pane of Carnelio's main frame: five form views, one shown at a time, switched by number (1 patient
// details, 2 physician, 3 case record, 4 follow-up, 5 diagnosis history). A view not built yet is an empty,
// disabled placeholder; a built view registers its target, which enables the tree items and commands that
// reach it.
#include <QWidget>
#include <array>

#include "carnelio/shell/NavigationController.h"
#include "carnelio/shell/NavigationTree.h"
#include "platform/gui/CommandTargets.h"

class QStackedWidget;

namespace carnelio {

class CRightPaneFrame : public QWidget {
  Q_OBJECT
 public:
  CRightPaneFrame(platform::CommandTargets& targets, QWidget* parent = nullptr);

  // Puts `view` (owned by the pane from now on) in place of the placeholder of number n; `form` is what the
  // navigation tree asks of it before leaving it (nullptr for a view that keeps no unsaved changes).
  void InstallView(int n, QWidget* view, CNavigationForm* form);

  // Shows view n (1 to 5); any other number does nothing. Showing the view already shown shows it anew, so it
  // reloads what it shows.
  void SwitchView(int n);
  int ShownView() const { return m_shown; }

  QWidget* View(int n) const;
  CNavigationForm* Form(int n) const;

 private:
  void FitToShownView();

  platform::CommandTargets& m_targets;
  QStackedWidget* m_stack = nullptr;
  std::array<QWidget*, view::kCount> m_views{};
  std::array<CNavigationForm*, view::kCount> m_forms{};
  std::array<platform::TargetRegistration, view::kCount> m_registrations;
  int m_shown = view::kPatientDetails;
};

}  // namespace carnelio

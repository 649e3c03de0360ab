#pragma once
// The walk of an assembled program's reachability test. The test drives the program through the states a user
// makes and, in each, lets the walk look around: the frame's commands, the shown view's commands and buttons,
// the buttons of every dialog the program runs (each dialog is looked at and cancelled). Where the test asks
// for it, the walk also chooses each enabled command once, from the state made anew, and notes one after which
// nothing the test observes has changed in any state. At the end every command and control must have been enabled in
// some state, served by a handler and its target registered, unless the test's table says why it stays disabled; an
// entry of that table that was enabled after all, or never seen, fails the walk too, so the table stays honest.
#include <QApplication>
#include <QDialog>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/OwnFiles.h"
#include "platform/base/TempDir.h"

class QAbstractButton;
class QMainWindow;
class QWidget;

namespace platform {
class CommandTable;
class CommandTargets;
class ScriptedModalRunner;
}  // namespace platform

namespace platform::testing {

// Commands and controls that stay disabled through the walk, that nothing serves yet, or that change nothing the
// test can see, by the name the walk gives them, with the reason.
using StaysDisabled = std::map<std::string, std::string>;

// Something a user can choose in a state (a command, a tree item), by the name the walk gives it.
struct Choice {
  std::string name;
  std::function<void()> choose;
};

class ReachabilityWalk {
 public:
  explicit ReachabilityWalk(StaysDisabled staysDisabled) : staysDisabled_(std::move(staysDisabled)) {}

  // Every dialog `runner` runs from now on is looked at, handed to `inspect` when one is set, and cancelled,
  // unless a handler was scripted for it.
  void LookAtEveryDialog(ScriptedModalRunner& runner);
  std::function<void(QDialog&)> inspect;
  // The next dialog goes to `handler` (after being looked at), which fills it in and ends it.
  void Script(std::function<int(QDialog&)> handler) { scripted_.push_back(std::move(handler)); }

  // Notes whether the command or control of that name is enabled now.
  void See(const std::string& name, bool enabled);
  // The shown buttons of `widget`, as "<where> button <object name or text>"; a push button nobody listens to
  // is noted as unhandled.
  void SeeButtons(const std::string& where, QWidget& widget);
  // The commands of a table that a menu, a toolbar or a key of a window carries, after their update, as
  // "command <id>"; a command is handled when it has a handler or is enabled (by the merged view's table).
  void SeeCommands(CommandTable& table);
  // The actions of a window's menu bar, as "command <id>" for a command table's action, else "command <object
  // name or menu text>"; an action is handled when something listens to it.
  void SeeMenuBar(QMainWindow& window);
  // A view's declared commands ("view <class> command <id>") and its buttons ("view <class> button ...").
  void SeeView(QWidget& view);
  // The dialogs still shown: their buttons are looked at, and they are hidden.
  void SeeShownDialogs();

  // The enabled actions of the window's menu bar (submenus included, separators not), as choices that trigger
  // them, named as SeeMenuBar names them; those named in `leaveOut` (Exit) are left to the test.
  static std::vector<Choice> MenuChoices(QMainWindow& window, const std::set<std::string>& leaveOut = {});
  // Makes the state and looks around in it with `lookAround`; then, for each choice `choices` offers there,
  // makes the state anew, chooses and looks around again. A choice after which `observe` reads the same as
  // before it, in every state it was chosen in, does nothing.
  void VisitState(const std::function<void()>& makeState, const std::function<void()>& lookAround,
                  const std::function<std::vector<Choice>()>& choices, const std::function<std::string()>& observe);

  // The checks at the end of the walk: every key bound, run or looked up in `targets` ("target <key>") was
  // registered by some part of the program; every command and push button has a handler; every choice did something;
  // nothing stays disabled in every state unless the table says why; every entry of the table was seen, and stayed
  // disabled, unserved or without a visible effect.
  void ExpectEverythingReached(const CommandTargets& targets);

  // Set when the walk runs as the gallery walk (the environment's LUMETRA_GALLERY_WALK names the screen, as
  // "1024x768"): each dialog and view looked at is also saved as a picture and checked for texts wider than
  // their controls and for controls outside their window (TextFit.h), its text boxes take a paste with nothing
  // copied (PasteOfNothing.h), each print dialog not scripted prints to a file that is one of the programs' own
  // (a rule the walk installs), and ExpectEverythingReached expects everything to fit, every such paste to change
  // nothing and every such print to leave the file unwritten.
  static std::string GalleryScreen();

 private:
  bool Listed(const std::string& name) const { return staysDisabled_.count(name) != 0; }
  void CheckFit(QWidget& window, const std::string& where);
  // Points a print dialog at a new file the walk's rule names as the programs' own, and prints.
  int PrintToOwnFile(QDialog& print);

  StaysDisabled staysDisabled_;
  std::map<std::string, bool> ever_;  // seen, and whether ever enabled
  std::map<std::string, bool> handled_;
  std::set<std::string> unhandledButtons_;
  std::set<std::string> chosen_, didSomething_;
  std::deque<std::function<int(QDialog&)>> scripted_;
  std::string gallery_ = GalleryScreen();
  std::set<std::string> unfit_, pictured_, pastes_;
  TempDir printed_;
  std::vector<std::pair<std::string, std::string>> printsToOwn_;  // the file, the print dialog's owner
  OwnFileRuleRegistration ownPrints_{"the walk", [this](const std::filesystem::path& target) {
                                       const bool own = !gallery_.empty() && target.parent_path() == printed_.Path();
                                       return OwnFile{own ? target.filename().string() : "", "the walk's files"};
                                     }};
};

// Gives pending events (queued signals, deferred deletions, timers due) a few turns.
void Settle();

// The shown top-level dialog of class D, or nullptr.
template <class D>
D* ShownDialog() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<D*>(top); d && d->isVisible()) return d;
  return nullptr;
}

}  // namespace platform::testing

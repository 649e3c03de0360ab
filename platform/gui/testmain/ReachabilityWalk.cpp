/*
 * Records what a program's windows offer in each state a test brings them to, and at the end
 * expects that everything was enabled, handled and of some effect somewhere, or is listed with a
 * reason. VisitState makes a state, looks around and tries each choice; the See methods and
 * CheckFit add what they find to sets and maps shared by the whole walk. ExpectEverythingReached
 * judges those, so it belongs after the last visit. LookAtEveryDialog has to be called before the
 * first dialog opens, since it queues the answers. A gallery name adds checks of fit, pastes and
 * prints, and pictures.
 */
#include "platform/gui/testmain/ReachabilityWalk.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/gui/CommandTable.h"
#include "platform/gui/CommandTargets.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/PasteOfNothing.h"
#include "platform/gui/testmain/TextFit.h"

namespace platform::testing {
namespace {

// The object name goes before the text. An object with neither gets an empty name, and SeeButtons
// passes such a button over.
std::string Name(const QObject& object, const QString& text) {
  return (object.objectName().isEmpty() ? text : object.objectName()).toStdString();
}

// Whether a slot listens to one of the signals. (QObject::isSignalConnected is protected; a member pointer
// taken through a derived class still names QObject's member.)
struct SignalPeek : QObject {
  using QObject::isSignalConnected;
};
bool Connected(const QObject& object, std::initializer_list<QMetaMethod> watched) {
  constexpr bool (QObject::*connected)(const QMetaMethod&) const = &SignalPeek::isSignalConnected;
  for (const QMetaMethod& signal : watched)
    if ((object.*connected)(signal)) return true;
  return false;
}

// Any one of the four signals will do, since a button may be served on press or toggle rather than
// on click.
bool Handled(const QAbstractButton& b) {
  return Connected(
      b, {QMetaMethod::fromSignal(&QAbstractButton::clicked), QMetaMethod::fromSignal(&QAbstractButton::pressed),
          QMetaMethod::fromSignal(&QAbstractButton::released), QMetaMethod::fromSignal(&QAbstractButton::toggled)});
}

// An action whose data is a number gets the same name as SeeCommands gives that id, so what the
// menu bar and the command table show of it is recorded together.
std::string ActionName(const QAction& a) {
  if (bool isId = false; a.data().toInt(&isId), isId) return "command " + std::to_string(a.data().toInt());
  return "command " + Name(a, a.text());
}

// A command of a menu bar, with the menus a user opens to reach it, outermost first.
struct MenuCommand {
  QAction* action;
  // Guarded pointers, because a choice keeps its path until later and a menu may be gone by then;
  // OpenMenus skips those.
  std::vector<QPointer<QMenu>> path;
};

// Opens the menus on the way to a command, as the user does: each updates its entries as it shows.
void OpenMenus(const std::vector<QPointer<QMenu>>& path) {
  for (const QPointer<QMenu>& menu : path)
    if (menu) emit menu->aboutToShow();
}

// The path is passed by value, so each submenu extends its own copy. An entry that opens a submenu
// is not itself a command.
void CollectMenu(QMenu& menu, std::vector<QPointer<QMenu>> path, std::vector<MenuCommand>& out) {
  path.emplace_back(&menu);
  for (QAction* a : menu.actions()) {
    if (a->isSeparator()) continue;
    if (QMenu* sub = a->menu())
      CollectMenu(*sub, path, out);
    else
      out.push_back({a, path});
  }
}

std::vector<MenuCommand> MenuBarCommands(QMainWindow& window) {
  std::vector<MenuCommand> commands;
  for (QAction* top : window.menuBar()->actions())
    if (QMenu* menu = top->menu()) CollectMenu(*menu, {}, commands);
  return commands;
}

}  // namespace

void ReachabilityWalk::LookAtEveryDialog(ScriptedModalRunner& runner) {
  // The same handler is queued 2000 times in advance. It looks at the dialog first, before a
  // scripted answer can change it.
  for (int i = 0; i < 2000; ++i)
    runner.Queue([this](QDialog& d) {
      CheckFit(d, "dialog " + std::string(d.metaObject()->className()));
      SeeButtons("dialog " + std::string(d.metaObject()->className()), d);
      if (!scripted_.empty()) {
        // Taken off the queue before it is called, so that a dialog opened from within it gets the
        // next scripted answer.
        const std::function<int(QDialog&)> handler = std::move(scripted_.front());
        scripted_.pop_front();
        return handler(d);
      }
      if (inspect) inspect(d);
      // A dialog nobody scripted is cancelled, except that a gallery walk lets a print go on,
      // towards a file the program should refuse.
      if (!gallery_.empty() && qobject_cast<QPrintDialog*>(&d)) return PrintToOwnFile(d);
      return int(QDialog::Rejected);
    });
}

// Once true, a name stays true. The first sight of a disabled one enters it as false, which is how
// the final check knows of it.
void ReachabilityWalk::See(const std::string& name, bool enabled) { ever_[name] = ever_[name] || enabled; }

void ReachabilityWalk::SeeButtons(const std::string& where, QWidget& widget) {
  for (QAbstractButton* b : widget.findChildren<QAbstractButton*>()) {
    const std::string button = Name(*b, b->text());
    // The scroll arrows of a tab bar are the bar's own.
    if (!b->isVisibleTo(&widget) || button.empty() || qobject_cast<QTabBar*>(b->parentWidget())) continue;
    const std::string name = where + " button " + button;
    See(name, b->isEnabled());
    // Only push buttons are held to having a listener; other kinds, such as check boxes, are not.
    if (qobject_cast<QPushButton*>(b) && !Handled(*b)) unhandledButtons_.insert(name);
  }
}

void ReachabilityWalk::SeeCommands(CommandTable& table) {
  // Brings the enabled states up to date before they are read.
  table.UpdateAll();
  for (int id : table.Ids()) {
    QAction* a = table.Action(id);
    if (a->isSeparator() || a->associatedObjects().isEmpty()) continue;  // on no menu, toolbar or window
    const std::string name = "command " + std::to_string(id);
    See(name, a->isEnabled());
    // Counts as handled once the table has a handler for it or it was seen enabled, in any state.
    handled_[name] = handled_[name] || table.HasHandler(id) || a->isEnabled();
  }
}

void ReachabilityWalk::SeeMenuBar(QMainWindow& window) {
  for (const auto& [action, path] : MenuBarCommands(window)) {
    OpenMenus(path);
    const std::string name = ActionName(*action);
    See(name, action->isEnabled());
    handled_[name] = handled_[name] || Connected(*action, {QMetaMethod::fromSignal(&QAction::triggered)});
  }
}

void ReachabilityWalk::SeeView(QWidget& view) {
  const std::string where = std::string("view ") + view.metaObject()->className();
  // A command counts as enabled when it has a handler and either no `enabled` function or one that
  // says yes.
  if (auto* source = dynamic_cast<CommandSource*>(&view))
    for (const ViewCommand& c : source->Commands())
      See(where + " command " + std::to_string(c.id), c.handler && (!c.enabled || c.enabled()));
  SeeButtons(where, view);
  CheckFit(view, where);
}

void ReachabilityWalk::SeeShownDialogs() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) {
      SeeButtons("dialog " + std::string(dialog->metaObject()->className()), *dialog);
      CheckFit(*dialog, "dialog " + std::string(dialog->metaObject()->className()));
      // Hidden once looked at, so that the next look around does not meet it again.
      dialog->hide();
    }
}

std::vector<Choice> ReachabilityWalk::MenuChoices(QMainWindow& window, const std::set<std::string>& leaveOut) {
  std::vector<Choice> choices;
  for (const auto& [action, path] : MenuBarCommands(window)) {
    // Before the enabled state is asked for, since entries update as their menus open.
    OpenMenus(path);
    if (!action->isEnabled() || leaveOut.count(ActionName(*action))) continue;
    // As the user chooses it: the menus update as they open, and only an enabled entry can be chosen.
    choices.push_back({ActionName(*action), [action = QPointer<QAction>(action), path] {
                         OpenMenus(path);
                         // A failed assertion leaves only this function: VisitState goes on and
                         // still counts the choice as chosen.
                         ASSERT_TRUE(action && action->isEnabled()) << "no longer enabled in its state";
                         action->trigger();
                       }});
  }
  return choices;
}

void ReachabilityWalk::VisitState(const std::function<void()>& makeState, const std::function<void()>& lookAround,
                                  const std::function<std::vector<Choice>()>& choices,
                                  const std::function<std::string()>& observe) {
  // Run before each choice, so that none starts from what an earlier one left.
  const auto make = [&] {
    makeState();
    Settle();
    EXPECT_TRUE(scripted_.empty()) << "a dialog scripted for the state did not open";
    // An answer left over would otherwise go to some later dialog it was not meant for.
    scripted_.clear();
  };
  make();
  lookAround();
  // The list is made once, in the first state, but each choice is taken in a state made anew. A
  // choice must therefore stand the state being remade, as those of MenuChoices do with their
  // guarded pointers.
  for (const Choice& choice : choices()) {
    SCOPED_TRACE(choice.name);
    make();
    const std::string before = observe();
    choice.choose();
    Settle();
    // One state in which the observed text changes is enough for the whole walk.
    if (observe() != before) didSomething_.insert(choice.name);
    chosen_.insert(choice.name);
    // Looks again, because the choice may have enabled commands or opened a dialog that stays
    // open.
    lookAround();
  }
}

void ReachabilityWalk::ExpectEverythingReached(const CommandTargets& targets) {
  // A key's target, as "target <key>": enabled when some part of the program registered it.
  for (const std::string& key : targets.Asked()) See("target " + key, targets.EverRegistered().count(key) != 0);

  // Each group is gathered and compared with an empty list, so that a failure prints all its names
  // at once.
  std::vector<std::string> unhandled;
  for (const auto& [name, has] : handled_)
    if (!has && !Listed(name)) unhandled.push_back(name);
  EXPECT_EQ(unhandled, std::vector<std::string>{}) << "commands without a handler";
  std::vector<std::string> deadButtons;
  for (const std::string& name : unhandledButtons_)
    if (!Listed(name)) deadButtons.push_back(name);
  EXPECT_EQ(deadButtons, std::vector<std::string>{}) << "push buttons nobody listens to";
  std::vector<std::string> idle;
  for (const std::string& name : chosen_)
    if (!didSomething_.count(name) && !Listed(name)) idle.push_back(name);
  EXPECT_EQ(idle, std::vector<std::string>{}) << "enabled choices that changed nothing in any state";

  std::vector<std::string> neverEnabled, stale;
  for (const auto& [name, enabled] : ever_)
    if (!enabled && !Listed(name)) neverEnabled.push_back(name);
  EXPECT_EQ(neverEnabled, std::vector<std::string>{}) << "disabled in every state, with no reason in the table";
  // An entry is honest while it names something seen that stayed disabled, that nothing serves, or that changed
  // nothing when chosen.
  for (const auto& [name, reason] : staysDisabled_) {
    // A name that was never recorded as handled or as chosen is not held against the entry. One
    // that was enabled but did nothing when chosen is not served, so its entry stays good.
    const bool served = !unhandledButtons_.count(name) && (!handled_.count(name) || handled_.at(name)) &&
                        (!chosen_.count(name) || didSomething_.count(name));
    if (!ever_.count(name) || (ever_.at(name) && served)) stale.push_back(name + " (" + reason + ")");
  }
  EXPECT_EQ(stale, std::vector<std::string>{}) << "listed, but enabled and working in some state, or never seen";
  if (!gallery_.empty()) {
    EXPECT_EQ(std::vector<std::string>(unfit_.begin(), unfit_.end()), std::vector<std::string>{})
        << "texts wider than their controls, or controls outside their window, at " << gallery_;
    EXPECT_EQ(std::vector<std::string>(pastes_.begin(), pastes_.end()), std::vector<std::string>{})
        << "text boxes a paste with nothing copied changed";
    // PrintToOwnFile pointed each print at a name in `printed_`; a file there now means that the
    // print went through.
    std::vector<std::string> written;
    for (const auto& [file, where] : printsToOwn_)
      if (std::filesystem::exists(printed_ / file)) written.push_back(where + ": " + file);
    EXPECT_EQ(written, std::vector<std::string>{}) << "prints to a file that wrote over one of the programs' own";
  }
}

std::string ReachabilityWalk::GalleryScreen() {
  const char* screen = std::getenv("LUMETRA_GALLERY_WALK");
  return screen ? screen : "";
}

void ReachabilityWalk::CheckFit(QWidget& window, const std::string& where) {
  if (gallery_.empty()) return;
  // Remembered so that a window shown only for the check is hidden again at the end.
  const bool shown = window.isVisible();
  if (!shown && !window.isWindow()) return;  // a view in a window not shown
  if (!shown) {
    // Shown as the program shows it: at the size it gave itself, else at its size hint.
    window.setAttribute(Qt::WA_DontShowOnScreen, true);
    // With the attribute set, Qt lays the window out without it appearing on the screen.
    window.show();
  }
  QApplication::processEvents();
  for (const std::string& problem : UnfitControls(window)) unfit_.insert(where + ": " + problem);
  // Fit is checked at each visit, pastes and the picture only the first time a place is seen.
  if (pictured_.insert(where).second) {
    for (const std::string& problem : PastesOfNothingThatChanged(window)) pastes_.insert(where + ": " + problem);
    std::string name = "walk_" + gallery_ + "_" + where;
    // "dialog A::B" on screen x becomes "walk_x_dialog_A__B". The cast is needed because isalnum
    // is undefined for negative values.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    window.grab().save(QString::fromStdString((GalleryDir() / (name + ".png")).string()), "PNG");
  }
  if (!shown) window.hide();
}

int ReachabilityWalk::PrintToOwnFile(QDialog& print) {
  // Numbered by the prints so far, so the first is own-0.pdf and no two share a name.
  const std::string file = "own-" + std::to_string(printsToOwn_.size()) + ".pdf";
  const QWidget* owner = print.parentWidget() ? print.parentWidget()->window() : nullptr;
  printsToOwn_.emplace_back(file, owner ? owner->metaObject()->className() : "no window");
  // The static cast relies on the caller having found a QPrintDialog.
  QPrinter* printer = static_cast<QPrintDialog&>(print).printer();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString((printed_ / file).string()));
  return int(QDialog::Accepted);
}

void Settle() {
  // Handling one event may post others, so several passes are made.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace platform::testing

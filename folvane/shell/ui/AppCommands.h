#pragma once
// The commands Folvane's application object serves itself: HTML View and Text View, Startup Window, Book List,
// Close All, starting Lumetra and Carnelio, Send Feedback and Refer To Friend, and About. Each is registered as
// the target its menu items are bound to (FolvaneCommands.h) while this object lives.
#include "platform/gui/CommandTargets.h"

namespace folvane {

class CFolvaneApp;

class FolvaneAppCommands {
 public:
  explicit FolvaneAppCommands(CFolvaneApp& app);

  void OnDisplayType(int commandId);  // [Display] Type "HTML" or "TEXT"
  void OnStartupWindow();             // [InitStart] Startinit "0": the start-up window at the next start
  void OnBookList();
  void OnLaunchSibling(int commandId);
  void OnMail(int commandId);  // mode 1 feedback, mode 2 refer a friend

 private:
  CFolvaneApp& m_app;
  platform::TargetRegistration m_displayType, m_startupWindow, m_bookList, m_closeAll, m_launchSibling, m_mail, m_about;
};

}  // namespace folvane

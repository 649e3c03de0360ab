/*
 * Runs a dialog through RunModal with a queued handler in place of a user: the handler fills in
 * the field, accepts and returns the result. It serves one run; the second is counted too, but
 * comes back rejected.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

#include "platform/gui/ModalRunner.h"

using namespace platform;

TEST(ModalRunner, HandlersDriveDialogsWithoutAnEventLoop) {
  ScriptedModalRunner runner;
  runner.Queue([](QDialog& d) {
    d.findChild<QLineEdit*>("name")->setText("Rhus tox");
    d.accept();
    return d.result();
  });
  QDialog dlg;
  auto* edit = new QLineEdit(&dlg);
  edit->setObjectName("name");
  EXPECT_EQ(RunModal(dlg), QDialog::Accepted);
  EXPECT_EQ(edit->text(), "Rhus tox");
  EXPECT_EQ(RunModal(dlg), QDialog::Rejected);  // no handler left: cancelled
  EXPECT_EQ(runner.Runs(), 2);
  EXPECT_EQ(runner.ClassNames().front(), "QDialog");
}

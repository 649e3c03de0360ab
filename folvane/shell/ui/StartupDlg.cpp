/*
 * Adds a row with the opt-out box and the two closing buttons beneath the about window's content.
 * Start accepts the dialog and Exit rejects it, while the box writes its setting at once, so the
 * choice stays whichever button follows.
 */
#include "folvane/shell/ui/StartupDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "folvane/shell/ui/FolvaneAbout.h"
#include "folvane/shell/ui/FolvaneApp.h"

namespace folvane {

CStartupDlg::CStartupDlg(CFolvaneApp& app, QWidget* parent)
    : controls::CAboutDlg(FolvaneAboutContent(app, CreditsFor::StartupWindow), parent),
      m_app(app),
      m_doNotShow(new QCheckBox("&Do not Show this Screen Next Time", this)) {
  m_doNotShow->setObjectName("1231");
  auto* start = new QPushButton("&Start", this);
  start->setObjectName("1");
  start->setDefault(true);
  auto* exit = new QPushButton("E&xit", this);
  exit->setObjectName("2");
  connect(start, &QPushButton::clicked, this, &CStartupDlg::accept);
  connect(exit, &QPushButton::clicked, this, &CStartupDlg::reject);
  connect(m_doNotShow, &QCheckBox::clicked, this, &CStartupDlg::OnDoNotShow);
  auto* row = new QHBoxLayout;
  row->addWidget(m_doNotShow);
  row->addStretch();
  row->addWidget(start);
  row->addWidget(exit);
  // The cast is unchecked: the base constructor must already have installed a box layout.
  static_cast<QBoxLayout*>(layout())->addLayout(row);
}

// The box shows what the settings file holds: a write that fails puts it back.
void CStartupDlg::OnDoNotShow() {
  const bool ticked = m_doNotShow->isChecked();
  // The click has already flipped the box, so its state is the new one. Undoing it with setChecked
  // emits no clicked signal, so this slot is not entered again.
  if (!m_app.WriteSetting("InitStart", "Startinit", ticked ? "1" : "0")) m_doNotShow->setChecked(!ticked);
}

}  // namespace folvane

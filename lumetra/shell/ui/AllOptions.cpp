/*
 * Builds the tabbed options sheet and the behaviour its pages share. The sheet owns the context
 * and the pages refer to it, using its paths and callbacks. OK calls OnSheetOk on the pages before
 * the dialog closes, while Cancel closes it without that call.
 */
#include "lumetra/shell/ui/AllOptions.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "lumetra/shell/ui/AddSearchWordsPage.h"
#include "lumetra/shell/ui/DefaultChaptersPage.h"
#include "lumetra/shell/ui/ModifySymptomTypePage.h"
#include "platform/base/Prompt.h"

namespace lumetra {

COptionsPage::COptionsPage(unsigned long helpTopic, const OptionsContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_helpTopic(helpTopic) {}

void COptionsPage::keyPressEvent(QKeyEvent* event) {
  // Without a help callback F1 is handled like any other key, and QWidget passes it on to the
  // parent.
  if (event->key() == Qt::Key_F1 && m_context.showHelp) return m_context.showHelp(m_helpTopic);
  QWidget::keyPressEvent(event);
}

QPushButton* COptionsPage::MakeButton(const char* text, const QString& name) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(name);
  return b;
}

bool COptionsPage::AskYes(const std::string& text) {
  return platform::Prompt(text, platform::PromptButtons::YesNo, platform::PromptIcon::Question) ==
         platform::PromptAnswer::Yes;
}

CAllOptions::CAllOptions(OptionsContext context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_tabs(new QTabWidget(this)) {
  setWindowTitle("Options");
  // The pages keep a reference to the context, so they must be given the member; the constructor's
  // parameter has been moved from and ends with the constructor.
  m_tabs->addTab(new CDefaultChaptersPage(m_context, m_tabs), "Select Default Chapters");
  m_tabs->addTab(new CModifySymptomTypePage(m_context, m_tabs), "Modify Symptom Type");
  m_tabs->addTab(new CAddSearchWordsPage(m_context, m_tabs), "Add Search Words");
  // Each insertion shifts the tabs behind it, so the order of morePages affects where pages end
  // up.
  for (const OptionsPageMaker& page : m_context.morePages)
    m_tabs->insertTab(page.tabIndex, page.make(m_context, m_tabs), QString::fromStdString(page.caption));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);
}

void CAllOptions::accept() {
  // The cast gives null for a tab that is not a COptionsPage, and that tab is passed over.
  for (int i = 0; i < m_tabs->count(); ++i)
    if (auto* page = qobject_cast<COptionsPage*>(m_tabs->widget(i))) page->OnSheetOk();
  QDialog::accept();
}

}  // namespace lumetra

/*
 * Shows one complaints text in a plain text box and hands it back edited. The constructor converts
 * the entry to box text, builds the controls for reading or editing, and watches for changes. Save
 * converts the box text back into m_strText, so after Cancel the caller still finds the text it
 * passed in.
 */
#include "carnelio/clinical/ui/CComplaintsDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "carnelio/clinical/CaseRecordSections.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {

CComplaintsDlg::CComplaintsDlg(std::string text, std::string caption, bool readOnly, ShowHelp help, QWidget* parent)
    : platform::HelpDialog(372, std::move(help), parent),
      m_strText(std::move(text)),
      m_strCaption(std::move(caption)),
      m_bReadOnly(readOnly) {
  setWindowTitle(platform::ToQString(m_strCaption));
  m_text = new platform::PlainTextBox(platform::ToQString(EntryToBoxText(m_strText)));
  m_text->setObjectName("text");
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_text->setReadOnly(m_bReadOnly);
  // Connected after the box has been filled, so the initial text does not count as a change. The
  // flag is not reset when the user types the old text back.
  connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_bModified = true; });

  auto* ok = new QPushButton(m_bReadOnly ? "OK" : "&Save");
  ok->setObjectName("okButton");
  ok->setEnabled(!m_bReadOnly);
  ok->setDefault(!m_bReadOnly);
  auto* cancel = new QPushButton(m_bReadOnly ? "&Close" : "Cancel");
  cancel->setObjectName("cancelButton");
  connect(ok, &QPushButton::clicked, this, &CComplaintsDlg::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Complaints"));
  layout->addWidget(m_text, 1);
  layout->addLayout(buttons);
  resize(520, 380);
}

// The text is stored before accept(), so it is ready when the caller's modal loop returns.
void CComplaintsDlg::OnOK() {
  m_strText = BoxTextToEntry(platform::FromQString(m_text->toPlainText()));
  accept();
}

}  // namespace carnelio

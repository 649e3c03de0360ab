/*
 * Keeps a search word in step with a one-line edit box: each change of the text is cut and
 * normalised at once, so accepting or cancelling only closes the dialog.
 */
#include "suite/materiamedica/ui/FindWordDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/gui/QtText.h"

namespace suite {

CFindWordDlg::CFindWordDlg(QWidget* parent, const char* title, std::size_t maxChars)
    : QDialog(parent), m_pEdit(new QLineEdit(this)) {
  setWindowTitle(title);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Find", this));
  row->addWidget(m_pEdit);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Empty text is skipped, so the word survives clearing the box: type "a", delete it, press OK,
  // and the word made from "a" is still returned.
  connect(m_pEdit, &QLineEdit::textChanged, this, [this, maxChars](const QString& text) {
    if (!text.isEmpty()) m_strWord = FindDialogWord(platform::FromQString(text), maxChars);
  });
}

}  // namespace suite

/*
 * Shows one section of the host's current topic in two steps. The constructor lays out captions
 * with empty value labels and a text box; LoadSection then reads the topic from its file, cuts out
 * the section and fills the controls. ShowSectionDialog joins the two and runs the dialog only
 * when LoadSection returned true, so loading must come first. The getters read back the label
 * texts, which stay empty until a section has been found.
 */
#include "suite/materiamedica/ui/SectionDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/SectionText.h"
#include "suite/materiamedica/TopicText.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {
namespace {

QFont TimesFont(int pixelHeight) {
  QFont font("Times New Roman");
  font.setPixelSize(pixelHeight);
  font.setWeight(QFont::Normal);
  return font;
}

// The caption is fixed here; the value label is returned empty so that LoadSection can fill it
// later. Both labels belong to `parent`.
QLabel* AddRow(QGridLayout& grid, QWidget* parent, int row, const char* caption) {
  auto* label = new QLabel(caption, parent);
  auto* value = new QLabel(parent);
  label->setFont(TimesFont(16));
  value->setFont(TimesFont(16));
  label->setStyleSheet("color: rgb(255, 0, 0)");
  value->setStyleSheet("color: rgb(0, 0, 255)");
  grid.addWidget(label, row, 0);
  grid.addWidget(value, row, 1);
  return value;
}

}  // namespace

CSectionDlg::CSectionDlg(MatMedViewHost& host, QWidget* parent) : QDialog(parent), m_host(host) {
  auto* grid = new QGridLayout(this);
  m_pDrug = AddRow(*grid, this, 0, "Drug Name     :");
  m_pAuthor = AddRow(*grid, this, 1, "Author Name  :");
  m_pBook = AddRow(*grid, this, 2, "Book Name    :");
  m_pSection = AddRow(*grid, this, 3, "Section  :");
  m_pSubject = AddRow(*grid, this, 4, "Subject  :");
  m_pText = new platform::RichTextBox(this);
  m_pText->setFont(TimesFont(18));
  m_pText->setStyleSheet("QTextEdit { background: rgb(245, 250, 255); }");
  grid->addWidget(m_pText, 5, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(this);
  // RejectRole makes a click arrive as rejected(), so the dialog ends through reject() and its
  // modal result is never Accepted.
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  grid->addWidget(buttons, 6, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(560, 420);
}

bool CSectionDlg::LoadSection() {
  const MatMedCurrentTopic& topic = m_host.CurrentTopic();
  std::string text;
  try {
    // A BookFileError ends the load before any label is touched. The path of the failing file
    // becomes the fourth argument of the prompt, and false keeps the dialog from being run.
    text = ReadTopic(m_host.MatMedFolder(), topic.m_strTopicFile, topic.m_nTopicStart, topic.m_nTopicEnd);
  } catch (const BookFileError& e) {
    platform::Prompt(kBookFileOpenError, platform::PromptButtons::Ok, platform::PromptIcon::None, e.Path().string());
    return false;
  }
  const std::string& anchor = topic.m_strSectionAnchor;
  // The result holds a string_view, which owns no characters, so `text` has to stay alive and
  // unchanged until SectionDialogText has used the section below.
  std::optional<std::string_view> section = FindTopicSection(text, anchor);
  const MatMedProgramStyle style = m_host.ProgramStyle();
  if (!section && style.libraryBrowser) {
    // The library browser says so in the dialog itself and leaves the header empty.
    m_pText->setPlainText(platform::ToQString("No section of " + suite::SectionName(anchor)));
    // True although nothing was found: the dialog must still open to show the sentence just placed
    // in it.
    return true;
  }
  if (!section) {
    platform::Prompt(SectionMissingMessage(anchor));
    // The dialog has not been run yet at this point. OnOK is called for its first half, which
    // brings up the other dialog; the false that follows stops ShowSectionDialog from running this
    // one.
    OnOK();
    return false;
  }
  const std::vector<MatMedBookInfo> catalogue = m_host.BookCatalogue();
  // `book` is null when the catalogue has no match, and author and title are then left empty
  // rather than failing the load. The catalogue is kept in a local so that it outlives the
  // pointer.
  const MatMedBookInfo* book = FindMatMedBook(catalogue, topic.m_strTopicBook, style.kindName);
  const std::string author = book ? book->author : std::string();
  m_pAuthor->setText(platform::ToQString(author));
  m_pBook->setText(platform::ToQString(book ? book->title : std::string()));
  m_pDrug->setText(platform::ToQString(m_host.DrugName(topic.m_strTopicName)));
  m_pSubject->setText(platform::ToQString(style.kindCaption));
  m_pSection->setText(platform::ToQString(suite::SectionName(anchor)));
  setWindowTitle(platform::ToQString(SectionCaption(anchor, topic.m_strTopicName, author)));
  m_pText->setPlainText(platform::ToQString(SectionDialogText(*section)));
  m_pText->setTextColor(QColor(0, 0, 255));
  return true;
}

void CSectionDlg::OnOK() {
  m_host.ViewWorkspace().Targets().Execute(kOpenMatMedDlgTarget, 0);
  reject();
}

QString CSectionDlg::DrugName() const { return m_pDrug->text(); }
QString CSectionDlg::AuthorName() const { return m_pAuthor->text(); }
QString CSectionDlg::BookName() const { return m_pBook->text(); }
QString CSectionDlg::SectionName() const { return m_pSection->text(); }
QString CSectionDlg::Subject() const { return m_pSubject->text(); }

void ShowSectionDialog(MatMedViewHost& host, QWidget* parent) {
  CSectionDlg dialog(host, parent);
  if (dialog.LoadSection()) platform::RunModal(dialog);
}

}  // namespace suite

/*
 * Lets the user mark words of a symptom text for a search and choose its type and drug scope.
 * OnSelectionChanged holds the number of words down while they are being marked. accept() then
 * gathers the controls into an MmWordChoice and passes it to AcceptWordChoice, whose answer is
 * either a message, which keeps the dialog open, or the words stored in m_result.
 */
#include "suite/materiamedica/ui/SelectWordsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

// `selectedRemedy` is moved into its member, so the m_remedyName label reads the member and not
// the parameter. Members are initialised in declaration order, so m_strSelectedRemedy must be
// declared before m_remedyName.
CSelectWordsDlg::CSelectWordsDlg(const std::string& symptomText, std::vector<std::string> remedyNames,
                                 std::string selectedRemedy, MmRelatedWordSource related, ShowHelp showHelp,
                                 QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(showHelp), parent),
      m_remedyNames(std::move(remedyNames)),
      m_strSelectedRemedy(std::move(selectedRemedy)),
      m_related(std::move(related)),
      m_listWords(new QListWidget(this)),
      m_line(new QRadioButton("&Line")),
      m_para(new QRadioButton("&Para")),
      m_forSelected(new QRadioButton("For &Selected")),
      m_forAll(new QRadioButton("For &All Drugs")),
      m_showResults(new QGroupBox("Show Results", this)),
      m_remedyLabel(new QLabel("Selected Remedy", this)),
      m_remedyName(new QLabel(platform::ToQString(m_strSelectedRemedy), this)) {
  QFont font("Arial");
  font.setPixelSize(12);
  setFont(font);
  m_listWords->setSelectionMode(QAbstractItemView::MultiSelection);
  for (const std::string& word : SymptomTextWords(symptomText)) m_listWords->addItem(platform::ToQString(word));
  // A single word leaves nothing to choose, so it is marked in advance. This runs before the
  // connect, so the handler is not called for it.
  if (m_listWords->count() == 1) m_listWords->item(0)->setSelected(true);
  connect(m_listWords, &QListWidget::itemSelectionChanged, this, &CSelectWordsDlg::OnSelectionChanged);

  // The radio buttons were created without a parent; the layouts give each pair its own group box.
  // Radio buttons exclude each other only among siblings, so Line/Para and Selected/All stay
  // independent choices.
  auto* searchType = new QGroupBox("Search Type", this);
  auto* typeLayout = new QVBoxLayout(searchType);
  typeLayout->addWidget(m_line);
  typeLayout->addWidget(m_para);
  m_line->setChecked(true);
  auto* showLayout = new QVBoxLayout(m_showResults);
  showLayout->addWidget(m_forSelected);
  showLayout->addWidget(m_forAll);
  m_forSelected->setChecked(true);
  QPalette blue = m_remedyName->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  m_remedyName->setPalette(blue);
  // Without remedy names the drug scope is not offered. "For Selected" stays checked while hidden,
  // so accept() reads forAllDrugs as false.
  if (m_remedyNames.empty()) {
    m_showResults->hide();
    m_remedyLabel->hide();
  }

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSelectWordsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSelectWordsDlg::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_listWords, 0, 0, 4, 1);
  layout->addWidget(searchType, 0, 1);
  layout->addWidget(m_showResults, 1, 1);
  layout->addWidget(m_remedyLabel, 2, 1);
  layout->addWidget(m_remedyName, 3, 1);
  layout->addWidget(buttons, 4, 0, 1, 2);
  setWindowTitle("Select Words To Search In MatMed");
}

void CSelectWordsDlg::OnSelectionChanged() {
  if (m_listWords->selectedItems().size() <= kMmMaxChosenWords) return;
  QListWidgetItem* caret = m_listWords->currentItem();
  if (caret && caret->isSelected()) {
    // Taking the mark back changes the selection again; the blocker keeps that from calling this
    // handler a second time. Its scope ends before the prompt opens.
    const QSignalBlocker block(m_listWords);
    caret->setSelected(false);
  }
  platform::Prompt(kMmTooManyWords);
}

void CSelectWordsDlg::accept() {
  MmWordChoice choice;
  // Words are collected in list order, whatever order they were clicked in.
  for (int i = 0; i < m_listWords->count(); ++i)
    if (m_listWords->item(i)->isSelected()) choice.words.push_back(platform::FromQString(m_listWords->item(i)->text()));
  // One button of each pair is enough: false means that the other one is checked.
  choice.sameLine = m_line->isChecked();
  choice.forAllDrugs = m_forAll->isChecked();
  MmSelectWordsResult result = AcceptWordChoice(choice, m_remedyNames, m_strSelectedRemedy, m_related);
  if (result.message) {
    platform::Prompt(result.message->text, platform::PromptButtons::Ok, platform::PromptIcon::None,
                     result.message->caption);
    // The dialog stays open with its marks intact, so the user can correct the choice.
    return;
  }
  // Stored before the dialog closes, so the result is ready when the caller regains control.
  // Cancel does not pass here and leaves m_result as it was.
  m_result = std::move(result.words);
  // The qualified name matters: a plain accept() would call this method again without end.
  platform::HelpDialog::accept();
}

}  // namespace suite

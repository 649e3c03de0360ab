/*
 * Composes a symptom's full name from a chapter and a wording and keeps it up to date while the
 * user edits either. Init fills both controls and composes the first name; after that the change
 * handlers recompose it and pass it to ShowFullName. The shared flag m_filling silences those
 * handlers while Init works, so no half-filled state is composed.
 */
#include "suite/materiamedica/ui/SelSymptom.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "suite/materiamedica/SaveAsRepertory.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {

namespace {

constexpr unsigned long kHelpContext = 252;
constexpr int kHelpTopicCommand = 15;

}  // namespace

CSelSymptom::CSelSymptom(MatMedViewHost& host, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_chapters(new QComboBox(this)),
      m_wording(new platform::PlainTextBox(this)),
      m_hierarchy(new QLineEdit(this)) {
  m_chapters->setObjectName("1182");
  m_wording->setObjectName("1183");
  m_hierarchy->setObjectName("1184");
  // The name is output only: it is derived from the two controls above and cannot be typed over.
  m_hierarchy->setEnabled(false);
  auto* box = new QGroupBox("Add Symptoms", this);
  auto* first = new QGroupBox("First Level Symptom", box);
  auto* firstGrid = new QGridLayout(first);
  firstGrid->addWidget(new QLabel("Chapter :", first), 0, 0);
  firstGrid->addWidget(m_chapters, 0, 1);
  firstGrid->addWidget(new QLabel("Symptom Name:", first), 1, 0);
  firstGrid->addWidget(m_wording, 1, 1);
  auto* hierarchy = new QGroupBox("Symptom Hierarchy", box);
  (new QVBoxLayout(hierarchy))->addWidget(m_hierarchy);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->addWidget(first);
  boxLayout->addWidget(hierarchy);
  (new QVBoxLayout(this))->addWidget(box);
  connect(m_chapters, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_filling) OnChapterChanged();
  });
  connect(m_wording, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_filling) OnWordingChanged();
  });
}

void CSelSymptom::Init(const std::string& query) {
  const SaveAsRepertoryStyle style = m_host.ProgramStyle().saveAsRepertory;
  // Set before the chapters are read, so IsInitialised() is true even when the chapter file could
  // not be opened.
  m_initialised = true;
  m_filling = true;
  m_chapters->clear();
  if (auto names = ReadMatMedChapterNames(m_host.DataRoot())) {
    QStringList sorted;
    for (const std::string& name : *names) sorted << platform::ToQString(name);
    sorted.sort(Qt::CaseInsensitive);
    m_chapters->addItems(sorted);
  } else {
    platform::Prompt("Unable to open file : CompFile.txt");
  }
  // Adding items to an empty combo box selects the first one. Clearing that leaves no chapter
  // chosen when the loop below finds none beginning with "Mind".
  m_chapters->setCurrentIndex(-1);
  for (int i = 0; i < m_chapters->count(); ++i)
    if (m_chapters->itemText(i).startsWith("Mind", Qt::CaseInsensitive)) {
      m_chapters->setCurrentIndex(i);
      break;
    }
  // Cut here because m_filling keeps OnWordingChanged, which otherwise enforces the limit, from
  // running for this text.
  const std::string wording = WordingOfQuery(query, style.operators).substr(0, kMaxWording);
  m_wording->setPlainText(platform::ToQString(wording));
  m_filling = false;
  // The handlers were silenced during the filling, so the first name has to be composed
  // explicitly.
  ShowFullName(FullSymptomName("Mind", wording));
}

std::string CSelSymptom::Chapter() const {
  return m_chapters->currentIndex() < 0 ? std::string() : platform::FromQString(m_chapters->currentText());
}

void CSelSymptom::OnChapterChanged() {
  ShowFullName(FullSymptomName(Chapter(), platform::FromQString(m_wording->toPlainText()) + ":"));
}

void CSelSymptom::OnWordingChanged() {
  QString text = m_wording->toPlainText();
  if (text.size() > kMaxWording) {  // the edit holds at most 75 characters
    // setPlainText raises textChanged again, and that nested call, now with 75 characters,
    // composes the name; hence the return. The cursor is moved because replacing the text puts it
    // at the start, where further typing would land.
    m_wording->setPlainText(text.left(kMaxWording));
    m_wording->moveCursor(QTextCursor::End);
    return;
  }
  // Leaves exactly one colon at the end, however many were typed: "fear::" becomes "fear:::" and
  // is trimmed to "fear:". The size test protects the index, so an empty wording, or one of colons
  // only, ends as ":".
  std::string wording = platform::FromQString(text) + ":";
  while (wording.size() > 1 && wording[wording.size() - 2] == ':') wording.pop_back();
  ShowFullName(FullSymptomName(Chapter(), wording));
}

// The stored name and the displayed one are set together here, so FullName() returns what the user
// sees.
void CSelSymptom::ShowFullName(std::string fullName) {
  m_fullName = std::move(fullName);
  m_hierarchy->setText(platform::ToQString(m_fullName));
}

void CSelSymptom::keyPressEvent(QKeyEvent* event) {
  // F1 is consumed here; other keys go to QWidget, which ignores them and so lets them travel on
  // to the parent.
  if (event->key() == Qt::Key_F1) return m_host.ShowHelp(kHelpContext, kHelpTopicCommand);
  QWidget::keyPressEvent(event);
}

}  // namespace suite

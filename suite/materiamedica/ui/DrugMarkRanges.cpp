/*
 * Shows eight bounds as a chain of edits and moves them to and from a file. A changed text runs
 * through OnRangeChanged, which may set the next edit and thereby start the same step there.
 * Leaving an edit runs CheckRange through the event filter. Both paths share m_checking, which is
 * true while a message may take the focus, so that the resulting focus change does not start
 * another check.
 */
#include "suite/materiamedica/ui/DrugMarkRanges.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cstdlib>

#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr int kMaxRangeChars = 9;
constexpr int kLastEdit = 7;

// Returns false so that the caller can report and fail in one statement.
bool FileError(const std::filesystem::path& file) {
  platform::PromptRequest box;
  box.text = "Error opening file !";
  box.caption = file.string();
  platform::Prompt(box);
  return false;
}

}  // namespace

CDrugMarkRanges::CDrugMarkRanges(const std::array<const char*, 8>& editNames, QWidget* parent)
    : QGroupBox("Select Range for Drug Marking in Save as Repertory ", parent) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Min Range", this), 0, 1);
  grid->addWidget(new QLabel("Max Range", this), 0, 2);
  for (int mark = 0; mark < 5; ++mark)
    grid->addWidget(new QLabel(QString("Drug Mark %1").arg(mark + 1), this), mark + 1, 0);
  grid->addWidget(new QLabel("0", this), 1, 1);
  grid->addWidget(new QLabel("100", this), 5, 2);
  for (int i = 0; i < 8; ++i) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(editNames[std::size_t(i)]);
    edit->setMaxLength(kMaxRangeChars);
    edit->setAlignment(Qt::AlignCenter);
    edit->installEventFilter(this);
    // Edit 0 is cell 1, in row 1 under "Max Range"; edit 1 is cell 2, in row 2 under "Min Range";
    // edit 7 is cell 8, in row 5 under "Min Range", beside the fixed "100".
    const int cell = i + 1;  // cells after the fixed "0", row by row
    grid->addWidget(edit, cell / 2 + 1, cell % 2 + 1);
    m_edits[std::size_t(i)] = edit;
    connect(edit, &QLineEdit::textChanged, this, [this, i](const QString& text) { OnRangeChanged(i, text); });
  }
}

DrugMarkEdits CDrugMarkRanges::Edits() const {
  DrugMarkEdits edits;
  for (std::size_t i = 0; i < 8; ++i) edits[i] = platform::FromQString(m_edits[i]->text());
  return edits;
}

// Must run from first to last. Setting an edit may fill the one after it through OnRangeChanged,
// and the next turn of the loop then replaces that with the given value; in reverse order the
// chain would overwrite values already set.
void CDrugMarkRanges::Fill(const DrugMarkEdits& edits) {
  for (std::size_t i = 0; i < 8; ++i) m_edits[i]->setText(platform::ToQString(edits[i]));
}

// When reading fails, the edits keep what they held.
bool CDrugMarkRanges::Load(const std::filesystem::path& file) {
  const std::optional<DrugMarks> marks = ReadDrugMarks(file);
  if (!marks) return FileError(file);
  Fill(EditsOf(*marks));
  return true;
}

bool CDrugMarkRanges::Save(const std::filesystem::path& file) {
  const DrugMarksWritten written = WriteDrugMarks(file, MarksOf(Edits()));
  if (written) return true;
  platform::PromptRequest box;
  box.text = std::string("Error opening file !\n") + kDrugMarksNotSaved + "\n" + written.failure;
  box.caption = file.string();
  box.icon = platform::PromptIcon::Error;
  platform::Prompt(box);
  return false;
}

// NextRangeStart must give nothing for the last index, as there is no edit after it. atoi reads
// leading digits, so "100" and "100.5" raise the signal, while "99.9" counts as 99 and empty text
// as 0.
void CDrugMarkRanges::OnRangeChanged(int index, const QString& text) {
  if (auto next = NextRangeStart(index, platform::FromQString(text)))
    m_edits[std::size_t(index) + 1]->setText(platform::ToQString(*next));
  else if (index == kLastEdit && std::atoi(platform::FromQString(text).c_str()) >= 100) {
    m_checking = true;  // the message box it shows takes the focus: no second message for the edit left
    emit lastRangeTooHigh();
    m_checking = false;
  }
}

bool CDrugMarkRanges::CheckRange(int index) {
  if (IsValidRangeEdit(index, Edits())) return true;
  m_checking = true;  // the message box takes the focus: no second check for the same edit
  platform::Prompt("Enter Valid Range");
  // Still under m_checking: the focus may already be in another edit, and taking it back sends
  // that edit a FocusOut, which would have it checked too.
  m_edits[std::size_t(index)]->setFocus();
  m_edits[std::size_t(index)]->selectAll();
  m_checking = false;
  return false;
}

// Opening a context menu is a popup focus change and does not count as leaving the edit, nor does
// losing the focus when the group is no longer visible. The event is passed on in any case, so the
// edit still handles its own loss of focus.
bool CDrugMarkRanges::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !m_checking) {
    auto* focus = static_cast<QFocusEvent*>(event);
    for (int i = 0; i < 8; ++i)
      if (watched == m_edits[std::size_t(i)] && focus->reason() != Qt::PopupFocusReason && isVisible()) CheckRange(i);
  }
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace suite

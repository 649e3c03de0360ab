/*
 * Lets the user gather remedies from a ranked list, mark the grades that count and pick one of six
 * extraction modes, then passes the choice to a callback. The chosen remedies are held twice, as
 * rows of m_chosen and in the caller's vector behind m_chosenDrugs; adding and clearing change
 * both at the same index. UpdateOk follows each change of the mode or of the chosen remedies. OK
 * leaves the caller's vector filled for the next run, while reject empties it.
 */
#include "suite/extraction/ui/MatMedOptionDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "suite/extraction/FullDrugList.h"
#include "suite/extraction/SymptomCoverage.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

// Typed text beyond this length is ignored by the search: "Calcarea-c" looks for "Calcare".
constexpr std::size_t kSearchChars = 7;
constexpr const char* kSelectOne = "Please select one remedy from Full Drug List";

struct ModeChoice {
  const char* caption;
  ExtractMode mode;
};
// The index ties a row to its radio button: row i has the id kFirstMode + i, so id 1422 is row 2,
// Differentiate. The loops in the constructor and in SetMode count to six by hand and must change
// with the table.
const ModeChoice kModeChoices[] = {{"Comp&lete  Materia Medica", ExtractMode::Complete},
                                   {"Com&pare Materia Medica", ExtractMode::Compare},
                                   {"Differentiate &Materia Medica", ExtractMode::Differentiate},
                                   {"&Single Remedy Rubrics", ExtractMode::SpecificPqrs},
                                   {"&One Remedy Materia Medica", ExtractMode::OneRemedyRubrics},
                                   {"C&reate Materia Medica", ExtractMode::Create}};

// A null item gives an empty string, as when a list has no current row.
std::string Text(const QListWidgetItem* item) { return item ? platform::FromQString(item->text()) : std::string(); }

}  // namespace

// `chosen` is kept by reference and changed in place, so it must outlive the dialog; `ranked` is
// read only during construction.
CMatMedOptionDlg::CMatMedOptionDlg(std::vector<std::string> ranked, std::vector<std::string>& chosen, FullName fullName,
                                   Accept accept, ShowHelp showHelp, QWidget* parent)
    : controls::CShellDialog(kHelpTopic, std::move(showHelp), parent),
      m_chosenDrugs(chosen),
      m_fullNameOf(std::move(fullName)),
      m_accept(std::move(accept)),
      m_full(new QListWidget(this)),
      m_chosen(new QListWidget(this)),
      m_search(new QLineEdit(this)),
      m_fullName(new QLabel(this)),
      m_ok(new QPushButton("&OK", this)),
      m_modes(new QButtonGroup(this)) {
  setWindowTitle("Convert Repertory To Materia Medica");
  auto* fullBox = new QGroupBox("Full Drug List", this);
  auto* fullLayout = new QVBoxLayout(fullBox);
  fullLayout->addWidget(m_full);
  auto* chosenBox = new QGroupBox("Selected Drug List", this);
  auto* chosenLayout = new QVBoxLayout(chosenBox);
  chosenLayout->addWidget(m_chosen);
  auto* clear = new QPushButton("C&lear", chosenBox);
  chosenLayout->addWidget(clear);

  auto* optionBox = new QGroupBox("Options", this);
  auto* optionLayout = new QVBoxLayout(optionBox);
  for (int i = 0; i < 6; ++i) {
    auto* radio = new QRadioButton(kModeChoices[i].caption, optionBox);
    m_modes->addButton(radio, kFirstMode + i);
    optionLayout->addWidget(radio);
  }
  auto* markBox = new QGroupBox("Drug Marks", this);
  auto* markLayout = new QHBoxLayout(markBox);
  for (const char* caption : {"One", "Two", "Three", "Four", "Five", "All"}) {
    m_marks.push_back(new QCheckBox(caption, markBox));
    markLayout->addWidget(m_marks.back());
  }

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Search Drug:", this), 0, 0);
  grid->addWidget(m_search, 0, 1);
  grid->addWidget(new QLabel("Drug Full Name:", this), 1, 0);
  m_fullName->setStyleSheet("color: rgb(255,0,0)");
  grid->addWidget(m_fullName, 1, 1, 1, 2);
  grid->addWidget(fullBox, 2, 0, 1, 2);
  grid->addWidget(chosenBox, 2, 2);
  grid->addWidget(optionBox, 3, 0, 1, 2);
  grid->addWidget(markBox, 4, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton("&Cancel", this);
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 5, 0, 1, 3);

  connect(m_full, &QListWidget::itemDoubleClicked, this, &CMatMedOptionDlg::OnAddDrug);
  connect(m_full, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { ShowFullName(Text(item)); });
  connect(m_chosen, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* item) { ShowFullName(Text(item)); });
  connect(m_search, &QLineEdit::textChanged, this, &CMatMedOptionDlg::OnSearchDrug);
  connect(clear, &QPushButton::clicked, this, &CMatMedOptionDlg::OnClear);
  connect(m_ok, &QPushButton::clicked, this, &CMatMedOptionDlg::OnOptionOK);
  connect(cancel, &QPushButton::clicked, this, &CMatMedOptionDlg::reject);
  connect(m_modes, &QButtonGroup::idClicked, this, &CMatMedOptionDlg::UpdateOk);
  // The five single marks and All switch each other off. setChecked does not emit clicked, so
  // these handlers cannot set one another off in a loop.
  for (int i = 0; i < 5; ++i)
    connect(m_marks[std::size_t(i)], &QCheckBox::clicked, this, [this](bool on) {
      if (on) m_marks[5]->setChecked(false);
    });
  connect(m_marks[5], &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      for (int i = 0; i < 5; ++i) m_marks[std::size_t(i)]->setChecked(false);
  });

  // Remedies chosen in an earlier run are shown again. They go in before SetMode, whose UpdateOk
  // counts these rows.
  for (const std::string& name : m_chosenDrugs) m_chosen->addItem(platform::ToQString(name));
  m_marks[5]->setChecked(true);
  SetMode(ExtractMode::Complete);
  // Keeps the part before the first colon: "Sulph:42:17:" is listed as "Sulph". An entry without a
  // colon is listed whole, since substr takes npos as the rest of the string.
  for (const std::string& entry : ranked) m_full->addItem(platform::ToQString(entry.substr(0, entry.find(':'))));
  // The signals are connected by now, so making the first row current also shows its full name.
  if (m_full->count() > 0) m_full->setCurrentRow(0);
}

void CMatMedOptionDlg::SetMode(ExtractMode mode) {
  for (int i = 0; i < 6; ++i)
    if (kModeChoices[i].mode == mode) m_modes->button(kFirstMode + i)->setChecked(true);
  // setChecked does not emit idClicked, so OK has to be updated by hand here.
  UpdateOk();
}

ExtractMode CMatMedOptionDlg::Mode() const {
  const int id = m_modes->checkedId();
  // checkedId is -1 while no button is checked, and Complete is then returned. Callers that must
  // tell "none" from Complete test the id themselves, as UpdateOk and OnOptionOK do.
  return id < kFirstMode ? ExtractMode::Complete : kModeChoices[id - kFirstMode].mode;
}

void CMatMedOptionDlg::UpdateOk() {
  m_ok->setEnabled(m_modes->checkedId() >= kFirstMode && OptionOkEnabled(Mode(), m_chosen->count()));
}

void CMatMedOptionDlg::ShowFullName(const std::string& abbreviation) {
  // Without a look-up function the label keeps its text.
  if (!m_fullNameOf) return;
  if (const std::optional<std::string> name = m_fullNameOf(abbreviation))
    m_fullName->setText(platform::ToQString(*name));
}

void CMatMedOptionDlg::OnAddDrug() {
  const std::string name = Text(m_full->currentItem());
  if (name.empty()) return;
  // The comparison is exact, and a remedy already in the caller's vector is refused, so this
  // method adds no duplicates.
  if (std::find(m_chosenDrugs.begin(), m_chosenDrugs.end(), name) != m_chosenDrugs.end()) {
    platform::Prompt("This drug is already selected");
    return;
  }
  m_chosen->addItem(platform::ToQString(name));
  m_chosenDrugs.push_back(name);
  UpdateOk();
}

void CMatMedOptionDlg::OnClear() {
  const int row = m_chosen->currentRow();
  if (row < 0) {
    platform::Prompt("Please select Drug from Selected Drug List");
    return;
  }
  // takeItem hands the item over to the caller, who must delete it. The same row is then erased
  // from the vector to keep both lists index for index.
  delete m_chosen->takeItem(row);
  m_chosenDrugs.erase(m_chosenDrugs.begin() + row);
  // The first remaining remedy becomes current, so pressing Clear again removes that one.
  if (m_chosen->count() > 0) m_chosen->setCurrentRow(0);
  UpdateOk();
}

void CMatMedOptionDlg::OnSearchDrug() {
  const std::string text = platform::FromQString(m_search->text()).substr(0, kSearchChars);
  for (int i = 0; i < m_full->count(); ++i) {
    // The first match from the top wins, which is the best ranked one. Without a match the current
    // row stays where it was.
    if (!platform::StartsWithNoCase(Text(m_full->item(i)), text)) continue;
    m_full->setCurrentRow(i);
    return;
  }
}

void CMatMedOptionDlg::OnOptionOK() {
  MatMedOption option;
  std::vector<bool> grades;
  // Index 0 is One and index 4 is Five; All is passed on separately.
  for (int i = 0; i < 5; ++i) grades.push_back(m_marks[std::size_t(i)]->isChecked());
  option.gradeMask = OptionMarkMask(grades, m_marks[5]->isChecked());
  if (m_modes->checkedId() < kFirstMode) {
    platform::Prompt("Please select option(s) for Materia Medica");
    return;
  }
  option.mode = Mode();
  std::optional<std::vector<std::string>> taken =
      TakeOptionRemedies(option.mode, m_chosenDrugs, m_chosen->currentRow());
  // Without a value there are no remedies to run this mode with, so the dialog prompts and stays
  // open with its choices kept.
  if (!taken) {
    platform::Prompt(kSelectOne);
    return;
  }
  option.remedies = std::move(*taken);
  // The dialog is accepted before the callback runs, so whatever the callback opens comes after
  // it. The option is a local and does not depend on the dialog's widgets.
  accept();
  if (m_accept) m_accept(option);
}

void CMatMedOptionDlg::reject() {
  // This empties the caller's own list, so the next dialog built on it starts with no chosen
  // remedies. QDialog also calls reject on Escape.
  m_chosenDrugs.clear();
  QDialog::reject();
}

// The returned function owns its folder path, so the caller's may go. A failed look-up is prompted
// here and passed on as nullopt.
CMatMedOptionDlg::FullName FullDrugFileNames(std::filesystem::path folder) {
  return [folder = std::move(folder)](const std::string& abbreviation) {
    std::string error;
    std::optional<std::string> name = FindFullDrugName(folder, abbreviation, error);
    if (!name) platform::Prompt(error);
    return name;
  };
}

}  // namespace suite

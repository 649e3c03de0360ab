/*
 * Edits three experience lists through one shared set of edits, and the seminars through a set of
 * their own. m_shown names the experience list in the edits; choosing another commits the record
 * being edited, binds the new list and adjusts captions and include box. Each experience record
 * holds its own list of achievement lines, worked by a second row of buttons. Commit stores what
 * is still in the edits, so it has to run before the data is saved.
 */
#include "carnelio/physicians/ui/CResumePage2.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace carnelio {
namespace {

const char* const kRadioTexts[kExperienceKinds] = {"Professional Experience", "Additional Professional Experience",
                                                   "Education"};
const char* const kKindNames[kExperienceKinds] = {"professional", "additional", "education"};

}  // namespace

CResumePage2::CResumePage2(QWidget* parent) : CResumePage(kDialogId, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* experience = new QGroupBox;
  auto* grid = new QGridLayout(experience);
  BuildExperience(*grid);
  layout->addWidget(experience);
  auto* seminars = new QGroupBox;
  auto* seminarGrid = new QGridLayout(seminars);
  BuildSeminars(*seminarGrid);
  layout->addWidget(seminars);
  layout->addStretch();

  m_seminars->Bind(m_data.seminars);
  SwitchTo(kProfessional);
}

CResumePage2::~CResumePage2() = default;

void CResumePage2::BuildExperience(QGridLayout& grid) {
  auto* radios = new QHBoxLayout;
  auto* boxes = new QHBoxLayout;
  for (int kind = 0; kind < kExperienceKinds; ++kind) {
    QRadioButton* radio = m_radios[std::size_t(kind)] = new QRadioButton(kRadioTexts[kind]);
    radio->setObjectName((std::string(kKindNames[kind]) + "Radio").c_str());
    // setChecked does not emit clicked, so ShowExperience and SwitchTo can set the button without
    // being called again.
    connect(radio, &QRadioButton::clicked, this, [this, kind] { ShowExperience(kind); });
    radios->addWidget(radio);
    QCheckBox* box = m_experienceBoxes[std::size_t(kind)] =
        AddIncludeBox(kRadioTexts[kind], (std::string(kKindNames[kind]) + "Include").c_str());
    connect(box, &QCheckBox::clicked, this, [this] {
      ApplyExperienceBox();
      emit modified();
    });
    boxes->addWidget(box);
  }
  m_radios[kProfessional]->setChecked(true);
  radios->addStretch();
  boxes->addStretch();
  grid.addLayout(radios, 0, 0, 1, 3);
  grid.addLayout(boxes, 1, 0, 1, 3);

  QLineEdit* duration = AddEdit("duration", 15);
  QLineEdit* organisation = AddEdit("organisation", 20);
  QLineEdit* place = AddEdit("place", 20);
  QLineEdit* title = AddEdit("designation", 50);
  QLineEdit* achievement = AddEdit("achievement", 50);
  m_organisationLabel = new QLabel("**Company / Hospital :");
  m_organisationLabel->setObjectName("organisationLabel");
  m_titleLabel = new QLabel("Designation :");
  m_achievementLabel = new QLabel("Acheivements / Job Profile :");
  const std::pair<QWidget*, QLineEdit*> rows[] = {{new QLabel("**Duration :"), duration},
                                                  {m_organisationLabel, organisation},
                                                  {new QLabel("**Place :"), place},
                                                  {m_titleLabel, title},
                                                  {m_achievementLabel, achievement}};
  // Rows 0 and 1 hold the radio buttons and include boxes. The five edits take rows 2 to 6 and
  // leave `row` at 7: the line buttons go to row - 1 = 6, beside the achievement edit, and the
  // record buttons to row 7.
  int row = 2;
  for (auto [label, edit] : rows) {
    grid.addWidget(label, row, 0);
    grid.addWidget(edit, row++, 1);
  }
  const QString tip = "'Acheivement or Job Profile'";
  m_lineButtons = {
      AddButton("&B", "lineBack", "Back to Previous " + tip), AddButton("&D", "lineDelete", "Delete Current " + tip),
      AddButton("&I", "lineInsert", "Insert " + tip), AddButton("&F", "lineFwd", "Goto Next or Add " + tip)};
  for (QPushButton* button : m_lineButtons) button->setFixedWidth(34);
  grid.addLayout(ButtonRow(m_lineButtons), row - 1, 2);
  // Matched to m_lineButtons by index, so both arrays must keep the order Back, Delete, Insert,
  // Fwd.
  const std::array<ListOutcome (ItemList::*)(std::string&), kListButtons> lineOps = {&ItemList::Back, &ItemList::Delete,
                                                                                     &ItemList::Insert, &ItemList::Fwd};
  for (int b = 0; b < kListButtons; ++b)
    connect(m_lineButtons[std::size_t(b)], &QPushButton::clicked, this,
            [this, op = lineOps[std::size_t(b)]] { RunLine(op); });

  const std::array<QPushButton*, kListButtons> buttons = AddRecordButtons("experience");
  grid.addLayout(ButtonRow(buttons), row, 0, 1, 3);
  m_experience = std::make_unique<ExperienceControls>(
      std::vector<ExperienceControls::Field>{{duration, FieldText(&ExperienceRecord::Duration)},
                                             {organisation, FieldText(&ExperienceRecord::Organisation)},
                                             {place, FieldText(&ExperienceRecord::Place)},
                                             {title, FieldText(&ExperienceRecord::Title)},
                                             {achievement, FieldText(&ExperienceRecord::AchievementText)}},
      buttons, [this] { emit modified(); });
}

void CResumePage2::BuildSeminars(QGridLayout& grid) {
  RecordGroup<SeminarRecord> group = AddRecordGroup<SeminarRecord>(
      grid, "Seminars and Conferences", "seminar",
      {{{"seminarTitle", "**Title :", 50}, {"seminarDate", "Date :", 15}, {"seminarPlace", "Place :", 20}}},
      {&SeminarRecord::Title, &SeminarRecord::Date, &SeminarRecord::Place});
  m_seminarBox = group.include;
  m_seminars = std::move(group.controls);
  connect(m_seminarBox, &QCheckBox::clicked, this, [this] {
    ApplySeminarBox();
    emit modified();
  });
}

// The operation takes the record's line text by reference and may replace it, so ShowEdit has to
// follow to put the result in the edits. Only a removal emits modified here, as typing has already
// done so through AddEdit.
void CResumePage2::RunLine(ListOutcome (ItemList::*op)(std::string&)) {
  ExperienceRecord& record = m_experience->Edit();
  const ListOutcome outcome = (record.Achievements.*op)(record.AchievementText);
  m_experience->ShowEdit();
  SayWarnings(outcome);
  if (outcome.removed) emit modified();
}

void CResumePage2::ShowExperience(int kind) {
  m_radios[std::size_t(kind)]->setChecked(true);
  // The list already shown keeps what is typed into it.
  if (kind == m_shown) return;
  // The record shown so far is stored with its list before the other list comes.
  m_experience->Commit();
  SwitchTo(kind);
}

// m_shown must still hold the old kind during the caption test and the new one before
// ApplyExperienceBox, which reads it. From Education to professional experience the captions are
// reset; between the two professional lists they stay. Nothing is committed here, so a caller that
// wants to keep typed text commits first.
void CResumePage2::SwitchTo(int kind) {
  // The labels change only on the way to and from Education.
  if (kind == kEducation) {
    m_organisationLabel->setText("University / Institute :");
    m_titleLabel->setText("Course Title :");
    m_achievementLabel->setText("Acheivements :");
  } else if (m_shown == kEducation) {
    m_organisationLabel->setText("Company or Hospital :");
    m_titleLabel->setText("Designation :");
    m_achievementLabel->setText("Acheivements / Job Profile :");
  }
  m_shown = kind;
  m_radios[std::size_t(kind)]->setChecked(true);
  m_experience->Bind(m_data.experience[std::size_t(kind)]);
  for (int k = 0; k < kExperienceKinds; ++k) m_experienceBoxes[std::size_t(k)]->setVisible(k == kind);
  ApplyExperienceBox();
}

// The achievement buttons are not part of the experience controls, so they are switched
// separately.
void CResumePage2::ApplyExperienceBox() {
  const bool on = m_experienceBoxes[std::size_t(m_shown)]->isChecked();
  m_experience->SetEnabled(on);
  SetEnabled(m_lineButtons, on);
}

void CResumePage2::ApplySeminarBox() { m_seminars->SetEnabled(m_seminarBox->isChecked()); }

// Reads the include flags only; record texts are stored through the Commit of the list controls.
void CResumePage2::ReadControls() {
  for (int kind = 0; kind < kExperienceKinds; ++kind)
    m_data.experience[std::size_t(kind)].include = m_experienceBoxes[std::size_t(kind)]->isChecked();
  m_data.seminars.include = m_seminarBox->isChecked();
}

void CResumePage2::WriteControls() {
  for (int kind = 0; kind < kExperienceKinds; ++kind)
    m_experienceBoxes[std::size_t(kind)]->setChecked(m_data.experience[std::size_t(kind)].include);
  m_seminarBox->setChecked(m_data.seminars.include);
  m_seminars->ShowFirst();
  ApplySeminarBox();
  // SwitchTo is used rather than ShowExperience, which would return early for the kind already
  // shown. It comes after the boxes are set, since it enables the edits by them.
  SwitchTo(m_shown);
}

// The other experience lists were committed when ShowExperience left them, so only the shown one
// is left to store. If its box is off, its edits stay uncommitted.
void CResumePage2::Commit() {
  if (m_experienceBoxes[std::size_t(m_shown)]->isChecked()) m_experience->Commit();
  // A seminar typed on the blank slot goes into the resume too.
  m_seminars->Commit();
  ReadControls();
}

}  // namespace carnelio

#pragma once
// "Page 2 of 4" of the resume: professional experience, additional professional experience and education,
// shown one at a time in shared edits chosen by radio buttons, each record with its achievement lines; and the
// seminars and conferences.
#include <array>
#include <memory>

#include "carnelio/physicians/ResumeFile.h"
#include "carnelio/physicians/ui/CResumePage.h"

class QLabel;
class QRadioButton;

namespace carnelio {

class CResumePage2 : public CResumePage {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 277;
  explicit CResumePage2(QWidget* parent = nullptr);
  ~CResumePage2() override;

  ResumePage2Data& Data() { return m_data; }
  void ReadControls() override;
  void WriteControls() override;
  void Commit() override;
  // The radio button of an experience list clicked.
  void ShowExperience(int kind);
  int ShownExperience() const { return m_shown; }

 private:
  using ExperienceControls = ResumeListControls<ExperienceRecord>;
  using SeminarControls = ResumeListControls<SeminarRecord>;
  void BuildExperience(QGridLayout& grid);
  void BuildSeminars(QGridLayout& grid);
  // Shows list `kind` from its record 0.
  void SwitchTo(int kind);
  void RunLine(ListOutcome (ItemList::*op)(std::string&));
  void ApplyExperienceBox();
  void ApplySeminarBox();

  ResumePage2Data m_data;
  int m_shown = kProfessional;
  std::array<QRadioButton*, kExperienceKinds> m_radios{};
  std::array<QCheckBox*, kExperienceKinds> m_experienceBoxes{};
  QLabel* m_organisationLabel = nullptr;
  QLabel* m_titleLabel = nullptr;
  QLabel* m_achievementLabel = nullptr;
  std::array<QPushButton*, kListButtons> m_lineButtons{};
  std::unique_ptr<ExperienceControls> m_experience;
  QCheckBox* m_seminarBox = nullptr;
  std::unique_ptr<SeminarControls> m_seminars;
};

}  // namespace carnelio

#pragma once
// "Page 4 of 4" of the resume: community activities, professional memberships, awards received, interests and
// references.
#include "carnelio/physicians/ResumeFile.h"
#include "carnelio/physicians/ui/CResumePage.h"

namespace carnelio {

class CResumePage4 : public CResumePage {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 279;
  explicit CResumePage4(QWidget* parent = nullptr);
  ~CResumePage4() override;

  ResumePage4Data& Data() { return m_data; }
  void ReadControls() override;
  void WriteControls() override;
  void Commit() override;

 private:
  void ApplyIncludeBox(ItemGroup& group);

  ResumePage4Data m_data;
  std::array<ItemGroup, kPage4Lists> m_items;
};

}  // namespace carnelio

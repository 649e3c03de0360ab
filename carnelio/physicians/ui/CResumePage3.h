#pragma once
// "Page 3 of 4" of the resume: accreditations, articles (up to 50), presentations, patents and publications.
#include <memory>

#include "carnelio/physicians/ResumeFile.h"
#include "carnelio/physicians/ui/CResumePage.h"

namespace carnelio {

class CResumePage3 : public CResumePage {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 278;
  explicit CResumePage3(QWidget* parent = nullptr);
  ~CResumePage3() override;

  ResumePage3Data& Data() { return m_data; }
  void ReadControls() override;
  void WriteControls() override;
  void Commit() override;

 private:
  using ArticleControls = ResumeListControls<ArticleRecord>;
  void ApplyItemBox(ItemGroup& group);
  void ApplyArticleBox();
  // The item lists in the order of the page: accreditations, presentations, patents and publications.
  std::array<Included<ItemList>*, 3> ItemData();

  ResumePage3Data m_data;
  std::array<ItemGroup, 3> m_items;
  QCheckBox* m_articleBox = nullptr;
  std::unique_ptr<ArticleControls> m_articles;
};

}  // namespace carnelio

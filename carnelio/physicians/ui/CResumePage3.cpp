/*
 * Builds a resume page that edits three item lists and one list of article records, each behind a
 * check box that says whether it is included. The controls are bound to m_data: WriteControls
 * shows that data, while Commit stores the records being edited and then reads the boxes through
 * ReadControls. Clicking a box enables or disables its controls and emits modified. The index into
 * m_items ties a list's controls to its data, so the constructor and ItemData must keep the same
 * order.
 */
#include "carnelio/physicians/ui/CResumePage3.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace carnelio {
CResumePage3::CResumePage3(QWidget* parent) : CResumePage(kDialogId, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* accreditations = new QGroupBox;
  auto* grid = new QGridLayout(accreditations);
  m_items[0] = AddItemList(*grid, 0, "Accreditations", "accreditation", "Accreditation :", "Accreditation", false);
  layout->addWidget(accreditations);

  auto* articles = new QGroupBox;
  auto* articleGrid = new QGridLayout(articles);
  RecordGroup<ArticleRecord> group =
      AddRecordGroup<ArticleRecord>(*articleGrid, "Articles", "article",
                                    {{{"articleDescription", "**Description :", 50},
                                      {"articleDate", "Date :", 15},
                                      {"articlePublication", "Newspaper, Journal, Magazine, etc. :", 20}}},
                                    {&ArticleRecord::Description, &ArticleRecord::Date, &ArticleRecord::Publication});
  // group is a local of the constructor: the box pointer is copied out and ownership of the
  // controls moves to m_articles, or they would be destroyed on return.
  m_articleBox = group.include;
  m_articles = std::move(group.controls);
  layout->addWidget(articles);

  auto* others = new QGroupBox;
  auto* othersGrid = new QGridLayout(others);
  m_items[1] =
      AddItemList(*othersGrid, 0, "Presentations", "presentation", "Presentation Topic :", "Presentation", false);
  m_items[2] = AddItemList(*othersGrid, 2, "Patents and Publications", "patent",
                           "Patent/Publication :", "Patent or Publication", false);
  layout->addWidget(others);
  layout->addStretch();

  // The lambdas hold references into m_items, a member array whose elements do not move, so they
  // stay valid as long as the page does. A box emits clicked for the user but not for setChecked,
  // so WriteControls reports no change and has to apply the enabled state itself.
  for (ItemGroup& group : m_items) {
    connect(group.include, &QCheckBox::clicked, this, [this, &group] {
      ApplyItemBox(group);
      emit modified();
    });
  }
  connect(m_articleBox, &QCheckBox::clicked, this, [this] {
    ApplyArticleBox();
    emit modified();
  });
  const std::array<Included<ItemList>*, 3> data = ItemData();
  for (std::size_t i = 0; i < m_items.size(); ++i) m_items[i].controls->Bind(*data[i]);
  m_articles->Bind(m_data.articles);
}

CResumePage3::~CResumePage3() = default;

std::array<Included<ItemList>*, 3> CResumePage3::ItemData() {
  return {&m_data.accreditations, &m_data.presentations, &m_data.patents};
}

void CResumePage3::ApplyItemBox(ItemGroup& group) {
  const bool on = group.include->isChecked();
  group.edit->setEnabled(on);
  const auto& buttons = group.controls->Buttons();
  for (ListButton b : {kBackButton, kDeleteButton, kFwdButton}) buttons[b]->setEnabled(on);
}

void CResumePage3::ApplyArticleBox() { m_articles->SetEnabled(m_articleBox->isChecked()); }

void CResumePage3::ReadControls() {
  for (ItemGroup& group : m_items) group.controls->Data().include = group.include->isChecked();
  m_data.articles.include = m_articleBox->isChecked();
}

void CResumePage3::WriteControls() {
  for (ItemGroup& group : m_items) {
    group.include->setChecked(group.controls->Data().include);
    group.controls->ShowFirst();
    ApplyItemBox(group);
  }
  m_articleBox->setChecked(m_data.articles.include);
  m_articles->ShowFirst();
  ApplyArticleBox();
}

void CResumePage3::Commit() {
  m_items[0].controls->Commit();
  m_articles->Commit();
  m_items[1].controls->Commit();
  m_items[2].controls->Commit();
  ReadControls();
}

}  // namespace carnelio

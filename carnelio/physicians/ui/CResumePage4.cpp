/*
 * Builds a resume page of five item lists from one table, so the lists differ by their row in
 * kLists and not by code. The index i joins the table row, the controls in m_items and the data in
 * m_data.lists. WriteControls shows the bound data, and Commit stores the records being edited
 * before it reads the boxes.
 */
#include "carnelio/physicians/ui/CResumePage4.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace carnelio {
namespace {

struct ListSpec {
  const char* box;
  const char* name;
  const char* label;
  const char* noun;
  bool insertCurrent;
};
// The order must match m_data.lists, as the constructor pairs them by index. A row too many does
// not compile, but one too few would leave null texts in the last ListSpec.
constexpr std::array<ListSpec, kPage4Lists> kLists = {{
    {"Community Activities", "community", "Descreption :", "Community Activity", false},
    {"Professional Memberships", "membership", "Membership :", "Membership", true},
    {"Awards Received", "award", "Award Title :", "Award", true},
    {"Interests", "interest", "Interest :", "Interest", true},
    {"Reference", "reference", "Refered Person :", "Reference", true},
}};

}  // namespace

CResumePage4::CResumePage4(QWidget* parent) : CResumePage(kDialogId, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  layout->addStretch();
  for (std::size_t i = 0; i < kPage4Lists; ++i) {
    const ListSpec& spec = kLists[i];
    // List i starts at grid row 2 * i, so the five lists start at rows 0, 2, 4, 6 and 8.
    ItemGroup& group = m_items[i] =
        AddItemList(*grid, int(2 * i), spec.box, spec.name, spec.label, spec.noun, spec.insertCurrent);
    group.controls->Bind(m_data.lists[i]);
    // The box is part of the resume: changing it is a change to save.
    connect(group.include, &QCheckBox::clicked, this, [this, &group] {
      ApplyIncludeBox(group);
      emit modified();
    });
  }
}

CResumePage4::~CResumePage4() = default;

void CResumePage4::ApplyIncludeBox(ItemGroup& group) { group.controls->SetEnabled(group.include->isChecked()); }

void CResumePage4::ReadControls() {
  for (ItemGroup& group : m_items) group.controls->Data().include = group.include->isChecked();
}

void CResumePage4::WriteControls() {
  for (ItemGroup& group : m_items) {
    group.include->setChecked(group.controls->Data().include);
    group.controls->ShowFirst();
    ApplyIncludeBox(group);
  }
}

void CResumePage4::Commit() {
  for (ItemGroup& group : m_items) group.controls->Commit();
  ReadControls();
}

}  // namespace carnelio

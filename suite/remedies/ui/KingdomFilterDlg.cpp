/*
 * Shows the plant or animal filter in eight variants, all built by one constructor from a row of a
 * static table. The constructor lays out the widgets and then loads the family names and, for
 * variants that match remedies themselves, the codes; Loaded() tells whether that worked. Typing
 * moves the list to a matching family, and a click in the list writes the name back into the
 * search box. OK turns the chosen row and the ticks into numbers, which are matched against the
 * codes, and into two texts for the caller.
 */
#include "suite/remedies/ui/KingdomFilterDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "suite/dataroot/ReportedError.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

struct VariantInfo {
  const char* className;
  const char* caption;
  const char* searchLabel;
  const char* picture;
  unsigned long helpContext;
  KingdomKind kind;
  const char* classCaption;
  bool readsCodes;            // the repertorisation's dialogs match the result's codes themselves
  const char* typeSeparator;  // after each chosen type name
};

// The enum value is the row index, so the rows must keep the order of KingdomFilterVariant:
// ListPlant has the value 4 and takes the fifth row. A new variant needs its row at the same
// position.
const VariantInfo& InfoOf(KingdomFilterVariant variant) {
  static const VariantInfo infos[] = {
      {"CRepPlantFilterDlg", "Plant Filters", "Search", "plntfiltr.dat", 248, KingdomKind::Plant, "Classes / Families",
       true, ", "},
      {"CQuickPlantFilterDlg", "Plant Filters", "Search", "plntfiltr.dat", 332, KingdomKind::Plant,
       "Classes / Families", true, ", "},
      {"CRepAnimalFilterDlg", "Animal Drug Filter", "Sea&rch", "animalfiltr1.dat", 249, KingdomKind::Animal,
       "Classes / Families", true, ", "},
      {"CQuickAnimalFilterDlg", "Animal Filters", "Sea&rch", "animalfiltr1.dat", 333, KingdomKind::Animal,
       "Classes / Families", true, ", "},
      {"CPlantDrugFilterDlg", "Plant Drug Filter", "Search", "plntfiltr.dat", 221, KingdomKind::Plant,
       "Classes / Families ", false, ","},
      {"CAnimalDrugFilterDlg", "Animal Drug Filter", "Sea&rch", "animalfiltr1.dat", 219, KingdomKind::Animal,
       "Classes / &Families", false, ","},
      {"CPlantDrugFilterDlg", "Plant Drug Filter", "Search", "plntfiltr.dat", 221, KingdomKind::Plant,
       "Classes / Families ", false, ","},
      {"CAnimalDrugFilterDlg", "Animal Drug Filter", "Sea&rch", "animalrem.dat", 219, KingdomKind::Animal,
       "Classes / &Families", false, ","},
  };
  return infos[static_cast<int>(variant)];
}

// Runs a reader, showing its failure; false when it failed.
template <class Read>
bool ReadReported(Read read) {
  // Only ReportedError becomes a message and false; any other exception passes on out of the
  // dialog's constructor.
  try {
    read();
    return true;
  } catch (const ReportedError& e) {
    platform::Prompt(e.Box());
    return false;
  }
}

}  // namespace

CKingdomFilterDlg::CKingdomFilterDlg(KingdomFilterVariant variant, const FilterDialogLook& look,
                                     const std::vector<int>& resultRemedies, QWidget* parent)
    : QDialog(parent), m_kind(InfoOf(variant).kind), m_typeSeparator(InfoOf(variant).typeSeparator) {
  const VariantInfo& info = InfoOf(variant);
  setObjectName(info.className);
  setWindowTitle(info.caption);
  ApplyFilterLook(*this, look, info.helpContext);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitlePicture(*this, look, info.picture));

  auto* row = new QHBoxLayout;
  auto* classes = new QGroupBox(info.classCaption, this);
  auto* classLayout = new QVBoxLayout(classes);
  auto* searchRow = new QHBoxLayout;
  auto* searchLabel = new QLabel(info.searchLabel, classes);
  m_search = new QLineEdit(classes);
  searchLabel->setBuddy(m_search);
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(m_search);
  classLayout->addLayout(searchRow);
  m_families = new QListWidget(classes);
  classLayout->addWidget(m_families);
  row->addWidget(classes);

  auto* types = new QGroupBox("Types", this);
  auto* typeLayout = new QVBoxLayout(types);
  const KingdomTables& tables = TablesOf(m_kind);
  for (std::size_t t = 0; t < m_types.size(); ++t) {
    m_types[t] = new QCheckBox(tables.typeCaptions[t], types);
    typeLayout->addWidget(m_types[t]);
  }
  row->addWidget(types);
  layout->addLayout(row);
  layout->addWidget(MakeOkCancel(*this, "&OK"));

  // Both files are tried, so that each failure is reported.
  const bool names = ReadReported([&] { m_names = LoadNameList(look.Tables(), m_kind); });
  // Where readsCodes is false the right side is not evaluated: m_codes stays empty and the step
  // counts as successful.
  const bool codes =
      !info.readsCodes || ReadReported([&] { m_codes = LoadCodes(look.Tables(), m_kind, resultRemedies); });
  m_loaded = names && codes;
  // Rows are added in the order of m_names, so a row number is also an index into m_names; Search
  // and accept() depend on this.
  for (const std::string& name : m_names) m_families->addItem(platform::ToQString(name));

  connect(m_search, &QLineEdit::textChanged, this, &CKingdomFilterDlg::Search);
  // Setting the text emits textChanged, so a click that changes the text also runs Search.
  connect(m_families, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { m_search->setText(item->text()); });
}

void CKingdomFilterDlg::Search(const QString& text) {
  // A negative result means no match; the list then keeps its current row.
  const int found = FindNameStarting(m_names, platform::FromQString(text));
  if (found < 0) {
    m_search->setFocus();
    return;
  }
  const QSignalBlocker block(m_families);
  m_families->setCurrentRow(found);
}

void CKingdomFilterDlg::accept() {
  KingdomSelection selection;
  // The texts are rebuilt on each OK; m_typeText is only appended to below and would otherwise
  // keep names from an earlier call.
  m_classText.clear();
  m_typeText.clear();
  // An item can be current without being selected; that counts as no family, and selection.family
  // keeps its initial value.
  const int row = m_families->currentItem() && m_families->currentItem()->isSelected() ? m_families->currentRow() : -1;
  if (row >= 0) {
    m_classText = m_names[std::size_t(row)];
    // Families are numbered from 1: the first row, 0, becomes family 1.
    selection.family = row + 1;
  }
  for (std::size_t t = 0; t < m_types.size(); ++t) {
    if (!m_types[t]->isChecked()) continue;
    // Types are numbered from 1 as well, so the box at index 11 gives type 12.
    selection.types.push_back(int(t) + 1);
    // The separator also follows the last name: types A and B with "," give "A,B,".
    m_typeText += StripMnemonic(TablesOf(m_kind).typeCaptions[t]) + m_typeSeparator;
  }
  // The results must be complete before QDialog::accept(), which closes the dialog and lets the
  // caller read them.
  m_drop = DroppedRemedies(m_codes, selection);
  QDialog::accept();
}

}  // namespace suite

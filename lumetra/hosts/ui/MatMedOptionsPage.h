#pragma once
// "MatMed Options" in View > Options: the default materia medica book ([Matmed] Fname of "Lumetra.INI") and the
// five drug-mark ranges of "datfile\DrgMark.txt" that grade remedies when search results are saved as a
// repertory. Changing a range fills the start of the next one; leaving a range edit checks it.
#include <array>
#include <string>

#include "suite/materiamedica/DrugMarks.h"
#include "suite/materiamedica/ui/DrugMarkRanges.h"
#include "lumetra/shell/ui/AllOptions.h"

class QButtonGroup;
class QLineEdit;

namespace lumetra {
using namespace suite;

class CMatMedOptionsPage : public COptionsPage {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "MatMed Options";
  // The books the page offers: button id, caption, stored name.
  struct BookChoice {
    int id;
    const char* caption;
    const char* name;
  };
  static const std::array<BookChoice, 4>& Books();

  CMatMedOptionsPage(const OptionsContext& context, QWidget* parent);

  // The range edits in chain order: max 1, min 2, max 2, min 3, max 3, min 4, max 4, min 5.
  QLineEdit& RangeEdit(int index);
  DrugMarkEdits Edits() const;
  const std::string& ChosenBook() const { return m_book; }
  void ChooseBook(int buttonId);

  void LoadDrugMarks();
  // Writes "DrgMark.txt" when every range is valid; false when nothing was written.
  bool SaveDrugMarks();
  void SetDefaults();
  void OnReset();
  void SaveBook();
  void OnSheetOk() override { SaveBook(); }

 private:
  CDrugMarkRanges* m_ranges = nullptr;
  QButtonGroup* m_books;
  std::string m_book = "Haverell";
};

// The page's entry for the Options sheet.
OptionsPageMaker MatMedOptionsPageMaker();

}  // namespace lumetra

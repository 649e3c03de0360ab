#pragma once
// The materia medica option dialog: from a repertorisation the user chooses remedies (kept in the program's
// chosen list, which outlives the dialog and is emptied by Cancel), the grades that count and one extraction
// mode; OK hands the choice on to open the symptoms covered view. The case viewer builds the same dialog
// without help (an empty help function) and with its own full names (FullDrugFileNames).
#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/ShellDialog.h"
#include "suite/extraction/ExtractMode.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace suite {

struct MatMedOption {
  ExtractMode mode = ExtractMode::Complete;
  std::vector<std::string> remedies;  // abbreviations taken for the mode
  std::uint32_t gradeMask = 0;
};

class CMatMedOptionDlg : public controls::CShellDialog {
  Q_OBJECT

 public:
  static constexpr unsigned long kHelpTopic = 156;
  enum Control : int {
    kFullList = 2095,
    kSearch = 2096,
    kFullName = 2097,
    kChosenList = 1609,
    kClear = 1612,
    kFirstMode = 1420,  // 1420 to 1425
    kFirstMark = 1624,  // 1624 to 1629 (All)
    kOk = 1915,
  };

  // The full name of an abbreviation; nullopt leaves the shown name as it is.
  using FullName = std::function<std::optional<std::string>(const std::string& abbreviation)>;
  using Accept = std::function<void(const MatMedOption&)>;

  // `ranked` are the remedies of the last repertorisation in rank order; `chosen` the program's chosen list.
  CMatMedOptionDlg(std::vector<std::string> ranked, std::vector<std::string>& chosen, FullName fullName, Accept accept,
                   ShowHelp showHelp, QWidget* parent = nullptr);

  QListWidget* FullList() const { return m_full; }
  QListWidget* ChosenList() const { return m_chosen; }
  QLineEdit* SearchEdit() const { return m_search; }
  QLabel* FullNameLabel() const { return m_fullName; }
  QPushButton* OkButton() const { return m_ok; }
  QCheckBox* Mark(int index) const { return m_marks[std::size_t(index)]; }  // 0 One .. 5 All
  void SetMode(ExtractMode mode);
  ExtractMode Mode() const;

  void OnAddDrug();
  void OnClear();
  void OnSearchDrug();
  void OnOptionOK();
  void reject() override;

 private:
  void ShowFullName(const std::string& abbreviation);
  void UpdateOk();

  std::vector<std::string>& m_chosenDrugs;
  FullName m_fullNameOf;
  Accept m_accept;
  QListWidget* m_full;
  QListWidget* m_chosen;
  QLineEdit* m_search;
  QLabel* m_fullName;
  QPushButton* m_ok;
  QButtonGroup* m_modes;
  std::vector<QCheckBox*> m_marks;
};

// The case viewer's full names: read from "Fulldrug.txt" of `folder` at each look-up; a list that cannot be read
// is reported and leaves the shown name.
CMatMedOptionDlg::FullName FullDrugFileNames(std::filesystem::path folder);

}  // namespace suite

#pragma once
// "Options": the five drug-mark ranges that grade remedies when search results are saved as a repertory, read
// from and written to "datfile\DrgMark.txt" by the dialog itself. Set Default fills the default ranges, Save
// writes the edits as they stand, Cancel writes nothing. A last range start of 100 or more is refused and the
// stored ranges come back.
#include <QDialog>
#include <filesystem>

namespace suite {
class CDrugMarkRanges;
}

namespace folvane {

class CDrugMarkOptionsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CDrugMarkOptionsDlg(std::filesystem::path dataRoot, QWidget* parent = nullptr);

  suite::CDrugMarkRanges& Ranges() const { return *m_ranges; }

  void LoadDrugMarks();
  void OnSetDefault();
  void accept() override;  // Save

 private:
  void OnLastRangeTooHigh();

  std::filesystem::path m_file;
  suite::CDrugMarkRanges* m_ranges = nullptr;
  bool m_loading = false;
};

}  // namespace folvane

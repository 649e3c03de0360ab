#pragma once
// The editor of the five drug-mark ranges ("Select Range for Drug Marking in Save as Repertory "): mark 1 starts
// at the fixed "0", mark 5 ends at the fixed "100", eight edits hold the other bounds as typed. Changing a bound
// fills the start of the next one down the chain; leaving an edit checks it against the one before.
#include <QGroupBox>
#include <array>
#include <filesystem>

#include "suite/materiamedica/DrugMarks.h"

class QLineEdit;

namespace suite {

// Said under "Error opening file !" when the ranges could not be written, before the system's reason.
inline constexpr const char* kDrugMarksNotSaved = "The ranges were not saved:";

class CDrugMarkRanges : public QGroupBox {
  Q_OBJECT
 public:
  // `editNames` name the eight edits (their control ids) in chain order.
  CDrugMarkRanges(const std::array<const char*, 8>& editNames, QWidget* parent = nullptr);

  // The edits in chain order: max 1, min 2, max 2, min 3, max 3, min 4, max 4, min 5.
  QLineEdit& RangeEdit(int index) { return *m_edits[std::size_t(index)]; }
  DrugMarkEdits Edits() const;
  void Fill(const DrugMarkEdits& edits);
  // Shows "Enter Valid Range" and gives the edit the focus back with its text selected; false when invalid.
  bool CheckRange(int index);
  // The ranges of the file into the edits; "Error opening file !" (the path as caption) and false when it cannot
  // be read.
  bool Load(const std::filesystem::path& file);
  // The edits into the file; false, after saying that nothing was saved and why, when it cannot be written.
  [[nodiscard]] bool Save(const std::filesystem::path& file);

 signals:
  // The last bound was changed to 100 or more.
  void lastRangeTooHigh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnRangeChanged(int index, const QString& text);

  std::array<QLineEdit*, 8> m_edits{};
  bool m_checking = false;
};

}  // namespace suite

#pragma once
// "Page 1 of 4" of the resume: the physician's name, the three addresses, the numbers, e-mail and
// qualifications, each but the name with its include box. An e-mail without an at sign is refused when the
// focus leaves it.
#include <array>

#include "carnelio/physicians/ResumeFile.h"
#include "carnelio/physicians/ui/CResumePage.h"

class QPlainTextEdit;

namespace carnelio {

class CResumePage1 : public CResumePage {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 276;
  explicit CResumePage1(QWidget* parent = nullptr);

  ResumePage1Data& Data() { return m_data; }
  void ReadControls() override;
  void WriteControls() override;
  void Commit() override {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyIncludeBox(int field);
  QWidget* FieldEdit(int field) const;

  ResumePage1Data m_data;
  QLineEdit* m_name = nullptr;
  std::array<QCheckBox*, kResumeFieldCount> m_boxes{};
  std::array<QLineEdit*, kResumeFieldCount> m_lines{};           // one-line fields
  std::array<QPlainTextEdit*, kResumeFieldCount> m_addresses{};  // the three addresses
  bool m_filling = false;
};

}  // namespace carnelio

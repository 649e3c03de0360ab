#pragma once
// A modeless dialog that the application holds at most once, such as the Convert Repertory To Materia Medica
// dialog. The subsystem that builds the dialog fills the slot with how to show it (create it the first time,
// show it again afterwards); until then showing it does nothing.
#include <functional>
#include <utility>

namespace lumetra {

class ModelessDialogSlot {
 public:
  void Fill(std::function<void()> show) { show_ = std::move(show); }
  bool IsFilled() const { return bool(show_); }
  void Show() const {
    if (show_) show_();
  }

 private:
  std::function<void()> show_;
};

// Shows the Convert Repertory To Materia Medica dialog held in `slot`; always 1.
inline int ShowRepToMatMedDlg(const ModelessDialogSlot& slot) {
  slot.Show();
  return 1;
}

}  // namespace lumetra

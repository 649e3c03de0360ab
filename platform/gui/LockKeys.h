#pragma once
// The lock keys of the keyboard for a status bar's Caps, Num and Scroll Lock panes. The X server tells their
// state through its keyboard extension; a display that tells nothing (Wayland, offscreen) leaves the panes empty.
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QStatusBar;

namespace platform {

struct LockKeys {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// The lock keys as the display tells them now; nullopt where it tells nothing.
std::optional<LockKeys> ReadLockKeys();

// Three panes at the right of the bar showing "CAP", "NUM" and "SCRL" while the key is on, nothing while it is
// off or unknown; read again whenever a key is pressed or released and whenever a window of the program becomes
// active (a lock may have changed in another program meanwhile).
class LockKeyPanes : public QObject {
 public:
  using Reader = std::function<std::optional<LockKeys>()>;
  explicit LockKeyPanes(QStatusBar& bar, Reader read = ReadLockKeys);

  void Refresh();
  // Caps, Num and Scroll Lock, in the bar's order.
  const std::array<QLabel*, 3>& Panes() const { return m_panes; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Reader m_read;
  std::array<QLabel*, 3> m_panes{};
};

}  // namespace platform

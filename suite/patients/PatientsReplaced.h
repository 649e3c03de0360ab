#pragma once
// A restore (or an import) replaces patients' rows and files under the windows that show them. It tells every
// listener in the program which patients it replaced; each open form and page of them reads them again, or lets
// them go. Listeners are told on the thread that restored (the screen's).
#include <functional>
#include <vector>

namespace suite {

class PatientsReplacedListener {
 public:
  // `replaced` gets the registration numbers; an empty list means every patient.
  explicit PatientsReplacedListener(std::function<void(const std::vector<long>&)> replaced);
  ~PatientsReplacedListener();
  PatientsReplacedListener(const PatientsReplacedListener&) = delete;
  PatientsReplacedListener& operator=(const PatientsReplacedListener&) = delete;

  static bool Concerns(const std::vector<long>& replaced, long regNo);

 private:
  friend void TellPatientsReplaced(const std::vector<long>& replaced);
  std::function<void(const std::vector<long>&)> m_replaced;
};

// Tells every listener alive that these patients (none: all) were replaced.
void TellPatientsReplaced(const std::vector<long>& replaced);

}  // namespace suite

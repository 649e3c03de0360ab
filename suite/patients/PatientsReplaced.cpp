/*
 * Keeps one program-wide list of listeners, which each listener joins when constructed and leaves
 * when destroyed. Telling them walks a copy of that list and looks each pointer up again before
 * its callback runs.
 */
#include "suite/patients/PatientsReplaced.h"

#include <algorithm>
#include <mutex>

namespace suite {
namespace {

// Built at first use, so a listener constructed during static initialization finds the mutex
// ready.
std::mutex& ListenersMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<PatientsReplacedListener*>& Listeners() {
  static std::vector<PatientsReplacedListener*> listeners;
  return listeners;
}
bool Alive(PatientsReplacedListener* listener) {
  std::lock_guard<std::mutex> lock(ListenersMutex());
  const auto& all = Listeners();
  return std::find(all.begin(), all.end(), listener) != all.end();
}

}  // namespace

PatientsReplacedListener::PatientsReplacedListener(std::function<void(const std::vector<long>&)> replaced)
    : m_replaced(std::move(replaced)) {
  std::lock_guard<std::mutex> lock(ListenersMutex());
  Listeners().push_back(this);
}

PatientsReplacedListener::~PatientsReplacedListener() {
  std::lock_guard<std::mutex> lock(ListenersMutex());
  std::erase(Listeners(), this);
}

bool PatientsReplacedListener::Concerns(const std::vector<long>& replaced, long regNo) {
  // An empty list concerns every regNo, so a caller that replaced nobody must not send one.
  return replaced.empty() || std::find(replaced.begin(), replaced.end(), regNo) != replaced.end();
}

void TellPatientsReplaced(const std::vector<long>& replaced) {
  std::vector<PatientsReplacedListener*> snapshot;
  {
    // The lock ends before the callbacks: a listener created or destroyed inside one locks this
    // non-recursive mutex again.
    std::lock_guard<std::mutex> lock(ListenersMutex());
    snapshot = Listeners();
  }
  // A listener may close a window, and with it other listeners: each is told only while it is still there.
  for (PatientsReplacedListener* listener : snapshot)
    if (Alive(listener)) listener->m_replaced(replaced);
}

}  // namespace suite

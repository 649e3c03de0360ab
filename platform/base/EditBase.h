#pragma once
// What an editor started from. Several windows and programs edit the same rows and files: a form, page or editor
// keeps what it read (EditBase), and its save, inside its transaction or under the file's lock, compares that
// with what is there now (Check). When another window or program changed it meanwhile, nothing is written and
// ChangedMeanwhile carries what is there now; SaveOverBase then shows it and lets the user choose.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

inline constexpr const char* kChangedMeanwhile =
    " changed by another window or program after you opened it. What is there now:";
inline constexpr const char* kChangedMeanwhileChoice =
    "Yes: save yours over it.\nNo: keep theirs (the window shows it again).\nCancel: save nothing now; what you "
    "typed stays on the screen.";
inline constexpr const char* kChangedMeanwhileAsNew = "Save yours as a new report instead (No: keep theirs)?";
inline constexpr const char* kGoneMeanwhile = "(It is no longer there.)";

// A save found the record changed since it was read; nothing was written. `Now()` describes what is there.
class ChangedMeanwhile : public std::runtime_error {
 public:
  explicit ChangedMeanwhile(std::string now)
      : std::runtime_error("changed by another window or program"), m_now(std::move(now)) {}
  const std::string& Now() const { return m_now; }

 private:
  std::string m_now;
};

// The part of an edit base the save loop needs without knowing the record's type.
class EditBaseOf {
 public:
  virtual ~EditBaseOf() = default;
  // The user keeps his version over what the last Check found: that becomes what the edit started from.
  virtual void TakeWhatWasFound() = 0;
};

// What an editor read of one record: a row's values or a file's content (nothing: the record was not there).
// Before anything is read the base is unknown and every Check passes (a new record).
template <class T>
class EditBase : public EditBaseOf {
 public:
  using Describe = std::function<std::string(const std::optional<T>&)>;

  void Take(std::optional<T> read) {
    m_read = std::move(read);
    m_known = true;
  }
  void Forget() {
    m_read.reset();
    m_known = false;
  }
  bool Known() const { return m_known; }
  const std::optional<T>& Read() const { return m_read; }

  // Inside the save: throws ChangedMeanwhile with `describe(now)` when `now` is not what was read.
  void Check(const std::optional<T>& now, const Describe& describe) const {
    if (!m_known || now == m_read) return;
    m_found = now;
    throw ChangedMeanwhile(describe(now));
  }
  void TakeWhatWasFound() override { Take(m_found); }

 private:
  std::optional<T> m_read;
  bool m_known = false;
  mutable std::optional<T> m_found;
};

enum class SaveOutcome {
  Saved,        // written (over what was there, when the user chose so)
  KeepTheirs,   // the user keeps what another window saved: the editor shows it again
  SaveAsNew,    // the user keeps his text as a new record (offered only where one can be made)
  NotSaved,     // nothing written: the user cancelled, or the save said why it failed
};

// Runs `save` (true: written; false: refused and said why) until it writes or the user lets it go. Each time
// it throws ChangedMeanwhile the user is told that `what` (its subject and verb, e.g. "This patient's details were";
// a subject alone takes "was") changed, shown
// what is there now, and chooses: his version over it (the save runs again from what was found), theirs, a
// new record (when `offerNew`), or nothing now.
SaveOutcome SaveOverBase(EditBaseOf& base, const std::string& what, bool offerNew, const std::function<bool()>& save);

// A text shown in the question, cut to a length a message box can show.
std::string ShownText(const std::string& text);

}  // namespace platform

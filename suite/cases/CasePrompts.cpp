// The case flows that ask the user something or run a dialog: the previous-visits flow, the questions about an
// unsaved speed case, and what closing does with the case.
#include "suite/cases/CaseStore.h"

namespace suite {
namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

constexpr const char* kSaveSpeedCase = "Do you want to save Speed Case?";
constexpr const char* kRemoveSymptoms =
    "This action will remove all your recorded Symptoms.\n Do you want to continue?";

void Run(const std::function<void()>& f) {
  if (f) f();
}

// The case session marks the case as the one the dialog creates a patient for (CaseHooks::beginNewPatient).
bool RunNewPatientDialog(const CaseHooks& hooks) {
  Run(hooks.beginNewPatient);
  return hooks.runNewPatientDialog && hooks.runNewPatientDialog();
}

// A question the user answers; without a prompt hook it counts as cancelled.
PromptAnswer Ask(const CaseHooks& hooks, const platform::PromptRequest& request) {
  return hooks.prompt ? hooks.prompt(request) : PromptAnswer::Cancel;
}

PromptAnswer AskSaveSpeedCase(const CaseHooks& hooks, PromptButtons buttons) {
  return Ask(hooks, {kSaveSpeedCase, {}, buttons, PromptIcon::Question, 0});
}

// After OK in the New Patient dialog the case belongs to the new patient and is saved into its file (the caller
// has marked it no speed case). False when the case could not be saved: it then stays a speed case with all its
// symptoms.
[[nodiscard]] bool SaveAsNewPatient(RecordedCase& rc, const CaseHooks& hooks, int count) {
  if (count == 0) return true;
  rc.todayChanged = true;
  return ShowResult(hooks, SaveHeldCase(rc, hooks));
}

PromptAnswer AskRemoveSymptoms(const CaseHooks& hooks) {
  return Ask(hooks, {kRemoveSymptoms, {}, PromptButtons::YesNo, PromptIcon::Information, 1});
}

}  // namespace

int LoadPreviousSymptoms(RecordedCase& rc, const CaseHooks& hooks) {
  std::error_code ec;
  const auto size = rc.HasCaseFile() ? std::filesystem::file_size(rc.CasePath(), ec) : 0;
  if (!rc.HasCaseFile() || ec) {
    rc.visitLoaded = false;
    return 1;
  }
  if (size <= 8) return 1;
  // The tables close first: one that shows an earlier visit hands the case back to today's visit as it goes,
  // so the visits are listed, and the dialog shown, from the case as it is then.
  const bool loadTodayDirect = rc.loadTodayDirect;
  Run(hooks.closeRepertorisationViews);
  rc.loadTodayDirect = loadTodayDirect;
  rc.visitLoaded = true;
  if (ShowResult(hooks, LoadVisitList(rc))) {
    if (!rc.loadTodayDirect) {
      std::optional<int> kind = hooks.runPreviousVisitsDialog ? hooks.runPreviousVisitsDialog() : std::nullopt;
      if (kind) {
        rc.loadTodayDirect = true;
        if (*kind != -1) {
          if (hooks.openView) hooks.openView(*kind);
          return 0;
        }
      }
    }
  }
  return 1;
}

int PromptSaveSpeedCase(RecordedCase& rc, const CaseHooks& hooks) {
  rc.symptomCount = int(rc.RecordedCount());
  const int count = rc.symptomCount;
  if (!rc.speedCase_ || count == 0) return 0;
  rc.speedCase_ = false;
  switch (AskSaveSpeedCase(hooks, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
      if (!RunNewPatientDialog(hooks)) {
        rc.speedCase_ = true;
        return 1;
      }
      if (!SaveAsNewPatient(rc, hooks, count)) {
        // The new patient's row is there, and the symptoms are his case's, not yet in his file: the next save
        // writes them there, so a retry makes no second patient. (One found deleted meanwhile has left them a
        // speed case.) Whatever the caller was about to do would drop the unsaved symptoms: it is called off.
        rc.promptCancelled = true;
        return 0;
      }
      Run(hooks.closeRepertorisationViews);
      return 1;
    case PromptAnswer::No:
      if (AskRemoveSymptoms(hooks) == PromptAnswer::Yes) {
        Run(hooks.closeRepertorisationViews);
        ClearCase(rc);
        Run(hooks.clearSymptomLists);
      } else {
        rc.promptCancelled = true;
      }
      rc.speedCase_ = true;
      return 0;
    default:
      rc.promptCancelled = true;
      rc.speedCase_ = true;
      return 0;
  }
}

namespace {

// The program's end met a save that failed (told): it ends only when the user lets the symptoms go, or, where
// nobody can be asked, once they are kept beside the settings.
bool EndAfterFailedSave(RecordedCase& rc, const CaseHooks& hooks, bool canAsk) {
  if (!canAsk) {
    if (rc.HasCaseFile() && hooks.keepUnsaved && !hooks.keepUnsaved() && hooks.prompt)
      hooks.prompt({"The recorded symptoms could not be kept for the next start either.", {}, PromptButtons::Ok,
                    PromptIcon::Error, 0});
    rc.todayChanged = false;
    return true;
  }
  if (Ask(hooks, {kEndAndLoseSymptoms, {}, PromptButtons::YesNo, PromptIcon::Warning, 1}) != PromptAnswer::Yes)
    return false;
  rc.todayChanged = false;
  return true;
}

}  // namespace

bool QueryCloseCase(RecordedCase& rc, const CaseHooks& hooks, bool canAsk) {
  rc.symptomCount = int(rc.RecordedCount());
  const int count = rc.symptomCount;
  if (!rc.speedCase_) {
    // A patient's case changed today is saved, as it is before another patient's case is opened; a failure
    // is told. Then it counts as settled, so the exit does not save it again. When the patient was deleted
    // meanwhile, his symptoms stay as a speed case, which is asked about as any other.
    CaseResult saved = rc.todayChanged ? SaveHeldCase(rc, hooks) : CaseResult{true, {}, {}};
    // The window is closing: nothing stays on the screen, the question below is what keeps the symptoms.
    if (saved.patientGone && saved.message)
      saved.message->text = "This patient was deleted by another window or program. The recorded symptoms were not "
                            "saved.";
    if (saved.caseReplaced && saved.message)
      saved.message->text = "This patient's case file was replaced by another window or program. The recorded "
                            "symptoms were not saved.";
    ShowResult(hooks, saved);
    if (!saved.patientGone && !saved.caseReplaced) {
      if (!saved.ok) return EndAfterFailedSave(rc, hooks, canAsk);
      rc.speedCase_ = true;
      return true;
    }
  }
  if (count == 0) return true;
  rc.speedCase_ = false;
  if (AskSaveSpeedCase(hooks, PromptButtons::YesNo) == PromptAnswer::Yes) {
    if (!RunNewPatientDialog(hooks))
      rc.speedCase_ = true;
    else if (!SaveAsNewPatient(rc, hooks, count))
      return EndAfterFailedSave(rc, hooks, canAsk);
    return true;
  }
  if (AskRemoveSymptoms(hooks) == PromptAnswer::Yes) {
    rc.speedCase_ = true;
    return true;
  }
  // Keeping the symptoms still offers to save them as a new patient.
  if (RunNewPatientDialog(hooks)) {
    if (!SaveAsNewPatient(rc, hooks, count)) return EndAfterFailedSave(rc, hooks, canAsk);
  } else {
    if (count > 0) rc.todayChanged = true;
    rc.speedCase_ = true;
  }
  return true;
}

}  // namespace suite

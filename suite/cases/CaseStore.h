#pragma once
// The recorded-case store: saving the case as today's visit block of "<regno>.rsy", listing the visits of
// the file, loading one visit, the prompts about an unsaved speed case, and emptying the case.
//
// The functions work on the RecordedCase of the case session. They show nothing themselves: the store
// functions return what the user is to be told (CaseResult), and the flows that ask the user reach the
// prompt service, the New Patient and previous-visits dialogs and the repertorisation views through
// CaseHooks, which the interface fills. A hook left empty is skipped; a dialog or prompt hook left empty
// counts as cancelled.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "suite/cases/RecordedCase.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"

namespace suite {

// Case files hold patient data: readable by their owner only.
constexpr unsigned kCaseFileMode = 0600;

// How a store operation ended, and the message box the user is to be shown about it (exact text, caption and
// icon), whether it succeeded or not. Whoever runs one decides what its failure means for his step.
struct [[nodiscard]] CaseResult {
  bool ok = false;
  std::optional<platform::PromptRequest> message;
  // The case file was found damaged (by a load, or by a save, which then wrote it anew from what of it reads
  // whole): told before the message.
  std::optional<platform::PromptRequest> damage;
  // The case's patient is no longer in the patient database: nothing was written.
  bool patientGone = false;
  // The held visit's block, which the file held when the case last read or wrote it, is gone from it: another
  // window or program replaced the file (a restore). Nothing was written; the case lets the patient go.
  bool caseReplaced = false;
};

// Runs the write of a case file while the case's patient is held in the patient database (PatientHold.h);
// false, with nothing run, when he is no longer there.
using PatientHold = std::function<bool(const std::function<void()>& write)>;

// The hold of a case written where there is no patient database (the sample data, the file format's own
// checks): the write runs as it is.
bool WithoutPatientDatabase(const std::function<void()>& write);

struct CaseHooks {
  // Shows a message or asks a question; the interface gives it the prompt service.
  std::function<platform::PromptAnswer(const platform::PromptRequest&)> prompt;
  // Runs the New Patient dialog modally (through the modal runner); true on OK, after which the dialog has
  // named the new patient's case file with RecordedCase::SetCasePath.
  std::function<bool()> runNewPatientDialog;
  // Runs the previous-visits dialog modally: nullopt when cancelled, else the view kind to open (-1 none).
  std::function<std::optional<int>()> runPreviousVisitsDialog;
  std::function<void(int kind)> openView;
  // Closes the open repertorisation and quick repertorisation views (Window/Close to their frames).
  std::function<void()> closeRepertorisationViews;
  // The same once control is back in the event loop: for a case changed under a command of one of those views.
  std::function<void()> postCloseRepertorisationViews;
  std::function<void()> clearSymptomLists;  // the pick lists kept for the recorded symptoms
  // Holds the current patient in the patient database while his case file is written. Left empty, no case
  // file is written.
  PatientHold holdPatient;
  // The case's patient was deleted meanwhile: he is current no more. The case session fills it.
  std::function<void()> forgetPatient;
  // The New Patient dialog is to create the case's patient. The case session fills it.
  std::function<void()> beginNewPatient;
  // The program ends where nobody can be asked and the case could not be saved: what it holds of its visit is
  // kept beside the settings (KeptVisit.h); false when that could not be written either. The case session fills it.
  std::function<bool()> keepUnsaved;
};

// Writes a case file whole; the default writes a temporary file and renames it over the old one, so an
// interrupted save leaves the old file as it was. Throws platform::IoError or platform::FormatError.
using CaseFileWriter =
    std::function<void(const std::filesystem::path&, const std::function<void(platform::ByteWriter&)>& fill)>;
void WriteCaseFileAtomically(const std::filesystem::path& path, const std::function<void(platform::ByteWriter&)>& fill);

// The case file of a registration number: the data root's "patdata" folder, the number, ".rsy". Empty when
// the number is not a plain file name.
std::filesystem::path CaseFilePath(const std::filesystem::path& dataRoot, const std::string& regno);

// Saves the case as the block of the visit it holds (RecordedCase::heldVisit), replacing that visit's block where
// the file has one and adding it at the end where not; every other visit stays as it was. Does nothing (and
// succeeds) without a case file or without recorded and deleted symptoms. A save that fails leaves the file as
// it was and returns its message. A damaged case file is kept beside as it was (DamagedCopyPath) and written
// anew from what of it reads whole, never after its damaged part. The visit's block as the file holds it now is
// merged:
// a symptom another window or program recorded meanwhile (neither in the case nor deleted from it here) joins
// the case, and one it deleted there (read here before, and now gone from the file) leaves the case; the result
// says so. The patient is held first and the file is locked, read and written only while he is: when he is
// gone the result has patientGone and the file, and its lock, are left as they were. When the held visit's block
// that the file held is gone from it (the file replaced meanwhile), nothing is written and the result has
// caseReplaced.
CaseResult SaveCase(RecordedCase& rc, const PatientHold& hold, const CaseFileWriter& write = WriteCaseFileAtomically);

// SaveCase with the hooks' hold; when the patient was deleted meanwhile or his case file replaced,
// hooks.forgetPatient is told, and what is recorded stays as a speed case.
CaseResult SaveHeldCase(RecordedCase& rc, const CaseHooks& hooks);

// Reads the visit dates and block offsets of the case file; ok when it holds at least one visit. With
// loadTodayDirect set it also loads today's visit, and returns that load's message. A damaged case file is
// kept beside as it was, and the result's damage notice tells the user so.
CaseResult LoadVisitList(RecordedCase& rc);

bool IsVisitToday(const RecordedCase& rc, int day, int month, int year);

// Loads the visit at rc.visitIndex into the (emptied) case. A damaged record stops the load with a message;
// the records read before it stay in the case.
CaseResult LoadVisit(RecordedCase& rc);

// Where the copy of a damaged case file is kept: "<name>.damaged", or with "-2", "-3", ... after it when that
// name holds another copy. A copy with the same bytes is used again.
std::filesystem::path DamagedCopyPath(const std::filesystem::path& caseFile, std::span<const std::uint8_t> bytes);

// Shows the result's damage notice and message through hooks.prompt; returns result.ok.
bool ShowResult(const CaseHooks& hooks, const CaseResult& result);

// The Previous Recorded Symptoms flow: 0 when it opened a view for the chosen visit, else 1.
int LoadPreviousSymptoms(RecordedCase& rc, const CaseHooks& hooks);

// Asks whether to save the current speed case; 1 when it was saved as a new patient or the New Patient
// dialog was cancelled, else 0.
int PromptSaveSpeedCase(RecordedCase& rc, const CaseHooks& hooks);

// The program's end is a step like another: the same question when the main window closes or the session ends.
// A patient's case changed today is saved; when the patient was deleted meanwhile, that is told and the
// symptoms go through the speed case's question. A save that fails is told; then, when the user can be asked
// (`canAsk`), the program ends only if he lets the symptoms go ("End anyway and lose them?", No the default), and
// where nobody can be asked (an end signal, a log-out) they are kept beside the settings (hooks.keepUnsaved). True
// when the program may end.
[[nodiscard]] bool QueryCloseCase(RecordedCase& rc, const CaseHooks& hooks, bool canAsk);
inline constexpr const char* kEndAndLoseSymptoms =
    "The recorded symptoms could not be saved. End anyway and lose them?";

// Empties the whole in-memory case, then tells the subscribers of rc.cleared.
void ClearCase(RecordedCase& rc);

}  // namespace suite

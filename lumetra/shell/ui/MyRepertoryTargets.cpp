/*
 * Serves four repertory commands: combining symptoms, looking up combined references, and opening
 * user-made and MatMed repertories. MyRepertoryTargets registers a handler for each with the
 * workspace's command targets, and each handler runs a modal dialog once its own checks pass.
 * LumetraCombineHost stands between the combining dialog and the application, supplying remedies
 * and storage paths and recording the result in the case. The two repertory handlers finish by
 * passing the accepted choice to OpenUserMadeBook.
 */
#include "lumetra/shell/ui/MyRepertoryTargets.h"

#include "suite/cases/RecordRubric.h"
#include "suite/repertory/BookChapter.h"
#include "suite/repertory/BookCodes.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/CCombineReferenceDlg.h"
#include "suite/repertory/ui/CCombineSymptomsDlg.h"
#include "suite/repertory/ui/COpenUserRepDlg.h"
#include "suite/repertory/ui/CSelectChapterDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;

namespace {

constexpr int kCombinedSymptomBook = 18;

// The third message keeps the default text of RecordMessages; the first two are worded for
// combined symptoms.
const RecordMessages kCombinedRecordMessages{
    "Symptom Already recorded", "This symptom does not have any remedies listed", RecordMessages{}.deleted};

// Builds the rubric for both the trial run and the real recording, so both submit the same level
// and book. A kind other than Mind or General is filed as particular.
RubricToRecord CombinedRubric(const std::string& text, const std::string& remedyBytes, CombinedKind kind) {
  RubricToRecord rubric;
  rubric.text = text;
  rubric.remedyBytes = remedyBytes;
  rubric.level = 2;
  rubric.book = kCombinedSymptomBook;
  rubric.kind = kind == CombinedKind::Mind      ? kClassMind
                : kind == CombinedKind::General ? kClassGeneral
                                                : kClassParticular;
  return rubric;
}

// The combined symptom's text without its level prefix, as "Reference.txt" is searched by it.
std::string ReferenceName(std::string text) {
  // With "2 Fever", if a level is found, the space is at 1 and two characters go, leaving "Fever".
  // Without a space, npos + 1 wraps to 0 and nothing is erased.
  if (LevelOfText(text) > 0) text.erase(0, std::min(text.size(), text.find(' ') + 1));
  return text;
}

}  // namespace

// Prefers the application's table; otherwise loads one on first use and keeps it, so later calls
// don't load it again.
const CRemedyTable& LumetraCombineHost::Remedies() const {
  if (m_app.Tables().m_pRemedyTable) return *m_app.Tables().m_pRemedyTable;
  if (!m_ownTable) m_ownTable = std::make_unique<CRemedyTable>(m_app.m_szDataPath);
  return *m_ownTable;
}

CombineStore LumetraCombineHost::Store() const {
  return {platform::ResolveDataPath(m_app.m_szDataPath, "repdata"), platform::SettingsFilePath()};
}

std::vector<std::string> LumetraCombineHost::RecordRefusals(const std::string& text, const std::string& remedyBytes) {
  // The checks of recording, run on a copy of what they read so that the case stays as it is.
  const RecordedCase& rc = m_app.Session().Case();
  // Only these two fields are filled in; if RecordRubric comes to read another part of the case,
  // it must be copied here too.
  RecordedCase probe;
  probe.recorded = rc.recorded;
  probe.deletedTexts = rc.deletedTexts;
  return RecordRubric(probe, CombinedRubric(text, remedyBytes, CombinedKind::Other), kCombinedRecordMessages);
}

// The two views are told to close before the recording is tried, so this happens even when it is
// refused. The session is saved only when RecordRubric returns no messages.
void LumetraCombineHost::Record(const std::string& text, const std::string& remedyBytes, CombinedKind kind) {
  LumetraWorkspace& workspace = m_app.Workspace();
  workspace.PostCloseView(kRepView);
  workspace.PostCloseView(kQuickRep);
  CaseSession& session = m_app.Session();
  if (!RecordRubric(session.Case(), CombinedRubric(text, remedyBytes, kind), kCombinedRecordMessages).empty()) return;
  session.SaveKeepingChanges();
}

void LumetraCombineHost::Help(unsigned long topic) { m_app.WinHelp(topic, 15); }

// The handlers capture this, so the object must stay at its address for as long as they can be
// called.
MyRepertoryTargets::MyRepertoryTargets(CLumetraApp& app) : m_app(app), m_host(app) {
  platform::CommandTargets& targets = app.Workspace().Targets();
  m_combine.Register(targets, kCombineSymptomsTarget, [this](int, const BookSelection& rubric) { OnCombine(rubric); });
  m_reference.Register(targets, kCombineReferenceTarget,
                       [this](int, const BookSelection& rubric) { OnReference(rubric); });
  m_userRepertory.Register(targets, kUserRepertoryTarget, [this](int) { OnUserRepertory(); });
  m_matMedRepertory.Register(targets, kMatMedRepertoryTarget, [this](int) { OnMatMedRepertory(); });
}

void MyRepertoryTargets::OnCombine(const BookSelection& rubric) {
  // The rubric joins the selection before the dialog is built; a non-empty answer is the reason
  // for refusal, and then no dialog opens. The selection is a member, so it outlives each dialog.
  if (const std::string refusal = m_selection.Choose(rubric.rubricText, rubric.remedyBytes); !refusal.empty()) {
    platform::Prompt(refusal);
    return;
  }
  CCombineSymptomsDlg dialog(m_host, m_selection, m_app.MdiArea());
  platform::RunModal(dialog);
}

void MyRepertoryTargets::OnReference(const BookSelection& rubric) {
  CCombineReferenceDlg dialog(
      ReferenceName(rubric.rubricText), platform::ResolveDataPath(m_app.m_szDataPath, "repdata"), m_host.Remedies(),
      [this] { m_app.WinHelp(456, 15); }, m_app.MdiArea());
  platform::RunModal(dialog);
}

void MyRepertoryTargets::OnUserRepertory() {
  // Runs before the file checks, so the session call is made even if no book is opened in the end.
  m_app.Session().StartSpeedCaseUnlessPatientOpen();
  const auto userList = platform::ResolveDataPath(m_app.m_szDataPath, "Repdata\\User\\User.txt");
  std::error_code ec;
  // The error_code overload reports a missing or unreadable file through ec instead of throwing,
  // which keeps that case apart from a file that exists but is empty.
  const auto size = std::filesystem::file_size(userList, ec);
  if (ec) {
    platform::Prompt("Error Opening User.txt File");
    return;
  }
  if (size == 0) {
    platform::Prompt("User Repertory not created.");
    return;
  }
  // The dialog fills both lists by reference, so they are declared before it. They are read in
  // parallel: captions needs an entry for each path.
  std::vector<std::string> paths, captions;
  COpenUserRepDlg dialog(
      m_app.m_szDataPath, paths, captions, [this] { m_app.WinHelp(168, 15); }, m_app.MdiArea());
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  for (std::size_t i = 0; i < paths.size(); ++i)
    m_app.OpenUserMadeBook({paths[i], captions[i], kUserRepertoryCaption, false});
}

void MyRepertoryTargets::OnMatMedRepertory() {
  m_app.Session().StartSpeedCaseUnlessPatientOpen();
  CSelectChapterDlg dialog(
      m_app.m_szDataPath, [this] { m_app.WinHelp(46, 15); }, m_app.MdiArea());
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  // This reference points into the dialog, which must therefore live until the book is opened.
  const std::string& name = dialog.ChosenName();
  // The name becomes part of a path, so one that is not a plain file name is refused first. "Abc"
  // gives "MatSym\Abc.new" with the caption "AbcSym->MatMed Symptoms".
  if (!platform::IsPlainFileName(name + ".new")) {
    platform::Prompt("Cannot Open File");
    return;
  }
  m_app.OpenUserMadeBook({"MatSym\\" + name + ".new", name + "Sym->MatMed Symptoms", kMatMedRepertoryCaption, false});
}

// Returning a unique_ptr lets ownership move to the caller while the object, which the handlers
// point to, stays in place.
std::unique_ptr<MyRepertoryTargets> RegisterMyRepertoryTargets(CLumetraApp& app) {
  return std::make_unique<MyRepertoryTargets>(app);
}

}  // namespace lumetra

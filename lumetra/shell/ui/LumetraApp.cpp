#include "lumetra/shell/ui/LumetraApp.h"

#include <QMdiArea>
#include <algorithm>
#include <fstream>

#include "lumetra/repertory/RepSrCls.h"
#include "lumetra/shell/PatientLookup.h"
#include "lumetra/shell/ui/ChildFrame.h"
#include "lumetra/shell/ui/LumetraDoc.h"
#include "lumetra/shell/ui/LumetraView.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/RepMethodTarget.h"
#include "lumetra/shell/ui/StatView.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Launcher.h"
#include "platform/gui/QtText.h"

namespace lumetra {

namespace {

CLumetraApp* g_app = nullptr;

constexpr int kMaxBooksPerCall = 12;
constexpr std::size_t kFileNotFoundMessageLength = 47;

void SendClose(QWidget* window) {
  if (!window) return;
  auto* frame = qobject_cast<platform::MdiChildFrame*>(window);
  if (!frame) frame = platform::MdiChildFrame::Of(window);
  if (frame) frame->SendCommand(platform::MdiChildFrame::kCloseCommand);
}

void PostClose(QWidget* window) {
  if (!window) return;
  auto* frame = qobject_cast<platform::MdiChildFrame*>(window);
  if (!frame) frame = platform::MdiChildFrame::Of(window);
  if (frame) frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
}

// A chapter entry ("<book folder>\\<chapter file>") names a file under "repdata\\" only when each of its parts
// is a plain name: an entry read from a data file cannot reach outside the data root.
bool IsPlainChapterEntry(std::string_view entry) {
  bool any = false;
  while (!entry.empty()) {
    std::size_t cut = entry.find_first_of("\\/");
    std::string_view part = entry.substr(0, cut);
    if (!part.empty()) {
      if (!platform::IsPlainFileName(part)) return false;
      any = true;
    }
    entry = cut == std::string_view::npos ? std::string_view() : entry.substr(cut + 1);
  }
  return any;
}

void CloseEach(std::vector<QPointer<QWidget>>& windows, void (*close)(QWidget*)) {
  std::vector<QPointer<QWidget>> snapshot = std::move(windows);
  windows.clear();
  for (auto& w : snapshot) close(w.data());
}

}  // namespace

CLumetraApp::CLumetraApp() {
  g_app = this;
  // Until the start-up reads the case date, the case is today's.
  m_case.today = CaseDate::Today();
  m_case.caseDate = m_case.today.Text();
  m_caseHooks.openView = [this](int kind) { OpenView(kind); };
  m_caseHooks.closeRepertorisationViews = [this] {
    CloseView(kRepView);
    CloseView(kQuickRep);
  };
  m_findPatient = [this](const std::string& physicianId, const std::string& regno) -> std::optional<PatientInfo> {
    std::optional<PatientRecord> found = FindPatientOfPhysician(m_szDataPath, physicianId, regno);
    if (!found) return std::nullopt;
    return PatientInfo{found->title,
                       found->fname,
                       found->mname,
                       found->lname,
                       std::to_string(found->regNo),
                       std::to_string(found->iddr),
                       FirstVisitText(found->fstVsDate)};
  };
  m_launchProgram = [](const std::string& program) { return platform::LaunchSiblingProgram(program); };
  RegisterTemplates();
}

CLumetraApp::~CLumetraApp() {
  // The windows go before the state they refer to.
  m_ownedFrame.reset();
  if (g_app == this) g_app = nullptr;
}

CLumetraApp* CLumetraApp::Get() { return g_app; }

QMdiArea* CLumetraApp::MdiArea() const { return m_pMainFrame ? m_pMainFrame->MdiArea() : nullptr; }

void CLumetraApp::RegisterTemplates() {
  for (int kind = 1; kind <= kViewKindCount; ++kind) {
    m_templates.Add(std::make_unique<platform::DocTemplate>(
        "Lumetra", [] { return std::make_unique<CLumetraDoc>(); },
        [](std::unique_ptr<platform::MdiDocument> doc) { return new CChildFrame(std::move(doc)); }));
  }
  SetViewFactory(kLumetraView, [] { return new CLumetraView; });
  SetViewFactory(kStatView, [] { return new CStatView; });
}

void CLumetraApp::SetViewFactory(int kind, ViewFactory factory) {
  if (platform::DocTemplate* t = m_templates.At(kind)) t->SetViewFactory(std::move(factory));
}

void CLumetraApp::OpenView(int kind) {
  if (kind < 0 || kind > kViewKindCount) return;
  if (m_pMainFrame) m_pMainFrame->ShowMethodsBar(false);
  if (kind > 0) m_pCurTemplate = m_templates.At(kind);
  if (kind <= kLumetraView) return;
  if (kind == kKestromView) return OpenRepertoryBooks();
  if (kind == kRepListView) return OpenRepListView();
  if (QMdiArea* area = MdiArea(); area && m_pCurTemplate) m_pCurTemplate->OpenDocumentFile(*area);
}

void CLumetraApp::OpenRepertoryBooks() {
  QMdiArea* area = MdiArea();
  for (std::size_t i = 0; i < m_mapChapterPaths.size(); ++i) {
    if (i >= kMaxBooksPerCall) {
      platform::Prompt("Too many windows are Open !!! Can't Open another Window");
      return;
    }
    const std::string& entry = m_mapChapterPaths[i];
    std::string path =
        IsPlainChapterEntry(entry) ? platform::ResolveDataPath(m_szDataPath, "repdata\\" + entry).string() : "";
    if (!path.empty() &&
        std::find(m_arrOpenBookPaths.begin(), m_arrOpenBookPaths.end(), path) != m_arrOpenBookPaths.end())
      continue;
    if (path.empty() || !std::ifstream(path, std::ios::binary)) {
      std::string message = entry + " File Not Found";
      platform::Prompt(message.substr(0, kFileNotFoundMessageLength));
      continue;
    }
    // Listed before the book view opens, which finds its chapter there; a chapter no window shows is not open.
    m_arrOpenBookPaths.push_back(path);
    if (!area || !m_pCurTemplate || !m_pCurTemplate->OpenDocumentFile(*area, path)) m_arrOpenBookPaths.pop_back();
  }
}

void CLumetraApp::OpenRepListView() {
  PostCloseView(kRepView);
  PostCloseView(kQuickRep);
  m_bReturnOnClose = true;
  PostCloseView(kRepserView);
  m_bReturnOnClose = false;
  QMdiArea* area = MdiArea();
  if (platform::DocTemplate* t = m_templates.At(kRepListView); t && area) t->OpenDocumentFile(*area);
}

void CLumetraApp::CloseAllViews() {
  // Book views closed here keep their chapters listed, so that the same books can be opened again.
  m_bUnlistChapters = false;
  CloseEach(m_mapBookViews, SendClose);
  m_bUnlistChapters = true;

  // Closing one view may close another: every view is watched before the first one goes.
  std::vector<QPointer<QWidget>> registered;
  for (const auto& [kind, view] : m_viewRegistry.Entries()) registered.emplace_back(view);
  for (const QPointer<QWidget>& view : registered)
    if (view) SendClose(view.data());
  m_viewRegistry.Clear();
  m_pFoundView = nullptr;

  CloseEach(m_mapCompareWindows, PostClose);
  CloseEach(m_mapTextViews, SendClose);
  CloseEach(m_mapHtmlViews, SendClose);
}

void CLumetraApp::CloseView(int kind) { SendClose(m_viewRegistry.Find(kind)); }

void CLumetraApp::PostCloseView(int kind) { PostClose(m_viewRegistry.Find(kind)); }

bool CLumetraApp::HasRepMethodTarget() const { return m_viewRegistry.FindAs<RepMethodTarget>(kRepView) != nullptr; }

void CLumetraApp::OnRepMethodCommand(int commandId) {
  if (auto* target = m_viewRegistry.FindAs<RepMethodTarget>(kRepView)) target->OnRepMethodCommand(commandId);
}

void CLumetraApp::OnRepertorisation() {
  m_nRepCount = int(m_case.RecordedCount());
  if (m_nRepCount == 0) {
    platform::Prompt("No Symptom recorded, Please record symptoms first");
    return;
  }
  PostCloseView(kQuickRep);
  m_bRepertoriseRequest = true;
  m_bQuickRepMark = false;
  if (QWidget* view = m_viewRegistry.Find(kRepView)) {
    if (auto* frame = platform::MdiChildFrame::Of(view)) frame->showMaximized();
    view->update();
    return;
  }
  OpenView(kRepView);
}

void CLumetraApp::ClearSymptomLists() {
  if (m_caseHooks.clearSymptomLists) m_caseHooks.clearSymptomLists();
}

}  // namespace lumetra

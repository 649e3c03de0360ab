// The quick view's commands on one symptom row, and the double-click on an alternate rubric.
#include <QMenu>
#include <QRadioButton>

#include "controls/MyScroll.h"
#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/QuickRepCommands.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"

namespace suite {

namespace {

// With up to this many recorded symptoms RecordOrReplace leaves the symptom list's scroll position
// alone. Seven rows stay where they are; an eighth sets the position to 8.
constexpr int kRowsBeforeScrolling = 7;

}  // namespace

// Returns nullptr when the selected row has no symptom, so ShowSymptomMenu tests the result before
// showing it. Each entry is enabled or greyed by the targets present while the menu is built, so
// the menu is built anew for each showing.
std::unique_ptr<QMenu> QuickRepCommands::BuildSymptomMenu() {
  const RecordedSymptom* symptom = m_view.m_engine.WorkingSet().Symptom(m_nSelectedSymptom);
  if (!symptom) return nullptr;
  platform::CommandTargets& targets = m_view.m_workspace.Targets();
  std::vector<MenuEntry> entries;
  for (const SymptomMenuItem& item : SymptomMenuItems(symptom->book)) {
    // An entry with null text becomes a separator in BuildContextMenu. For a book above
    // kMaxBookCode Symptom List is the first item, and the empty check keeps the menu from
    // starting with a separator.
    if (item.id == repcmd::kSymptomList && !entries.empty()) entries.push_back({0, nullptr, false});
    entries.push_back({item.id, item.text, SymptomMenuEntryEnabled(targets, item)});
  }
  return BuildContextMenu(entries, &m_view, [this](int id) { OnSymptomCommand(id); });
}

void QuickRepCommands::ShowSymptomMenu(QPoint at) {
  if (std::unique_ptr<QMenu> menu = BuildSymptomMenu()) showMenu(*menu, m_view.mapToGlobal(at));
}

// Only a negative selection, meaning no row is chosen, brings up the message. An index of 0 or
// more that finds no symptom fails silently, and the caller has to stop in both cases.
bool QuickRepCommands::RequireSymptom(const char* message) {
  if (m_view.m_engine.WorkingSet().Symptom(m_nSelectedSymptom)) return true;
  if (m_nSelectedSymptom < 0) Context().Say(message);
  return false;
}

void QuickRepCommands::OnSymptomCommand(int id) {
  switch (id) {
    case repcmd::kClipboard1: DropOnClipboard(0); break;
    case repcmd::kClipboard2: DropOnClipboard(1); break;
    case repcmd::kClipboard3: DropOnClipboard(2); break;
    case repcmd::kFullSymptom: ShowFullSymptom(Context(), m_nSelectedSymptom); break;
    case repcmd::kSymptomList: OnSymptomList(); break;
    case repcmd::kAllRepertories: OnAllRepertories(); break;
    case repcmd::kCrossReference:
    case repcmd::kSynonyms:
    case repcmd::kThemes: OnWordTool(id); break;
    case repcmd::kOpenChapter:
      if (!RequireSymptom("Please select a symptom.")) return;
      // The engine is made on first use and then kept, and OnWordTool uses it too from then on. If
      // the host gives nullptr, the next Open Chapter asks again, and OpenSymptomChapter reports
      // the symptom as not found.
      if (!m_pSearch) m_pSearch = m_view.m_host.MakeSearchEngine();
      OpenSymptomChapter(Context(), m_pSearch.get(), m_nSelectedSymptom, "Symptom not found in selected Book");
      break;
    case repcmd::kDeleteSymptom:
      // A No answer or an empty row returns false, and the view is then not refreshed.
      if (DeleteSelectedSymptom(Context(), m_nSelectedSymptom)) AfterSymptomChange();
      break;
    default: break;
  }
}

void QuickRepCommands::DropOnClipboard(int clipboard) {
  if (DropSymptomOnClipboard(Context(), m_nSelectedSymptom, clipboard)) m_view.RefreshCounts();
}

void QuickRepCommands::OnWordTool(int id) {
  if (!RequireSymptom("Please select a symptom.")) return;
  // RequireSymptom has just looked up the same index, so the pointer is not null when
  // SymptomHandOver dereferences it.
  const RecordedSymptom* s = m_view.m_engine.WorkingSet().Symptom(m_nSelectedSymptom);
  // The chapter is only looked up: the view's own engine serves (Open Chapter's changes the table's selection).
  const CRepSrCls* search = m_pSearch ? m_pSearch.get() : m_view.SearchEngine();
  m_view.m_workspace.Targets().Execute(SymptomMenuTarget(id), id, SymptomHandOver(*s, search));
}

void QuickRepCommands::OnAllRepertories() {
  if (!RequireSymptom("Please select a symptom, you want to see from other repertories.")) return;
  const RecordedSymptom* s = m_view.m_engine.WorkingSet().Symptom(m_nSelectedSymptom);
  // At most the first 1000 bytes of the symptom text go into the query.
  const std::string query = AllRepertoriesQuery(s->text.substr(0, 1000), m_history);
  m_view.m_workspace.Targets().Execute(kAllRepertoriesSearchTarget, repcmd::kAllRepertories,
                                       SymptomSelection(query, s->book));
}

// ---- Alternates

std::vector<std::string> QuickRepCommands::RecordPlain(const RubricToRecord& rubric) {
  std::vector<std::string> refusals = RecordRubric(m_view.m_session.Case(), rubric, QuickRecordMessages());
  // The query history and the last recorded text change only when nothing was refused.
  // RecordOrReplace passes that text to AlternateClickRecords when it decides between recording
  // and replacing, so a refused rubric must not get into it.
  if (refusals.empty()) {
    m_history.Remember(m_strLastQuery, rubric.text);
    m_strLastRecordedText = rubric.text;
  }
  return refusals;
}

void QuickRepCommands::OnAlternateDoubleClick(int row) {
  if (row < 0 || !alternateRubric) return;
  if (std::optional<RubricToRecord> rubric = alternateRubric(row)) RecordOrReplace(*rubric);
}

void QuickRepCommands::RecordOrReplace(const RubricToRecord& rubric) {
  auto* replace = static_cast<QRadioButton*>(m_view.Control(CQuickRep::kReplaceRadio));
  RecordedCase& rc = m_view.m_session.Case();
  std::vector<std::string> refusals;
  if (AlternateClickRecords(rc, replace->isChecked(), m_strLastRecordedText)) {
    refusals = recordRubric(rubric);
  } else {
    refusals = ReplaceLastRecorded(rc, m_view.m_lists, rubric);
    if (refusals.empty()) m_history.Remember(m_strLastQuery, rubric.text);
  }
  for (const std::string& refusal : refusals) Context().Say(refusal);
  replace->setChecked(true);  // every further double-click replaces until Record is chosen again
  // The radio button has already moved to Replace here, even after a refusal. A refusal only skips
  // the save, the refresh and the scrolling.
  if (!refusals.empty()) return;
  m_view.m_session.SaveKeepingChanges();
  AfterSymptomChange();
  const int count = int(rc.RecordedCount());
  if (count > kRowsBeforeScrolling) m_view.Scroll(CQuickRep::kSymptomScroll).SetPos(count);
}

}  // namespace suite

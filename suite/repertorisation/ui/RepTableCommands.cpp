/*
 * Builds the context menus for symptom rows and remedies and carries out their commands for a
 * table view. The item lists say what a menu holds, the enabling functions check which command
 * targets are present, and BuildContextMenu turns the entries into a QMenu that calls back with
 * the chosen id. The commands look up the selected row in the engine's working set, stop if it is
 * empty, and then change the case or clipboards or pass a BookSelection to a target. Messages go
 * through the context, whose optional beforePrompt hook runs first.
 */
#include "suite/repertorisation/ui/RepTableCommands.h"

#include <QMenu>
#include <algorithm>
#include <map>

#include "suite/repertorisation/ChapterRubricSearch.h"
#include "suite/repertorisation/SymptomDeletion.h"
#include "suite/repertory/BookCodes.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"

namespace suite {

// The book code decides the length of the menu. Up to kMaxBookCode there are eleven items, the six
// book commands first; above it only the five from Symptom List on remain.
std::vector<SymptomMenuItem> SymptomMenuItems(int bookCode) {
  using namespace repcmd;
  std::vector<SymptomMenuItem> items;
  if (bookCode <= kMaxBookCode)
    items = {{kAllRepertories, "All &Repertories", false},
             {kOpenChapter, "&Open Chapter", true},
             {kDeleteSymptom, "&Delete Symptom", true},
             {kCrossReference, "&Cross Reference", false},
             {kSynonyms, "&Synonyms", false},
             {kThemes, "&Themes", false}};
  for (SymptomMenuItem item :
       {SymptomMenuItem{kSymptomList, "Symptom &List", true}, SymptomMenuItem{kFullSymptom, "&Full Symptom", false},
        SymptomMenuItem{kClipboard1, "ClipBoard &1", true}, SymptomMenuItem{kClipboard2, "ClipBoard &2", true},
        SymptomMenuItem{kClipboard3, "ClipBoard &3", true}})
    items.push_back(item);
  return items;
}

// All submenu entries share one target, so they are enabled or greyed together. An id that matches
// none of the tests counts as one of the windows behind kKeyNotesTarget.
bool RemedyMenuEntryEnabled(const platform::CommandTargets& targets, const RemedyMenuIds& ids,
                            const RemedyMenuItem& item) {
  const int id = item.id;
  if (item.submenu) return targets.Has(kRemedyMatMedTarget);
  if (id == ids.symptomCovered) return targets.Has(kSymptomCoveredTarget);
  if (id == ids.convertToMatMed) return targets.Has(kMatMedOptionTarget);
  if (id == ids.drugList) return targets.Has(kDrugListTarget);
  return targets.Has(kKeyNotesTarget);  // Keynotes, Drug Properties, Drug Relation
}

// The ids come from the caller. The four book entries take consecutive ids from matMedFirst, so
// with 100 they would be 100 to 103, and the caller must keep that range free.
std::vector<RemedyMenuItem> RemedyMenuItems(bool hasRelation, const RemedyMenuIds& ids) {
  std::vector<RemedyMenuItem> items = {{ids.symptomCovered, "&Symptom Covered/Not Covered", false},
                                       {ids.keynotes, "&Keynotes", false},
                                       {ids.matMedFirst, "&Haverell", true},
                                       {ids.matMedFirst + 1, "&Mervale", true},
                                       {ids.matMedFirst + 2, "&Yarlow", true},
                                       {ids.matMedFirst + 3, "&Ostley", true},
                                       {ids.convertToMatMed, "&Conv. Rep To MM", false},
                                       {ids.drugProperties, "Drug &Properties", false}};
  if (hasRelation) items.push_back({ids.drugRelation, "Drug &Relation", false});
  items.push_back({ids.drugList, "Drug &List", false});
  return items;
}

void RepTableContext::Say(const std::string& text) const {
  if (beforePrompt) beforePrompt();
  platform::Prompt(text);
}

void ExecMenuAt(QMenu& menu, QPoint global) {
  // Right of this point the menu opens to the left of the click instead. A click at x 600 with a
  // menu 200 wide puts its left edge at 400.
  if (global.x() > 444) global.rx() -= menu.sizeHint().width();
  menu.exec(global);
}

// Entries with the same submenu title share one submenu, even when they are not next to each
// other. The submenu stands where its first entry came in the list.
std::unique_ptr<QMenu> BuildContextMenu(const std::vector<MenuEntry>& entries, QWidget* parent,
                                        const std::function<void(int)>& run) {
  auto menu = std::make_unique<QMenu>(parent);
  std::map<std::string, QMenu*> submenus;
  for (const MenuEntry& entry : entries) {
    if (!entry.text) {
      menu->addSeparator();
      continue;
    }
    QMenu* into = menu.get();
    if (entry.submenu) {
      // The reference points into the map, so the assignment on the next line also stores the new
      // submenu for later entries.
      QMenu*& sub = submenus[entry.submenu];
      if (!sub) sub = menu->addMenu(QString::fromLatin1(entry.submenu));
      into = sub;
    }
    QAction* action = into->addAction(QString::fromLatin1(entry.text));
    const int id = entry.id;
    action->setData(id);
    action->setEnabled(entry.enabled);
    // The id and the callback are copied into the lambda, so the menu does not need the caller's
    // function object to stay alive. Whatever the callback itself captures must still outlive the
    // menu.
    QObject::connect(action, &QAction::triggered, menu.get(), [run, id] { run(id); });
  }
  return menu;
}

// Returns an unset key for commands that do not pass a BookSelection to a target.
// SymptomMenuEntryEnabled relies on this to fall back to the item's own flag.
platform::TargetKey<BookSelection> SymptomMenuTarget(int id) {
  switch (id) {
    case repcmd::kFullSymptom: return kFullRemedyListTarget;
    case repcmd::kAllRepertories: return kAllRepertoriesSearchTarget;
    case repcmd::kCrossReference: return kCrossReferencesTarget;
    case repcmd::kSynonyms: return kSynonymsTarget;
    case repcmd::kThemes: return kThemesTarget;
    default: return {};
  }
}

// The text handed over is cut to 1000 bytes, but the chapter is looked up with the full text.
// Without a search engine the chapter path is left as SymptomSelection set it.
BookSelection SymptomHandOver(const RecordedSymptom& symptom, const CRepSrCls* search) {
  BookSelection selection = SymptomSelection(symptom.text.substr(0, 1000), symptom.book);
  if (search)
    selection.chapterPath = SymptomChapterPath(*search, symptom.text, BookFolderOfCode(kDefaultRepertoryCode));
  return selection;
}

// The item's flag counts only where no target exists, as for Open Chapter, Delete Symptom and the
// clipboards. Full Symptom is listed with false but is enabled once its target is present.
bool SymptomMenuEntryEnabled(const platform::CommandTargets& targets, const SymptomMenuItem& item) {
  if (item.id == repcmd::kSymptomList) return targets.Has(kSymptomListTarget);
  const platform::TargetKey<BookSelection> target = SymptomMenuTarget(item.id);
  return target.IsSet() ? targets.Has(target) : item.enabled;
}

// Clipboards are numbered 0 to 2 here and 1 to 3 in the messages. The result is true only when the
// list has grown, which is what DropOnClipboard waits for before refreshing the counts.
bool DropSymptomOnClipboard(const RepTableContext& c, int selected, int clipboard) {
  const RecordedSymptom* symptom = c.engine.WorkingSet().Symptom(selected);
  if (!symptom || clipboard < 0 || clipboard > 2) return false;
  std::vector<SymptomPtr>& list = c.lists.clipboards[std::size_t(clipboard)];
  const std::string number = std::to_string(clipboard + 1);
  // Only the text is compared, so the same text from another book also counts as already present.
  const bool present =
      std::any_of(list.begin(), list.end(), [symptom](const SymptomPtr& s) { return s && s->text == symptom->text; });
  if (present) {
    c.Say(symptom->text + " this Symptom is already on this clipboard  " + number);
    return false;
  }
  // The clipboard gets its own copy, so deleting or replacing the record in the case does not
  // change it.
  list.push_back(std::make_shared<const RecordedSymptom>(*symptom));
  c.Say(symptom->text + " Symptom Dropped on Clipboard " + number);
  return true;
}

bool DeleteSelectedSymptom(const RepTableContext& c, int selected) {
  // The record the selected row shows: after a reorder its working position is not its case position.
  const RecordedSymptom* symptom = c.engine.WorkingSet().Symptom(selected);
  if (!symptom) return false;
  if (c.beforePrompt) c.beforePrompt();
  if (platform::Prompt("Do you want to Delete " + symptom->text + " ?", platform::PromptButtons::YesNo) !=
      platform::PromptAnswer::Yes)
    return false;
  // This shared pointer keeps the record alive while the deletion removes it from the lists. It
  // also identifies the record when its position in the case is looked up.
  const SymptomPtr keep = c.engine.Lists().workingSymptoms[std::size_t(selected)];
  RecordedCase& rc = c.session.Case();
  return DeleteRecordedSymptom(rc, c.lists, CasePositionOf(rc, keep.get()));
}

void OpenSymptomChapter(const RepTableContext& c, CRepSrCls* search, int selected, const char* notFound) {
  const RecordedSymptom* symptom = c.engine.WorkingSet().Symptom(selected);
  if (!symptom) return;
  const std::string rubric = ParseSymptomSource(symptom->text).rubric;
  // A source that yields no rubric, or one made only of spaces, stops here before any search.
  if (rubric.find_first_not_of(' ') == std::string::npos) {
    c.Say("Please Select the Symptom");
    return;
  }
  std::optional<ChapterRubric> found;
  if (search) {
    found = FindSymptomRubric(*search, symptom->text, BookFolderOfCode(kDefaultRepertoryCode));
    // The engine's messages are shown even when the rubric was found, and they come before any
    // not-found message. A null engine skips the search and ends in that message.
    for (const EngineMessage& m : search->TakeMessages()) {
      if (c.beforePrompt) c.beforePrompt();
      platform::Prompt(m.text, platform::PromptButtons::Ok, platform::PromptIcon::None, m.caption);
    }
  }
  if (!found) {
    c.Say(notFound);
    return;
  }
  c.host.ShowChapterAt(found->fileNumber, found->rubric);
}

void ShowFullSymptom(const RepTableContext& c, int selected) {
  const RecordedSymptom* symptom = c.engine.WorkingSet().Symptom(selected);
  if (!symptom) return;
  // Without remedies there is nothing to list, so the user is told and the target is not run.
  if (symptom->RemedyBytes().empty()) {
    c.Say("No Remedy for selected symptom");
    return;
  }
  BookSelection selection;
  selection.rubricText = symptom->text;
  selection.remedyBytes = symptom->RemedyBytes();
  selection.bookCode = symptom->book;
  c.workspace.Targets().Execute(kFullRemedyListTarget, repcmd::kFullSymptom, selection);
}

void OpenRemedyWindow(const RepTableContext& c, RemedyWindow window, const std::string& remedy) {
  BookSelection selection;
  // The name is cut to ten bytes before the relation check, so the name tested is the same one the
  // window receives.
  selection.remedy = remedy.substr(0, 10);
  if (window == RemedyWindow::Relation && !c.host.HasDrugRelations(selection.remedy)) {
    c.Say("Drug Relation for Selected Drug not Available");
    return;
  }
  if (window == RemedyWindow::SymptomCovered) {
    c.workspace.Targets().Execute(kSymptomCoveredTarget, remedycmd::kSymptomCovered, selection);
    return;
  }
  // These windows share one target, and the command id tells it which of them to show.
  const int id = window == RemedyWindow::Keynotes     ? remedycmd::kKeynotes
                 : window == RemedyWindow::Properties ? remedycmd::kDrugProperties
                                                      : remedycmd::kDrugRelation;
  c.workspace.Targets().Execute(kKeyNotesTarget, id, selection);
}

void OpenRemedyInBook(const RepTableContext& c, int commandId, int book, const std::string& remedy) {
  const std::vector<BookMenuEntry> books = MatMedBookMenuEntries();
  // The index counts from 0 in the list of MatMedBookMenuEntries. Anything outside that list is
  // ignored, and the stored default stays as it was.
  if (book < 0 || book >= int(books.size())) return;
  BookSelection selection;
  selection.remedy = remedy.substr(0, 10);
  selection.documentTitle = std::string(books[std::size_t(book)].text).substr(1);  // without the '&'
  // The chosen book becomes the default before the window is opened, whatever Execute then
  // returns.
  StoreDefaultMatMedBook(selection.documentTitle);
  c.workspace.Targets().Execute(kRemedyMatMedTarget, commandId, selection);
}

}  // namespace suite

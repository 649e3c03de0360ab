#pragma once
// The commands both repertorisation tables offer on a symptom row and a remedy column: the two context menus,
// dropping a symptom on a clipboard, deleting it, showing its chapter or all its remedies, and the remedy
// windows of other parts of the program. Each view keeps its own selection and passes it in.
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "suite/cases/CaseSession.h"
#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/ui/RepFrameHost.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/Workspace.h"

class QMenu;
class QWidget;

namespace suite {

// The symptom menu's commands.
namespace repcmd {
constexpr int kClipboard1 = 204;
constexpr int kClipboard2 = 205;
constexpr int kClipboard3 = 206;
constexpr int kAllRepertories = 207;
constexpr int kCrossReference = 208;
constexpr int kSynonyms = 209;
constexpr int kThemes = 210;
constexpr int kOpenChapter = 211;
constexpr int kSymptomList = 212;
constexpr int kFullSymptom = 214;
constexpr int kDeleteSymptom = 410;
}  // namespace repcmd

struct SymptomMenuItem {
  int id;
  const char* text;
  bool enabled;  // served by the repertorisation view
};
// The symptom menu of a symptom from book `bookCode`: the repertory commands only for a repertory book (1..17).
std::vector<SymptomMenuItem> SymptomMenuItems(int bookCode);

// The remedy popup's commands in the repertorisation view.
namespace remedycmd {
constexpr int kSymptomCovered = 9926;
constexpr int kKeynotes = 2099;
constexpr int kMatMedFirst = 216;  // Haverell, Mervale, Yarlow, Ostley: 216..219
constexpr int kConvertToMatMed = 9925;
constexpr int kDrugProperties = 9923;
constexpr int kDrugRelation = 9921;
constexpr int kDrugList = 32792;
}  // namespace remedycmd

// The ids one view gives the remedy popup's entries.
struct RemedyMenuIds {
  int symptomCovered, keynotes, matMedFirst, convertToMatMed, drugProperties, drugRelation, drugList;
};
inline constexpr RemedyMenuIds kRepViewRemedyIds{
    remedycmd::kSymptomCovered, remedycmd::kKeynotes,     remedycmd::kMatMedFirst, remedycmd::kConvertToMatMed,
    remedycmd::kDrugProperties, remedycmd::kDrugRelation, remedycmd::kDrugList};

// The remedy popup; Drug Relation only for a remedy with a relation text.
struct RemedyMenuItem {
  int id;
  const char* text;
  bool submenu;  // an entry of the "&Open Materia Medica" submenu
};
std::vector<RemedyMenuItem> RemedyMenuItems(bool hasRelation, const RemedyMenuIds& ids = kRepViewRemedyIds);
// A remedy popup entry is enabled while the window it opens is part of the program.
bool RemedyMenuEntryEnabled(const platform::CommandTargets& targets, const RemedyMenuIds& ids,
                            const RemedyMenuItem& item);

// What the commands work on.
struct RepTableContext {
  Workspace& workspace;
  CaseSession& session;
  RepWorkingLists& lists;
  RepEngine& engine;
  RepFrameHost& host;
  std::function<void()> beforePrompt;  // the view hides its magnifier before a message
  void Say(const std::string& text) const;
};

// A context menu at a point in screen coordinates; right of x 444 it is aligned by its right edge.
void ExecMenuAt(QMenu& menu, QPoint global);

// Builds a context menu of `entries` (id, text, enabled); `run` gets the id of the entry chosen. A null text
// puts a separator; an entry of `submenu` goes into the submenu of that title.
struct MenuEntry {
  int id;
  const char* text;
  bool enabled;
  const char* submenu = nullptr;
};
std::unique_ptr<QMenu> BuildContextMenu(const std::vector<MenuEntry>& entries, QWidget* parent,
                                        const std::function<void(int)>& run);

// The target a symptom menu entry hands the symptom to in another part of the program; an unset key for the
// entries a view serves itself (Symptom List has a target of its own, kSymptomListTarget).
platform::TargetKey<BookSelection> SymptomMenuTarget(int id);
// What a symptom command hands to a word tool or the all-repertory search: the symptom's text (at most 1000
// characters) and, when `search` can tell it, the chapter the symptom was recorded from.
BookSelection SymptomHandOver(const RecordedSymptom& symptom, const CRepSrCls* search);
// A symptom menu entry is enabled while its target is registered; an entry without one by its own rule.
bool SymptomMenuEntryEnabled(const platform::CommandTargets& targets, const SymptomMenuItem& item);

// Copies working symptom `selected` onto clipboard `clipboard` (0..2) unless a symptom of the same text is there;
// says which happened. False when nothing was added.
bool DropSymptomOnClipboard(const RepTableContext& c, int selected, int clipboard);
// Asks, then deletes the recorded symptom working symptom `selected` came from; true when it was deleted.
bool DeleteSelectedSymptom(const RepTableContext& c, int selected);
// Shows the rubric of working symptom `selected` in a book view of its chapter, looked up with `search`;
// `notFound` is said when no rubric holds the symptom's words.
void OpenSymptomChapter(const RepTableContext& c, CRepSrCls* search, int selected,
                        const char* notFound = "Symptom not found in Selected Book");
// The full remedy list of working symptom `selected`.
void ShowFullSymptom(const RepTableContext& c, int selected);

// The remedy windows of another part of the program for one remedy.
enum class RemedyWindow { SymptomCovered, Keynotes, Properties, Relation };
void OpenRemedyWindow(const RepTableContext& c, RemedyWindow window, const std::string& remedy);
// An entry of "&Open Materia Medica" (`book` 0 Haverell .. 3 Ostley): the book becomes the default materia
// medica book and the remedy's topic in it opens.
void OpenRemedyInBook(const RepTableContext& c, int commandId, int book, const std::string& remedy);

}  // namespace suite

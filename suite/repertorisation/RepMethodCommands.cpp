/*
 * Turns the method commands and buttons of a view into flag changes on the engine, asking a dialog
 * where a method needs input. A typical command sets its flags, lets the dialog fill the working
 * lists and then calls RunPipeline, which sorts the result or falls back to the Normal method. The
 * flags must be set before that call, because the pipeline decides by them which steps run. The
 * returned text is the message for the user, and an empty one means there is nothing to report. In
 * the two dispatchers an empty optional means that the id is not one of theirs.
 */
#include "suite/repertorisation/RepMethodCommands.h"

#include <array>

#include "platform/base/Text.h"

namespace suite {

namespace {

// Marks a type without a weight in the table; TypeAnalysisWeight turns it into an empty optional,
// so it never reaches the scoring as a number.
constexpr int kNoWeight = -1;
constexpr int kTypeCount = 27;

// Weights of the symptom types 0..26 in the three type analyses; type 3 has none in the first.
constexpr std::array<std::array<int, kTypeCount>, 3> kTypeWeights = {{
    {10, 9, 8, kNoWeight, 7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 5, 5, 4, 3, 2, 1, 1, 1, 6, 3, 1, 1, 1},
    {10, 9, 8, 5, 5, 2, 5, 7, 7, 7, 7, 3, 7, 5, 2, 2, 3, 6, 3, 3, 3, 4, 6, 6, 5, 4, 1},
    {9, 8, 7, 3, 3, 3, 3, 7, 2, 6, 7, 5, 5, 5, 4, 4, 2, 6, 5, 3, 7, 4, 1, 5, 7, 5, 1},
}};

// PickMethodOf finds a row by position and not by its first field, so a row's place must stay
// equal to its enum value minus one.
const std::array<PickMethodInfo, 5> kPickMethods = {{
    {PickMethod::SelectedSymptom, "Selected Symptom Repertorisation", "selsymp.dat", 26, 5},
    {PickMethod::AdvanceCross, "Adv. Cross Repertorisation", "advcross.dat", 27, 0},
    {PickMethod::AdvanceCombine, "Adv. Combine Repertorisation", "advcombine.dat", 28, 1},
    {PickMethod::Combine, "Combine Repertorisation", "combine.dat", 29, 1},
    {PickMethod::Cross, "Cross Repertorisation", "cross.dat", 30, 0},
}};

}  // namespace

// The method's value must be 1 to 5; there is no range check.
const PickMethodInfo& PickMethodOf(PickMethod method) { return kPickMethods[std::size_t(method) - 1]; }

// A rule other than 0 or 1 gives a ticked symptom the same 0 as an unticked one.
int MarkOfTick(int markRule, bool ticked) {
  if (!ticked) return 0;
  return markRule == 0 ? 5 : markRule == 1 ? 1 : 0;
}

// The table counts from 1 and the type from 0. Table 2 with type 3 gives 5, while table 1 with
// type 3 gives no weight, as do numbers out of range.
std::optional<int> TypeAnalysisWeight(int table, int type) {
  if (table < 1 || table > 3 || type < 0 || type >= kTypeCount) return std::nullopt;
  const int weight = kTypeWeights[std::size_t(table) - 1][std::size_t(type)];
  return weight == kNoWeight ? std::nullopt : std::optional<int>(weight);
}

// False only when no types are stored at all. The types are keyed by position in the working list;
// a symptom without a type, or whose type has no weight in this table, keeps the weight it had.
bool SetTypeWeights(RepWorkingSet& working, int table) {
  const auto& types = working.Lists().symptomTypes;
  if (types.empty()) return false;
  for (int i = 0; i < working.Size(); ++i) {
    auto entry = types.find(i);
    if (entry == types.end()) continue;
    if (const std::optional<int> weight = TypeAnalysisWeight(table, entry->second.type))
      working.SetTypeWeight(i, *weight);
  }
  return true;
}

// Keeps the display order and ends each line with a colon: a remedy Abc with score 12 and count 5
// becomes "Abc:12:5:".
std::vector<std::string> BuildRemedyTextList(const std::vector<const RepResult*>& sorted) {
  std::vector<std::string> lines;
  lines.reserve(sorted.size());
  for (const RepResult* r : sorted)
    lines.push_back(r->name + ":" + std::to_string(r->score) + ":" + std::to_string(r->count) + ":");
  return lines;
}

// ---- Commands

RepMethodStyle RepMethodStyle::Quick() {
  // Keeping the display order affects only the commands that go through ResetDisplayOrder or this
  // class's ClearMethodFlags; those that set DisplayMode themselves still change it.
  RepMethodStyle style;
  style.keepDisplayOrder = true;
  style.setToOneKeepsFlags = true;
  style.aToZEmpty = "Selected method does not have any valid remedies";
  style.restEmpty = "Selcted method does not have any Symptoms and Remedies";
  return style;
}

void RepMethodCommands::ResetDisplayOrder() {
  if (!style_.keepDisplayOrder) engine_.Flags().DisplayMode = ResultOrder::Score;
}

// The order is read before the clear and put back after it, so the style that keeps the order does
// not depend on what the clear does to it.
void RepMethodCommands::ClearMethodFlags() {
  const ResultOrder order = engine_.Flags().DisplayMode;
  engine_.ClearMethodFlags();
  if (style_.keepDisplayOrder) engine_.Flags().DisplayMode = order;
}

// The message is used only on failure. MethodNormal then drops the method's flags, rebuilds the
// result from the case and sorts it, so the table is filled again when the message appears. On
// success the sort has to be done here, as the pipeline leaves it out.
std::string RepMethodCommands::RunPipeline(const char* message) {
  if (engine_.ApplyMethods()) {
    engine_.Recalculate();
    return {};
  }
  engine_.MethodNormal();
  return message;
}

void RepMethodCommands::ClearPickFlags() {
  RepMethodFlags& f = engine_.Flags();
  f.MethodSelectedSymptom = f.MethodCombine = f.MethodCross = false;
}

std::string RepMethodCommands::Normal() {
  engine_.MethodNormal();
  return {};
}

// The working list is rebuilt before the dialog because an earlier pick removed its unpicked
// symptoms, and the user must be able to choose from all of them again. A Cancel leads to the
// Normal method, not back to the earlier table.
std::string RepMethodCommands::CombineOrCross(bool cross) {
  RepMethodFlags& f = engine_.Flags();
  f.MethodSelectedSymptom = f.NormalMode = false;
  ResetDisplayOrder();
  f.MethodCombine = !cross;
  f.MethodCross = cross;
  engine_.WorkingSet().BuildWorkingList();
  if (!dialogs_.SelectSymptoms(cross ? PickMethod::Cross : PickMethod::Combine)) return Normal();
  return RunPipeline("Selected combination does not have any drug");
}

// The pipeline treats this like Combine: a remedy stays when at least one picked symptom names it.
std::string RepMethodCommands::SelectedSymptom() {
  RepMethodFlags& f = engine_.Flags();
  f.MethodSelectedSymptom = true;
  f.NormalMode = false;
  f.DisplayMode = ResultOrder::Score;
  if (!dialogs_.SelectSymptoms(PickMethod::SelectedSymptom)) return Normal();
  return RunPipeline("Selected combination does not have any drug");
}

std::string RepMethodCommands::AdvanceCrossOrCombine(bool cross) {
  RepMethodFlags& f = engine_.Flags();
  f.NormalMode = f.MethodAdvanceCross = f.MethodAdvanceCombine = false;
  f.DisplayMode = ResultOrder::Score;
  // An earlier plain pick left a shortened working list and result, so both are rebuilt. Its flags
  // must go too, or the pipeline would skip the advanced step.
  if (f.MethodSelectedSymptom || f.MethodCombine || f.MethodCross) {
    engine_.WorkingSet().BuildWorkingList();
    ClearPickFlags();
    engine_.FreeResults();
    engine_.RescoreWeighted();
  }
  (cross ? f.MethodAdvanceCross : f.MethodAdvanceCombine) = true;
  if (!dialogs_.SelectSymptoms(cross ? PickMethod::AdvanceCross : PickMethod::AdvanceCombine)) {
    f.MethodAdvanceCross = f.MethodAdvanceCombine = false;
    return Normal();
  }
  return RunPipeline(cross ? "Selected combination does not have any drug"
                           : "Resulted combination does not have any remedies");
}

std::string RepMethodCommands::Elimination() {
  RepMethodFlags& f = engine_.Flags();
  if (f.MethodSelectedSymptom || f.MethodCombine || f.MethodCross || f.MethodAdvanceCombine || f.MethodAdvanceCross) {
    engine_.WorkingSet().BuildWorkingList();
    engine_.FreeResults();
    engine_.RescoreWeighted();
    ClearPickFlags();
    // Elimination reads its two columns from these same marks, so ticks left by a pick method
    // would count as a choice made here.
    engine_.Lists().symptomMarks.clear();
  }
  f.MethodElimination = true;
  f.NormalMode = f.MethodAdvanceCross = f.MethodAdvanceCombine = f.MethodSelectedSymptom = false;
  ResetDisplayOrder();
  engine_.WorkingSet().BuildWorkingList();
  if (!dialogs_.Elimination()) return Normal();
  return RunPipeline("Drug not found");
}

// Only collects the types and does not rescore. The confirmed flag lets the next type analysis
// skip its own dialog; after a Cancel it stays off and that analysis asks again.
std::string RepMethodCommands::SymptomType() {
  engine_.Flags().SymptomTypesConfirmed = false;
  engine_.WorkingSet().BuildWorkingList();
  if (dialogs_.SymptomTypes(0)) engine_.Flags().SymptomTypesConfirmed = true;
  return {};
}

// The code, 1 to 3, selects both the method flag and the weight table. The working list is rebuilt
// first, since types and weights are matched to symptoms by their position in it.
std::string RepMethodCommands::TypeAnalysis(int code) {
  RepMethodFlags& f = engine_.Flags();
  RepWorkingSet& working = engine_.WorkingSet();
  f.TypeAnalysisCode = code;
  f.DisplayMode = ResultOrder::Score;
  working.BuildWorkingList();
  f.MethodWeightage = false;
  if (!f.SymptomTypesConfirmed) {
    if (!dialogs_.SymptomTypes(code)) return Normal();
    f.SymptomTypesConfirmed = true;
  }
  f.NormalMode = false;
  bool* const flags[] = {&f.MethodMervalian, &f.MethodGrisenthal, &f.MethodErskell};
  // Turns one flag on and the other two off: code 2 sets only MethodGrisenthal.
  for (int k = 0; k < 3; ++k) *flags[k] = k + 1 == code;
  if (!SetTypeWeights(working, code)) {
    // No symptom has a type: the analysis runs as the Normal method.
    f.NormalMode = true;
    *flags[code - 1] = false;
    f.SymptomTypesConfirmed = false;
  }
  working.UseTypeWeights();
  f.MethodWeightage = false;
  return RunPipeline("Resulted combination does not have any drug");
}

std::string RepMethodCommands::Weightage() {
  RepMethodFlags& f = engine_.Flags();
  // This does not alter the titles if the dialog is cancelled, because ShownFlags() reports the
  // order of the last sort and not this field.
  ResetDisplayOrder();
  // The title keeps saying what the table shows while the weights are asked for, and after a Cancel.
  if (!dialogs_.Weightage()) return {};
  f.NormalMode = false;
  f.MethodWeightage = true;
  return RunPipeline("Resulted combination does not have any drug");
}

// Works as a toggle and skips the pipeline. The switch is changed before ResetMethods because the
// rescore in there reads it. ResetMethods turns NormalMode off, so it is turned on again here when
// the switch has gone off.
std::string RepMethodCommands::DrugMarkSetToOne() {
  RepMethodFlags& f = engine_.Flags();
  f.DrugMarkSetToOne = !f.DrugMarkSetToOne;
  f.DrugMarkMode = false;
  if (!style_.setToOneKeepsFlags) engine_.ClearMethodFlags();
  engine_.ResetMethods();
  if (!f.DrugMarkSetToOne) f.NormalMode = true;
  engine_.Recalculate();
  return {};
}

// Both checks come before any change, so a refused command leaves the table as it is. The scale
// flags are set after the clear and before the rescore, which gets them through Switches().
std::string RepMethodCommands::GradeScale(bool up) {
  const RepWorkingSet& working = engine_.WorkingSet();
  if (up && !working.HasMervaleSymptoms()) return "Symptoms not recorded from Mervale";
  if (!up && !working.HasGrisenthalSymptoms()) return "Symptoms not recorded from Grisenthal";
  engine_.ClearMethodFlags();
  RepMethodFlags& f = engine_.Flags();
  f.DisplayMode = ResultOrder::Score;
  f.NormalMode = false;
  f.GradeScaleUp = up;
  f.GradeScaleDown = !up;
  engine_.FreeResults();
  engine_.RescoreWeighted();
  engine_.Recalculate();
  return {};
}

// Changes only the sort order, so the scores stay and no pipeline run is needed.
std::string RepMethodCommands::DrugIntensity() {
  engine_.ClearMethodFlags();
  engine_.Flags().DisplayMode = ResultOrder::Product;
  engine_.Flags().MethodDrugIntensity = true;
  engine_.Recalculate();
  return {};
}

// Leaves the other method flags alone, so the pipeline applies them again and the remaining
// remedies are then sorted by name.
std::string RepMethodCommands::AToZ() {
  RepMethodFlags& f = engine_.Flags();
  f.DisplayMode = ResultOrder::Name;
  f.NormalMode = false;
  f.MethodAToZ = true;
  return RunPipeline(style_.aToZEmpty);
}

// Kind 0 is mind, 1 general and 2 the rest, taken from the case's particular symptoms. An empty
// kind is reported before any flag changes, so the current table stays.
std::string RepMethodCommands::KindSymptoms(int kind) {
  const RecordedCase& rc = engine_.WorkingSet().Case();
  const std::vector<SymptomPtr>* lists[] = {&rc.mind, &rc.general, &rc.particular};
  const char* empty[] = {"Mind symptoms are not recorded", "General symptoms are not recorded",
                         "Rest symptoms are not recorded"};
  if (kind < 0 || kind > 2) return {};
  if (lists[kind]->empty()) return empty[kind];
  ClearMethodFlags();
  RepMethodFlags& f = engine_.Flags();
  f.MethodMind = kind == 0;
  f.MethodGeneral = kind == 1;
  f.MethodRest = kind == 2;
  // The pipeline step only adds symptoms to the snapshot; without this the earlier ones would be
  // scored along with the chosen kind.
  engine_.WorkingSet().ClearSnapshot();
  return RunPipeline(kind == 2 ? style_.restEmpty : "Selcted method does not have any valid Symptoms and Remedies");
}

// Clipboards count from 0 here but from 1 in the message, so an empty clipboard 0 is reported as
// "ClipBoard#1". That check comes first and leaves the table unchanged.
std::string RepMethodCommands::Clipboard(int clipboard) {
  if (clipboard < 0 || clipboard > 2) return {};
  if (engine_.Lists().clipboards[std::size_t(clipboard)].empty())
    return "ClipBoard#" + std::to_string(clipboard + 1) + " does not have any Symptoms";
  engine_.ClearMethodFlags();
  RepMethodFlags& f = engine_.Flags();
  f.MethodClipboard1 = clipboard == 0;
  f.MethodClipboard2 = clipboard == 1;
  f.MethodClipboard3 = clipboard == 2;
  engine_.FreeResults();
  engine_.WorkingSet().ClearSnapshot();
  return RunPipeline("Selcted method does not have any valid Symptoms and Remedies");
}

// Empties the active clipboard's stored symptoms as well as switching it off; the Normal method
// then rebuilds the table from the case.
std::string RepMethodCommands::ClearClipboard() {
  RepMethodFlags& f = engine_.Flags();
  const int active = f.MethodClipboard3 ? 2 : f.MethodClipboard2 ? 1 : f.MethodClipboard1 ? 0 : -1;
  if (active < 0) return "Clipboards not selected , click to select";
  f.MethodClipboard1 = f.MethodClipboard2 = f.MethodClipboard3 = false;
  engine_.Lists().clipboards[std::size_t(active)].clear();
  return Normal();
}

std::optional<std::string> RepMethodCommands::RunButton(const MethodButtonIds& ids, int id) {
  // Without this test an id of 0 would match the first button whose own id is 0.
  if (id == 0) return std::nullopt;
  if (id == ids.normal) return Normal();
  if (id == ids.aToZ) return AToZ();
  if (id == ids.combine) return CombineOrCross(false);
  if (id == ids.cross) return CombineOrCross(true);
  if (id == ids.elimination) return Elimination();
  if (id == ids.mind) return KindSymptoms(0);
  if (id == ids.general) return KindSymptoms(1);
  if (id == ids.rest) return KindSymptoms(2);
  for (int clipboard = 0; clipboard < 3; ++clipboard)
    if (id == ids.clipboards[std::size_t(clipboard)]) return Clipboard(clipboard);
  if (id == ids.resetClipboard) return ClearClipboard();
  return std::nullopt;
}

std::string RepMethodCommands::DrugFilter(std::optional<DrugFilterChoice> choice) {
  RepMethodFlags& f = engine_.Flags();
  f.MethodClipboard1 = f.MethodClipboard2 = f.MethodClipboard3 = f.NormalMode = false;
  f.DisplayMode = ResultOrder::Score;
  f.MethodDrugFilter = true;
  // The required bits must be in the lists before this call. A mask of 0 would let every remedy
  // pass, so it counts as no choice, like a Cancel.
  if (!choice || engine_.Lists().requiredRemedyBits == 0) return Normal();
  f.KingdomCode = choice->kingdom;
  engine_.DrugFilterDescription() = choice->description;
  engine_.DrugFilterText() = choice->description;  // no kingdom description: that comes from a kingdom filter
  return RunPipeline(kDrugFilterNotFound);
}

// The kingdom counts from 1, as a code of 0 means that none is active. A different kingdom is
// refused while one is active, before anything changes. The filter works on the current results at
// once, without the pipeline; the pending flag makes the next pipeline run drop it.
bool RepMethodCommands::KingdomFilter(int kingdom) {
  RepMethodFlags& f = engine_.Flags();
  if (f.KingdomCode != 0 && f.KingdomCode != kingdom) return false;
  f.DisplayMode = ResultOrder::Score;
  f.MethodDrugFilter = f.KingdomFilterPending = true;
  f.NormalMode = false;
  f.KingdomCode = kingdom;
  engine_.DrugFilterText().clear();
  // Plant, mineral and animal are the property bits 19, 20 and 21.
  engine_.Lists().requiredRemedyBits = std::uint32_t{1} << (18 + kingdom);
  // For kingdom 2 the mask is 1 << 20, so only remedies with that bit stay. An empty result is not
  // handled here; KingdomSubFilter checks for it.
  engine_.FilterByRemedyBits();
  engine_.Recalculate();
  return true;
}

// Continues from the results that KingdomFilter left and removes the listed remedies from them. A
// Cancel sets the kingdom code to 0, so that another kingdom can be chosen afterwards.
std::string RepMethodCommands::KingdomSubFilter(std::optional<KingdomSubFilterChoice> choice) {
  if (!choice) {
    engine_.Flags().KingdomCode = 0;
    return Normal();
  }
  engine_.DropResults(choice->dropRemedies);
  if (engine_.ResultCount() == 0) {
    engine_.MethodNormal();
    return kNoDrugLeft;
  }
  // The kingdom description goes in front of the property filter's own, which is stored apart so
  // that it can be reused here.
  engine_.DrugFilterText() = choice->description + engine_.DrugFilterDescription();
  engine_.Recalculate();
  return {};
}

// A missing mask means a Cancel and leads to the Normal method. The mask is stored as a double and
// converted when Switches() is built for the rescore, which DrugMarkMode triggers in the pipeline.
std::string RepMethodCommands::DrugMark(std::optional<double> gradeMask) {
  RepMethodFlags& f = engine_.Flags();
  f.DrugMarkSetToOne = false;
  if (!gradeMask) return Normal();
  engine_.Lists().drugMarkGradeMask = *gradeMask;
  f.DrugMarkMode = true;
  f.DisplayMode = ResultOrder::Score;
  f.NormalMode = f.MethodWeightage = f.MethodMervalian = f.MethodErskell = f.MethodGrisenthal = false;
  // Weights from an earlier weightage or type analysis must not carry over, so the symptom weights
  // are dropped and each type weight becomes 1.
  engine_.Lists().symptomWeights.clear();
  RepWorkingSet& working = engine_.WorkingSet();
  for (int i = 0; i < working.Size(); ++i) working.SetTypeWeight(i, 1);
  return RunPipeline("Selected combination of drug mark is not available");
}

// No value means a Cancel and changes nothing. An empty list clears the method flags and sorts by
// score but keeps the results. The order of the codes matters, as the chosen symptoms and the
// names shown follow it.
std::string RepMethodCommands::AuthorFilter(std::optional<std::vector<int>> bookCodes) {
  if (!bookCodes) return {};
  engine_.ClearMethodFlags();
  engine_.Flags().DisplayMode = ResultOrder::Score;
  engine_.Recalculate();
  engine_.AuthorBooks().clear();
  if (bookCodes->empty()) return "Please Select the Autor";  // the table keeps its result
  engine_.AuthorBooks() = std::move(*bookCodes);
  engine_.Flags().MethodAuthorFilter = true;
  return RunPipeline("No Symptoms Recorded from Selected Author");
}

// An empty optional tells the caller that the id belongs to something else, while an empty string
// means the command ran and has no message.
std::optional<std::string> RepMethodCommands::Run(int commandId) {
  using namespace repmethod;
  switch (commandId) {
    case kNormal: return Normal();
    case kAdvanceCombine: return AdvanceCrossOrCombine(false);
    case kAdvanceCross: return AdvanceCrossOrCombine(true);
    case kSelectSymptom: return SelectedSymptom();
    case kSymptomType: return SymptomType();
    case kTypeAnalysis1: return TypeAnalysis(1);
    case kTypeAnalysis2: return TypeAnalysis(2);
    case kTypeAnalysis3: return TypeAnalysis(3);
    case kWeightage: return Weightage();
    case kDrugMarkSetToOne: return DrugMarkSetToOne();
    case kGradeScaleUp: return GradeScale(true);
    case kGradeScaleDown: return GradeScale(false);
    case kDrugIntensity: return DrugIntensity();
    case kAToZ: return AToZ();
    default: return std::nullopt;
  }
}

}  // namespace suite

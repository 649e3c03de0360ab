#pragma once
// The method commands of a repertorisation view: each sets or clears method flags, asks for its picks in a
// dialog where it has one, and runs the one pipeline. When the pipeline leaves remedies the result is re-sorted;
// when it leaves none the view falls back to the Normal method and the command's message is shown. The view
// shows the messages these return and supplies the dialogs.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "suite/repertorisation/RepEngine.h"

namespace suite {

// Command ids of the Methods bar.
namespace repmethod {
constexpr int kNormal = 61217;
constexpr int kAdvanceCombine = 61222;
constexpr int kAdvanceCross = 61223;
constexpr int kSelectSymptom = 61224;
constexpr int kSymptomType = 61225;
constexpr int kDrugMark = 61226;
constexpr int kTypeAnalysis1 = 61227;  // "Mervale"
constexpr int kTypeAnalysis2 = 61228;  // "Grisenthal"
constexpr int kTypeAnalysis3 = 61229;  // "Erskell"
constexpr int kWeightage = 61230;
constexpr int kDrugMarkSetToOne = 61231;
constexpr int kGradeScaleUp = 61232;    // "MVGS"
constexpr int kGradeScaleDown = 61233;  // "GSMV"
constexpr int kDrugIntensity = 61234;
constexpr int kAuthorFilter = 61235;
constexpr int kMineral = 61236;
constexpr int kAnimal = 61237;
constexpr int kPlant = 61238;
constexpr int kAToZ = 61239;
}  // namespace repmethod

// The kingdom of a kingdom command (1 plant, 2 mineral, 3 animal); 0 for other commands.
constexpr int KingdomOfCommand(int commandId) {
  return commandId == repmethod::kPlant     ? 1
         : commandId == repmethod::kMineral ? 2
         : commandId == repmethod::kAnimal  ? 3
                                            : 0;
}

// The five methods of the select symptom dialog.
enum class PickMethod { SelectedSymptom = 1, AdvanceCross = 2, AdvanceCombine = 3, Combine = 4, Cross = 5 };
struct PickMethodInfo {
  PickMethod method;
  const char* caption;
  const char* picture;  // in "datfile\"
  int helpContext;
  int markRule;  // 0: a tick is marked 5; 1: a tick is marked 1; otherwise no mark
};
const PickMethodInfo& PickMethodOf(PickMethod method);
// The mark a symptom gets in the mark list for its tick under a mark rule.
int MarkOfTick(int markRule, bool ticked);

// The weight type analysis `table` (1, 2, 3) gives a symptom type 0..26; nullopt where the table has none.
std::optional<int> TypeAnalysisWeight(int table, int type);
// Fills the type weights of the working positions that have a symptom type; false when no type was chosen.
bool SetTypeWeights(RepWorkingSet& working, int table);

// The dialogs the commands open. Each returns true for OK, after filling the working lists.
class RepMethodDialogs {
 public:
  virtual ~RepMethodDialogs() = default;
  virtual bool SelectSymptoms(PickMethod method) = 0;
  // Kind 0: the Symptom Type command; 1..3: before type analysis 1..3.
  virtual bool SymptomTypes(int kind) = 0;
  virtual bool Weightage() = 0;
  virtual bool Elimination() = 0;
};

inline constexpr const char* kDrugFilterNotFound = "Remedy For the Combination not found !!!";
inline constexpr const char* kNoDrugLeft = "Selected combination does not have any drug";

// The control ids of a view's Methods buttons; 0 where the view has no such button.
struct MethodButtonIds {
  int normal = 0, aToZ = 0, combine = 0, cross = 0, elimination = 0;
  int mind = 0, general = 0, rest = 0;
  std::array<int, 3> clipboards{};
  int resetClipboard = 0;
};

// Where one view's commands differ from the repertorisation view's.
struct RepMethodStyle {
  bool keepDisplayOrder = false;    // the methods leave an alphabetical display in place
  bool setToOneKeepsFlags = false;  // Drug Mark Set To One leaves the other methods' flags
  const char* aToZEmpty = "Selcted method does not have any valid remedies";
  const char* restEmpty = "Selcted method does not have any valid Symptoms and Remedies";
  // The quick repertorisation view's commands.
  static RepMethodStyle Quick();
};

class RepMethodCommands {
 public:
  RepMethodCommands(RepEngine& engine, RepMethodDialogs& dialogs, RepMethodStyle style = {})
      : engine_(engine), dialogs_(dialogs), style_(style) {}

  // Each returns the message to show; empty when there is none.
  std::string Normal();
  std::string CombineOrCross(bool cross);
  std::string SelectedSymptom();
  std::string AdvanceCrossOrCombine(bool cross);
  std::string Elimination();
  std::string SymptomType();
  std::string TypeAnalysis(int code);
  std::string Weightage();
  std::string DrugMarkSetToOne();
  std::string GradeScale(bool up);
  std::string DrugIntensity();
  std::string AToZ();
  // 0 mind, 1 general, 2 rest.
  std::string KindSymptoms(int kind);
  std::string Clipboard(int clipboard);  // 0, 1, 2
  std::string ClearClipboard();
  // A Methods button of the view whose buttons are `ids`: the message of its method; nullopt for another control.
  std::optional<std::string> RunButton(const MethodButtonIds& ids, int id);
  // Drug Filter after its dialog, which has left the required property bits in the working lists: the kingdom
  // and the description it chose; nullopt after Cancel.
  struct DrugFilterChoice {
    int kingdom = 0;
    std::string description;
  };
  std::string DrugFilter(std::optional<DrugFilterChoice> choice);
  // A kingdom command (1 plant, 2 mineral, 3 animal): keeps the remedies of that kingdom before its sub-filter
  // dialog opens; false, and nothing done, while another kingdom is set.
  bool KingdomFilter(int kingdom);
  // The kingdom sub-filter after its dialog: the remedies it dropped and its kingdom description; nullopt after
  // Cancel, which returns to Normal.
  struct KingdomSubFilterChoice {
    std::vector<int> dropRemedies;
    std::string description;
  };
  std::string KingdomSubFilter(std::optional<KingdomSubFilterChoice> choice);
  // Drug mark with the grade mask its dialog chose; nullopt after Cancel.
  std::string DrugMark(std::optional<double> gradeMask);
  // Author filter with the book codes its dialog chose; nullopt after Cancel.
  std::string AuthorFilter(std::optional<std::vector<int>> bookCodes);
  // Runs the command of a Methods-bar id; nullopt when this class does not serve it.
  std::optional<std::string> Run(int commandId);

 private:
  // The common tail: the pipeline, then the sorted result or the fall-back to Normal with `message`.
  std::string RunPipeline(const char* message);
  void ClearPickFlags();
  void ResetDisplayOrder();
  void ClearMethodFlags();

  RepEngine& engine_;
  RepMethodDialogs& dialogs_;
  RepMethodStyle style_;
};

// The drug list's lines of the result in display order: abbreviation ":" score ":" count ":".
std::vector<std::string> BuildRemedyTextList(const std::vector<const RepResult*>& sorted);

}  // namespace suite

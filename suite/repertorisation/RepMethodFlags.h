#pragma once
// The method switches of a repertorisation view. A method command sets or clears some of them and runs the
// one fixed pipeline, which applies every active method in its own order.
#include "suite/repertorisation/ResultOrder.h"

namespace suite {

struct RepMethodFlags {
  bool NormalMode = false;
  bool MethodDrugFilter = false;
  bool MethodWeightage = false;
  bool MethodCross = false;
  bool MethodCombine = false;
  bool MethodElimination = false;
  bool MethodAdvanceCross = false;
  bool MethodAdvanceCombine = false;
  bool MethodMervalian = false;   // type analysis 1
  bool MethodGrisenthal = false;  // type analysis 2
  bool MethodErskell = false;     // type analysis 3
  bool MethodSelectedSymptom = false;
  bool MethodMind = false;
  bool MethodGeneral = false;
  bool MethodRest = false;
  bool MethodAToZ = false;
  bool MethodAuthorFilter = false;
  bool MethodDrugIntensity = false;
  bool DrugMarkMode = false;
  bool MethodClipboard1 = false;
  bool MethodClipboard2 = false;
  bool MethodClipboard3 = false;
  bool DrugMarkSetToOne = false;
  bool GradeScaleDown = false;  // "Grisenthal To Mervale"
  bool GradeScaleUp = false;    // "Mervale To Grisenthal"

  ResultOrder DisplayMode = ResultOrder::Score;
  int TypeAnalysisCode = 0;  // 1, 2 or 3: the last type analysis asked for
  bool SymptomTypesConfirmed = false;
  int KingdomCode = 0;  // 0 none, 1 plant, 2 mineral, 3 animal
  bool KingdomFilterPending = false;

  // Every method flag off except DrugMarkSetToOne, and the state that goes with them.
  void ClearMethodFlags() {
    const bool setToOne = DrugMarkSetToOne;
    *this = RepMethodFlags{};
    DrugMarkSetToOne = setToOne;
  }

  bool operator==(const RepMethodFlags&) const = default;
};

}  // namespace suite

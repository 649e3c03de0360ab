#pragma once
// What the program keeps about its open topic views (text and HTML together) and where they came from, so the
// last one to close can show the dialog that opened them again.
#include <string>
#include <vector>

namespace suite {

struct MatMedViewState {
  int m_nMatMedViews = 0;             // open text and HTML topic views
  bool m_bRestoreSearchDlg = true;    // a closing last view shows its dialog again; cleared around closes by program
  bool m_bTopicFromTool = false;      // false: the open or favourites dialog opened the views; true: a tool
  int m_nToolDlgToShow = -1;          // for a tool: 0 Convert, 1 Group Symptom, -1 none
  int m_nMatMedOrigin = 0;            // otherwise: 0 the open dialog, 1 the favourites dialog
  bool m_bOpenMatMedRefused = false;  // the open dialog was asked for a remedy without materia medica
};

enum class OriginDialog { None, OpenMatMed, Favorites, RepToMatMed, GroupSymptom };

// The dialog the last closing topic view shows again; None when it shows nothing.
inline OriginDialog DialogToReshow(const MatMedViewState& state) {
  if (state.m_nMatMedViews != 0 || !state.m_bRestoreSearchDlg) return OriginDialog::None;
  if (!state.m_bTopicFromTool) return state.m_nMatMedOrigin == 1 ? OriginDialog::Favorites : OriginDialog::OpenMatMed;
  if (state.m_nToolDlgToShow == 0) return OriginDialog::RepToMatMed;
  if (state.m_nToolDlgToShow == 1) return OriginDialog::GroupSymptom;
  return OriginDialog::None;
}

}  // namespace suite

#pragma once
// Builds the form views of Carnelio's right pane. A view number without its view keeps the pane's placeholder.

#include "carnelio/clinical/ui/CFollowUp.h"

namespace carnelio {

class CCarnelioApp;
class CRightPaneFrame;

// Builds the views in the order 1, 3, 2, 4, 5 while the context's m_bCreatingViews is set, so that none loads
// its data yet; the patient form starts empty, for a new patient.
void CreateRightPaneViews(CCarnelioApp& app, CRightPaneFrame& pane);

// The first prescription dialog: use 1 for the current patient (`row` null), or use 2 changing `row`, which
// holds the stored values after OK. True when it saved.
bool RunFirstPrescription(CCarnelioApp& app, CFollowUp::VisitRow* row);

}  // namespace carnelio

#pragma once
// What Folvane's About box and start-up window show: its credits roll with its logo, its links and its
// picture of "datfile" beside the roll.
#include "controls/AboutDlg.h"
#include "folvane/shell/AboutCredits.h"

namespace folvane {

class CFolvaneApp;

// The logo of the roll's picture line; a null image for any other name.
QImage FolvanePicture(const std::string& name);

// The About box ("About Folvane": folvaneAbout.dat, no buttons, F1 opens its help topic) or the start-up window's
// roll ("Folvane": FolvaneStart.dat).
controls::AboutContent FolvaneAboutContent(CFolvaneApp& app, CreditsFor where);

// Help/About: the About box, modal.
void RunFolvaneAbout(CFolvaneApp& app);

}  // namespace folvane

// The features page "MetMad\Compare\features.htm" that a recommendation to a friend carries: read, its pictures
// taken out and written as the page the mail attaches.
#include "controls/MailPages.h"
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(mail_features) {
  const auto root = fuzz::FreshScratchFolder();
  fuzz::WriteFile(root / "MetMad" / "Compare" / "features.htm", fuzz::AsText(input));
  fuzz::Answered([&] { controls::BuildFeaturesPage(root); });
}

// A screenshot of More Search Options with words chosen in two classes.
#include <gtest/gtest.h>
#include <QRadioButton>

#include "suite/materiamedica/ui/MoreSearchOptionsDlg.h"
#include "platform/gui/Gallery.h"

namespace suite {
namespace {

TEST(MoreSearchOptionsGallery, TwoClassesChosen) {
  const auto symwords = [](const std::string&) -> std::optional<std::vector<std::string>> {
    return std::vector<std::string>{"!pyrexia", "!temperature", "~heat", "~burning", "chill", "shivering"};
  };
  CMoreSearchOptionsDlg dialog("fever ln chill", symwords, {});
  dialog.OnAddAll();
  dialog.ClassButton(kMoreRest)->setChecked(true);
  dialog.OnAddAll();
  platform::SaveGalleryShot(dialog, "lumetra_materiamedica_more_search_options", 760, 400);
}

}  // namespace
}  // namespace suite

// Screenshots of the remedy property editor showing a plant and a nosode.
#include <QLineEdit>

#include "lumetra/hosts/ui/tests/remedies/RemedyEditorTestSupport.h"
#include "suite/repertory/ui/FormLayout.h"
#include "platform/gui/Gallery.h"

namespace lumetra::testing {
using namespace suite;
namespace {

class RemedyEditorGallery : public RemedyEditorFixture {};

TEST_F(RemedyEditorGallery, PlantAndNosode) {
  // The form is scaled to the screen, so the frame gets the whole screen's room.
  const QSize screen = FormScreenSize({});
  frame->resize(screen.width(), screen.height() + 80);
  frame->show();
  app->Workspace().OpenView(kRemedyEditor);
  auto* editor = app->Workspace().Views().FindAs<CRemedyEditor>(kRemedyEditor);
  ASSERT_NE(editor, nullptr);
  for (auto [remedy, name] :
       {std::pair{"Bell", "lumetra_remedy_editor_plant"}, std::pair{"Psor", "lumetra_remedy_editor_nosode"}}) {
    editor->SearchEdit()->setText(remedy);
    ASSERT_EQ(editor->RemedyList()->currentItem()->text(), remedy);
    EXPECT_FALSE(platform::SaveGalleryShot(*editor, name).empty());
  }
}

}  // namespace
}  // namespace lumetra::testing

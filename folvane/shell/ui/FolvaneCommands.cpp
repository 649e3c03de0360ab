/*
 * Ties command ids to the targets that serve them. One static list pairs each target key with its
 * ids, taking the Open and Search ids from kBookKinds, and a nested loop binds every pair into the
 * command table it is given.
 */
#include "folvane/shell/ui/FolvaneCommands.h"

#include "folvane/shell/BookKinds.h"
#include "folvane/shell/FolvaneMenus.h"

namespace folvane {
namespace {

// The member pointer picks which id is read, so one loop serves both lists; the ids come out in
// kBookKinds order.
std::vector<int> KindCommands(int BookKind::*id) {
  std::vector<int> ids;
  for (const BookKind& kind : kBookKinds) ids.push_back(kind.*id);
  return ids;
}

}  // namespace

const std::vector<CommandBinding>& FolvaneCommandBindings() {
  using namespace cmd;
  static const std::vector<CommandBinding> bindings{
      {target::kOpenBook, KindCommands(&BookKind::openId)},
      {target::kSearchBook, KindCommands(&BookKind::searchId)},
      {target::kOpenFavorite, {kOpenFavorite}},
      {target::kDisplayType, {kHtmlView, kTextView}},
      {target::kStartupWindow, {kStartupWindow}},
      {target::kViewOptions, {kViewOptions}},
      {target::kBookList, {kBookList}},
      {target::kCloseAll, {kCloseAll}},
      {target::kLaunchSibling, {kLaunchLumetra, kLaunchCarnelio}},
      {target::kFeedback, {kSendFeedback, kReferToFriend}},
      {target::kAbout, {kAppAbout}},
      {target::kActiveView,
       {kPrintPreview, kPrint, kEditCopy, kFind, kFindNext, kFonts, kSave, kSaveAsRepertory, kMagnify, kWindowNew,
        kLargerFont, kSmallerFont, kPreviousPage, kNextPage, kCloseView}},
  };
  return bindings;
}

// A target with several ids is bound once for each: kDisplayType for kHtmlView and again for
// kTextView.
void BindFolvaneCommands(platform::CommandTable& table, const platform::CommandTargets& targets) {
  for (const CommandBinding& binding : FolvaneCommandBindings())
    for (int id : binding.ids) table.BindTarget(id, id, targets, binding.target);
}

}  // namespace folvane

// The suite's small text files: the settings file, "FullProp.txt", "SaveExtract.txt" with the user repertory list, the
// combined symptoms' "Reference.txt", the quotes file "Tips.tip", and the HTML pages the HTML view reads.
#include "fuzz/FuzzTarget.h"
#include "suite/extraction/SavedExtracts.h"
#include "suite/repertory/CombinedSymptoms.h"
#include "suite/dataroot/AppTables.h"
#include "lumetra/shell/QuoteFile.h"
#include "platform/base/Profile.h"
#include "platform/gui/FrameSet.h"
#include "platform/gui/HtmlLinks.h"
#include "platform/gui/HtmlTags.h"

LUMETRA_FUZZ_TARGET(profile) {
  const auto path = fuzz::FreshScratchFolder() / "LumetraD.ini";
  fuzz::WriteFile(path, fuzz::AsText(input));
  fuzz::Answered([&] {
    platform::ProfileFile settings(path);
    settings.GetString("PathForData", "path");
    // The key names come from the input itself, so the lookups ask for whatever odd names the file
    // holds.
    for (const auto& key : settings.Keys("Current Pat")) settings.GetString("Current Pat", key);
    // The order matters: the last lookup reads settings that a write and a delete have already
    // changed, not the file as it came.
    settings.WriteString("Current Pat", "Regno", "12");
    settings.DeleteKey("Physician Info", "Name");
    settings.GetString("Current Pat", "Regno");
  });
}

LUMETRA_FUZZ_TARGET(full_prop) {
  const auto folder = fuzz::FreshScratchFolder();
  fuzz::WriteFile(folder / "FullProp.txt", fuzz::AsText(input));
  std::vector<suite::FullPropEntry> entries;
  fuzz::Answered([&] { suite::LoadFullProp(folder, entries); });
}

LUMETRA_FUZZ_TARGET(saved_extracts) {
  const auto parts = fuzz::SplitParts(input, 2);
  const auto root = fuzz::FreshScratchFolder();
  fuzz::WriteFile(root / "Repdata" / "SaveExtract.txt", parts[0]);
  fuzz::WriteFile(root / "Repdata" / "User" / "User.txt", parts[1]);
  fuzz::Answered([&] {
    // The same file is read twice, with the optional argument empty and then true.
    suite::ReadSavedExtracts(root, std::nullopt);
    suite::ReadSavedExtracts(root, true);
    suite::ReadUserRepertoryNames(root);
  });
}

LUMETRA_FUZZ_TARGET(references) {
  const std::string content = fuzz::AsText(input);
  fuzz::Answered([&] {
    suite::ParseReferences(content, "anxiety");
    // The empty search word is an edge case of its own, run over the same content as a real word.
    suite::ParseReferences(content, "");
  });
}

LUMETRA_FUZZ_TARGET(quotes) {
  const auto folder = fuzz::FreshScratchFolder();
  fuzz::WriteFile(folder / "Tips.tip", fuzz::AsText(input));
  fuzz::Answered([&] {
    // Nothing here writes LumetraD.ini into the scratch folder, so the quotes start without stored
    // settings.
    lumetra::QuoteFile quotes(folder / "Tips.tip", platform::ProfileFile(folder / "LumetraD.ini"));
    // The limit of 8 ends the loop even if HasQuote stays true.
    for (int i = 0; i < 8 && quotes.HasQuote(); ++i) quotes.NextQuote();
  });
}

LUMETRA_FUZZ_TARGET(html_page) {
  const std::string html = fuzz::AsText(input);
  // These six calls run outside fuzz::Answered, so they have to take any text, however broken,
  // without an exception.
  platform::ScanHtmlTags(html);
  platform::DecodeHtmlEntities(html);
  platform::PageDeclaresUtf8(html);
  platform::ParseFrameSet(html);
  platform::RewriteTargetLinks(html);
  platform::PageBaseTarget(html);
  // The whole input serves as the link; the page path is just the place it is resolved from, and
  // this target writes no file there.
  fuzz::Answered([&] { platform::ResolveLink(html, "/data/MetMad/page.html"); });
}

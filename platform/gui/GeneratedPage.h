#pragma once
// A page the program generates (a preview, keynotes, instructions) is written to its file and shown from there.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class CWebBrowser;

// Writes `html` to `page` (temporary file and rename) and shows it in `browser`. When the page cannot be
// written, says `failure` (stop icon) and shows no page, so that an older page never passes for this one.
// Returns whether the page shows.
bool ShowGeneratedPage(CWebBrowser& browser, const std::filesystem::path& page, std::string_view html,
                       const std::string& failure = "Enable to open file. Please try again.");

}  // namespace platform

#pragma once
// The texts and pages of the mail dialog, built without the screen: the feedback subject, the saved text, the
// print-preview page and the features page that a recommendation to a friend carries.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/gui/Mailer.h"

namespace controls {

// The feedback subject switched to a type ("Suggestions" or "Errors"): a subject with a "-" after its first
// character keeps the part before its last "-"; trailing blanks go; " - <type>" is appended.
std::string SwitchFeedbackSubject(std::string_view subject, std::string_view type);

// A mail saved as text: From, To and Subject on a line each, an empty line, then the message.
std::string SavedMailText(const platform::MailRequest& mail);

// The print-preview page of a mail: the subject as a heading, then From, To, Subject and the message, each
// text escaped.
std::string MailPreviewPage(const platform::MailRequest& mail);

// `html` without its img elements (from "<img" up to and including the next ">").
std::string StripImgElements(std::string_view html);

// Where the pages live on the data root.
std::filesystem::path FeaturesSourcePath(const std::filesystem::path& dataRoot);  // MetMad\Compare\features.htm
std::filesystem::path FeaturesPagePath(const std::filesystem::path& dataRoot);    // MetMad\Compare\Lumetra.html
std::filesystem::path MailPreviewPath(const std::filesystem::path& dataRoot);     // MetMad\SendPriew.html

// Writes the features page (the installed features.htm without its pictures) anew. Throws platform::IoError:
// "Cannot Open File" when features.htm cannot be read, or the write's own message.
void BuildFeaturesPage(const std::filesystem::path& dataRoot);

}  // namespace controls

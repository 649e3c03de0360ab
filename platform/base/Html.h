#pragma once
// Text put into a generated HTML page.
#include <string>
#include <string_view>

namespace platform {

// `text` with the characters that HTML gives a meaning (& < > " ') written as character references, so that
// it shows as the same text and can never open a tag or leave an attribute value.
std::string EscapeHtml(std::string_view text);

// The same, and each line break (CR LF, LF or a lone CR) written "<BR>", so that a multi-line value shows with
// its lines.
std::string EscapeHtmlLines(std::string_view text);

}  // namespace platform

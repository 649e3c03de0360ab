#pragma once
// The page that shows a patient instruction sheet: a table with the main heading in a grey band, then rows of
// body text and grey sub-heading bands in the order of the text. The text's bytes go into the page as they
// are (escaped, line feeds as "<BR>"); a Marathi sheet is written in the 8-bit encoding of the legacy
// Devanagari font it names, and the page only declares a character set that passes the bytes through.
#include <string>
#include <string_view>

namespace carnelio {

enum class InstructionLanguage { English, Marathi };

// The face the page names for each language.
inline constexpr const char* kEnglishInstructionFont = "Times New Roman";
inline constexpr const char* kMarathiInstructionFont = "Devanagari";

// The page of an instruction text. A body between two headings shows only when it holds more than 10
// characters of page text (so a lone empty line does not); the text after the last heading always shows.
// A text without a marker shows as one body under an empty heading; a last heading without a line break
// runs to the end of the text.
std::string BuildInstructionPage(std::string_view text, InstructionLanguage language);

}  // namespace carnelio

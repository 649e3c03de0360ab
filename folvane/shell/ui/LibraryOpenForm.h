#pragma once
// Folvane's form of the shared open dialog for one book kind: the library's captions, tool tips, messages and
// rules (one book of the kind, at most eight topics, Close empties the selection, Enter opens the highlighted
// topic, remedy tools only for Materia Medica).
#include <cstddef>
#include <string>
#include <string_view>

#include "suite/materiamedica/ui/OpenMatMedDlg.h"

namespace folvane {

// The help topic of an open dialog by its caption: 103 Materia Medica, 61460 Philosophy, 8 Therapeutics,
// 9 Remedy Picture, 10 Pharmacy, 11 Clinical, 12 Regional Therapeutics (the first word found after the caption's
// first character wins).
unsigned long LibraryHelpTopic(std::string_view caption);

// The form of book kind `kind` (kBookKinds order), whose catalogue name is `kindName`.
suite::OpenMatMedForm LibraryOpenForm(std::size_t kind, const std::string& kindName);

}  // namespace folvane

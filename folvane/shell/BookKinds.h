#pragma once
// The seven book kinds Folvane opens: each is a folder of books with its own index files, an Open command and a
// Search command, and the captions and titles its windows show.
#include <array>
#include <string_view>

namespace folvane {

struct BookKind {
  std::string_view name;             // "Materia Medica", ...
  int openId = 0;                    // the Open command
  int searchId = 0;                  // the Search command
  std::string_view folderKey;        // [PathForData]
  std::string_view recordSizeKey;    // [IndexSize]
  std::string_view openCaption;      // m_strKindName after Open
  std::string_view kindName;         // m_strKindName after Search
  std::string_view kindCaption;      // m_strKindCaption after Search
  std::string_view openDialogTitle;  // the open dialog's title
  std::string_view searchDialogTitle;
};

inline constexpr std::size_t kBookKindCount = 7;
inline constexpr std::size_t kMatMedKind = 0;

// In the order of the toolbars and of the settings read at start-up.
inline constexpr std::array<BookKind, kBookKindCount> kBookKinds{{
    {"Materia Medica", 32771, 32772, "pathmatmed", "MatRecSize", "Materia Medica", "Materia Medica", "Materia Medica",
     "Open Materia Medica", "Search Materia Medicae"},
    {"Philosophy", 32852, 32858, "pathphilos", "PhilosRecSize", "Philosophy", "Philosophy", "Philosophy",
     "Open Philosophy", "Search Philosophy"},
    {"Therapeutics", 32853, 32859, "paththerap", "TherapRecSize", "Therapeutics", "Therapeutics", "Therapeutics",
     "Open Therapeutics", "Search Therapeutics"},
    {"Pharmacy", 32854, 32860, "pathpharmacy", "PharmRecSize", "Pharmacy", "Pharmacy", "Pharmacy", "Open Pharmacy",
     "Search Pharmacy"},
    {"Clinical", 32855, 32861, "pathclinical", "CliniRecSize", "Clinical", "Clinical", "Clinical", "Open Clinical",
     "Search Clinical"},
    {"Regional Therapeutics", 32856, 32862, "pathregtherap", "RegTherapRecSize", "Regional Therap", "Regional Therap",
     "Regional Therap", "Open Regional Therap", "Search Regional Therap"},
    {"Remedy Picture", 32857, 32863, "pathdrugpict", "drugpictRecSize", "Remedy Picture", "Remedy Picture",
     "Drug Picture", "Open DrugPicture", "Search Drug Picture"},
}};

// The order in which start-up reads the six other kinds' settings.
inline constexpr std::array<std::size_t, 6> kSettingsOrder{1, 3, 5, 6, 4, 2};

// Folvane's view kinds, the document templates' order.
enum FolvaneViewKind : int { kTextViewKind = 1, kSearchViewKind = 2, kHtmlViewKind = 3, kCompareViewKind = 4 };

}  // namespace folvane

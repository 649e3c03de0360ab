/*
 * Builds, as plain data, the form that adapts the shared open dialog to one book kind; no window
 * is made here. The caption comes from the kind table, and the help topic is then found by
 * searching that caption for a known word, so rewording a title in the table can change which help
 * opens. Few entries depend on the kind: the rest is the same for all of them.
 */
#include "folvane/shell/ui/LibraryOpenForm.h"

#include <utility>

#include "folvane/shell/BookKinds.h"

namespace folvane {

unsigned long LibraryHelpTopic(std::string_view caption) {
  const std::pair<const char*, unsigned long> topics[] = {{"Materia", 103}, {"Philosophy", 61460}, {"Therapeutics", 8},
                                                          {"Picture", 9},   {"Pharmacy", 10},      {"Clinical", 11},
                                                          {"Regional", 12}};
  // The words are tried in table order, so for a caption holding two of them the earlier row
  // decides, not the earlier position. "Open Pharmacy" has its word at 5 and gives 10; "Pharmacy"
  // alone has it at 0, is passed over and gives 0.
  for (const auto& [word, topic] : topics) {
    const std::size_t at = caption.find(word);
    if (at != std::string_view::npos && at > 0) return topic;
  }
  return 0;
}

suite::OpenMatMedForm LibraryOpenForm(std::size_t kind, const std::string& kindName) {
  using F = suite::OpenMatMedForm;
  // Materia Medica is told by its index and Pharmacy by its exact name, so both arguments must
  // describe the same kind. The index is not checked here: it must lie within kBookKinds.
  const bool matMed = kind == kMatMedKind;
  const bool pharmacy = kindName == "Pharmacy";
  F form;
  form.caption = std::string(kBookKinds[kind].openDialogTitle);
  form.kind = kindName;
  // Reads the caption, so it must follow the line that sets it.
  form.helpTopic = LibraryHelpTopic(form.caption);
  form.buttons = {
      {F::kBooks, {"&Book", "View All Books"}},
      {F::kAllRemedies, {"&Remedy", "View All Remedies/Sections"}},
      {F::kKeynotes, {"&Keynotes", "View Keynotes of Selected Drug"}},
      {F::kDrugProperty, {"&Drug Property", "View Drug Properties of Selected Drug"}},
      {F::kDrugRelation, {"Dru&g Relation", "View Drug Relation of Selected Drug"}},
      {F::kDrugFilter, {"Dr&ug Filter", "Apply Drug Filters"}},
      {F::kFilterMenu, {"", "Apply More Filters"}},
      {F::kResetFilter, {"Reset Fil&ter", "Reset the Drug Filter"}},
      {F::kAddToList, {"Add To &List", "Add Topic to the list"}},
      {F::kOpen, {"O&pen", "Open Selected Topic"}},
      {F::kSections, {"", "Open Sections of the Topic"}},
      {F::kOpenAll, {"&Open All", "Open All Topics"}},
      {F::kFavorite, {"&Favorite", "Add Topic to Favorite"}},
      {F::kClear, {"Cl&ear", "Delete selected topic"}},
      {F::kClearAll, {"Clear &All", "Clear All Topics"}},
      {F::kCompare, {"Compare", "Compare selected Remedies"}},
      {F::kClose, {"&Close", "Close this Window"}},
  };
  form.booksGroup = "Book List";
  form.remediesGroup = "Remedies";
  form.selectedGroup = "Selected Topics";
  form.searchGroup = matMed ? "Search Remedy" : pharmacy ? "Search Chapter" : "Search Section";
  form.remediesPrefix = matMed ? "Remedy List" : pharmacy ? "Chapters" : "Sections";
  form.countListed = true;
  // The message below spells this limit out in words; change the two together.
  form.maxTopics = 8;
  form.tooManyTopics = "Only eight topics can be selected";
  form.firstBookOfKind = true;
  form.remedyTools = matMed;
  form.lookUpOnHighlight = false;
  form.libraryFilters = true;
  form.closeEmptiesSelection = true;
  form.enterOpens = true;
  form.showAgainWhenNoneOpened = true;
  form.highlightAdded = true;
  form.sortedTopics = true;
  form.filterKeepsBooks = true;
  form.viewAll = true;
  form.noTopicToAdd = "Please select a Topic";
  form.dblclkBooks = "Please double click the selected remedy/Section";
  form.noEntryToOpenAll = "Please Select a Topic";
  form.tooFewToCompare = "Add Min of 2 Topics to Compare";
  form.noEntryForFavorite = "Select the Topic to add to Favorite";
  form.nothingToClear = "No Topic to Clear.";
  form.noTopicNamed = "No topic of the book is named as ";
  form.noKeynotes = "Keynotes not Available";
  return form;
}

}  // namespace folvane

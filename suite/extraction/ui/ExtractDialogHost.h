#pragma once
// What the Convert Repertory To Materia Medica and Group Symptom dialogs, and the saved-extract dialogs, need of
// the program: the remedy table and properties, the chapters chosen in the chapter picker, the extraction run,
// the remedy information of the materia medica side and the filter dialogs' settings. The main program
// implements it over its application object (LumetraExtractDialogs.h); tests implement it over a sample root.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "suite/extraction/ExtractionDriver.h"
#include "suite/remedies/ui/DrugFilterDlg.h"
#include "suite/remedies/ui/FilterDialogLook.h"
#include "suite/dataroot/AppTables.h"

namespace suite {

class MatMedViewHost;

// Where a run of the extraction came from: a dialog, or a saved-extract list.
enum class ExtractOrigin { ConvertDialog, GroupDialog, FavoriteConvert, FavoriteGroup };

class ExtractDialogHost {
 public:
  virtual ~ExtractDialogHost() = default;

  virtual std::filesystem::path DataRoot() const = 0;
  // The remedy table's abbreviations, one per record.
  virtual std::vector<std::string> RemedyNames() const = 0;
  // The remedy number of an abbreviation; nothing when the remedy table does not know it.
  virtual std::optional<int> RemedyNumber(const std::string& abbreviation) const = 0;
  // The remedy properties, by remedy number (field 0 the abbreviation, 1 the full name, 2 the kingdom, ...).
  virtual const std::vector<FullPropEntry>& FullProps() const = 0;

  // The chapters chosen in the chapter picker for the extraction dialogs: paths ("Haverell\hvmind.new") and
  // titles ("Haverell->Mind"), index for index.
  virtual std::vector<std::string>& ChapterPaths() = 0;
  virtual std::vector<std::string>& ChapterTitles() = 0;
  // Opens the chapter picker for the Convert dialog (or the Group Symptom dialog).
  virtual void PickChapters(bool group) = 0;

  // Runs the extraction and opens a comparison view per result; `remedyNames` are the names chosen.
  virtual void RunExtraction(ExtractRequest request, std::vector<std::string> remedyNames, ExtractOrigin origin) = 0;
  // The dialog is closing for good: the program lets go of it and forgets the chosen chapters.
  virtual void DialogClosed(bool group) = 0;

  // Keynotes, properties, relations, pictures and topics of remedies.
  virtual MatMedViewHost& MatMed() = 0;
  // The look of the remedy filter dialogs and the property choice they share.
  virtual FilterDialogLook FilterLook() const = 0;
  virtual PropertyFilterState& PropertyFilter() = 0;
  // Opens the remedy's topic of a materia medica book; closing its view shows the dialog again. False when the
  // book has no topic for the remedy.
  virtual bool OpenRemedyTopic(const std::string& book, const std::string& remedy, bool group) = 0;
  virtual void ShowHelp(unsigned long topic) = 0;
};

}  // namespace suite

#pragma once
// The saved-extract lists "Favorite Convert Rep To MM" and "Favorite Group Symptom": the extracts of one kind
// from "SaveExtract.txt"; OK runs the chosen one again over its chapter with every grade.
#include <string>
#include <vector>

#include "controls/ShellDialog.h"
#include "suite/extraction/SavedExtracts.h"
#include "suite/extraction/ui/ExtractDialogHost.h"

class QTreeWidget;

namespace suite {

inline constexpr const char* kFavoriteGroupTitle = "Favorite Group Symptom";
inline constexpr const char* kFavoriteConvertTitle = "Favorite Convert Rep To MM";

// The run of a saved extract; the message when a remedy is not in the remedy table.
struct FavoriteRun {
  ExtractRequest request;
  std::vector<std::string> remedyNames;
  std::string refusal;
};
FavoriteRun MakeFavoriteRun(const SavedExtract& extract, const ExtractDialogHost& host);

class CFavoriteExtractDlg : public controls::CShellDialog {
  Q_OBJECT

 public:
  CFavoriteExtractDlg(const std::string& title, ExtractDialogHost& host, QWidget* parent = nullptr);

  bool IsGroup() const { return m_bGroup; }
  QTreeWidget* List() const { return m_list; }
  const std::vector<SavedExtract>& Extracts() const { return m_extracts; }

  void accept() override;

 private:
  void Fill();

  ExtractDialogHost& m_host;
  bool m_bGroup = false;
  std::vector<SavedExtract> m_extracts;
  QTreeWidget* m_list = nullptr;
};

}  // namespace suite

#pragma once
// The main program's side of the extraction dialogs: the host of the Convert Repertory To Materia Medica and
// Group Symptom dialogs and of the saved-extract lists, over the application object, the chapter picker's
// chapters, the comparison views' driver and the materia medica views; and the targets it registers: the
// Extract menu's commands (F2, F3, the two favourite lists), the two dialogs and the user repertory naming.
#include <memory>

#include "suite/extraction/ui/ExtractDialogHost.h"
#include "suite/extraction/ui/RepToMatMedDlg.h"
#include "platform/gui/CommandTable.h"

namespace suite {
struct UserRepertoryNaming;
}  // namespace suite

namespace lumetra {
using namespace suite;

class CLumetraApp;
class LumetraChapterViewsHost;
class LumetraCompareHost;
class LumetraMatMedHost;

class LumetraExtractDialogs : public ExtractDialogHost {
 public:
  LumetraExtractDialogs(CLumetraApp& app, LumetraChapterViewsHost& chapters, LumetraCompareHost& compare,
                        LumetraMatMedHost& matMed);
  ~LumetraExtractDialogs() override;

  std::filesystem::path DataRoot() const override;
  std::vector<std::string> RemedyNames() const override;
  std::optional<int> RemedyNumber(const std::string& abbreviation) const override;
  const std::vector<FullPropEntry>& FullProps() const override;
  std::vector<std::string>& ChapterPaths() override;
  std::vector<std::string>& ChapterTitles() override;
  void PickChapters(bool group) override;
  void RunExtraction(ExtractRequest request, std::vector<std::string> remedyNames, ExtractOrigin origin) override;
  void DialogClosed(bool group) override;
  MatMedViewHost& MatMed() override;
  FilterDialogLook FilterLook() const override;
  PropertyFilterState& PropertyFilter() override { return m_propertyFilter; }
  bool OpenRemedyTopic(const std::string& book, const std::string& remedy, bool group) override;
  void ShowHelp(unsigned long topic) override;

  // Creates the dialog on first use, else shows it again.
  void ShowDialog(bool group);
  CRepToMatMedDlg* Dialog(bool group) const { return group ? m_pGroupSymptomDlg.get() : m_pRepToMatMedDlg.get(); }
  // F2 and F3: the chapter picker, choosing chapters for the dialog.
  void OnConvertRepToMatMed(bool group);
  // The saved-extract list of the command (32917 Group Symptom, 32918 Convert Rep To MM).
  void RunFavorites(int commandId);

 private:
  CLumetraApp& m_app;
  LumetraChapterViewsHost& m_chapters;
  LumetraCompareHost& m_compare;
  LumetraMatMedHost& m_matMed;
  PropertyFilterState m_propertyFilter;
  std::unique_ptr<CRepToMatMedDlg> m_pRepToMatMedDlg;
  std::unique_ptr<CRepToMatMedDlg> m_pGroupSymptomDlg;
  platform::TargetRegistration m_convertTarget, m_groupTarget, m_convertDlgTarget, m_groupDlgTarget, m_favoriteTarget,
      m_namingTarget;
  friend std::unique_ptr<LumetraExtractDialogs> RegisterExtractDialogs(CLumetraApp&, LumetraChapterViewsHost&,
                                                                       LumetraCompareHost&, LumetraMatMedHost&);
};

// Registers the extraction dialogs' targets; the returned object must outlive the program's windows.
std::unique_ptr<LumetraExtractDialogs> RegisterExtractDialogs(CLumetraApp& app, LumetraChapterViewsHost& chapters,
                                                              LumetraCompareHost& compare, LumetraMatMedHost& matMed);

}  // namespace lumetra

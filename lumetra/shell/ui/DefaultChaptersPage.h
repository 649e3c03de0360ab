#pragma once
// "Select Default Chapters": the chapters of the default repertory that open at start-up. ">>" adds the
// chosen chapter (at most 12) and appends its line to "Datfile\DefChap.dat", "<<" takes it out again, and the
// check box decides at once whether they open ([DefaultChaps] Open).
#include "controls/BlinkEdit.h"
#include "lumetra/shell/ui/AllOptions.h"

class QCheckBox;
class QComboBox;

namespace lumetra {

class CDefaultChaptersPage : public COptionsPage {
  Q_OBJECT
 public:
  static constexpr const char* kRepertory = "Haverell";

  CDefaultChaptersPage(const OptionsContext& context, QWidget* parent);

  controls::CBlinkListBox& Chapters() { return *m_chapters; }
  controls::CBlinkListBox& Selected() { return *m_selected; }
  QCheckBox& OpenAtStart() { return *m_open; }

  void OnAdd();
  void OnRemove();

 private:
  void FillChapters();
  void OnOpenClicked(bool checked);

  QComboBox* m_combo;
  controls::CBlinkListBox* m_chapters;
  controls::CBlinkListBox* m_selected;
  QCheckBox* m_open;
  ChapterTable m_chapterTable;
  int m_base = 0;
};

}  // namespace lumetra

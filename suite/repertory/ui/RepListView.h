#pragma once
// View kind 13, the chapter picker: the chapters of the default repertory as a grid of icons, from which up to
// eleven are collected into the Selected Chapters list and then opened: in book views (Rubric Selection,
// Speed Case), or handed to the Convert Repertory To Materia Medica or Group Symptom dialog. The picked
// chapters go into the program's lists of chapters to open, which those windows read.
#include <QSize>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "suite/repertory/ChapterPicker.h"
#include "suite/repertory/ui/ChapterViewsHost.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace controls {
class CMagnifierWnd;
}

namespace suite {

// Ids of the picker's controls.
enum PickerControl : int {
  kPickerIconsId = 1968,
  kPickerSearchId = 1972,
  kPickerSelectedId = 1971,
  kPickerOpenId = 1970,
  kPickerDeleteId = 1772,
  kPickerRepertoryId = 2061,
  kPickerSelectedGroupId = 2062,
  kPickerSelectGroupId = 2063,
  kPickerPictureId = 2190,
};

// What a purpose of the picker shows and where Open hands the chapters.
struct PickerPurpose {
  const char* picture;  // under "datfile\"
  int helpTopic;
};
// Purposes 0 Rubric Selection, 1 Speed Case, 2 Convert, 3 Group Symptoms; nullptr picture for another value.
PickerPurpose PurposeOf(int purpose);

// The cell of a chapter icon: at least `spacing` square, wide enough for the widest word of a chapter name
// and high enough for the icon over two lines of its name, so that no name is cut short.
QSize PickerGridSize(int spacing, int iconSize, int widestWord, int lineHeight);

class RepListView : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  static constexpr int kViewKind = kRepListView;
  static constexpr int kIconSize = 35;

  // `opening` is why the picker opens and what its chapters are for (SharedTargets.h).
  explicit RepListView(ChapterViewsHost& host, ChapterPickerOpening opening = {}, QSize screen = {},
                       QWidget* parent = nullptr);
  ~RepListView() override;

  void OnInitialUpdate() override;
  bool OnCommand(int id) override;
  std::vector<platform::ViewCommand> Commands() override;

  QWidget* Control(int id) const;
  QPushButton* Button(int id) const;
  QListWidget* Icons() const { return m_icons; }
  QListWidget* SelectedList() const { return m_selected; }
  QLineEdit* SearchEdit() const { return m_search; }
  QLabel* Picture() const { return m_picture; }
  // The picture file shown for the purpose ("selecrubric.dat"), empty for none.
  const std::string& PictureFile() const { return m_pictureFile; }
  int Purpose() const { return m_nPurpose; }
  int ChapterUse() const { return m_nChapterUse; }
  int SelectedItem() const { return m_nSelItem; }
  ChapterPicker& Picker() { return m_picker; }

  // The handlers of the icon list, the edit and the buttons.
  void ClickItem(int row);
  void DoubleClickItem(int row);
  // Adds the selected item's chapter; false when nothing was added because no item is selected.
  // The outcome of adding the selected chapter; nullopt when no chapter is selected.
  std::optional<PickResult> AddSelected();
  void Enter();
  void Open();
  void Delete();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void LayOut();
  void ShowPicture();
  void FillSelectedList();
  void ShowChapters();
  void OnTyped(const QString& text);
  void ShowChapterPane(int row);
  void UnmarkPath(const std::string& path);

  ChapterViewsHost& m_host;
  QSize m_screen;
  ChapterPicker m_picker;
  std::string m_repertory = kDefaultRepertory;
  int m_nFirst = 0, m_nEnd = 0;
  int m_nSelItem = 0;
  int m_nPurpose = 0;
  int m_nChapterUse = ChapterPickerOpening::kForBookViews;
  int m_nChosen = 0;
  std::vector<std::string> m_shown;  // the texts of the selected-chapters list
  std::string m_pictureFile;
  bool m_bTyping = false;

  std::map<int, QWidget*> m_controls;
  QListWidget* m_icons = nullptr;
  QListWidget* m_selected = nullptr;
  QLineEdit* m_search = nullptr;
  QLabel* m_picture = nullptr;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  platform::ViewRegistration m_registration;
};

}  // namespace suite

#pragma once
// The favourites dialog ("Materia Medica Favorite"): the "Materia Medica" favourites of "Datfile\Favorite.dat"
// in a table with a filter combo per column and sort buttons; opens the selected favourite as a text or HTML
// view, deletes it, and chooses [Display] Type for every topic view opened later. Modeless.
#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "suite/materiamedica/FavoriteTable.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"

class QComboBox;
class QGridLayout;
class QPushButton;
class QRadioButton;

namespace controls {
class CHoverButton;
class CListCtrlEx;
class CMultiColumnCombo;
}  // namespace controls

namespace suite {

// The library browser's form of the dialog ("Favorites"): the favourites of every kind with a Type column and
// filter, hover buttons to sort, open and close, Text View / HTML View buttons writing [Display] Type "TEXT" /
// "HTML", and Open making the favourite's kind current (`makeKindCurrent`) before its topic is looked up. The
// Type column and its filter show a kind by the name `kindName` gives the file's short form of it.
struct FavoritesDlgOptions {
  bool library = false;
  std::function<void(const std::string& kind)> makeKindCurrent;
  std::function<std::string(const std::string& kind)> kindName;
};

class CFavoritesDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kNothingSelected = "No Topics Selected / Found";
  static constexpr const char* kTopicGone = "The topic of this favourite is no longer in its book.";

  explicit CFavoritesDlg(MatMedViewHost& host, QWidget* parent = nullptr, FavoritesDlgOptions options = {});

  void OnShowAll();
  void OnFilter(FavoriteColumn column, const std::string& value);
  void OnSort(FavoriteColumn column);
  void OnOpen();
  void OnDelete();
  void OnHtmlDisplay();
  void OnTextDisplay();

  controls::CListCtrlEx& List() { return *m_lstFavorites; }
  QComboBox& FilterCombo(FavoriteColumn column);
  // A value of the favourites file as its column shows it.
  std::string Shown(FavoriteColumn column, const std::string& value) const;
  QRadioButton& HtmlRadio() { return *m_radHtml; }
  QRadioButton& TextRadio() { return *m_radText; }
  // The library browser's buttons.
  QPushButton* TextViewButton() const { return m_btnTextView; }
  QPushButton* HtmlViewButton() const { return m_btnHtmlView; }
  controls::CHoverButton* SortButton(FavoriteColumn column) const { return m_sortButtons.at(column); }
  const FavoriteTable& Table() const { return m_table; }

 private:
  void BuildMatMedLayout();
  void BuildLibraryLayout();
  void AddFilterCombos(QGridLayout& grid, const std::vector<std::pair<const char*, FavoriteColumn>>& columns);
  std::vector<FavoriteColumn> Columns() const;
  void ShowDisplayType(const std::string& type);
  void WriteDisplayType(const std::string& type);
  void LoadFavorites();
  void FillTable();
  void OpenFavorite(int topic);
  const FavoriteEntry* SelectedRow() const;

  MatMedViewHost& m_host;
  FavoritesDlgOptions m_options;
  FavoriteTable m_table;
  controls::CListCtrlEx* m_lstFavorites;
  controls::CMultiColumnCombo* m_cboBook;
  QComboBox* m_cboTopic;
  QComboBox* m_cboAuthor;
  QComboBox* m_cboType = nullptr;
  QRadioButton* m_radHtml = nullptr;
  QRadioButton* m_radText = nullptr;
  QPushButton* m_btnTextView = nullptr;
  QPushButton* m_btnHtmlView = nullptr;
  std::map<FavoriteColumn, controls::CHoverButton*> m_sortButtons;
};

}  // namespace suite

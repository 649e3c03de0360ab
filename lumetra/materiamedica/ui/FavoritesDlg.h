#pragma once
// The favourites dialog ("Materia Medica Favorite"): the "Materia Medica" favourites of "Datfile\Favorite.dat"
// in a table with a filter combo per column and sort buttons; opens the selected favourite as a text or HTML
// view, deletes it, and chooses [Display] Type for every topic view opened later. Modeless.
#include <QDialog>
#include <string>

#include "lumetra/materiamedica/FavoriteTable.h"
#include "lumetra/materiamedica/ui/MatMedViewHost.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace controls {
class CListCtrlEx;
class CMultiColumnCombo;
}  // namespace controls

namespace lumetra {

class CFavoritesDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kNothingSelected = "No Topics Selected / Found";

  explicit CFavoritesDlg(MatMedViewHost& host, QWidget* parent = nullptr);

  void OnShowAll();
  void OnFilter(FavoriteColumn column, const std::string& value);
  void OnSort(FavoriteColumn column);
  void OnOpen();
  void OnDelete();
  void OnHtmlDisplay();
  void OnTextDisplay();

  controls::CListCtrlEx& List() { return *m_lstFavorites; }
  QComboBox& FilterCombo(FavoriteColumn column);
  QRadioButton& HtmlRadio() { return *m_radHtml; }
  QRadioButton& TextRadio() { return *m_radText; }
  const FavoriteTable& Table() const { return m_table; }

 private:
  void LoadFavorites();
  void FillTable();
  const FavoriteEntry* SelectedRow() const;

  MatMedViewHost& m_host;
  FavoriteTable m_table;
  controls::CListCtrlEx* m_lstFavorites;
  controls::CMultiColumnCombo* m_cboBook;
  QComboBox* m_cboTopic;
  QComboBox* m_cboAuthor;
  QRadioButton* m_radHtml;
  QRadioButton* m_radText;
};

}  // namespace lumetra

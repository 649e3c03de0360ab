#pragma once
// The prescription part both prescription forms share: the drug list with the selected remedy's full name, the
// prescription box (made from the drug list only: typed keys other than caret keys are swallowed), "&Add ->"
// with the already-prescribed, length and relation checks, and the three drug information buttons with the
// drug list's popup. The form places the widgets.
#include <QObject>
#include <functional>

class QGridLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace controls {
class CImageButton;
}

namespace carnelio {

class DrugData;

// An image button of the prescription forms, with its object name and tooltip.
controls::CImageButton* MakeFormButton(const char* caption, const char* name, const char* tip);

class PrescriptionPicker : public QObject {
  Q_OBJECT
 public:
  // The drug information dialog on page 1, 2 or 3 with the enabled state of the three pages; empty while there
  // is none.
  using DrugInfo = std::function<void(int page, bool relations, bool properties, bool keynotes)>;
  PrescriptionPicker(DrugData& drugs, DrugInfo drugInfo, QWidget* owner);

  QListWidget* DrugList() const { return m_drugList; }
  QLabel* FullName() const { return m_fullName; }
  QPlainTextEdit* Prescription() const { return m_prescription; }
  QPushButton* AddButton() const { return m_add; }
  QPushButton* RelationButton() const { return m_relation; }
  QPushButton* PropertiesButton() const { return m_properties; }
  QPushButton* KeynotesButton() const { return m_keynotes; }

  // Puts the drug list with Add under it in `column` of rows 0 to 4 of `grid`, the prescription box headed
  // `caption` with the full name under it in the next column.
  void Place(QGridLayout* grid, int column, const QString& caption) const;

  // Whether a prescription is being made: the drug list, Add and the drug buttons work only then.
  void SetActive(bool active);
  // The selected remedy's full name and look-ups, which enable the relation and keynotes buttons.
  void UpdateSelection();
  // Adds the selected remedy; true when the prescription changed.
  bool AddSelected();
  // After a paste or cut: selects the drug of the caret's line.
  void FollowCaretLine();
  // Selects the first drug beginning with `start`.
  void SelectStartingWith(const QString& start);

 signals:
  void Added();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPopup(const QPoint& at);

  DrugData& m_drugs;
  DrugInfo m_drugInfo;
  bool m_active = true;
  QListWidget* m_drugList;
  QLabel* m_fullName;
  QPlainTextEdit* m_prescription;
  QPushButton* m_add;
  QPushButton *m_relation, *m_properties, *m_keynotes;
};

}  // namespace carnelio

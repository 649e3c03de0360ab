#pragma once
// The frame of the method dialogs that go through the working symptoms seven rows at a time: a title picture,
// a header line (black text, then the method in red), one row per visible symptom with its controls before
// its text, and a scroll bar beside the rows. Scrolling and the rows past the symptom count are handled here;
// each dialog puts its controls into the rows and keeps its own state per symptom. The dialog opens wide enough
// for its header and its longest symptom text (within the screen) and can be widened; a row's tool tip holds
// its whole text.
#include <QDialog>
#include <QLabel>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QPushButton;

namespace controls {
class CMyScroll;
}

namespace suite {

struct SymptomRowLook {
  std::filesystem::path picture;  // the title picture; a missing file leaves it empty
  QString title;                  // window title
  QString header;                 // the black part of the header
  QString method;                 // the red part
  QColor background;
  std::function<void()> help;  // F1; none: F1 does nothing
};

class CSymptomRowDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRows = 7;
  static constexpr int kPage = 5;

  CSymptomRowDlg(std::vector<std::string> texts, const SymptomRowLook& look, QWidget* parent = nullptr);

  int SymptomCount() const { return int(m_texts.size()); }
  // The first visible symptom, and the symptom a visible row shows.
  int First() const;
  int SymptomOfRow(int row) const { return (SymptomCount() < kRows ? 0 : First()) + row; }
  controls::CMyScroll& ScrollBar() const { return *m_scroll; }
  QString RowText(int row) const { return m_rowTexts[std::size_t(row)]->text(); }
  const QLabel& RowLabel(int row) const { return *m_rowTexts[std::size_t(row)]; }
  const QLabel& HeaderLabel() const { return *m_header; }
  QPushButton* OkButton() const { return m_ok; }

 protected:
  // Called after construction of the derived dialog: places the rows and shows the first page.
  void Start();
  // The controls of a row, placed before its text, left to right.
  void AddRowControl(int row, QWidget* control, int width);
  // Sets the row's controls from the state of `symptom`.
  virtual void ShowRow(int row, int symptom) = 0;
  // Hides the row's controls (rows past the symptom count).
  virtual void HideRow(int row) = 0;
  void RefreshRows();
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnScroll(int action, int thumb);
  int WidthForTexts() const;
  void PlaceControls();

  std::vector<std::string> m_texts;
  std::function<void()> m_help;
  QLabel* m_picture = nullptr;
  QLabel* m_header = nullptr;
  QString m_headerText;  // as shown, without its colours
  controls::CMyScroll* m_scroll = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  std::array<QLabel*, kRows> m_rowTexts{};
  std::array<int, kRows> m_rowControlsEnd{};
  bool m_bTracking = false;
};

}  // namespace suite

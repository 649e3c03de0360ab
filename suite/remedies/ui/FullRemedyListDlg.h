#pragma once
// "Full Remedy List": every remedy of one symptom with its mark, sorted by mark or by name, found by the first
// letters of its abbreviation; the full name of the remedy shown in the colour of its mark; a print page shown
// in the HTML view and printed from it; the list saved as a text file or copied.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "suite/remedies/FullRemedyList.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace suite {

struct FullRemedyListInput {
  std::string symptomText;
  std::string remedyBytes;  // 3 bytes per entry, as stored
  std::function<std::string(int remedyNumber)> abbreviation;
  FullNameOf fullName;
  std::filesystem::path dataRoot;  // the print page is "MetMad\SendPriew.html" in it
  // Runs Keynotes (2099), Drug Properties (9923) or Drug Relation (9921) for a remedy; empty while the
  // keynotes dialog is not part of the program (the buttons stay disabled).
  std::function<void(int commandId, const std::string& remedy)> keynotes;
  std::function<bool(const std::string& remedy)> hasRelations;
  // Whether the remedy has keynotes; without them Keynotes offers the materia medica instead.
  std::function<bool(const std::string& remedy)> hasKeynotes;
  // Opens the materia medica dialog on the remedy; false when it did not open (the remedy has none).
  std::function<bool(const std::string& remedy)> openMateriaMedica;
  // Shows the remedy's picture, when hasPicture says it has one.
  std::function<void(const std::string& remedy)> picture;
  std::function<bool(const std::string& remedy)> hasPicture;
  std::function<void(const std::filesystem::path& file)> openTextFile;  // the desktop's handler for text
  std::function<void()> help;
  // The case viewer's build: the list, search, sort and Save only; no remedy buttons, no Print, no copy menu.
  bool reduced = false;
};

// The colour of a mark in the remedy line.
QColor FullRemedyMarkColour(int mark);

class CFullRemedyListDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kCopyCommand = 9937;
  static constexpr int kOpenCommand = 9938;

  explicit CFullRemedyListDlg(FullRemedyListInput input, QWidget* parent = nullptr);

  // ---- State shown
  QStringList Items() const;
  QString CountLine() const;
  const std::string& CurrentRemedy() const { return m_strRemedy; }
  int CurrentMark() const { return m_nMark; }
  QString RemedyLine() const;
  QColor RemedyLineColour() const;
  bool ButtonEnabled(int id) const;

  // ---- Commands
  void SortBy(FullRemedyOrder order);
  void SelectItem(int position);
  void Search(const QString& text);
  void OnRemedyButton(int commandId);
  // Writes the print page; false after its message when it cannot be written.
  bool WritePrintPage();
  std::filesystem::path PrintPagePath() const;
  void OnPrint();
  void OnSave();
  // Writes the text file; false after "Error Creating File".
  bool SaveTo(const std::filesystem::path& file);
  void OnMenuCommand(int id);
  std::string ListText() const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Rebuild(FullRemedyOrder order);
  void OnKeynotes();
  void ShowRemedy(std::size_t position);

  FullRemedyListInput m_input;
  std::vector<FullRemedyRecord> m_records;  // in display order
  int m_nSearchPosition = 0;
  std::string m_strRemedy;
  int m_nMark = 0;
  std::filesystem::path m_savedFile;
  QListWidget* m_list = nullptr;
  QLineEdit* m_search = nullptr;
  QTextEdit* m_remedyLine = nullptr;
  QRadioButton* m_byMark = nullptr;
  QRadioButton* m_byRemedy = nullptr;
  std::map<int, QPushButton*> m_buttons;
};

}  // namespace suite

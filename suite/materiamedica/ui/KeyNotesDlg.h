#pragma once
// The keynotes dialog ("KeyNotes"): one page about one remedy, its keynotes (mode 1), drug properties (2),
// relations (3) or picture (5), in an HTML view, with a button for each of the other pages of the same
// remedy where it has one; or (mode 4) a print preview page another window wrote, with a Print button.
// Every remedy page is written to "MetMad\Keynote.html".
#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>

#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "platform/gui/WebBrowser.h"

class QPushButton;

namespace suite {

class CKeyNotesDlg : public QDialog {
  Q_OBJECT

 public:
  enum Mode { kKeynotes = 1, kProperties = 2, kRelations = 3, kPreview = 4, kPicture = 5 };
  static constexpr const char* kPageFile = "Keynote.html";
  static constexpr const char* kPreviewFile = "SendPriew.html";

  // `remedy` is the abbreviation to show (the application's m_strKeynoteRemedy), or the preview's caption;
  // `remedyNumber` the remedy's number for the properties page, or -1 to look it up.
  CKeyNotesDlg(MatMedViewHost& host, int mode, std::string remedy, int remedyNumber = -1, QWidget* parent = nullptr)
      : CKeyNotesDlg(host, mode, std::move(remedy), remedyNumber, {}, parent) {}
  // The print preview (mode 4) of `page`, under `caption`.
  CKeyNotesDlg(MatMedViewHost& host, const std::filesystem::path& page, std::string caption, QWidget* parent = nullptr)
      : CKeyNotesDlg(host, kPreview, std::move(caption), -1, page, parent) {}

  void OnKeynotes();
  void OnDrugProperty();
  void OnDrugRelation();
  void OnPicture();
  void OnPrint();

  int CurrentMode() const { return m_nMode; }
  const std::string& Remedy() const { return m_szRemedy; }
  QPushButton& KeynotesButton() { return *m_pKeynotes; }
  QPushButton& PropertyButton() { return *m_pProperty; }
  QPushButton& RelationButton() { return *m_pRelation; }
  QPushButton& PictureButton() { return *m_pPicture; }
  QPushButton& PrintButton() { return *m_pPrint; }
  platform::CWebBrowser& Browser() { return *m_pBrowser; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // `previewPage`: the page of the print preview; empty for "MetMad\SendPriew.html" of the data root.
  CKeyNotesDlg(MatMedViewHost& host, int mode, std::string remedy, int remedyNumber,
               std::filesystem::path previewPage, QWidget* parent);
  void ShowKeynotes();
  void ShowDrugProperties();
  void ShowDrugRelations();
  void ShowPrintPreview();
  void ShowPage(const std::string& html);
  void UpdateButtons();
  std::filesystem::path MetMadPath(const char* name) const;

  MatMedViewHost& m_host;
  int m_nMode;
  std::string m_strKeynoteRemedy;
  std::string m_szRemedy;
  int m_nRemedyNo;
  std::filesystem::path m_previewPage;
  QPushButton* m_pProperty;
  QPushButton* m_pKeynotes;
  QPushButton* m_pRelation;
  QPushButton* m_pPicture;
  QPushButton* m_pPrint;
  platform::CWebBrowser* m_pBrowser;
};

// The keynotes target's command: 2099 keynotes, 9923 drug properties, 9921 drug relations of `remedy`. The
// keynotes and relations open only for a remedy that has them.
void RunKeyNotesCommand(MatMedViewHost& host, int commandId, const std::string& remedy);

// Whether a Keynotes button is offered for the remedy. Without a keynote index it is not, and nothing is said:
// only Keynotes itself needs that file and reports it missing.
bool OffersKeynotes(MatMedViewHost& host, std::string remedy);

// Runs the dialog modally.
void RunKeyNotesDialog(MatMedViewHost& host, int mode, const std::string& remedy, int remedyNumber = -1);
// Runs the print preview of `page`, a page another window has just written, modally under `caption`.
void RunPrintPreview(MatMedViewHost& host, const std::filesystem::path& page, const std::string& caption);

}  // namespace suite

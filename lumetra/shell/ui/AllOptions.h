#pragma once
// View > Options: the sheet "Options" with its pages. Each page writes its own file as the user acts; the
// sheet's OK only tells each page (the materia medica page stores its default book then). The materia medica page
// joins the sheet with the materia medica views, through OptionsContext::morePages.
#include <QDialog>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "suite/dataroot/AppTables.h"
#include "lumetra/shell/ui/OptionsPageMaker.h"

class QTabWidget;

namespace lumetra {
using namespace suite;

// What the pages need of the program.
struct OptionsContext {
  std::filesystem::path dataRoot;
  std::filesystem::path settingsFile;              // "LumetraD.ini"
  std::filesystem::path programProfile;            // "Lumetra.INI"
  std::vector<AmericanWordPair>* words = nullptr;  // the program's word pairs
  std::function<void()> reloadWords;               // reads them again from "Crosref\AmxEng.txt"
  std::function<void(unsigned long topic)> showHelp;
  std::vector<OptionsPageMaker> morePages;
};

// A page of the sheet: F1 opens the page's help topic (its dialog id).
class COptionsPage : public QWidget {
  Q_OBJECT
 public:
  COptionsPage(unsigned long helpTopic, const OptionsContext& context, QWidget* parent);
  // The sheet's OK.
  virtual void OnSheetOk() {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A button named by its id or name.
  QPushButton* MakeButton(const char* text, const QString& name);
  // A Yes/No question; true for Yes.
  static bool AskYes(const std::string& text);

  const OptionsContext& m_context;

 private:
  unsigned long m_helpTopic;
};

class CAllOptions : public QDialog {
  Q_OBJECT
 public:
  explicit CAllOptions(OptionsContext context, QWidget* parent = nullptr);

  void accept() override;

  QTabWidget& Pages() { return *m_tabs; }
  template <class Page>
  Page* PageOf() const {
    return findChild<Page*>();
  }

 private:
  OptionsContext m_context;
  QTabWidget* m_tabs;
};

}  // namespace lumetra

#pragma once
// What the repertorisation table needs of Bundora's main window: the status bar and the Magnify check mark.
// Bundora has no full screen, no help file, no repertory books (so no chapter views or search engine) and no
// remedy relations.
#include <QMainWindow>
#include <QPointer>

#include "suite/repertorisation/ui/RepFrameHost.h"

namespace bundora {

class BundoraRepHost : public suite::RepFrameHost {
 public:
  void SetFrame(QMainWindow* frame) { m_frame = frame; }

  void ShowMethodsBar(bool) override {}
  void ShowFullScreenBar(bool) override {}
  void EnterFullScreen() override {}
  bool IsFullScreenMode() const override { return false; }
  void SetStatus(const QString& text, bool icon) override;
  void SetPaneText(int pane, const QString& text) override;
  void SetMagnifyChecked(bool checked) override;
  QColor Background() const override { return QColor(243, 243, 243); }
  void Help(unsigned long, int) override {}
  std::unique_ptr<suite::CRepSrCls> MakeSearchEngine() override { return nullptr; }
  void ShowChapterAt(int, int) override {}
  bool HasDrugRelations(const std::string&) override { return false; }

 private:
  QPointer<QMainWindow> m_frame;
};

}  // namespace bundora

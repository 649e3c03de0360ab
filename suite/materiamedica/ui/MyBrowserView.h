#pragma once
// View kind 12: a materia medica topic as a generated page, or a ready statistics page, in the HTML view.
// The page is the one the view was opened for (HtmlPageRequest). The pages a topic view writes are deleted when
// the last topic view closes.
#include <QWidget>
#include <string>

#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"
#include "platform/gui/WebBrowser.h"

namespace suite {

class CMyBrowserView : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT

 public:
  static constexpr int kSpeakCommand = 32908;

  explicit CMyBrowserView(MatMedViewHost& host, HtmlPageRequest request = {}, QWidget* parent = nullptr);
  ~CMyBrowserView() override;

  void OnInitialUpdate() override;
  std::vector<platform::ViewCommand> Commands() override;

  // Prints the page shown: a ready page (mode 2), and in the library browser a topic page too.
  void OnFilePrint();
  // Reads the topic aloud (without its markers) in the speech dialog.
  void OnSpeak();

  int Mode() const { return m_request.mode; }
  int PageNumber() const { return m_nPage; }
  const std::string& SpeechText() const { return m_strSpeech; }
  platform::CWebBrowser& Browser() { return *m_pBrowser; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowReadyPage();
  void ShowTopicPage();
  bool WritePage(const std::string& name, const std::string& html);
  std::filesystem::path PagePath(const std::string& name) const;
  void DeleteTopicPages();

  MatMedViewHost& m_host;
  platform::CWebBrowser* m_pBrowser;
  platform::ViewRegistration m_registration;
  const HtmlPageRequest m_request;
  int m_nPage = 0;
  std::string m_strSpeech;
  QString m_strTitle;
  std::vector<platform::GeneratedPageFile> m_pages;  // the pages this view wrote, held while it shows them
};

}  // namespace suite

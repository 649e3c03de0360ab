#pragma once
// View kind 10: one materia medica topic as plain text, a page at a time. The view keeps the topic's line
// table (TopicPager) and re-reads the page it shows from the book file on every move; keys, also those typed
// into the text control, and the scroll bar move the page. It offers Find and Find Next, fonts and colour
// (kept in "LumetraD.ini"), copy, print of the page, speech of the topic and the magnifier, and marks the first search
// word on the page when the topic came from a search.
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/FormatRichEdit.h"
#include "controls/Magnifier.h"
#include "controls/MyScroll.h"
#include "suite/materiamedica/TextFont.h"
#include "suite/materiamedica/TopicPager.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"

namespace suite {

class CFileDisp : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT

 public:
  static constexpr const char* kPrintDocumentName = "Kestrom Lumetra 8.0";

  explicit CFileDisp(MatMedViewHost& host, TopicRequest request, QWidget* parent = nullptr);
  ~CFileDisp() override;

  void OnInitialUpdate() override;
  std::vector<platform::ViewCommand> Commands() override;

  void OnEditCopy();
  void OnEditFind();
  void OnEditNext();
  void OnEditFonts();
  void OnViewMagnify();
  // One point larger or smaller, within the program's font sizes; the setting is not written.
  void OnFontStep(int step);
  void OnFilePrint();
  // Reads the whole topic aloud in the speech dialog.
  void OnSpeak();
  // The text control's popup menu (copy, select all) with Speak after it.
  std::unique_ptr<QMenu> BuildContextMenu(const QPoint& at);
  void MovePage(PageKey key);

  int TopLine() const { return m_nTopLine; }
  int PageLines() const { return m_nPageLines; }
  int FontSize() const { return m_font.pointSize; }
  int LineCount() const { return m_pager ? m_pager->LineCount() : 0; }
  bool MagnifierShown() const { return m_pMagnifier && m_pMagnifier->isVisible(); }
  controls::CKeyForwardRichEdit& TextControl() { return *m_pText; }
  controls::CMyScroll& ScrollBar() { return *m_pScroll; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<platform::ViewCommand> BaseCommands();
  void ReadTextBlock();
  void ShowPage();
  void ShowTopLine(int top);
  void ShowFoundLine(int line);
  void ApplyFont();
  // The font the page is drawn in.
  QFont ShownFont() const;
  void SelectText(std::size_t position, std::size_t length);
  void MarkSearchWord();
  void OnScroll(int action, int thumb);
  void HideMagnifier();

  MatMedViewHost& m_host;
  const MatMedCurrentTopic m_topic;  // the topic the view was opened on
  const MatMedProgramStyle m_style;
  controls::CKeyForwardRichEdit* m_pText;
  controls::CMyScroll* m_pScroll;
  QPointer<controls::CMagnifierWnd> m_pMagnifier;
  std::unique_ptr<TopicPager> m_pager;
  std::string m_strPage;  // the page as shown
  std::vector<std::string> m_strSrchWords;
  TopicFinder m_finder{m_style.find.anyWord};
  TextFontSetting m_font;
  int m_nTopLine = 0;
  int m_nPageLines = 0;
  int m_nThumb = 0;  // where the thumb is being dragged
};

}  // namespace suite

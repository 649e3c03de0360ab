#pragma once
// A place in the HTML view that shows one page: a single HtmlFrame for an ordinary page, or, for a frameset
// page, a splitter of named child places, one per frame, sized by the frameset's rows or cols.
#include <QWidget>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/FrameSet.h"

class QSplitter;

namespace platform {

class HtmlFrame;

class FrameHost : public QWidget {
  Q_OBJECT

 public:
  FrameHost(std::string name, FrameHost* parentHost, QWidget* parent = nullptr);

  // Shows the page in `file` scrolled to `fragment`. A missing or unreadable page, or one that a frame
  // around this one already shows (a page framing itself), shows an empty frame.
  void Load(const std::filesystem::path& file, const std::string& fragment);
  void ShowEmpty();

  const std::string& Name() const { return name_; }
  FrameHost* ParentHost() const { return parentHost_; }
  // This place or the first one inside it with that frame name; nullptr when none.
  FrameHost* FindFrame(std::string_view name);
  // The page frames inside, in document order.
  std::vector<HtmlFrame*> Pages() const;
  // The page frame of this place when it shows an ordinary page.
  HtmlFrame* Page() const { return page_; }
  // The file this place was asked to show (also a frameset page); empty when none.
  const std::filesystem::path& File() const { return file_; }

 signals:
  void LinkRequested(FrameHost* from, const QString& href, const QString& target);

 private:
  void Clear();
  void ShowFrameSet(const FrameNode& frameSet, const std::filesystem::path& file);
  bool ShownAround(const std::filesystem::path& file) const;

  std::string name_;
  FrameHost* parentHost_;
  std::filesystem::path file_;
  HtmlFrame* page_ = nullptr;
  QSplitter* splitter_ = nullptr;
  std::vector<FrameHost*> children_;
};

}  // namespace platform

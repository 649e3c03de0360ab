#pragma once
// View kind 20, "Matmed Section Comparison": one section of up to four of the topics chosen in the open materia
// medica dialog side by side. The topics and the section names come from the dialog's Compare; Open Section
// writes "MetMad\Compare\1.html" (first and third topic) and "2.html" (second and fourth) and shows them through
// the installed "MetMad\Compare\frame.html". Closing the view shows the open dialog again.
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/materiamedica/SectionCompare.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"
#include "platform/gui/WebBrowser.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace suite {

// Where a comparison's topics are found: the kind of book they are, the catalogue and topic tables of that kind
// and the folder of its book files. The comparison keeps them, so that another kind made current meanwhile does
// not change what its entries name.
struct TopicComparisonBooks {
  std::string kind;
  std::vector<MatMedBookInfo> catalogue;
  std::shared_ptr<const MatMedTables> tables;
  std::filesystem::path folder;
};
// The books of the host's current kind.
TopicComparisonBooks CurrentComparisonBooks(const MatMedViewHost& host);

// What the open dialog's Compare hands to a new comparison: the entries ("book : topic"), the section names
// found in their topics (repeats included) and the books they come from (none: the host's current books).
struct TopicComparisonRequest {
  std::vector<std::string> topics;
  std::vector<std::string> sections;
  std::optional<TopicComparisonBooks> books;
};

class CHtmalcmpView : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT

 public:
  static constexpr unsigned long kHelpTopic = 469;
  static constexpr const char* kTitle = "Matmed Section Comparison";

  explicit CHtmalcmpView(MatMedViewHost& host, TopicComparisonRequest request = {}, QWidget* parent = nullptr);
  ~CHtmalcmpView() override;

  void OnInitialUpdate() override;
  std::vector<platform::ViewCommand> Commands() override;
  // Builds both pages for the selected topics and the chosen section and shows them.
  void OnOpenSection();

  QListWidget& Topics() { return *m_lstTopics; }
  QComboBox& Sections() { return *m_cboSections; }
  platform::CWebBrowser& Browser() { return *m_pBrowser; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<ComparedTopic> SelectedTopics();
  void WritePage(const char* name, const std::string& html);
  std::filesystem::path ComparePath(const char* name) const;

  MatMedViewHost& m_host;
  const TopicComparisonRequest m_request;
  const TopicComparisonBooks m_books;
  QListWidget* m_lstTopics;
  QComboBox* m_cboSections;
  QPushButton* m_btnOpen;
  platform::CWebBrowser* m_pBrowser;
  platform::ViewRegistration m_registration;
};

}  // namespace suite

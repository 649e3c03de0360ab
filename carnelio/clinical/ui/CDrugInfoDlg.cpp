/*
 * Shows one of up to three generated pages about a remedy in an embedded browser, with a button to
 * switch to each of the others. Run shows the first page and then enters the modal loop; later
 * clicks go through the same ShowPage. The current page number and the availability flags together
 * decide which buttons are enabled, and that in turn decides where the focus goes. A page that
 * cannot be built closes the dialog, or keeps it from opening if it was the first.
 */
#include "carnelio/clinical/ui/CDrugInfoDlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

#include "carnelio/clinical/DrugInfoPages.h"
#include "carnelio/clinical/ui/ActionButton.h"
#include "platform/base/DataPath.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WebBrowser.h"

namespace carnelio {
namespace {

// Indexed by page number minus one, as are kFocusOrder and m_available, so the three must keep the
// same page order.
const char* const kCaptions[] = {"Drug Info. - Drug Relation", "Drug Info. - Drug Properties", "Drug Info. - Keynotes"};
// The buttons that take the focus after a page is shown, in order of preference (then Close).
constexpr int kFocusOrder[3][2] = {
    {kPropertiesPage, kKeynotesPage}, {kRelationPage, kKeynotesPage}, {kPropertiesPage, kRelationPage}};

}  // namespace

CDrugInfoDlg::CDrugInfoDlg(const DrugData& drugs, std::filesystem::path dataRoot, int firstPage, bool relation,
                           bool properties, bool keynotes, ShowHelp help, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(help), parent),
      m_drugs(drugs),
      m_dataRoot(std::move(dataRoot)),
      m_nPage(firstPage),
      m_available{relation, properties, keynotes},
      m_pRelation(
          ActionButton("Drug &Relation", "relationButton", "Drug Relation", QStyle::SP_FileDialogListView, this)),
      m_pProperties(
          ActionButton("Drug &Properties", "propertiesButton", "Drug Properties", QStyle::SP_FileDialogInfoView, this)),
      m_pKeynotes(ActionButton("&Keynotes", "keynotesButton", "Keynotes", QStyle::SP_FileDialogDetailedView, this)),
      m_pClose(ActionButton("&Close", "closeButton", "Close", QStyle::SP_DialogCloseButton, this)),
      m_pBrowser(new platform::CWebBrowser) {
  setWindowTitle("Drug Info");
  m_pBrowser->setObjectName("browser");
  connect(m_pRelation, &QPushButton::clicked, this, [this] { ShowPage(kRelationPage); });
  connect(m_pProperties, &QPushButton::clicked, this, [this] { ShowPage(kPropertiesPage); });
  connect(m_pKeynotes, &QPushButton::clicked, this, [this] { ShowPage(kKeynotesPage); });
  connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {m_pRelation, m_pProperties, m_pKeynotes}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(m_pClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pBrowser, 1);
  layout->addLayout(buttons);
  resize(640, 520);
  UpdateButtons();
}

QPushButton* CDrugInfoDlg::PageButton(int page) const {
  return page == kRelationPage ? m_pRelation : page == kPropertiesPage ? m_pProperties : m_pKeynotes;
}

// A number outside the three pages is ignored, and the current page and caption stay as they were.
void CDrugInfoDlg::ShowPage(int page) {
  if (page < kRelationPage || page > kKeynotesPage) return;
  m_nPage = page;
  setWindowTitle(kCaptions[page - 1]);
  std::optional<std::string> html = BuildDrugInfoPage(page, m_drugs, m_dataRoot);
  if (!html) {
    // On the first page the modal loop has not started yet, so reject() alone would not keep Run
    // from entering it; the flag does.
    m_bEnded = true;
    reject();
    return;
  }
  // The buttons must be updated before the focus is chosen, because the choice tests isEnabled().
  // On page 2 without a relation page, Drug Relation is disabled and the focus goes to Keynotes;
  // if that is missing too, it stays with Close.
  UpdateButtons();
  QPushButton* focus = m_pClose;
  for (int candidate : kFocusOrder[page - 1])
    if (PageButton(candidate)->isEnabled()) {
      focus = PageButton(candidate);
      break;
    }
  focus->setFocus();
  platform::ShowGeneratedPage(*m_pBrowser, platform::ResolveDataPath(m_dataRoot, "metmad/template.html"), *html);
}

void CDrugInfoDlg::UpdateButtons() {
  // With page 1 shown and the flags true, false, true, just Keynotes is enabled.
  for (int page = kRelationPage; page <= kKeynotesPage; ++page)
    PageButton(page)->setEnabled(page != m_nPage && m_available[page - 1]);
}

int CDrugInfoDlg::Run() {
  ShowPage(m_nPage);
  return m_bEnded ? QDialog::Rejected : platform::RunModal(*this);
}

}  // namespace carnelio

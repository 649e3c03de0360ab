/*
 * Shows one of two HTML pages about the loaded patient, the full case record or the follow-ups,
 * below labels naming physician and patient. The page is fixed at construction, and
 * OnInitialUpdate has ShowPage write it. The patient's file is found by registration number in the
 * package folder, turned into HTML and shown in the browser by way of a page file in m_pageFolder.
 * The writing methods return false when there is nothing to show.
 */
#include "bundora/shell/ui/CCrFollow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "bundora/shell/FollowupPage.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/caserecord/PreviewPages.h"
#include "suite/patients/PackageFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"
#include "platform/gui/WebBrowser.h"

namespace bundora {

CCrFollow::CCrFollow(const BundoraPackage& package, CasePage page, QWidget* parent)
    : QWidget(parent), m_package(package), m_page(page) {
  // The labels and the browser are made without a parent; Qt gives them one when their layouts
  // join that of this widget, which then owns them.
  auto* names = new QGridLayout;
  auto addName = [&](int row, const char* label, const std::string& value, const char* name) {
    auto* text = new QLabel(platform::ToQString(value));
    text->setObjectName(name);
    QPalette look = text->palette();
    look.setColor(QPalette::WindowText, QColor(0, 64, 128));
    text->setPalette(look);
    names->addWidget(new QLabel(label), row, 0);
    names->addWidget(text, row, 1);
  };
  addName(0, "Dr. Name :", m_package.physician, "physician");
  addName(1, "Patient Name :", m_package.patient.name, "patient");
  names->setColumnStretch(1, 1);

  m_pBrowser = new platform::CWebBrowser;
  m_pBrowser->setObjectName("browser");
  auto* frame = new QGroupBox;
  auto* inFrame = new QVBoxLayout(frame);
  inFrame->addWidget(m_pBrowser);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(names);
  layout->addWidget(frame, 1);
}

void CCrFollow::OnInitialUpdate() {
  // ShowPage must come first, since it sets the window title that the frame copies below. Its
  // result is not used: if the page fails, the view stays open with the names alone.
  ShowPage();
  if (platform::MdiChildFrame* frame = GetParentFrame()) {
    frame->setWindowTitle(windowTitle());
    frame->showMaximized();
  }
}

bool CCrFollow::ShowPage() {
  const std::string& name = m_package.patient.name;
  const bool followups = m_page == CasePage::Followups;
  setWindowTitle(platform::ToQString((followups ? "Patient Followup -- " : "Full Case Record -- ") + name));
  return followups ? WriteFollowupHtml() : WriteFullCaseRecordHtml();
}

bool CCrFollow::WriteFullCaseRecordHtml() {
  // A number such as "12" gives "12.cas"; one with anything but digits gives an empty name, and
  // the method ends before a path is built from it.
  const std::string file = PackageFileName(m_package.patient.regNo, ".cas");
  if (file.empty()) return false;
  const suite::CaseRecordLoad load = suite::ReadCaseRecordFile(platform::ResolveDataPath(m_package.folder, file));
  if (load.state == suite::CaseRecordFileState::Missing)
    platform::Prompt("To view Full Case Record you must first enter Case Record Data.");
  if (load.state != suite::CaseRecordFileState::Read) return false;
  // The view's own labels name the physician and the patient: the page has no banner and no header rows.
  const std::string html = suite::WriteFullCaseRecordHtml(nullptr, load.record);
  return platform::ShowGeneratedPage(*m_pBrowser, m_pageFolder / "template.html", html);
}

bool CCrFollow::WriteFollowupHtml() {
  const std::string file = PackageFileName(m_package.patient.regNo, ".flw");
  std::string text;
  try {
    // Thrown so that an unusable registration number takes the same way out as a file that cannot
    // be read, with a single message for both.
    if (file.empty()) throw platform::IoError("no file name");
    text = platform::ReadFileText(platform::ResolveDataPath(m_package.folder, file));
  } catch (const std::exception&) {
    platform::Prompt("Followup data does not exist for this Patient.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    return false;
  }
  const std::string html = WritePackedFollowupHtml(suite::ParseFollowUpFile(text));
  return platform::ShowGeneratedPage(*m_pBrowser, m_pageFolder / "template.html", html);
}

}  // namespace bundora

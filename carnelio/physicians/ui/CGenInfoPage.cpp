/*
 * Builds the page of report titles, signing name, header and footer, and moves their values
 * between the controls and a ReportSettings record. The constructor fills the controls from the
 * physician's stored row through LoadSettings, or from SetDefaults when he has none; Current reads
 * them back and SaveSettings passes that on to CGenInfoRS. Controls, labels and record fields are
 * matched by array index alone, so their orders must agree throughout. The physician's number is
 * parsed from the context at each use, and without one the page starts empty and a save stores
 * nothing.
 */
#include "carnelio/physicians/ui/CGenInfoPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <QVBoxLayout>

#include "carnelio/shell/CurrentPatient.h"
#include "suite/patients/CPhySetDao.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace carnelio {
namespace {

// The label names the row and kTitleDefaults holds the text its edit starts with, so the two may
// differ: index 5 is labelled "Abroad" but starts as "Abroad Certificate". A further title needs
// kTitles, both tables and the field lists in LoadSettings, SetDefaults and Current extended in
// the same place.
constexpr const char* kTitleLabels[] = {"Prescription",           "Patient Billing",      "Receipt",
                                        "Fitness Certificate",    "Sickness Certificate", "Abroad",
                                        "Reporting To Physician", "Refer To Physician"};
constexpr const char* kTitleDefaults[] = {
    "Prescription",         "Patient Billing",    "Receipt",        "Fitness Certificate",
    "Sickness Certificate", "Abroad Certificate", "Patient Report", "Reference"};
constexpr const char* kHeaderLabels[] = {
    "Qualifications :", "Type of Profession :", "Reg. No. :", "Consultation Timings :"};
constexpr const char* kFooterLabels[] = {
    "Clinic Add. :", "Res. Add. :", "Clinic Tel. :", "Res. Tel. :", "Fax :", "Mobile :", "E-mail :", "Web :"};

// Wide enough to show the longest default title whole: its text, the edit's own margins of 2 pixels a side and
// the frame the style draws.
int TitleBoxWidth(const QLineEdit& edit) {
  int text = 0;
  for (const char* title : kTitleDefaults) text = std::max(text, edit.fontMetrics().horizontalAdvance(title));
  // The frame's thickness depends on the style, so the style works out the outer size. If the
  // longest title takes 120 pixels, the contents are 124 wide plus any text margins, and the frame
  // is added to that. The height only completes the size, as just the width is returned.
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  const QMargins margins = edit.textMargins();
  const QSize contents(text + 4 + margins.left() + margins.right(), edit.sizeHint().height());
  return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &edit).width();
}

// Empty parts are skipped along with their separator, so none is doubled or left dangling: "12
// Hill Rd", "" and "411001" joined by ", " give "12 Hill Rd, 411001". If all parts are empty, so
// is the result.
std::string Joined(std::initializer_list<std::string> parts, const char* separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

// An address for one line: each line break (CR LF, LF or CR) becomes a blank.
std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Steps over the CR of a CR LF pair, so the pair gives one blank: "a\r\nb" becomes "a b",
    // while "a\n\nb" gets two blanks. The length test keeps a CR at the very end from looking past
    // the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return line;
}

std::string Text(const QLineEdit* edit) { return platform::FromQString(edit->text()); }

}  // namespace

CGenInfoPage::CGenInfoPage(const CarnelioContext& context, platform::db::Database& db, bool prescriptionOnly,
                           QWidget* parent)
    : QWidget(parent), m_context(context), m_db(db) {
  setObjectName("General Information");
  // textChanged is sent for setText as well as for typing, so filling an edit from code marks the
  // page modified too.
  const auto edit = [this](const QString& name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    connect(e, &QLineEdit::textChanged, this, &CGenInfoPage::MarkModified);
    return e;
  };
  const auto check = [this](const QString& name, const QString& label) {
    auto* c = new QCheckBox(label);
    c->setObjectName(name);
    // clicked, unlike toggled, is not sent by setChecked, so ticks set while loading do not mark
    // the page.
    connect(c, &QCheckBox::clicked, this, &CGenInfoPage::MarkModified);
    return c;
  };
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* titles = new QGroupBox("Report Titles");
  auto* titleGrid = new QGridLayout(titles);
  for (int i = 0; i < kTitles; ++i) {
    m_titles[std::size_t(i)] = edit(QString("title%1").arg(i));
    m_titles[std::size_t(i)]->setMinimumWidth(TitleBoxWidth(*m_titles[std::size_t(i)]));
    titleGrid->addWidget(new QLabel(kTitleLabels[i]), i, 0);
    titleGrid->addWidget(m_titles[std::size_t(i)], i, 1);
    // With prescriptionOnly just the first title can be edited. The disabled ones are still
    // filled, and Current still reads them, so a save keeps their texts.
    if (prescriptionOnly && i > 0) m_titles[std::size_t(i)]->setEnabled(false);
  }
  left->addWidget(titles);
  auto* signing = new QGroupBox("Physician Signing Info");
  auto* signRow = new QHBoxLayout(signing);
  signRow->addWidget(new QLabel("Physician Name :"));
  signRow->addWidget(m_signName = edit("signName"));
  left->addWidget(signing);
  left->addStretch();
  layout->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* header = new QGroupBox("Header Info.");
  auto* headerGrid = new QGridLayout(header);
  m_header = check("header", "Header Info.");
  headerGrid->addWidget(m_header, 0, 0, 1, 2);
  headerGrid->addWidget(new QLabel("Physician Name :"), 1, 0);
  headerGrid->addWidget(m_headName = edit("headName"), 1, 1);
  const char* headerNames[] = {"qual", "prof", "regNo", "conTime"};
  for (int i = 0; i < 4; ++i) {
    m_headerSwitches[std::size_t(i)] = check(QString(headerNames[i]) + "On", kHeaderLabels[i]);
    m_headerTexts[std::size_t(i)] = edit(headerNames[i]);
    headerGrid->addWidget(m_headerSwitches[std::size_t(i)], i + 2, 0);
    headerGrid->addWidget(m_headerTexts[std::size_t(i)], i + 2, 1);
  }
  right->addWidget(header);
  auto* footer = new QGroupBox("Footer Info.");
  auto* footerGrid = new QGridLayout(footer);
  m_footer = check("footer", "Footer Info.");
  footerGrid->addWidget(m_footer, 0, 0, 1, 2);
  const char* footerNames[] = {"offAdd", "resAdd", "offTel", "resTel", "fax", "mobile", "email", "web"};
  for (int i = 0; i < 8; ++i) {
    m_footerSwitches[std::size_t(i)] = check(QString(footerNames[i]) + "On", kFooterLabels[i]);
    m_footerTexts[std::size_t(i)] = edit(footerNames[i]);
    footerGrid->addWidget(m_footerSwitches[std::size_t(i)], i + 1, 0);
    footerGrid->addWidget(m_footerTexts[std::size_t(i)], i + 1, 1);
  }
  right->addWidget(footer);
  right->addStretch();
  layout->addLayout(right, 1);
  connect(m_header, &QCheckBox::clicked, this, &CGenInfoPage::OnHeaderCheck);
  connect(m_footer, &QCheckBox::clicked, this, &CGenInfoPage::OnFooterCheck);

  // Without a valid physician number there is no row to look for, and the page stays blank and
  // unmodified.
  const std::optional<long> iddr = platform::ParseInteger<long>(m_context.m_strActivePhysicianId);
  if (!iddr) return;
  try {
    if (const std::optional<ReportSettings> row = CGenInfoRS(m_db).SelectByPhysician(*iddr)) {
      // Filling the edits runs MarkModified through textChanged, so the flag has to be cleared
      // after the load, not before it.
      LoadSettings(*row);
      m_bModified = false;  // loading is no change
      return;
    }
  } catch (const std::exception& e) {
    // A failed read does not go on to the defaults: the physician may have a row that merely could
    // not be read, and the page stays empty and unmarked.
    platform::PromptFailure(e);
    return;
  }
  SetDefaults();
  MarkModified();
}

void CGenInfoPage::MarkModified() {
  m_bModified = true;
  emit modified();
}

// The header switch governs the name and the four lines below it, but only by enabling them. Their
// texts and ticks stay and Current still reads them, so switching off and on again loses nothing.
void CGenInfoPage::OnHeaderCheck() {
  const bool on = m_header->isChecked();
  m_headName->setEnabled(on);
  for (std::size_t i = 0; i < 4; ++i) {
    m_headerSwitches[i]->setEnabled(on);
    m_headerTexts[i]->setEnabled(on);
  }
}

// Works like OnHeaderCheck for the eight footer lines; the footer has no name edit of its own.
void CGenInfoPage::OnFooterCheck() {
  const bool on = m_footer->isChecked();
  for (std::size_t i = 0; i < 8; ++i) {
    m_footerSwitches[i]->setEnabled(on);
    m_footerTexts[i]->setEnabled(on);
  }
}

// The pointer lists put the record's fields in the order of kTitleLabels, kHeaderLabels and
// kFooterLabels. Two entries swapped would still compile, but would show each text beside the
// other's label; Current must use the same order or a save would move values between fields.
void CGenInfoPage::LoadSettings(const ReportSettings& s) {
  const std::string* titles[] = {&s.prescTitle, &s.billTitle,   &s.receiptTitle, &s.fitTitle,
                                 &s.sickTitle,  &s.abroadTitle, &s.reportTitle,  &s.referTitle};
  for (std::size_t i = 0; i < kTitles; ++i) m_titles[i]->setText(platform::ToQString(*titles[i]));
  m_signName->setText(platform::ToQString(s.signPhyName));
  m_header->setChecked(s.header);
  m_headName->setText(platform::ToQString(s.headPhyName));
  const bool headerOn[] = {s.qual, s.profType, s.regNo, s.conTime};
  const std::string* headerText[] = {&s.headQual, &s.headProf, &s.headRegNo, &s.headConTime};
  for (std::size_t i = 0; i < 4; ++i) {
    m_headerSwitches[i]->setChecked(headerOn[i]);
    m_headerTexts[i]->setText(platform::ToQString(*headerText[i]));
  }
  m_footer->setChecked(s.footer);
  const bool footerOn[] = {s.offAdd, s.resAdd, s.offTel, s.resTel, s.fax, s.mobile, s.email, s.web};
  const std::string* footerText[] = {&s.footOffAdd, &s.footResAdd, &s.footOffTel, &s.footResTel,
                                     &s.footFax,    &s.footMobile, &s.footEmail,  &s.footWeb};
  for (std::size_t i = 0; i < 8; ++i) {
    m_footerSwitches[i]->setChecked(footerOn[i]);
    m_footerTexts[i]->setText(platform::ToQString(*footerText[i]));
  }
}

void CGenInfoPage::SetDefaults() {
  ReportSettings s;  // every switch on
  std::string* titles[] = {&s.prescTitle, &s.billTitle,   &s.receiptTitle, &s.fitTitle,
                           &s.sickTitle,  &s.abroadTitle, &s.reportTitle,  &s.referTitle};
  for (std::size_t i = 0; i < kTitles; ++i) *titles[i] = kTitleDefaults[i];
  s.headProf = "Consulting Homeopath";
  s.headConTime = "9:00 AM to 10:00 PM";
  // With no valid number, no such physician or a failed read, p stays empty and only the general
  // titles, profession and timings are offered.
  const std::optional<long> iddr = platform::ParseInteger<long>(m_context.m_strActivePhysicianId);
  std::optional<suite::PhysicianRecord> p;
  try {
    if (iddr) p = suite::CPhySetDao(m_db).SelectById(*iddr);
  } catch (const std::exception& e) {  // the defaults without the physician's own
    platform::PromptFailure(e);
  }
  if (p) {
    // The signing name and the header name start out equal but are separate fields, and can be
    // edited apart afterwards.
    s.signPhyName = s.headPhyName = Joined({p->fname, p->mname, p->lname}, " ");
    s.headQual = p->qualifct;
    // The first address, with its own city and postcode, goes to the residence line and the second
    // to the clinic line. Line breaks are flattened because these edits hold a single line. The
    // registration number and web address are not set here and keep the values ReportSettings
    // starts with.
    s.footResAdd = OneLine(Joined({p->add1, p->city, p->zipcode}, ", "));
    s.footOffAdd = OneLine(Joined({p->add2, p->city2, p->zipcode2}, ", "));
    s.footOffTel = p->telOff;
    s.footResTel = p->telRes;
    s.footFax = p->fax;
    s.footMobile = p->mobile;
    s.footEmail = p->email;
  }
  // The defaults go only into the controls; nothing reaches the database until SaveSettings runs.
  LoadSettings(s);
}

ReportSettings CGenInfoPage::Current() const {
  ReportSettings s;
  // Gives 0 when the context holds no valid number. SaveSettings returns before calling Current in
  // that case, so it does not store a row under 0.
  s.iddr = platform::ParseInteger<long>(m_context.m_strActivePhysicianId).value_or(0);
  std::string* titles[] = {&s.prescTitle, &s.billTitle,   &s.receiptTitle, &s.fitTitle,
                           &s.sickTitle,  &s.abroadTitle, &s.reportTitle,  &s.referTitle};
  for (std::size_t i = 0; i < kTitles; ++i) *titles[i] = Text(m_titles[i]);
  s.signPhyName = Text(m_signName);
  s.header = m_header->isChecked();
  s.headPhyName = Text(m_headName);
  bool* headerOn[] = {&s.qual, &s.profType, &s.regNo, &s.conTime};
  std::string* headerText[] = {&s.headQual, &s.headProf, &s.headRegNo, &s.headConTime};
  for (std::size_t i = 0; i < 4; ++i) {
    *headerOn[i] = m_headerSwitches[i]->isChecked();
    *headerText[i] = Text(m_headerTexts[i]);
  }
  s.footer = m_footer->isChecked();
  bool* footerOn[] = {&s.offAdd, &s.resAdd, &s.offTel, &s.resTel, &s.fax, &s.mobile, &s.email, &s.web};
  std::string* footerText[] = {&s.footOffAdd, &s.footResAdd, &s.footOffTel, &s.footResTel,
                               &s.footFax,    &s.footMobile, &s.footEmail,  &s.footWeb};
  for (std::size_t i = 0; i < 8; ++i) {
    *footerOn[i] = m_footerSwitches[i]->isChecked();
    *footerText[i] = Text(m_footerTexts[i]);
  }
  return s;
}

// Pages count from 1 and the array from 0: page 1 gives m_titles[0], page 8 gives m_titles[7], and
// 0 or 9 gives an empty string. The text comes from the edit itself, so a title typed but not yet
// saved already counts.
std::string CGenInfoPage::TitleOf(int page) const {
  return page >= 1 && page <= kTitles ? Text(m_titles[std::size_t(page - 1)]) : std::string();
}

bool CGenInfoPage::SaveSettings() {
  const std::optional<long> iddr = platform::ParseInteger<long>(m_context.m_strActivePhysicianId);
  // With no physician there is nothing to store, which counts as success, so a caller is not held
  // up by it.
  if (!iddr) return true;
  try {
    CGenInfoRS(m_db).Save(Current(), PhysicianHoldOf(m_context, *iddr));
  } catch (const std::exception& e) {  // the page keeps what was typed
    platform::PromptFailure(e);
    return false;
  }
  // Cleared only once Save has returned; after an exception the page still counts as modified.
  m_bModified = false;
  return true;
}

}  // namespace carnelio

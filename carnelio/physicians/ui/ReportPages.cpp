/*
 * Builds the form pages that collect what a report needs and passes it to the matching filler. The
 * base constructor lays out the patient group and an empty form; each page's constructor then
 * appends its rows through the Add helpers, so the order of those calls is the order on the
 * screen. The controls themselves hold the page's state: Fill reads them when it is called, packs
 * the texts into a value struct and hands that over. Once laid out, the controls belong to the
 * page through Qt's parent links, so the member pointers own nothing.
 */
#include "carnelio/physicians/ui/ReportPages.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/base/Text.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// The abroad page offers the same list for the carrier.
const QStringList& CReportPage::PatientTitles() {
  static const QStringList titles = {"Mr.", "Master", "Mrs.", "Miss", "Ms.", "Dr."};
  return titles;
}

// The context is held by reference and must outlive the page. The controls get copies of its texts
// here, so a later change in the context does not show on a page already built.
CReportPage::CReportPage(const QString& caption, int dialogId, const CarnelioContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_caption(caption), m_dialogId(dialogId) {
  setObjectName(caption);
  auto* layout = new QVBoxLayout(this);
  auto* patient = new QGroupBox("Patient Info.");
  auto* row = new QHBoxLayout(patient);
  m_title = new QComboBox;
  m_title->setObjectName("patientTitle");
  m_title->addItems(PatientTitles());
  // With no entry selected the box reads as empty text, so a patient whose title is missing or
  // matches nothing gets no title instead of the first in the list.
  m_title->setCurrentIndex(-1);
  // The first title that begins with the patient's, letter case ignored.
  const QString wanted = platform::ToQString(context.m_strPatTitle);
  // An empty title would match any entry, hence the check in the condition. List order settles
  // short forms: "mr" stops at "Mr.", while "mrs" passes over "Mr." and "Master" and stops at
  // "Mrs.".
  for (int i = 0; i < m_title->count() && !wanted.isEmpty(); ++i) {
    if (m_title->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
      m_title->setCurrentIndex(i);
      break;
    }
  }
  // Empty parts are skipped together with their space: first "A", no middle and last "C" give "A
  // C", not two spaces in a row.
  std::string name = context.m_strPatFirstName;
  if (!context.m_strPatMiddleName.empty()) name += " " + context.m_strPatMiddleName;
  if (!context.m_strPatLastName.empty()) name += " " + context.m_strPatLastName;
  m_name = new QLineEdit(platform::ToQString(name));
  m_name->setObjectName("patientName");
  row->addWidget(new QLabel("Title :"));
  row->addWidget(m_title);
  row->addWidget(new QLabel("Patient Name :"));
  row->addWidget(m_name, 1);
  layout->addWidget(patient);
  m_form = new QFormLayout;
  layout->addLayout(m_form);
  // The stretch takes the spare height below the form, so rows that derived constructors add later
  // still sit at the top.
  layout->addStretch();
}

// Reads the controls, not the context, so corrections the user made on the page reach the report.
PatientFields CReportPage::Patient() const { return {TextOf(m_title), TextOf(m_name)}; }

// The dashes here are for display alone; DateOf formats the value anew for the report. Adding the
// row to the form makes the page the control's parent.
QDateEdit* CReportPage::AddDate(const char* name, const QString& label) {
  auto* date = new QDateEdit(QDate::currentDate());
  date->setObjectName(name);
  date->setDisplayFormat("dd-MM-yyyy");
  date->setCalendarPopup(true);
  m_form->addRow(label, date);
  return date;
}

QLineEdit* CReportPage::AddEdit(const char* name, const QString& label, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  m_form->addRow(label, edit);
  return edit;
}

QPlainTextEdit* CReportPage::AddMemo(const char* name, const QString& label) {
  auto* memo = new platform::PlainTextBox;
  memo->setObjectName(name);
  memo->setMaximumHeight(70);
  m_form->addRow(label, memo);
  return memo;
}

// The box carries its own label, so it is added as one widget across both columns of the form.
QCheckBox* CReportPage::AddCheck(const char* name, const QString& label, bool on) {
  auto* box = new QCheckBox(label);
  box->setObjectName(name);
  box->setChecked(on);
  m_form->addRow(box);
  return box;
}

std::string TextOf(const QLineEdit* edit) { return platform::FromQString(edit->text()); }
// A memo's text can hold line breaks, which are passed on as newlines.
std::string TextOf(const QPlainTextEdit* edit) { return platform::FromQString(edit->toPlainText()); }
// For an editable box this is the text in its edit, so an entry typed by hand counts even if it is
// not in the list.
std::string TextOf(const QComboBox* box) { return platform::FromQString(box->currentText()); }
// Independent of the control's display format: 5 March 2024 shows as 05-03-2024 and is returned as
// "05/03/2024".
std::string DateOf(const QDateEdit* date) { return platform::FromQString(date->date().toString("dd/MM/yyyy")); }

// --- Prescription ---

const QStringList& CPrescPage::Potencies() {
  // Suggestions for an editable box; other potencies can be typed.
  static const QStringList potencies = {"6", "30", "200", "1M", "10M", "CM", "50M"};
  return potencies;
}

// Sharing ownership of the medicine model keeps it alive for the combo boxes, which do not own it.
// A null model is accepted and leaves the medicine boxes without a list.
CPrescPage::CPrescPage(const CarnelioContext& context, std::shared_ptr<QAbstractItemModel> medicines, QWidget* parent)
    : CReportPage("Prescription", 231, context, parent), m_medicines(std::move(medicines)) {
  m_date = AddDate("date", "Date (dd/mm/yyyy) :");
  auto* grid = new QGridLayout;
  const QStringList heads = {"", "Medicine", "Potency", "Repetition", "No. Of Days"};
  for (int c = 0; c < heads.size(); ++c) grid->addWidget(new QLabel(heads[c]), 0, c);
  for (int i = 0; i < kLines; ++i) {
    Line& line = m_lines[std::size_t(i)];
    // Numbers in names and on the screen start at 1, indexes at 0: index 0 becomes "line1" and
    // "medicine1" in grid row 1, below the headings.
    const QString n = QString::number(i + 1);
    line.on = new QCheckBox(n);
    line.on->setObjectName("line" + n);
    line.medicine = new QComboBox;
    line.medicine->setObjectName("medicine" + n);
    line.medicine->setEditable(true);
    // By default Return would add the typed text to the box's list, and the medicine list is one
    // model shared by the lines.
    line.medicine->setInsertPolicy(QComboBox::NoInsert);
    line.potency = new QComboBox;
    line.potency->setObjectName("potency" + n);
    line.potency->setEditable(true);
    line.potency->setInsertPolicy(QComboBox::NoInsert);
    line.repetition = new QLineEdit;
    line.repetition->setObjectName("repetition" + n);
    line.days = new QLineEdit;
    line.days->setObjectName("days" + n);
    QWidget* row[] = {line.on, line.medicine, line.potency, line.repetition, line.days};
    for (int c = 0; c < 5; ++c) grid->addWidget(row[c], i + 1, c);
    grid->setColumnStretch(1, 1);
    for (QWidget* field : {static_cast<QWidget*>(line.medicine), static_cast<QWidget*>(line.potency),
                           static_cast<QWidget*>(line.repetition), static_cast<QWidget*>(line.days)})
      field->setEnabled(false);
    // The signal clicked comes from the user's action and not from setChecked. The index is
    // captured by value because the loop variable is gone when the lambda runs.
    connect(line.on, &QCheckBox::clicked, this, [this, i] { OnLineCheck(i); });
  }
  Form()->addRow(grid);
  m_dispense = AddCheck("dispense", "Dispence Date (dd/mm/yyyy) :", true);
  m_dispenseDate = AddDate("dispenseDate", "");
  // setChecked emits no clicked, so the handler is called by hand to enable the first line and
  // give it its lists.
  m_lines[0].on->setChecked(true);
  OnLineCheck(0);
}

// The index must be from 0 to kLines - 1; it is not checked. Unticking disables the fields but
// leaves their contents, which return when the line is ticked again.
void CPrescPage::OnLineCheck(int i) {
  Line& line = m_lines[std::size_t(i)];
  const bool on = line.on->isChecked();
  for (QWidget* field : {static_cast<QWidget*>(line.medicine), static_cast<QWidget*>(line.potency),
                         static_cast<QWidget*>(line.repetition), static_cast<QWidget*>(line.days)})
    field->setEnabled(on);
  // An empty potency list marks a line not used before. Filling it here makes this step run once
  // per line, so ticking again does not wipe what was chosen.
  if (on && line.potency->count() == 0) {
    if (m_medicines) line.medicine->setModel(m_medicines.get());
    // Setting a model or adding items to an empty box selects an entry by itself; clearing it
    // keeps a medicine or potency nobody chose out of the report.
    line.medicine->setCurrentIndex(-1);
    line.potency->addItems(Potencies());
    line.potency->setCurrentIndex(-1);
  }
}

PrescriptionReportValues CPrescPage::Values() const {
  PrescriptionReportValues v;
  v.date = DateOf(m_date);
  v.patient = Patient();
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    // Unticked lines are copied too, with their flag false, so each line keeps its position in the
    // result.
    v.lines[i] = {line.on->isChecked(), TextOf(line.medicine), TextOf(line.potency), TextOf(line.repetition),
                  TextOf(line.days)};
  }
  v.dispense = m_dispense->isChecked();
  v.dispenseDate = DateOf(m_dispenseDate);
  return v;
}

void CPrescPage::Fill(ReportText& text, const std::string& title) const { FillPrescription(text, title, Values()); }

// --- Billing and Receipt ---

CBillPage::CBillPage(const CarnelioContext& context, bool receipt, QWidget* parent)
    : CReportPage(receipt ? "Receipt" : "Billing", receipt ? 233 : 232, context, parent), m_receipt(receipt) {
  // One set of controls serves both kinds; the flag changes the labels and the name of the second
  // charges field.
  m_date = AddDate("date", receipt ? "Receipt Date (dd/mm/yyyy) :" : "Bill Date (dd/mm/yyyy) :");
  m_number = AddEdit("number", receipt ? "Receipt No. :" : "Bill No. :");
  m_age = AddEdit("age", "Age :", platform::ToQString(context.m_strPatAge));
  m_sex = AddEdit("gender", "Gender :", platform::ToQString(context.m_strPatSex));
  m_currency = new QComboBox;
  m_currency->setObjectName("currency");
  m_currency->setEditable(true);
  // The signs beyond ASCII are written as UTF-8 escapes, so they do not depend on the encoding of
  // the source. The first entry starts selected.
  m_currency->addItems(
      {"Rs.", "$", QString::fromUtf8("\xC2\xA3"), QString::fromUtf8("\xC2\xA5"), QString::fromUtf8("\xE2\x82\xAC")});
  Form()->addRow("Currency :", m_currency);
  m_con = AddEdit("consultation", "Consultation Charges :");
  // The same member holds treatment charges on a receipt and medicine charges on a bill.
  m_other = AddEdit(receipt ? "treatment" : "medicine", receipt ? "Treatment Charges :" : "Medicine Charges :");
  m_start = AddDate("startDate", "Start Date :");
  m_end = AddDate("endDate", "End Date :");
  m_diag = AddEdit("diagnosis", "Diagnosis Info. :");
}

BillValues CBillPage::BillValuesOf() const {
  // The values are matched to the struct's members by position. Most are plain strings, so two
  // swapped entries would still compile and print in the wrong place.
  return {TextOf(m_number), DateOf(m_date),  Patient(),       TextOf(m_age), TextOf(m_sex), TextOf(m_currency),
          TextOf(m_con),    TextOf(m_other), DateOf(m_start), DateOf(m_end), TextOf(m_diag)};
}

ReceiptValues CBillPage::ReceiptValuesOf() const {
  return {TextOf(m_number), DateOf(m_date),  Patient(),       TextOf(m_age), TextOf(m_sex), TextOf(m_currency),
          TextOf(m_con),    TextOf(m_other), DateOf(m_start), DateOf(m_end), TextOf(m_diag)};
}

void CBillPage::Fill(ReportText& text, const std::string& title) const {
  if (m_receipt) {
    FillReceipt(text, title, ReceiptValuesOf());
  } else {
    FillBill(text, title, BillValuesOf());
  }
}

// --- Fitness and Sickness ---

CCertificatePage::CCertificatePage(const CarnelioContext& context, bool sickness, QWidget* parent)
    : CReportPage(sickness ? "Sickness Certificate" : "Fitness Certificate", sickness ? 235 : 234, context, parent) {
  m_date = AddDate("date", "Date (dd/mm/yyyy) :");
  m_diag = AddEdit("diagnosis", "Diagnosis Info. :");
  m_start = AddDate("startDate", "Treatment Start Date (dd/mm/yyyy) :");
  m_period = AddEdit("period", "Period of Treatment :");
  auto* kinds = new QHBoxLayout;
  m_days = new QRadioButton("Days");
  m_days->setObjectName("days");
  m_weeks = new QRadioButton("Weeks");
  m_weeks->setObjectName("weeks");
  m_months = new QRadioButton("Months");
  m_months->setObjectName("months");
  // Radio buttons under one parent exclude each other, so a single choice stands, Days at first.
  m_days->setChecked(true);
  for (QRadioButton* b : {m_days, m_weeks, m_months}) kinds->addWidget(b);
  Form()->addRow("", kinds);
  m_commentsOn = AddCheck("commentsOn", "Comments :", true);
  m_comments = AddMemo("comments", "");
  // The memo starts enabled to match the ticked box; from then on each click passes the new state
  // on.
  connect(m_commentsOn, &QCheckBox::clicked, m_comments, &QWidget::setEnabled);
}

CertificateValues CCertificatePage::Values() const {
  CertificateValues v;
  v.date = DateOf(m_date);
  v.patient = Patient();
  v.diagInfo = TextOf(m_diag);
  v.startDate = DateOf(m_start);
  v.period = TextOf(m_period);
  v.periodType = m_days->isChecked()     ? TreatmentPeriod::Days
                 : m_weeks->isChecked()  ? TreatmentPeriod::Weeks
                 : m_months->isChecked() ? TreatmentPeriod::Months
                                         : TreatmentPeriod::None;
  v.comments = m_commentsOn->isChecked();
  // The text is taken even when comments are off; the flag beside it carries that choice.
  v.commentsText = TextOf(m_comments);
  return v;
}

void CCertificatePage::Fill(ReportText& text, const std::string& title) const {
  FillCertificate(text, title, Values());
}

// --- Abroad ---

CAbroadPage::CAbroadPage(const CarnelioContext& context, QWidget* parent)
    : CReportPage("Abroad Certificate", 236, context, parent) {
  m_date = AddDate("date", "Date (dd/mm/yy) :");
  m_medicinesOn = AddCheck("medicinesOn", "Medicine(s) :", true);
  m_medicines = AddEdit("medicines", "");
  m_carrierOn = AddCheck("carrierOn", "Info. of person carrying the medicine(s)", true);
  m_carrierTitle = new QComboBox;
  m_carrierTitle->setObjectName("carrierTitle");
  // Unlike the patient's title, this box keeps the first entry selected.
  m_carrierTitle->addItems(PatientTitles());
  Form()->addRow("Title :", m_carrierTitle);
  m_carrierName = AddEdit("carrierName", "Name :");
}

AbroadValues CAbroadPage::Values() const {
  AbroadValues v;
  v.date = DateOf(m_date);
  // Each check state travels beside its texts, which are read whatever the state.
  v.medicinesOn = m_medicinesOn->isChecked();
  v.medicines = TextOf(m_medicines);
  v.carrierOn = m_carrierOn->isChecked();
  v.carrierTitle = TextOf(m_carrierTitle);
  v.carrierName = TextOf(m_carrierName);
  v.patient = Patient();
  return v;
}

void CAbroadPage::Fill(ReportText& text, const std::string& title) const { FillAbroad(text, title, Values()); }

// --- Report To and Refer To Physician ---

CPhysicianLetterPage::CPhysicianLetterPage(const CarnelioContext& context, bool referral, QWidget* parent)
    : CReportPage(referral ? "Refer To Physician" : "Report To Physician", referral ? 238 : 237, context, parent),
      m_referral(referral) {
  m_date = AddDate("date", "Date (dd/mm/yyyy) :");
  // Age exists on the referral and the report-back date on the report; the other pointer stays
  // null, so code must test m_referral before using either.
  if (referral) m_age = AddEdit("age", "Age :", platform::ToQString(context.m_strPatAge));
  m_diag = AddEdit("diagnosis", referral ? "Diagnosis Info. :" : "Diagnosis Info. of Patient :");
  m_first = AddMemo("first", referral ? "Medical History :" : "Problem Details :");
  if (!referral) m_reportBack = AddDate("reportBackDate", "Report Back Date (dd/mm/yyyy) :");
  m_second = AddMemo("second", referral ? "Investigation Report :" : "Suggested Investigations for the Patient :");
  m_otherPhysician = AddEdit("otherPhysician", "Physician Name :");
}

void CPhysicianLetterPage::Fill(ReportText& text, const std::string& title) const {
  // Each branch reads just the controls its kind created; TextOf and DateOf would dereference a
  // null pointer otherwise. The braced values again follow the member order of the filler's
  // struct.
  if (m_referral) {
    FillReferToPhysician(text, title,
                         {DateOf(m_date), TextOf(m_otherPhysician), Patient(), TextOf(m_age), TextOf(m_diag),
                          TextOf(m_first), TextOf(m_second)});
  } else {
    FillReportToPhysician(text, title,
                          {DateOf(m_date), TextOf(m_otherPhysician), Patient(), TextOf(m_diag), TextOf(m_first),
                           DateOf(m_reportBack), TextOf(m_second)});
  }
}

}  // namespace carnelio

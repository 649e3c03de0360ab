#pragma once
// Filling a report template from the values of the report sheet's pages: the header and footer from the
// physician's report settings, then one filler per report type. Every value is the text of a page's control as
// it stands when the report is built; dates come formatted "dd/mm/yyyy".
#include <array>
#include <string>

#include "carnelio/physicians/ReportTags.h"
#include "carnelio/shell/CGenInfoRS.h"

namespace carnelio {

struct PatientFields {
  std::string title;  // as the title box shows it
  std::string name;
};

struct PrescriptionLine {
  bool on = false;
  std::string medicine, potency, repetition, days;
};

struct PrescriptionReportValues {
  std::string date;
  PatientFields patient;
  std::array<PrescriptionLine, 10> lines;
  bool dispense = true;
  std::string dispenseDate;
};

struct BillValues {
  std::string billNo, date;
  PatientFields patient;
  std::string age, sex, currency, conCharges, medCharges, startDate, endDate, diagInfo;
};

struct ReceiptValues {
  std::string receiptNo, date;
  PatientFields patient;
  std::string age, sex, currency, conCharges, treatCharges, startDate, endDate, diagInfo;
};

enum class TreatmentPeriod { None, Days, Weeks, Months };

// The fitness and the sickness certificate.
struct CertificateValues {
  std::string date;
  PatientFields patient;
  std::string diagInfo, startDate, period;
  TreatmentPeriod periodType = TreatmentPeriod::Days;
  bool comments = true;
  std::string commentsText;
};

struct AbroadValues {
  std::string date;
  bool medicinesOn = true;
  std::string medicines;
  bool carrierOn = true;
  std::string carrierTitle, carrierName;
  PatientFields patient;
};

struct ReportToPhysicianValues {
  std::string date, otherPhyName;
  PatientFields patient;
  std::string diagInfo, problemDetails, reportBackDate, suggInvest;
};

struct ReferToPhysicianValues {
  std::string date, otherPhyName;
  PatientFields patient;
  std::string age, diagInfo, medicalHist, investReport;
};

void FillHeaderFooter(ReportText& text, const ReportSettings& settings);
// `title` is the report type's title on the settings page.
void FillPrescription(ReportText& text, const std::string& title, const PrescriptionReportValues& v);
void FillBill(ReportText& text, const std::string& title, const BillValues& v);
void FillReceipt(ReportText& text, const std::string& title, const ReceiptValues& v);
void FillCertificate(ReportText& text, const std::string& title, const CertificateValues& v);
void FillAbroad(ReportText& text, const std::string& title, const AbroadValues& v);
void FillReportToPhysician(ReportText& text, const std::string& title, const ReportToPhysicianValues& v);
void FillReferToPhysician(ReportText& text, const std::string& title, const ReferToPhysicianValues& v);

// "[AMT]": the sum of two amounts, each read from its leading digits with an optional decimal part (no digits
// count 0), with two decimals: "150" and "75.50" give "225.50".
std::string SumOfAmounts(const std::string& first, const std::string& second);

}  // namespace carnelio

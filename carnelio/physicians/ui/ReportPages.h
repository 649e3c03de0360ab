#pragma once
// The pages 1 to 8 of the report sheet: each collects the values of one report type for the current patient
// and gives them to its filler. They start with the current patient's title, name, age and sex and today's
// dates; nothing on them is saved.
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "carnelio/physicians/ReportFillers.h"
#include "carnelio/shell/CarnelioContext.h"

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace carnelio {

// What every page 1 to 8 has: the patient group and a form for the page's own fields.
class CReportPage : public QWidget {
  Q_OBJECT
 public:
  CReportPage(const QString& caption, int dialogId, const CarnelioContext& context, QWidget* parent = nullptr);

  QString Caption() const { return m_caption; }
  int DialogId() const { return m_dialogId; }
  // The report built from the page's values into `text`, with the type's title from the settings page.
  virtual void Fill(ReportText& text, const std::string& title) const = 0;

  static const QStringList& PatientTitles();

 protected:
  PatientFields Patient() const;
  QDateEdit* AddDate(const char* name, const QString& label);
  QLineEdit* AddEdit(const char* name, const QString& label, const QString& text = {});
  QPlainTextEdit* AddMemo(const char* name, const QString& label);
  QCheckBox* AddCheck(const char* name, const QString& label, bool on);
  QFormLayout* Form() { return m_form; }

  const CarnelioContext& m_context;

 private:
  QString m_caption;
  int m_dialogId;
  QComboBox* m_title = nullptr;
  QLineEdit* m_name = nullptr;
  QFormLayout* m_form = nullptr;
};

// Text of a control as the fillers take it.
std::string TextOf(const QLineEdit* edit);
std::string TextOf(const QPlainTextEdit* edit);
std::string TextOf(const QComboBox* box);
std::string DateOf(const QDateEdit* date);  // "dd/mm/yyyy"

class CPrescPage : public CReportPage {
  Q_OBJECT
 public:
  static constexpr int kLines = 10;
  // `medicines` is the remedy list every line's Medicine box shares; it is given to a line when the line is first used.
  CPrescPage(const CarnelioContext& context, std::shared_ptr<QAbstractItemModel> medicines, QWidget* parent = nullptr);

  void Fill(ReportText& text, const std::string& title) const override;
  PrescriptionReportValues Values() const;
  // A line's check box clicked: its fields follow it; first use gives them their lists.
  void OnLineCheck(int line);
  static const QStringList& Potencies();

 private:
  struct Line {
    QCheckBox* on = nullptr;
    QComboBox* medicine = nullptr;
    QComboBox* potency = nullptr;
    QLineEdit* repetition = nullptr;
    QLineEdit* days = nullptr;
  };
  std::shared_ptr<QAbstractItemModel> m_medicines;
  std::array<Line, kLines> m_lines;
  QDateEdit* m_date = nullptr;
  QCheckBox* m_dispense = nullptr;
  QDateEdit* m_dispenseDate = nullptr;
};

class CBillPage : public CReportPage {
  Q_OBJECT
 public:
  // `receipt`: the Receipt page, whose fields differ in their treatment charges and number.
  CBillPage(const CarnelioContext& context, bool receipt = false, QWidget* parent = nullptr);
  void Fill(ReportText& text, const std::string& title) const override;
  BillValues BillValuesOf() const;
  ReceiptValues ReceiptValuesOf() const;

 private:
  bool m_receipt;
  QDateEdit *m_date, *m_start, *m_end;
  QLineEdit *m_age, *m_sex, *m_con, *m_other, *m_number, *m_diag;
  QComboBox* m_currency;
};

class CCertificatePage : public CReportPage {
  Q_OBJECT
 public:
  // The fitness (sickness false) or the sickness certificate.
  CCertificatePage(const CarnelioContext& context, bool sickness, QWidget* parent = nullptr);
  void Fill(ReportText& text, const std::string& title) const override;
  CertificateValues Values() const;

 private:
  QDateEdit *m_date, *m_start;
  QLineEdit *m_diag, *m_period;
  QRadioButton *m_days, *m_weeks, *m_months;
  QCheckBox* m_commentsOn;
  QPlainTextEdit* m_comments;
};

class CAbroadPage : public CReportPage {
  Q_OBJECT
 public:
  explicit CAbroadPage(const CarnelioContext& context, QWidget* parent = nullptr);
  void Fill(ReportText& text, const std::string& title) const override;
  AbroadValues Values() const;

 private:
  QDateEdit* m_date;
  QCheckBox *m_medicinesOn, *m_carrierOn;
  QLineEdit *m_medicines, *m_carrierName;
  QComboBox* m_carrierTitle;
};

// The report to and the referral to another physician.
class CPhysicianLetterPage : public CReportPage {
  Q_OBJECT
 public:
  CPhysicianLetterPage(const CarnelioContext& context, bool referral, QWidget* parent = nullptr);
  void Fill(ReportText& text, const std::string& title) const override;

 private:
  bool m_referral;
  QDateEdit* m_date;
  QDateEdit* m_reportBack = nullptr;
  QLineEdit* m_age = nullptr;
  QLineEdit *m_diag, *m_otherPhysician;
  QPlainTextEdit *m_first, *m_second;  // problem details and investigations, or history and investigation report
};

}  // namespace carnelio

namespace carnelio {

// The page classes under their own names.
class CReceiptPage : public CBillPage {
  Q_OBJECT
 public:
  explicit CReceiptPage(const CarnelioContext& context, QWidget* parent = nullptr) : CBillPage(context, true, parent) {}
};
class CFitnessPage : public CCertificatePage {
  Q_OBJECT
 public:
  explicit CFitnessPage(const CarnelioContext& context, QWidget* parent = nullptr)
      : CCertificatePage(context, false, parent) {}
};
class CSicknessPage : public CCertificatePage {
  Q_OBJECT
 public:
  explicit CSicknessPage(const CarnelioContext& context, QWidget* parent = nullptr)
      : CCertificatePage(context, true, parent) {}
};
class CRepToPhyPage : public CPhysicianLetterPage {
  Q_OBJECT
 public:
  explicit CRepToPhyPage(const CarnelioContext& context, QWidget* parent = nullptr)
      : CPhysicianLetterPage(context, false, parent) {}
};
class CReferToPhyPage : public CPhysicianLetterPage {
  Q_OBJECT
 public:
  explicit CReferToPhyPage(const CarnelioContext& context, QWidget* parent = nullptr)
      : CPhysicianLetterPage(context, true, parent) {}
};

}  // namespace carnelio

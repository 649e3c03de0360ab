#pragma once
// The fields of a patient, as the main program's patient dialog and the patient records program's patient form
// show them: physician, registration number, dates, title, names, age, gender, marital status, addresses and
// contacts, with the reactions they share (the gender a title gives, age and date of birth from each other,
// future dates back to today, the e-mail check) and the modified flag, which only the user's changes set, and
// only while a physician is active.
#include <QDate>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "suite/cases/CaseDate.h"
#include "suite/patients/CNewDAOPatientSet.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace controls {
class CMaskEdit;
}
namespace platform {
class PlainTextBox;
}

namespace suite {

class PatientFields : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<CaseDate()> today;
    std::function<bool()> physicianActive;  // changes count only while this holds
  };
  // The captions of the dialog, or the "*First Name :" style of the patient records program's form.
  enum class Captions { Dialog, Form };

  PatientFields(Hooks hooks, Captions captions, QWidget* parent = nullptr);

  void SetPhysician(const std::string& name, const std::string& id);
  void SetRegNo(const std::string& regNo);
  std::string RegNo() const;

  // Shows a stored row; not a change of the user's.
  void ShowRow(const PatientRecord& row);
  // Dates to today, texts empty, age "00/00"; not a change of the user's.
  void Clear();
  // A new patient's title "Mr." and gender "M", the title list focused.
  void StartNewPatient();
  // The form's values; the registration number and physician are the labels', the gender as given.
  PatientRecord Record(const std::string& gender) const;
  std::string TrimmedText(const char* edit) const;

  // Checks the required fields and the gender against the title, telling the user and focusing the field at
  // fault; the accepted gender (also written back to its box), nullopt when the form cannot be saved.
  std::optional<std::string> CheckFields(bool genderHint);

  bool IsModified() const { return m_modified; }
  void SetModified(bool modified);
  // The age box's own flag: the birth date follows a typed age only when it is set.
  void MarkAgeUnmodified() { m_ageModified = false; }

  // The reactions, reached from the controls' signals and directly by tests.
  void OnTitleChanged();
  void OnAgeFocusLost();
  void OnEmailFocusLost();
  void OnVisitDateChanged();
  void OnBirthDateChanged();

  QComboBox* Title() const { return m_title; }
  QLineEdit* Edit(const char* name) const { return m_edits.at(name); }

 signals:
  void modifiedChanged(bool modified);

 private:
  void Build(Captions captions);
  QLineEdit* AddEdit(const char* name, int limit);
  void ConnectChanges();
  void UserChanged();
  // The age box's text with a month digit the user left untyped, after typing the years, shown as "_".
  std::string TypedAge() const;
  // Tells why a typed age with one digit of the months cannot be taken; false when it can.
  bool RefuseHalfMonths();
  QDate Today() const;
  template <typename F>
  void Quietly(F&& change);

  Hooks m_hooks;
  bool m_modified = false;
  bool m_ageModified = false;
  bool m_quiet = false;
  bool m_checkingEmail = false;

  QLabel* m_physician = nullptr;
  QLabel* m_iddr = nullptr;
  QLabel* m_regNo = nullptr;
  QDateEdit* m_visitDate = nullptr;
  QDateEdit* m_birthDate = nullptr;
  QComboBox* m_title = nullptr;
  QComboBox* m_marital = nullptr;
  controls::CMaskEdit* m_age = nullptr;
  std::map<std::string, QLineEdit*> m_edits;
  platform::PlainTextBox* m_address = nullptr;
  platform::PlainTextBox* m_officeAddress = nullptr;
};

}  // namespace suite

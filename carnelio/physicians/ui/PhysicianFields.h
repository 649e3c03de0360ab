#pragma once
// The fields of a physician's PHYSIDAT row as the first-physician dialog and the physician form show them: the
// edits (named after their columns), the birth date and the two addresses. Any change the user makes is
// reported by `modified`.
#include <QWidget>
#include <map>
#include <string>

#include "suite/patients/CPhySetDao.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace carnelio {

inline constexpr const char* kEnterValidId = "Please enter a valid 'Dr. Id'.";
inline constexpr const char* kEnterFirstName = "Please enter 'First Name' of Physician.";
inline constexpr const char* kEnterLastName = "Please enter 'Last Name' of Physician.";
inline constexpr const char* kIdExists = "Dr. ID already exists. Please try again";

// Adds the physician's row and his empty password row in one transaction: a failure (thrown) stores neither. A
// password row an earlier physician of the number left behind is removed, so that no password lets anyone in
// as the new one.
void StoreNewPhysician(platform::db::Database& db, const suite::PhysicianRecord& record);

class PhysicianFields : public QWidget {
  Q_OBJECT
 public:
  // The first physician dialog lists the fields; the physician form frames them in groups.
  enum class Look { Dialog, Form };
  explicit PhysicianFields(Look look = Look::Dialog, QWidget* parent = nullptr);

  // The record as entered; false (with the message shown and the field focused) when the id, the first or the
  // last name is missing.
  bool ReadRecord(suite::PhysicianRecord& record);
  void ShowRecord(const suite::PhysicianRecord& record);
  // Title "Dr.", every other field but the id empty, the birth date today.
  void Clear();
  QLineEdit* Edit(const char* column) const { return m_edits.at(column); }
  std::string Text(const char* column) const;

 signals:
  void modified();

 private:
  QLineEdit* AddEdit(const char* column, int limit);
  QPlainTextEdit* AddAddress(const char* column);
  void OnIdKillFocus();

  std::map<std::string, QLineEdit*> m_edits;  // by PHYSIDAT column
  std::map<std::string, QPlainTextEdit*> m_addresses;
  QDateEdit* m_birthDate = nullptr;
};

}  // namespace carnelio

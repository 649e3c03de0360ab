#pragma once
// What the prescription forms read out of their boxes and date pickers.
#include <QDate>
#include <QPlainTextEdit>
#include <string>

#include "platform/db/DateTime.h"
#include "platform/gui/QtText.h"

namespace carnelio {

inline std::string BoxText(const QPlainTextEdit* box) { return platform::FromQString(box->toPlainText()); }
inline platform::db::DateTime FromQDate(const QDate& date) {
  return platform::db::DateTime::Date(date.year(), date.month(), date.day());
}

}  // namespace carnelio

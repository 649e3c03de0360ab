/*
 * Supplies the fixed text of the About box roll as one list. An entry holds its text and, as its
 * last character, a style code: "Back up the patient database regularly.z" is that sentence plus
 * the style 'z'. The empty entries have no such character, so a reader must test for empty before
 * taking the last one.
 */
#include "carnelio/shell/AboutCredits.h"

namespace carnelio {

const std::vector<std::string>& CarnelioCredits() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<std::string> lines = {
      std::string(kCarnelioLogo) + "\b",
      "Carnelio is free software of its contributors.z",
      "It keeps your records; it does not judge them.z",
      "Back up the patient database regularly.z",
      "",
      std::string(kCarnelioWebPage) + "w",
      std::string(kCarnelioMailText) + "w",
      "",
      "Patient records for the practice:\r",
      "several physicians, each with a password,.",
      "case record, diagnosis and prescription,.",
      "follow-ups and patient instructions,.",
      "bills, receipts and certificates,.",
      "reports and referrals to colleagues..",
      "",
      "Concept and Creation\t",
      "The Carnelio contributors.",
      "",
      "Project Leader\t",
      "Ysolde Marrin.",
      "",
      "Consulting Doctors\t",
      "Dr. Pellam Oster.",
      "Dr. Quenna Vardy.",
      "",
      "Programmers\t",
      "Tobrin Eske.",
      "Halvie Corran.",
      "",
      "Management and Sales\t",
      "Orrin Dask.",
      "",
      "Graphic Designers\t",
      "Mirel Tansy.",
      "",
      "Data Mining\t",
      "Fenwick Ardle.",
      "",
      "______________________________\n",
      "Thank you for keeping good records.z",
      "",
  };
  return lines;
}

}  // namespace carnelio

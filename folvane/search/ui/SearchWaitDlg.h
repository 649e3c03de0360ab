#pragma once
// The small window a Materia Medica search shows while it walks the chosen books: "Searching   Please Wait...."
// until the first book, then "Searching for " and the query, over a percentage bar that advances one step per
// book (range books + 2, one step shown from the start).
#include <string>

#include "controls/PleaseWaitDlg.h"

namespace folvane {

class CSearchWaitDlg : public controls::CPleaseWaitDlg {
  Q_OBJECT
 public:
  CSearchWaitDlg(int books, const std::string& query, QWidget* parent = nullptr);
};

}  // namespace folvane

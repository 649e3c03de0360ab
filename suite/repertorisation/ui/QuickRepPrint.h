#pragma once
// Patient > Print in the quick repertorisation view: the repertorisation view's printout of the quick view's
// result, under its own page title and method title, with lighter grades and totals in other colours and the
// remedy names cut to their band above the table.
#include <functional>
#include <string>

#include "suite/repertorisation/ui/RepTablePrinter.h"

class QWidget;

namespace suite {

RepPrintLook QuickPrintLook();
RepPrintContent QuickPrintContent(const RepTableState& table, RepEngine& engine, const PatientInfo& patient,
                                  const std::string& visitDate);
bool RunQuickPrint(QWidget* parent, const RepPrintContent& content, int scrollPosition, std::function<void()> help);

}  // namespace suite

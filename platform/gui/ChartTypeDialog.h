#pragma once
// The chart's Type choice: a small list of chart types; OK (or a double click) takes the selected one.
#include <QDialog>

#include "platform/gui/ChartData.h"

class QListWidget;

namespace platform {

class ChartTypeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ChartTypeDialog(QWidget* parent = nullptr);

  void Select(ChartType type);
  ChartType Selected() const;

 private:
  QListWidget* list_;
};

}  // namespace platform

#pragma once
// View kind 1: an empty window. It draws nothing and swallows the help key.
#include <QWidget>

#include "platform/gui/MdiDocument.h"

namespace lumetra {

class CLumetraView : public QWidget, public platform::MdiView {
  Q_OBJECT
 public:
  explicit CLumetraView(QWidget* parent = nullptr) : QWidget(parent) {}
  bool OnCommand(int id) override;
};

}  // namespace lumetra

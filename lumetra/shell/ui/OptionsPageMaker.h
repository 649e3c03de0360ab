#pragma once
// A page another part of the program adds to View > Options (the materia medica page joins with the materia
// medica views): its tab caption, its place among the tabs and how it is made.
#include <functional>
#include <string>

class QWidget;

namespace lumetra {

struct OptionsContext;
class COptionsPage;

struct OptionsPageMaker {
  std::string caption;
  int tabIndex = -1;  // -1 appends
  std::function<COptionsPage*(const OptionsContext& context, QWidget* parent)> make;
};

}  // namespace lumetra

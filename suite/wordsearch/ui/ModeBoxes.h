#pragma once
// The five widening boxes of the search dialogs (Exact, Normal, Vital, Essential, Rest) in their group
// "Advanced Search Options".
#include <functional>
#include <map>

#include "suite/wordsearch/QueryEditing.h"

class QCheckBox;
class QGroupBox;
class QWidget;

namespace suite {

class ModeBoxes {
 public:
  struct Ids {
    int exact, normal, vital, essential, rest;
  };

  // Makes the group with its boxes (each also put in `controls` under its id); a click calls `onClick` with
  // the box and its new state.
  QGroupBox* Build(QWidget* parent, const Ids& ids, const char* essentialCaption, std::map<int, QWidget*>& controls,
                   std::function<void(QueryOption, bool)> onClick);

  QueryOptions Options() const;
  void Set(const QueryOptions& options);
  QCheckBox* Box(QueryOption option) const { return m_boxes.at(option); }

 private:
  std::map<QueryOption, QCheckBox*> m_boxes;
};

}  // namespace suite

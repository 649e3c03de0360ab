/*
 * Makes a row of five check boxes and converts between their ticks and a QueryOptions value. Build
 * must come first, because it fills the map that Options and Set read through Box, where at()
 * throws for a missing option. Which ticks may stand together is not decided here: a click goes to
 * the caller's handler, which can answer with Set.
 */
#include "suite/wordsearch/ui/ModeBoxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

namespace suite {

QGroupBox* ModeBoxes::Build(QWidget* parent, const Ids& ids, const char* essentialCaption,
                            std::map<int, QWidget*>& controls, std::function<void(QueryOption, bool)> onClick) {
  auto* group = new QGroupBox("Advanced Search Options", parent);
  auto* layout = new QHBoxLayout(group);
  const std::tuple<QueryOption, int, const char*> boxes[] = {{QueryOption::Exact, ids.exact, "Exact"},
                                                             {QueryOption::Normal, ids.normal, "Normal"},
                                                             {QueryOption::Vital, ids.vital, "Vital"},
                                                             {QueryOption::Essential, ids.essential, essentialCaption},
                                                             {QueryOption::Rest, ids.rest, "Rest"}};
  for (const auto& [option, id, caption] : boxes) {
    auto* box = new QCheckBox(caption, group);
    layout->addWidget(box);
    m_boxes[option] = box;
    controls[id] = box;
    // setChecked does not emit clicked, so a handler that calls Set does not call itself again.
    QObject::connect(box, &QCheckBox::clicked, group, [onClick, o = option](bool on) { onClick(o, on); });
  }
  Set({});
  return group;
}

QueryOptions ModeBoxes::Options() const {
  // The values are passed by position, so this order has to match that of the QueryOptions
  // members.
  return {Box(QueryOption::Exact)->isChecked(), Box(QueryOption::Normal)->isChecked(),
          Box(QueryOption::Vital)->isChecked(), Box(QueryOption::Essential)->isChecked(),
          Box(QueryOption::Rest)->isChecked()};
}

void ModeBoxes::Set(const QueryOptions& o) {
  Box(QueryOption::Exact)->setChecked(o.exact);
  Box(QueryOption::Normal)->setChecked(o.normal);
  Box(QueryOption::Vital)->setChecked(o.vital);
  Box(QueryOption::Essential)->setChecked(o.essential);
  Box(QueryOption::Rest)->setChecked(o.rest);
}

}  // namespace suite

#pragma once
// The 31 property check boxes in their seven group boxes, as both drug filter dialogs show them.
#include <QCheckBox>
#include <QLayout>
#include <array>
#include <vector>

#include "suite/remedies/RemedyProperties.h"

namespace suite {

using PropertyBoxArray = std::array<QCheckBox*, kRemedyPropertyCount>;

// Adds the group boxes to `layout`; `repCaptions` picks the captions of the repertorisation's dialog.
PropertyBoxArray AddPropertyBoxes(QWidget& parent, QBoxLayout& layout, bool repCaptions);
// Ticks the boxes of the property numbers; numbers outside 1..31 are ignored.
void TickProperties(const PropertyBoxArray& boxes, const std::vector<int>& selections);
std::array<bool, kRemedyPropertyCount> TickedProperties(const PropertyBoxArray& boxes);

}  // namespace suite

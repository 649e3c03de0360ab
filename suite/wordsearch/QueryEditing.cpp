/*
 * Computes the new state of a search dialog after a click, for the query text and for the option
 * boxes. The functions keep no state: each takes the current value and returns the changed one,
 * which the caller has to put back. The two box functions follow different rules for Exact, so one
 * cannot stand in for the other.
 */
#include "suite/wordsearch/QueryEditing.h"

#include "platform/base/Text.h"

namespace suite {

std::string InsertOperator(std::string_view query, std::string_view operatorText) {
  const std::string_view trimmed = platform::TrimView(query, " ");
  if (trimmed.empty()) return {};
  const std::size_t blank = trimmed.rfind(' ');
  const std::string_view last = blank == std::string_view::npos ? trimmed : trimmed.substr(blank + 1);
  // "Pain And" with " Or " becomes "Pain Or ". An operator word standing alone has no blank before
  // it and is kept as a search word, so "And" becomes "And Or ".
  if (!OperatorOfToken(last).empty() && blank != std::string_view::npos)
    return std::string(trimmed.substr(0, blank)) + std::string(operatorText);
  return std::string(trimmed) + std::string(operatorText);
}

QueryOptions ClickOption(QueryOptions o, QueryOption option, bool checked) {
  switch (option) {
    case QueryOption::Exact:
      o.exact = checked;
      if (checked) o.normal = o.vital = o.essential = o.rest = false;
      break;
    case QueryOption::Normal:
      o.normal = checked;
      if (checked) o.vital = o.essential = o.rest = false;
      break;
    case QueryOption::Vital:
      o.vital = checked;
      o.normal = false;
      break;
    case QueryOption::Essential:
      o.essential = checked;
      o.normal = false;
      break;
    case QueryOption::Rest:
      o.rest = checked;
      o.normal = false;
      break;
  }
  // Normal comes back when no related-word box is set, unless this very click checked Exact.
  // Clearing Normal by itself therefore has no effect, and clearing the last related-word box sets
  // Normal even while Exact is on.
  if (!o.vital && !o.essential && !o.rest && !(o.exact && option == QueryOption::Exact && checked)) o.normal = true;
  return o;
}

QueryOptions ClickSearchOption(QueryOptions o, QueryOption option, bool checked) {
  const bool anyKind = o.vital || o.essential || o.rest;
  switch (option) {
    case QueryOption::Normal:
      // With no related-word box set, unchecking Normal leaves it on, so that some option stays
      // chosen.
      o.normal = checked || !anyKind;
      if (checked) o.vital = o.essential = o.rest = o.exact = false;
      break;
    case QueryOption::Exact:
      // While Normal is clear, Exact ends up set whatever `checked` says, so a click cannot switch
      // it off; choosing another option does.
      if (!o.normal) {
        o.exact = true;
      } else if (checked) {
        o.exact = true;
        o.normal = o.vital = o.essential = o.rest = false;
      } else {
        o.exact = false;
        o.normal = !anyKind;
      }
      break;
    default:
      if (option == QueryOption::Vital) o.vital = checked;
      if (option == QueryOption::Essential) o.essential = checked;
      if (option == QueryOption::Rest) o.rest = checked;
      // Both are cleared before the test below, which sets Normal again when the last related-word
      // box was just unchecked.
      o.normal = o.exact = false;
      if (!checked && !o.vital && !o.essential && !o.rest) o.normal = true;
  }
  return o;
}

}  // namespace suite

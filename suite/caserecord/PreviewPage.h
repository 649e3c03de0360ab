#pragma once
// The pieces every generated record page of Carnelio is made of: values made safe for the page, the patient's
// name as the pages show it, and the common frame (head, banner, label rows, end).
#include <string>
#include <string_view>

namespace suite {

// A stored or typed value as page text: escaped first, then each line break (CR LF, LF or a lone CR) becomes
// "<BR>", so that a value shows as typed and can never open a tag.
std::string HtmlText(std::string_view value);

// Title, first name, the middle name only when there is one, last name, one blank between each.
std::string PatientDisplayName(std::string_view title, std::string_view first, std::string_view middle,
                               std::string_view last);

// A page in the common frame: a centred borderless table of `width` pixels and `columns` columns whose first
// row is the banner with the page name over the background picture, then an empty row.
class PreviewPage {
 public:
  // `title` names the page in its head when it differs from the banner's page name.
  PreviewPage(std::string_view pageName, int width, int columns, std::string_view banner = kBanner,
              std::string_view title = {});
  static constexpr const char* kBanner = "WMark.jpg";

  // Label, ":" and the value (already page text) over the remaining columns, all at font size 2.
  void LabelRow(std::string_view label, std::string_view valueHtml);
  // Raw page text appended as it is (already made safe by the caller).
  void Append(std::string_view html) { html_ += html; }
  int Columns() const { return columns_; }

  // Closes the table and the page and returns the whole page.
  std::string Finish();

 private:
  std::string html_;
  int columns_;
};

}  // namespace suite

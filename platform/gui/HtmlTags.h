#pragma once
// A small scanner over the tags of an HTML page, for what the HTML view must know before the page is shown:
// framesets, link targets and the page's default target. It works on the page's bytes (any ASCII-compatible
// encoding) and does not build a document tree. Comments and the content of script and style elements are
// skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HtmlAttribute {
  std::string name;   // ASCII lower case
  std::string value;  // character references decoded
  // Byte range of the value as written (without its quotes); both equal to the end of the name when the
  // attribute has no value.
  std::size_t valueBegin = 0;
  std::size_t valueEnd = 0;
  bool hasValue = false;
  bool quoted = false;
};

struct HtmlTag {
  std::string name;  // ASCII lower case, without the '/' of an end tag
  bool closing = false;
  std::vector<HtmlAttribute> attributes;
  std::size_t begin = 0;  // offset of '<'
  std::size_t end = 0;    // offset after '>'

  // The first attribute of that (lower-case) name.
  const HtmlAttribute* Find(std::string_view attribute) const;
};

std::vector<HtmlTag> ScanHtmlTags(std::string_view html);

// Replaces the character references "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;", "&#N;" and
// "&#xN;" (N below 256 kept as one byte, larger ones as UTF-8); others stay as written.
std::string DecodeHtmlEntities(std::string_view text);

// Whether the page is UTF-8 by its byte order mark or a <meta> charset before the body; installed pages
// without one are Windows-1252.
bool PageDeclaresUtf8(std::string_view html);

}  // namespace platform

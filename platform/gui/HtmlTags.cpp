/*
 * Finds the tags of a page in one forward pass, without building a tree or checking that tags
 * match. ScanHtmlTags skips comments and the content of scripts and styles, and hands each
 * attribute to ReadAttribute. An attribute keeps both its decoded value and the offsets of the raw
 * value, so a caller can read the one and replace the other. The offsets belong to the scanned
 * text and hold only while that text is unchanged. PageDeclaresUtf8 uses the same scan to learn
 * the page's encoding from its head.
 */
#include "platform/gui/HtmlTags.h"

#include <cctype>
#include <cstdint>

#include "platform/base/Text.h"

namespace platform {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsNameChar(char c) { return !IsSpace(c) && c != '>' && c != '/' && c != '=' && c != '<'; }

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// Characters up to 255 stay single bytes (the page's own code page); others become UTF-8.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
  if (cp < 0x100) {
    out += char(cp);
  } else {
    platform::AppendUtf8(out, char32_t(cp));
  }
}

// The code point of a numeric reference body ("#65", "#x41"); nothing when it is not one.
std::optional<std::uint32_t> NumericReference(std::string_view body) {
  if (body.size() < 2 || body[0] != '#') return std::nullopt;
  bool hex = body[1] == 'x' || body[1] == 'X';
  std::string_view digits = body.substr(hex ? 2 : 1);
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  // The whole body must be digits of the chosen base: "#65" gives 65, while "#6x" or a bare "#x"
  // is refused and stays text. The upper limit is the last Unicode code point.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value > 0x10FFFF)
    return std::nullopt;
  return value;
}

std::optional<std::uint32_t> NamedReference(std::string_view body) {
  static constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& [name, cp] : kNames)
    if (EqualsNoCase(body, name)) return cp;
  return std::nullopt;
}

// Offset after the end of the element whose content is raw text ("script", "style"), from `from` on.
std::size_t SkipRawText(std::string_view html, std::size_t from, std::string_view element) {
  std::string closing = "</" + std::string(element);
  // The result is where the closing tag begins, not where it ends, so the scan reads that tag next
  // and lists it. Without a closing tag the rest of the page counts as raw text.
  std::size_t at = FindNoCase(html, closing, from);
  return at == std::string_view::npos ? html.size() : at;
}

// Reads one attribute at `i`; returns the offset after it.
std::size_t ReadAttribute(std::string_view html, std::size_t i, HtmlTag& tag) {
  std::size_t nameBegin = i;
  while (i < html.size() && IsNameChar(html[i])) ++i;
  HtmlAttribute attribute;
  attribute.name = AsciiLowerCopy(html.substr(nameBegin, i - nameBegin));
  // An attribute without a value gets an empty range right after its name, which is where a caller
  // can insert one.
  attribute.valueBegin = attribute.valueEnd = i;
  std::size_t afterName = i;
  i = SkipSpaces(html, i);
  if (i < html.size() && html[i] == '=') {
    attribute.hasValue = true;
    i = SkipSpaces(html, i + 1);
    if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
      attribute.quoted = true;
      char quote = html[i];
      std::size_t close = html.find(quote, i + 1);
      // An unclosed quote takes everything up to the end of the page as the value.
      if (close == std::string_view::npos) close = html.size();
      attribute.valueBegin = i + 1;
      attribute.valueEnd = close;
      i = close < html.size() ? close + 1 : close;
    } else {
      attribute.valueBegin = i;
      while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') ++i;
      attribute.valueEnd = i;
    }
    attribute.value = DecodeHtmlEntities(html.substr(attribute.valueBegin, attribute.valueEnd - attribute.valueBegin));
  } else {
    // The spaces skipped while looking for "=" are given back; the caller skips them again before
    // the next attribute.
    i = afterName;
  }
  if (!attribute.name.empty()) tag.attributes.push_back(std::move(attribute));
  return i;
}

}  // namespace

// Names are stored in lower case and compared exactly, so the name asked for must be in lower
// case. When an attribute is repeated, the first one counts.
const HtmlAttribute* HtmlTag::Find(std::string_view attribute) const {
  for (const HtmlAttribute& a : attributes)
    if (a.name == attribute) return &a;
  return nullptr;
}

std::string DecodeHtmlEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string_view::npos;
    // The limit keeps a stray "&" from pairing with a distant semicolon. It still admits the
    // longest plain form, "#x10FFFF", whose semicolon is 9 places after the "&". An unknown
    // reference is copied unchanged, beginning with its "&".
    if (semicolon != std::string_view::npos && semicolon - i <= 10) {
      std::string_view body = text.substr(i + 1, semicolon - i - 1);
      std::optional<std::uint32_t> cp = body.starts_with('#') ? NumericReference(body) : NamedReference(body);
      if (cp) {
        AppendCodePoint(out, *cp);
        i = semicolon;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::vector<HtmlTag> ScanHtmlTags(std::string_view html) {
  std::vector<HtmlTag> tags;
  std::size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    // Comments are tested before tags, so markup inside one is not listed. An unclosed comment
    // ends the scan.
    if (html.substr(i, 4) == "<!--") {
      std::size_t close = html.find("-->", i + 4);
      i = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    HtmlTag tag;
    tag.begin = i;
    std::size_t j = i + 1;
    if (j < html.size() && html[j] == '/') {
      tag.closing = true;
      ++j;
    }
    if (j >= html.size() || !std::isalpha(static_cast<unsigned char>(html[j]))) {
      i = j;  // "<" as text, "<!DOCTYPE", "<?xml"
      continue;
    }
    std::size_t nameBegin = j;
    while (j < html.size() && IsNameChar(html[j])) ++j;
    tag.name = AsciiLowerCopy(html.substr(nameBegin, j - nameBegin));
    while (true) {
      j = SkipSpaces(html, j);
      if (j >= html.size() || html[j] == '>') break;
      // These characters cannot start an attribute name, so they are stepped over here.
      // ReadAttribute would not advance on them, and the loop would never end. In "br/" the slash
      // is skipped and the ">" then closes the tag.
      if (html[j] == '/' || html[j] == '=' || html[j] == '<') {
        ++j;
        continue;
      }
      j = ReadAttribute(html, j, tag);
    }
    // A tag cut off by the end of the page is still listed, with its end at the end of the text.
    tag.end = j < html.size() ? j + 1 : html.size();
    i = tag.end;
    if (!tag.closing && (tag.name == "script" || tag.name == "style")) i = SkipRawText(html, i, tag.name);
    tags.push_back(std::move(tag));
  }
  return tags;
}

bool PageDeclaresUtf8(std::string_view html) {
  if (html.starts_with("\xEF\xBB\xBF")) return true;
  for (const HtmlTag& tag : ScanHtmlTags(html)) {
    if (tag.name == "body") break;
    if (tag.closing || tag.name != "meta") continue;
    std::string charset;
    if (const HtmlAttribute* attribute = tag.Find("charset")) {
      charset = attribute->value;
    } else if (const HtmlAttribute* content = tag.Find("content")) {
      std::size_t at = FindNoCase(content->value, "charset=");
      // The 8 is the length of "charset=": in "text/html; charset=utf-8" it is found at 11, so the
      // value starts at 19.
      if (at != std::string::npos) charset = content->value.substr(at + 8);
    }
    charset = Trim(charset, " \t;\"'");
    // The first charset that is not empty decides, even when it names another encoding; a meta tag
    // without one lets the search go on.
    if (!charset.empty()) return EqualsNoCase(charset, "utf-8") || EqualsNoCase(charset, "utf8");
  }
  return false;
}

}  // namespace platform

/*
 * Sorts an address into a local file, an anchor, a desktop address or a refusal, and carries a
 * link's target frame inside its address. The scheme is read first: with none, or with "file", the
 * rest is resolved as a path against the current page. For frames, RewriteTargetLinks packs target
 * and href into one internal address before display, and DecodeTargetLink unpacks them after a
 * click. Both halves are percent-encoded, which keeps the separator between them unambiguous.
 */
#include "platform/gui/HtmlLinks.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/base/DataPath.h"
#include "platform/base/Text.h"
#include "platform/gui/HtmlTags.h"

namespace platform {
namespace {

constexpr std::string_view kTargetScheme = "x-frame-target:";

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Works on bytes, so a character of several bytes becomes several escapes. A "?" (0x3F) gives
// "%3F", and "%" itself is escaped too, so PercentDecode restores the exact input.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An incomplete or non-hex escape is kept as written: "50%" stays "50%". Decoding is done
    // once, so "%2541" gives "%41" and not "A".
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += char(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A path as the system finds it: links followed, so that "x/.." after a link is the parent of where x leads.
std::filesystem::path SystemPath(const std::filesystem::path& path) {
  std::error_code ec;
  // The weakly canonical form also accepts a path whose last parts do not exist, so a missing page
  // still gets a name.
  std::filesystem::path found = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : found;
}

// A local page from a path as written: "#fragment" and "?query" cut off, percent escapes decoded, each part
// matched on disk without regard to case, and taken as the system resolves it.
LinkTarget LocalPage(std::string_view written, const std::filesystem::path& currentPage) {
  LinkTarget target;
  target.kind = LinkKind::LocalPage;
  // The cuts come before the decoding, so an escaped "#" or "?" stays part of the file name:
  // "a%23b.htm#top" gives the file "a#b.htm" and the fragment "top". The "#" is cut first, so a
  // "?" after it belongs to the fragment.
  std::size_t hash = written.find('#');
  if (hash != std::string_view::npos) {
    target.fragment = PercentDecode(written.substr(hash + 1));
    written = written.substr(0, hash);
  }
  written = written.substr(0, written.find('?'));
  std::string path = PercentDecode(written);
  std::replace(path.begin(), path.end(), '\\', '/');
  // Only a fragment or query was written, so the link means the current page. The file stays empty
  // here; the caller knows which page that is.
  if (path.empty()) {
    target.kind = currentPage.empty() ? LinkKind::Refused : LinkKind::Anchor;
    return target;
  }
  std::filesystem::path full;
  if (path.front() == '/')
    full = path;
  else if (!currentPage.empty())
    full = currentPage.parent_path() / path;
  // else: a relative page with nothing to be relative to stays unnamed, a missing page
  if (!full.empty()) target.file = SystemPath(ResolveDataPath(full.root_path(), full.relative_path().string()));
  // A link that names its own page with a "#" only scrolls, even when the fragment is empty.
  // Without the "#" it stays a LocalPage. Both sides go through SystemPath, so different spellings
  // of one file compare equal.
  if (!currentPage.empty() && target.file == SystemPath(currentPage) && hash != std::string_view::npos)
    target.kind = LinkKind::Anchor;
  return target;
}

}  // namespace

std::string AddressScheme(std::string_view address) {
  std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon < 2) return {};
  for (std::size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(address[i]);
    // A "/", "#" or "?" before the colon fails this test, so "page.htm#a:b" has no scheme and is
    // treated as a path.
    bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return {};
  }
  return AsciiLowerCopy(address.substr(0, colon));
}

LinkTarget ResolveLink(std::string_view address, const std::filesystem::path& currentPage) {
  address = TrimView(address);
  std::string scheme = AddressScheme(address);
  if (scheme.empty()) return LocalPage(address, currentPage);
  if (scheme == "http" || scheme == "https" || scheme == "mailto") {
    LinkTarget target;
    target.kind = LinkKind::Desktop;
    target.url = std::string(address);
    return target;
  }
  if (scheme == "file") {
    std::string_view rest = address.substr(5);
    if (rest.starts_with("//")) {  // "file://host/path": the host part is dropped, only local files are read
      std::size_t slash = rest.find('/', 2);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    if (rest.empty() || rest.front() != '/') return LinkTarget{};
    return LocalPage(rest, currentPage);
  }
  return LinkTarget{};
}

std::string EncodeTargetLink(std::string_view target, std::string_view href) {
  return std::string(kTargetScheme) + PercentEncode(target) + "?" + PercentEncode(href);
}

std::optional<std::pair<std::string, std::string>> DecodeTargetLink(std::string_view link) {
  if (!StartsWithNoCase(link, kTargetScheme)) return std::nullopt;
  link.remove_prefix(kTargetScheme.size());
  // Any "?" of the target was encoded as "%3F", so the first plain one is the separator.
  std::size_t question = link.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  return std::make_pair(PercentDecode(link.substr(0, question)), PercentDecode(link.substr(question + 1)));
}

std::string RewriteTargetLinks(std::string_view html) {
  std::string out(html);
  std::vector<HtmlTag> tags = ScanHtmlTags(html);
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {  // from the end, so offsets stay valid
    if (tag->closing || tag->name != "a") continue;
    const HtmlAttribute* href = tag->Find("href");
    const HtmlAttribute* target = tag->Find("target");
    if (!href || !target || target->value.empty()) continue;
    std::size_t begin = href->valueBegin;
    std::size_t end = href->valueEnd;
    std::string value = EncodeTargetLink(target->value, href->value);  // only unreserved characters and '%'
    // The value may have been written without quotes or, as in a bare href, without "=". What is
    // absent is added, so the replacement is a complete attribute value in each case.
    if (!href->quoted) value = "\"" + value + "\"";
    if (!href->hasValue) value = "=" + value;
    out.replace(begin, end - begin, value);
  }
  return out;
}

std::string PageBaseTarget(std::string_view html) {
  for (const HtmlTag& tag : ScanHtmlTags(html)) {
    // Either body tag, opening or closing, ends the search. A base tag without a target is passed
    // over, and the first one that has it decides.
    if (tag.name == "body") break;
    if (tag.closing || tag.name != "base") continue;
    if (const HtmlAttribute* target = tag.Find("target")) return target->value;
  }
  return {};
}

}  // namespace platform

#pragma once
// Where an address or a link of a page leads, for the HTML view. Local pages are named by a path or a
// "file:" URL; a relative address is taken from the folder of the page it appears on and matched on disk
// without regard to letter case, as the installed pages were written for a system that ignored it. http,
// https and mailto addresses belong to the desktop's handler; every other scheme ("javascript:", "ftp:",
// "data:", ...) is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class LinkKind {
  LocalPage,  // `file` (possibly missing) with an optional `fragment`
  Anchor,     // `fragment` on the page the link is on
  Desktop,    // `url` goes to the desktop's handler
  Refused,
};

struct LinkTarget {
  LinkKind kind = LinkKind::Refused;
  std::filesystem::path file;
  std::string fragment;
  std::string url;
};

// The scheme of an address in ASCII lower case ("http"), or empty when it has none. A single letter before
// the colon is a drive, not a scheme.
std::string AddressScheme(std::string_view address);

// Resolves `address` (UTF-8, as written in a page or given by a caller) seen from `currentPage` (empty when
// none is shown). A relative address without a current page is a missing page.
LinkTarget ResolveLink(std::string_view address, const std::filesystem::path& currentPage);

// Links that name a target frame are rewritten before the page is shown, because the text view reports only a
// link's address: the href becomes an internal address that carries both.
std::string EncodeTargetLink(std::string_view target, std::string_view href);
// The (target, href) of such an internal address; nothing for an ordinary one.
std::optional<std::pair<std::string, std::string>> DecodeTargetLink(std::string_view link);

// The page with every <a> that has a target attribute rewritten by EncodeTargetLink.
std::string RewriteTargetLinks(std::string_view html);

// The target of <base target="..."> before the page's body, or empty.
std::string PageBaseTarget(std::string_view html);

}  // namespace platform

/*
 * Turns the frameset markup of a page into a tree of FrameNode and computes the pixel sizes of its
 * frames. ParseFrameSet walks the tags with a stack of open framesets, and sizes stay as text in
 * the tree. FrameSizes interprets that text later, once the space is known, so the same tree
 * serves any window size.
 */
#include "platform/gui/FrameSet.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/gui/HtmlTags.h"

namespace platform {
namespace {

// Blank entries are dropped, so "30%,,*" gives two sizes and an empty list gives none.
std::vector<std::string> SplitSizes(std::string_view list) {
  std::vector<std::string> sizes;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    std::string size = Trim(list.substr(start, comma - start));
    if (!size.empty()) sizes.push_back(size);
    start = comma + 1;
  }
  return sizes;
}

FrameNode FrameSetOf(const HtmlTag& tag) {
  FrameNode node;
  node.isFrameSet = true;
  const HtmlAttribute* rows = tag.Find("rows");
  const HtmlAttribute* cols = tag.Find("cols");
  // With neither attribute the frames stand one above the other, with no size list.
  node.columns = !rows && cols;
  if (const HtmlAttribute* list = rows ? rows : cols) node.sizes = SplitSizes(list->value);
  return node;
}

FrameNode FrameOf(const HtmlTag& tag) {
  FrameNode node;
  if (const HtmlAttribute* name = tag.Find("name")) node.name = name->value;
  if (const HtmlAttribute* src = tag.Find("src")) node.src = Trim(src->value);
  return node;
}

struct SizeEntry {
  enum Kind { Pixels, Percent, Share } kind = Share;
  int amount = 1;
};

// "2*" is two shares, and "*" or a text that fits no form is one share. A percentage that cannot
// be read counts as 0, and negative amounts are raised to 0.
SizeEntry ParseSize(std::string_view text) {
  SizeEntry entry;
  if (text.ends_with('*')) {
    entry.amount = ParseInteger<int>(text.substr(0, text.size() - 1)).value_or(1);
  } else if (text.ends_with('%')) {
    entry.kind = SizeEntry::Percent;
    entry.amount = ParseInteger<int>(text.substr(0, text.size() - 1)).value_or(0);
  } else if (std::optional<int> pixels = ParseInteger<int>(text)) {
    entry.kind = SizeEntry::Pixels;
    entry.amount = *pixels;
  }
  entry.amount = std::max(entry.amount, 0);
  return entry;
}

}  // namespace

std::optional<FrameNode> ParseFrameSet(std::string_view html) {
  std::vector<FrameNode> open;  // framesets not closed yet, outermost first
  for (const HtmlTag& tag : ScanHtmlTags(html)) {
    // A body tag inside an open frameset is passed over; only one before the first frameset makes
    // this an ordinary page.
    if (open.empty() && !tag.closing && tag.name == "body") return std::nullopt;
    if (tag.name == "frameset" && !tag.closing) {
      open.push_back(FrameSetOf(tag));
    } else if (tag.name == "frameset" && !open.empty()) {
      // The outermost frameset is complete, so whatever follows it in the page is ignored.
      if (open.size() == 1) return std::move(open.back());
      FrameNode done = std::move(open.back());
      open.pop_back();
      open.back().children.push_back(std::move(done));
    } else if (tag.name == "frame" && !tag.closing && !open.empty()) {
      open.back().children.push_back(FrameOf(tag));
    }
  }
  if (open.empty()) return std::nullopt;
  while (open.size() > 1) {  // framesets left open at the end of the page
    FrameNode done = std::move(open.back());
    open.pop_back();
    open.back().children.push_back(std::move(done));
  }
  return std::move(open.front());
}

// For "100", "30%", "*", "2*" and a total of 1000, the first two take 100 and 300; the 600 left
// make three shares, giving 200 and 400.
std::vector<int> FrameSizes(const std::vector<std::string>& sizes, int count, int total) {
  std::vector<SizeEntry> entries;
  for (int i = 0; i < count; ++i) {
    if (sizes.empty())
      entries.push_back(SizeEntry{});
    else if (i < int(sizes.size()))
      entries.push_back(ParseSize(sizes[i]));
    else
      entries.push_back(SizeEntry{SizeEntry::Pixels, 0});
  }
  std::vector<int> result(count, 0);
  int left = total;
  int shares = 0;
  for (int i = 0; i < count; ++i) {
    if (entries[i].kind == SizeEntry::Share) {
      shares += entries[i].amount;
      continue;
    }
    int size = entries[i].kind == SizeEntry::Pixels ? entries[i].amount : int(long(total) * entries[i].amount / 100);
    // Pixels and percentages are served in list order, each cut to what is left: "200", "50%" in
    // 300 pixels gives 200 and 100, not 150.
    result[i] = std::clamp(size, 0, std::max(left, 0));
    left -= result[i];
  }
  int lastShare = -1;
  int given = 0;
  for (int i = 0; i < count; ++i) {
    // The check for zero shares also guards the division below, as when the only relative entry is
    // "0*".
    if (entries[i].kind != SizeEntry::Share || shares == 0) continue;
    result[i] = int(long(std::max(left, 0)) * entries[i].amount / shares);
    given += result[i];
    lastShare = i;
  }
  // Three equal shares of 100 come to 33 each, and the last one becomes 34.
  if (lastShare >= 0) result[lastShare] += std::max(left, 0) - given;  // rounding remainder
  return result;
}

}  // namespace platform

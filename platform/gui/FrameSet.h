#pragma once
// The frames of a frameset page: which named frames it has, which page each shows and how the space is
// shared. The HTML view builds its splitter of frames from this.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FrameNode {
  bool isFrameSet = false;
  // A frame: its name and the address of its page as written.
  std::string name;
  std::string src;
  // A frameset: side by side ("cols") or one above the other ("rows"), the list of sizes as written
  // ("25", "30%", "*", "2*"), and its frames and nested framesets in order.
  bool columns = false;
  std::vector<std::string> sizes;
  std::vector<FrameNode> children;
};

// The outermost frameset of a page, or nothing when the page has none before its body.
// A frameset with both "rows" and "cols" is split by its rows.
std::optional<FrameNode> ParseFrameSet(std::string_view html);

// Pixel sizes of `count` frames sharing `total` pixels by the frameset's size list: fixed pixels first, then
// percentages of the total, then what is left shared by the relative ("*", "2*") entries. Frames beyond the
// list get 0 (not shown); an empty list shares the space equally.
std::vector<int> FrameSizes(const std::vector<std::string>& sizes, int count, int total);

}  // namespace platform

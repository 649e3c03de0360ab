#pragma once
// The mineral classification: the periodic-table grid of 147 cells read from "period.txt" and "lanth.txt" (data
// root), the element groups of "othergrp.txt", the mineral codes of "datfile\minrcode.dat" (6 bytes per remedy:
// u16 group, four element bytes, 0 or 255 for none) and the ranking of the elements found in a result.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/FileLocator.h"

namespace suite {

inline constexpr int kElementCellCount = 147;  // 0..116 the main table (18 a row), 117..146 the two series rows
inline constexpr int kMainCellCount = 117;
inline constexpr int kCellSize = 32;
inline constexpr int kCellStep = 33;

// The cells of the first three periods that hold no element (1..16, 20..29, 38..47).
bool IsGapCell(int cell);

struct ElementCell {
  int left = 0;
  int top = 0;
  bool selected = false;
  int elementNumber = 0;  // 0: no element
  std::string symbol;
  std::string name;
  bool Contains(int x, int y) const { return x >= left && x < left + kCellSize && y >= top && y < top + kCellSize; }
};

// The cells built, by index: a file that could not be read, or a damaged record, leaves later cells out.
struct ElementGrid {
  std::map<int, ElementCell> cells;
  std::vector<std::string> messages;  // what went wrong while building, in order
};
// Builds the grid from the texts of the two tables; an empty text builds no cell of its part.
ElementGrid BuildElementGrid(const std::string& periodText, const std::string& lanthText);
// Reads both tables from the data root; a file that cannot be read gives "Error reading file" with its path.
struct GridLoad {
  ElementGrid grid;
  std::vector<std::pair<std::string, std::string>> errors;  // text, caption
};
GridLoad LoadElementGrid(const std::filesystem::path& dataRoot);
// The same tables where `files` finds them (a package folder holds them by bare name).
GridLoad LoadElementGrid(const platform::FileLocator& files);
// The cell at a point (client pixels), -1 outside every cell; gap cells 1..16 are never hit.
int HitTestCell(const ElementGrid& grid, int x, int y);

// "othergrp.txt": line k is group k.
std::vector<std::string> ParseGroupList(const std::string& bytes);

struct MineralCode {
  int group = 0;
  std::array<std::uint8_t, 4> elements{};
  bool HasElement(int element) const;
};
// The codes of the remedies from the whole "minrcode.dat"; a remedy beyond its end has no group and no element.
std::map<int, MineralCode> MineralCodesOf(const std::string& bytes, const std::vector<int>& remedyNumbers);

// How often each element occurs in the codes, and the most frequent elements, most frequent first (equal counts:
// the lower element number first; at most nine, none with count 0).
std::array<int, 256> CountElements(const std::map<int, MineralCode>& codes);
struct ElementRank {
  int count;
  int elementNumber;
};
std::vector<ElementRank> RankElements(const std::array<int, 256>& counts);
// The rank 0.. of an element in the ranking, -1 when it has none.
int RankOf(const std::vector<ElementRank>& ranks, int elementNumber);

}  // namespace suite

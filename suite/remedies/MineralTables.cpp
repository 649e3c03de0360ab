/*
 * Turns the raw texts and bytes of the mineral tables into a grid of placed cells, a list of
 * groups and a code for each remedy, and ranks the elements those codes contain. Loading reads
 * both table texts first and then builds the grid, so a failed read costs only its own part. A
 * cell's index and place come from the order of the records, not from their row and column fields.
 * Codes are counted first, and the counts are then ranked.
 */
#include "suite/remedies/MineralTables.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace suite {

namespace {

// Reads records "row*col*element*symbol*name" CR LF one by one; a missing field gives its message.
class RecordReader {
 public:
  // Keeps a reference, so the text must outlive the reader.
  explicit RecordReader(const std::string& text) : m_text(text) {}

  // False with `message` set when the record is damaged.
  bool Next(ElementCell& cell, std::string& message) {
    static const char* const kFieldErrors[] = {"Error in row number", "Error in col number", "Error in element number",
                                               "Error in element"};
    std::array<std::string, 4> fields;
    // Fields are searched only up to the end of the current line, so a record with too few "*"
    // cannot borrow one from the next.
    const std::size_t lineEnd = std::min(m_text.find('\r', m_pos), m_text.size());
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const std::size_t star = m_text.find('*', m_pos);
      if (star >= lineEnd) {
        message = kFieldErrors[f];
        return false;
      }
      fields[f] = m_text.substr(m_pos, star - m_pos);
      m_pos = star + 1;
      // A number field that runs into the next field (its "*" missing) is no number.
      if (f < 3 && (fields[f].empty() || fields[f].find_first_not_of("0123456789 ") != std::string::npos)) {
        message = kFieldErrors[f];
        return false;
      }
    }
    const std::size_t cr = m_text.find('\r', m_pos);
    if (cr == std::string::npos) {
      message = "Error in element";
      return false;
    }
    cell.elementNumber = std::atoi(fields[2].c_str());
    cell.symbol = fields[3].substr(0, 4);
    cell.name = m_text.substr(m_pos, cr - m_pos);
    // Steps over CR and LF. Past the end of the text the next search finds no "*", and the call
    // reports a bad row number.
    m_pos = cr + 2;
    return true;
  }

 private:
  const std::string& m_text;
  std::size_t m_pos = 0;
};

ElementCell CellAt(int left, int top) {
  ElementCell cell;
  cell.left = left;
  cell.top = top;
  return cell;
}

}  // namespace

// The ranges follow the index at 18 cells a row: 20 is row 1, column 2, and 38 is row 2, column 2.
bool IsGapCell(int cell) {
  return (cell >= 1 && cell <= 16) || (cell >= 20 && cell <= 29) || (cell >= 38 && cell <= 47);
}

ElementGrid BuildElementGrid(const std::string& periodText, const std::string& lanthText) {
  ElementGrid grid;
  std::string message;
  if (!periodText.empty()) {
    RecordReader reader(periodText);
    for (int i = 0; i < kMainCellCount; ++i) {
      // Cell 57 is column 3, row 3, so it sits at x = 16 + 99 = 115, y = 30 + 99 = 129.
      ElementCell cell = CellAt(16 + kCellStep * (i % 18), 30 + kCellStep * (i / 18));
      // Gap cells use up no record, so the file holds records for the other cells only. After a
      // damaged record the reader's position is no longer at a line start, so building stops
      // there.
      if (!IsGapCell(i) && !reader.Next(cell, message)) {
        grid.messages.push_back(message);
        break;
      }
      grid.cells[i] = std::move(cell);
    }
  }
  if (!lanthText.empty()) {
    RecordReader reader(lanthText);
    for (int k = 0; k < kElementCellCount - kMainCellCount; ++k) {
      // Fifteen cells a row: cell 117 is at (116, 265), and cell 132 starts the second row at
      // (116, 298).
      ElementCell cell = CellAt(116 + kCellStep * (k % 15), 265 + kCellStep * (k / 15));
      if (!reader.Next(cell, message)) {
        grid.messages.push_back(message);
        break;
      }
      grid.cells[kMainCellCount + k] = std::move(cell);
    }
  }
  return grid;
}

GridLoad LoadElementGrid(const std::filesystem::path& dataRoot) {
  return LoadElementGrid(platform::FileLocator::UnderDataRoot(dataRoot));
}

GridLoad LoadElementGrid(const platform::FileLocator& files) {
  GridLoad load;
  std::array<std::string, 2> texts;
  const char* const names[] = {"period.txt", "lanth.txt"};
  for (std::size_t f = 0; f < texts.size(); ++f) {
    const std::filesystem::path path = files.Locate(names[f]);
    try {
      texts[f] = platform::ReadFileText(path);
    } catch (const std::exception&) {
      // The text stays empty, which makes the builder skip that table without a message of its
      // own.
      load.errors.emplace_back("Error reading file", path.string());
    }
  }
  load.grid = BuildElementGrid(texts[0], texts[1]);
  return load;
}

// Gap cells 20..29 and 38..47 can still be returned, so callers check for them where it matters.
// The one-pixel strip between cells belongs to none.
int HitTestCell(const ElementGrid& grid, int x, int y) {
  for (const auto& [index, cell] : grid.cells)
    if (!(index >= 1 && index <= 16) && cell.Contains(x, y)) return index;
  return -1;
}

std::vector<std::string> ParseGroupList(const std::string& bytes) {
  std::vector<std::string> groups;
  std::size_t o = 0;
  while (o + 1 < bytes.size()) {
    const std::size_t cr = std::min(bytes.find('\r', o), bytes.size());
    // Lines are cut to 99 bytes. An empty line still gives an entry, so the lines after it keep
    // their numbers.
    groups.push_back(bytes.substr(o, std::min<std::size_t>(cr - o, 99)));
    o = cr + 2;
  }
  return groups;
}

bool MineralCode::HasElement(int element) const {
  // 0 and 255 mark empty places in a code, so a cell without an element, whose number is 0,
  // matches no remedy.
  return element != 0 && element != 255 && std::find(elements.begin(), elements.end(), element) != elements.end();
}

std::map<int, MineralCode> MineralCodesOf(const std::string& bytes, const std::vector<int>& remedyNumbers) {
  std::map<int, MineralCode> codes;
  for (int n : remedyNumbers) {
    MineralCode code;
    const std::size_t at = std::size_t(n) * 6;
    if (n >= 0 && at + 6 <= bytes.size()) {
      // Low byte first: remedy 10 starts at byte 60, and the bytes 44 and 1 there give group 44 +
      // 256 = 300. The casts keep bytes above 127 from turning negative.
      code.group = static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
      for (std::size_t e = 0; e < 4; ++e) code.elements[e] = static_cast<std::uint8_t>(bytes[at + 2 + e]);
    }
    codes[n] = code;
  }
  return codes;
}

std::array<int, 256> CountElements(const std::map<int, MineralCode>& codes) {
  std::array<int, 256> counts{};
  for (const auto& [remedy, code] : codes)
    for (std::uint8_t e : code.elements)
      if (e != 0 && e != 255) ++counts[e];
  return counts;
}

std::vector<ElementRank> RankElements(const std::array<int, 256>& counts) {
  std::vector<ElementRank> ranks;
  for (int e = 1; e < 200; ++e)
    if (counts[std::size_t(e)] > 0) ranks.push_back({counts[std::size_t(e)], e});
  // The entries go in by rising element number and a stable sort keeps that order among equals:
  // counts 4, 7, 4 for elements 11, 17, 20 rank as 17, 11, 20.
  std::stable_sort(ranks.begin(), ranks.end(),
                   [](const ElementRank& a, const ElementRank& b) { return a.count > b.count; });
  if (ranks.size() > 9) ranks.resize(9);
  return ranks;
}

int RankOf(const std::vector<ElementRank>& ranks, int elementNumber) {
  for (std::size_t k = 0; k < ranks.size(); ++k)
    if (ranks[k].elementNumber == elementNumber) return int(k);
  return -1;
}

}  // namespace suite

#pragma once
// The credits roll of the About box: lines scroll up one pixel a tick inside a framed area. The last character
// of each line is its style and is never drawn; a line's style decides its height, and the next line starts
// once the earlier one has moved up by that height. A picture line scrolls in row by row like a line.
#include <string>
#include <string_view>
#include <vector>

namespace controls {

enum class CreditStyle { Picture, Heading, Title, Subtitle, Link, Small, Normal };

CreditStyle StyleOfCredit(std::string_view line);
// The pixel height of a style's font (the picture has its own).
int CreditHeight(CreditStyle style);
// The line without its style character.
std::string CreditText(std::string_view line);

class CreditsRoll {
 public:
  CreditsRoll(std::vector<std::string> lines, int pictureHeight);

  // One tick: the next line is taken when the current one has moved up by the line height, then the area
  // scrolls by one pixel.
  void Tick();

  int LineIndex() const { return m_index; }  // of the current line; -1 before the first
  const std::string& Current() const { return m_current; }
  bool NewLine() const { return m_newLine; }  // a line was taken on the last tick
  void ClearNewLine() { m_newLine = false; }
  int RowsIn() const { return m_rowsIn; }  // pixels the current line has moved up
  int LineHeight() const { return m_lineHeight; }
  bool PictureScrolling() const { return m_picture; }

 private:
  void TakeNextLine();

  std::vector<std::string> m_lines;
  int m_pictureHeight;
  int m_index = -1;
  std::string m_current;
  int m_counter = 1;
  int m_lineHeight = 15;
  int m_rowsIn = 0;
  bool m_newLine = false;
  bool m_picture = false;
};

}  // namespace controls

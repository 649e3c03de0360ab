#pragma once
// The choices of the drug mark and author filters as the repertorisation reads them.
#include <array>
#include <string>
#include <vector>

namespace suite {

// Drug mark filter: grades One..Five, or All (grades 1 to 6). The mask has bit g - 1 for each counted grade g.
struct DrugMarkChoice {
  std::array<bool, 5> grades{};
  bool all = false;
  // A click on a single grade unticks All; a click on All unticks the single grades.
  void ClickGrade(int grade, bool ticked);  // 1..5
  void ClickAll(bool ticked);
  double Mask() const;
};

// Author filter: the book codes 1..17 with their box texts; code 10 has no visible box.
struct AuthorBook {
  int code;
  int boxId;
  const char* text;
  bool visible;
};
const std::array<AuthorBook, 17>& AuthorBooks();
// The chosen book codes (`ticked[code - 1]`), in code order; a hidden box is never chosen.
std::vector<int> ChosenAuthorCodes(const std::array<bool, 17>& ticked);

}  // namespace suite

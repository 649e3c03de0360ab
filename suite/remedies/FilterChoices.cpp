/*
 * Turns drug mark ticks into a bit mask and author ticks into a list of book codes, both computed
 * afresh on each call, while the two click methods keep All and the single grades from being
 * ticked together.
 */
#include "suite/remedies/FilterChoices.h"

namespace suite {

namespace {
constexpr int kAllGrades = 6;
}

void DrugMarkChoice::ClickGrade(int grade, bool ticked) {
  if (grade < 1 || grade > 5) return;
  grades[std::size_t(grade - 1)] = ticked;
  // Cleared on unticking a grade too, so after an accepted click only the single grades count.
  all = false;
}

void DrugMarkChoice::ClickAll(bool ticked) {
  all = ticked;
  grades.fill(false);
}

double DrugMarkChoice::Mask() const {
  int mask = 0;
  if (all) {
    // All includes grade 6, which has no tick of its own: the mask is 63, while grades 1 and 3
    // alone give 1 + 4 = 5.
    for (int g = 1; g <= kAllGrades; ++g) mask += 1 << (g - 1);
  } else {
    for (int g = 1; g <= 5; ++g)
      if (grades[std::size_t(g - 1)]) mask += 1 << (g - 1);
  }
  return mask;
}

const std::array<AuthorBook, 17>& AuthorBooks() {
  static const std::array<AuthorBook, 17> books = {{
      {1, 1026, "Mervale", true},
      {2, 1027, "Yarlow", true},
      {3, 1029, "Grisenthal", true},
      {4, 1028, "Haverell", true},
      {5, 1030, "Erskell", true},
      {6, 1031, "Nolvey", true},
      {7, 1032, "Therap", true},
      {8, 1033, "Fever", true},
      {9, 1034, "Special", true},
      {10, 1035, "&Rare Rep.", false},
      {11, 1036, "Complete", true},
      {12, 1037, "Fenwright", true},
      {13, 1038, "Zorell", true},
      {14, 1040, "Ivesham", true},
      {15, 1753, "Jassels", true},
      {16, 1754, "Ostley", true},
      {17, 1765, "Rimbold", true},
  }};
  return books;
}

std::vector<int> ChosenAuthorCodes(const std::array<bool, 17>& ticked) {
  std::vector<int> codes;
  // The table is in ascending code order, so the result is too.
  for (const AuthorBook& b : AuthorBooks())
    if (b.visible && ticked[std::size_t(b.code - 1)]) codes.push_back(b.code);
  return codes;
}

}  // namespace suite

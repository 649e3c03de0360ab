#pragma once
// The lines of the program's About box roll.
#include <string>
#include <vector>

namespace lumetra {

// The 56 lines of the roll, each ending in its style character.
const std::vector<std::string>& AboutCredits();

}  // namespace lumetra

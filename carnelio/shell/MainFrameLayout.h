#pragma once
// The split of Carnelio's main frame between the navigation tree and the right pane.

namespace carnelio {

// The width of the tree's pane: the frame's client width / d + 65 pixels, with d = 4 × screen width / 800 in
// integer arithmetic (4 at 800 pixels, 5 at 1024, 3 at 640; at least 1 on a tiny screen).
constexpr int LeftPaneWidth(int clientWidth, int screenWidth) {
  int d = 4 * screenWidth / 800;
  if (d < 1) d = 1;
  return clientWidth / d + 65;
}

}  // namespace carnelio

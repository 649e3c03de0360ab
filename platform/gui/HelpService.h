#pragma once
// The programs' help: a help file of the data root opened at a topic. When the help file is installed the
// viewer opens it (the desktop's handler for the file, unless a program or test sets its own viewer); when it
// is not, the user is told so plainly.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// What a help call asks for: the table of contents, or a topic by its context number.
enum class HelpCommand { Contents = 1, Context = 15 };

class HelpService {
 public:
  // Opens `file` at `topic`; false when it could not be shown.
  using Viewer = std::function<bool(const std::filesystem::path& file, HelpCommand command, unsigned long topic)>;

  // Shows the topic of `file`. Returns true when the viewer showed it; false after a message when the file is
  // not installed or the viewer failed.
  static bool Show(const std::filesystem::path& file, HelpCommand command, unsigned long topic);

  // Replaces the viewer (nullptr restores the desktop's handler).
  static void SetViewer(Viewer viewer);
};

}  // namespace platform

#pragma once
// A failure an engine reports to its caller instead of showing it: the user's text exactly as the interface
// shows it, and for a file that could not be opened the file's path as the box's caption.
#include <string>
#include <vector>

namespace suite {

struct EngineMessage {
  std::string text;
  std::string caption;
  bool operator==(const EngineMessage&) const = default;
};

using EngineMessages = std::vector<EngineMessage>;

// The texts alone, in order.
inline std::vector<std::string> MessageTexts(const EngineMessages& messages) {
  std::vector<std::string> texts;
  for (const EngineMessage& m : messages) texts.push_back(m.text);
  return texts;
}

}  // namespace suite

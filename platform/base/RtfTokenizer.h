#pragma once
// Splits RTF bytes into groups, control words, control symbols, hexadecimal bytes and plain text. Report files
// come from outside: the tokenizer never reads past its input and stops with an RtfError on anything it cannot
// take (an unbalanced brace, input cut inside a group, a parameter out of range, a group nested too deep, input
// over the size limit).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/BinaryIO.h"

namespace platform {

class RtfError : public FormatError {
 public:
  using FormatError::FormatError;
};

struct RtfToken {
  enum class Kind {
    GroupStart,  // "{"
    GroupEnd,    // "}"
    Word,        // "\b0": word "b", parameter 0; "\par": no parameter
    Symbol,      // "\*", "\~", "\\": the character after the backslash
    Hex,         // "\'e9": the byte 0xE9
    Text,        // plain bytes, line ends dropped
  };
  Kind kind = Kind::Text;
  std::string_view word;  // Word: the letters; Text: the bytes
  std::optional<int> param;
  char symbol = 0;         // Symbol
  unsigned char byte = 0;  // Hex
};

class RtfTokenizer {
 public:
  static constexpr std::size_t kMaxBytes = 32u << 20;
  static constexpr int kMaxDepth = 512;
  static constexpr std::size_t kMaxWordLength = 32;

  // Throws RtfError when the input is over the size limit or does not start with "{\rtf".
  explicit RtfTokenizer(std::string_view rtf);

  // The next token; nothing after the group that closes the document. Throws RtfError.
  std::optional<RtfToken> Next();
  int Depth() const { return depth_; }

 private:
  RtfToken ReadControl();
  RtfToken ReadText();
  void SkipBinary(int count);
  [[noreturn]] void Fail(const std::string& what) const;

  std::string_view in_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool done_ = false;
};

}  // namespace platform

/*
 * Cuts RTF input into tokens on demand, in a single forward pass. Next looks at the byte at pos_
 * and either handles a brace or line end itself or hands over to ReadControl or ReadText, which
 * leave pos_ just past what they took. depth_ counts the open groups, and done_ ends the stream
 * once the outermost group closes. Text and word tokens are views into the input, so its bytes
 * must outlive them.
 */
#include "platform/base/RtfTokenizer.h"

#include <charconv>

namespace platform {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

RtfToken Token(RtfToken::Kind kind) {
  RtfToken token;
  token.kind = kind;
  return token;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfTokenizer::RtfTokenizer(std::string_view rtf) : in_(rtf) {
  if (rtf.size() > kMaxBytes)
    throw RtfError("The rich text is larger than " + std::to_string(kMaxBytes >> 20) + " MB.");
  // The required opening brace makes the first token a GroupStart, so depth_ is at least 1 before
  // a closing brace can lower it.
  if (!rtf.starts_with("{\\rtf")) throw RtfError("The file is not rich text.");
}

void RtfTokenizer::Fail(const std::string& what) const {
  throw RtfError("The rich text is damaged at byte " + std::to_string(pos_) + ": " + what + ".");
}

std::optional<RtfToken> RtfTokenizer::Next() {
  while (!done_) {
    if (pos_ >= in_.size()) Fail("it ends inside a group");
    const char c = in_[pos_];
    if (c == '{') {
      if (++depth_ > kMaxDepth) Fail("groups nested too deep");
      ++pos_;
      return Token(RtfToken::Kind::GroupStart);
    }
    if (c == '}') {
      ++pos_;
      // Bytes after the outermost closing brace are never looked at.
      if (--depth_ == 0) done_ = true;
      return Token(RtfToken::Kind::GroupEnd);
    }
    if (c == '\\') return ReadControl();
    // A line end also splits text: "ab", line end, "cd" gives two Text tokens.
    if (c == '\r' || c == '\n') {
      ++pos_;
      continue;
    }
    return ReadText();
  }
  return std::nullopt;
}

RtfToken RtfTokenizer::ReadControl() {
  ++pos_;  // the backslash
  if (pos_ >= in_.size()) Fail("it ends after a backslash");
  const char c = in_[pos_];
  if (c == '\'') {
    if (pos_ + 2 >= in_.size()) Fail("it ends inside a hexadecimal byte");
    const int high = HexValue(in_[pos_ + 1]);
    const int low = HexValue(in_[pos_ + 2]);
    if (high < 0 || low < 0) Fail("a hexadecimal byte has other characters");
    pos_ += 3;
    RtfToken token = Token(RtfToken::Kind::Hex);
    // For "\'e9", 14 * 16 + 9 = 233.
    token.byte = static_cast<unsigned char>(high * 16 + low);
    return token;
  }
  if (!IsLetter(c)) {
    // An escaped brace leaves here as a Symbol, so it does not change depth_. After a backslash
    // and CR LF only the CR is taken; Next drops the LF, which leaves one paragraph end.
    ++pos_;
    RtfToken token = Token(RtfToken::Kind::Symbol);
    // A backslash before a line end is a paragraph end.
    token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
    return token;
  }
  const std::size_t start = pos_;
  while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
  if (pos_ - start > kMaxWordLength) Fail("a control word is too long");
  RtfToken token = Token(RtfToken::Kind::Word);
  token.word = in_.substr(start, pos_ - start);
  const std::size_t numberStart = pos_;
  if (pos_ < in_.size() && in_[pos_] == '-') ++pos_;
  while (pos_ < in_.size() && IsDigit(in_[pos_])) ++pos_;
  // The last byte must be a digit, since "-" alone also moves pos_ past numberStart.
  if (pos_ > numberStart && IsDigit(in_[pos_ - 1])) {
    int value = 0;
    const auto [end, ec] = std::from_chars(in_.data() + numberStart, in_.data() + pos_, value);
    if (ec != std::errc() || end != in_.data() + pos_) Fail("a number is out of range");
    token.param = value;
  } else {
    pos_ = numberStart;  // a lone "-" belongs to the text
  }
  if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting space
  // This must follow the delimiter step, so that the count starts at the first data byte.
  if (token.word == "bin" && token.param) SkipBinary(*token.param);
  return token;
}

// "\binN" is followed by N bytes of binary data, braces and backslashes included, that no reader here uses.
void RtfTokenizer::SkipBinary(int count) {
  if (count < 0) Fail("binary data has a negative length");
  // Comparing with the bytes left avoids a sum that could overflow.
  if (std::size_t(count) > in_.size() - pos_) Fail("binary data runs past the end");
  pos_ += std::size_t(count);
}

RtfToken RtfTokenizer::ReadText() {
  const std::size_t start = pos_;
  // Next calls this only on a byte that does not stop the loop, so the token is never empty and
  // pos_ always advances.
  while (pos_ < in_.size()) {
    const char c = in_[pos_];
    if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') break;
    ++pos_;
  }
  RtfToken token = Token(RtfToken::Kind::Text);
  token.word = in_.substr(start, pos_ - start);
  return token;
}

}  // namespace platform

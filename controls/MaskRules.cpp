/*
 * Decides, character by character, what a masked text takes. TypeChar runs Check, which types a
 * due separator and tests the character against the valid set or the mask, and then Char, which
 * overwrites, inserts and adds the separator that follows. Separators come back through TypeChar
 * with sending_ set, which skips Check and stops further separators. The selection runs from
 * selStart_ to caret_.
 */
#include "controls/MaskRules.h"

#include <algorithm>

namespace controls {

namespace {

bool IsPrintable(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u != 0x7F;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters of Windows-1252: ASCII, the accented letters and the few in the 0x80 row.
bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
  if (u == 0x8A || u == 0x8C || u == 0x8E || u == 0x9A || u == 0x9C || u == 0x9E || u == 0x9F) return true;
  // 0xD7 and 0xF7 are the multiplication and division signs, not letters.
  return u >= 0xC0 && u != 0xD7 && u != 0xF7;
}

bool InRange(char c, char low, char high) { return c >= low && c <= high; }

// Limits a digit by its place and by the digit before it in `reference`. In date mode a '3' at
// position 0 leaves 0 and 1 for position 1, so "31" passes and "32" does not; in time mode a '2'
// there leaves 0 to 3, so "23" passes and "24" does not.
bool ZeroRule(char c, std::size_t pos, bool dateMode, std::string_view reference) {
  if (!IsDigit(c)) return false;
  if (dateMode) {
    if (pos == 0) return InRange(c, '0', '3');
    if (pos == 1 && !reference.empty() && reference[0] == '3') return InRange(c, '0', '1');
    if (pos == 3) return InRange(c, '0', '1');
    if (pos == 4 && reference.size() > 3 && reference[3] == '1') return InRange(c, '0', '2');
    return true;
  }
  if (pos == 0) return InRange(c, '0', '2');
  if (pos == 1 && !reference.empty() && reference[0] == '2') return InRange(c, '0', '3');
  if (pos == 3) return InRange(c, '0', '5');
  return true;
}

constexpr int kKeyBack = 8;
constexpr int kKeyInsert = 45;
constexpr int kKeyDelete = 46;

}  // namespace

bool MaskAccepts(char maskChar, char c, std::size_t pos, bool dateMode, std::string_view reference) {
  switch (maskChar) {
    case '#': return IsDigit(c) || c == ' ' || c == 'k' || c == 'm';
    case '0': return ZeroRule(c, pos, dateMode, reference);
    case '9': return IsDigit(c) || (IsPrintable(c) && c != ' ');
    case '?': return IsLetter(c) || c == ' ';
    case 'A': return IsLetter(c) || IsDigit(c);
    case 'L': return IsLetter(c);
    case 'a': return IsLetter(c) || IsDigit(c) || c == ' ';
    case '&': return IsPrintable(c);
    default: return false;
  }
}

// An empty mask only clears maskOn_; the old mask and literal stay stored. A literal of another
// length is dropped so that literal_ and mask_ share their indexes.
void MaskEditModel::SetMask(std::string_view mask, std::string_view literal, std::string_view validChars) {
  maskOn_ = false;
  if (mask.empty()) return;
  mask_ = mask;
  literal_ = literal.size() == mask.size() ? std::string(literal) : std::string();
  valid_ = validChars;
  maskOn_ = true;
}

void MaskEditModel::SetText(std::string text) {
  text_ = std::move(text);
  selStart_ = caret_ = std::min(caret_, text_.size());
}

void MaskEditModel::SetSelection(std::size_t start, std::size_t end) {
  selStart_ = std::min({start, end, text_.size()});
  caret_ = std::min(std::max(start, end), text_.size());
}

bool MaskEditModel::SwallowsKey(int windowsKeyCode) const {
  return maskOn_ && (windowsKeyCode == kKeyInsert || windowsKeyCode == kKeyDelete || windowsKeyCode == kKeyBack);
}

bool MaskEditModel::TypeChar(char c) {
  if (!sending_ && !Check(c)) {
    Reject();
    return false;
  }
  return Char(c);
}

bool MaskEditModel::Check(char c) {
  if (!maskOn_ || !IsPrintable(c)) return true;
  // A selection collapses to its start, so typing over several characters replaces just the first.
  caret_ = selStart_;
  if (caret_ < mask_.size() && !literal_.empty() && literal_[caret_] != '_') TypeSeparator(literal_[caret_]);
  const std::size_t pos = caret_;
  // These characters pass at any position, before the mask character is looked at.
  if (valid_.find(c) != std::string::npos) return true;
  if (pos >= mask_.size()) return false;
  return MaskAccepts(mask_[pos], c, pos, dateMode_, text_);
}

bool MaskEditModel::Char(char c) {
  if (maskOn_ && c == char(kKeyBack)) return true;
  if (maskOn_ && IsPrintable(c)) {
    // Overwrite: the character after the caret goes first.
    selStart_ = std::min(selStart_, caret_);
    // Erasing first lets a full text be overwritten: with a limit of 5, "12/34" takes a digit at
    // caret 0 but rejects one at caret 5.
    text_.erase(selStart_, std::min<std::size_t>(1, text_.size() - selStart_));
    caret_ = selStart_;
  }
  if (!IsPrintable(c)) return true;
  text_.erase(selStart_, caret_ - selStart_);
  caret_ = selStart_;
  if (text_.size() >= limit_) {
    Reject();
    return false;
  }
  text_.insert(caret_, 1, c);
  selStart_ = ++caret_;
  // sending_ keeps this to one separator per typed character; a second one next to it is typed by
  // the next Check.
  if (!sending_ && maskOn_ && caret_ < literal_.size() && literal_[caret_] != '_') TypeSeparator(literal_[caret_]);
  return true;
}

void MaskEditModel::TypeSeparator(char c) {
  sending_ = true;
  TypeChar(c);
  sending_ = false;
}

}  // namespace controls

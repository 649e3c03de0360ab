#pragma once
// The typing rules of the masked edit, on its text and caret. Text is Windows-1252 bytes.
//
// Each position of the text has a mask character that decides what may be typed there; fixed separator
// positions (the literal holds something other than '_') are typed by the control itself; typing overwrites
// the character after the caret; rejected characters beep.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace controls {

// Whether the mask character `maskChar` takes `c`; '0' follows the date or the time rules by position,
// reading `reference` (the text as it stands) for positions 1 and 4.
bool MaskAccepts(char maskChar, char c, std::size_t pos, bool dateMode, std::string_view reference);

class MaskEditModel {
 public:
  // An empty mask switches masking off. The literal is kept only when exactly as long as the mask.
  void SetMask(std::string_view mask, std::string_view literal = {}, std::string_view validChars = {});
  bool MaskOn() const { return maskOn_; }
  const std::string& Mask() const { return mask_; }
  const std::string& Literal() const { return literal_; }

  void SetDateMode(bool dateMode) { dateMode_ = dateMode; }
  bool DateMode() const { return dateMode_; }

  // The edit's state; the widget copies it in before a key and back afterwards.
  void SetText(std::string text);
  const std::string& Text() const { return text_; }
  void SetSelection(std::size_t start, std::size_t end);
  std::size_t Caret() const { return caret_; }
  std::size_t SelectionStart() const { return selStart_; }
  std::size_t SelectionEnd() const { return caret_; }
  void SetLimit(std::size_t limit) { limit_ = limit; }

  // A typed character; returns false when it was rejected (and beeped).
  bool TypeChar(char c);
  // Keys that the mask swallows while it is on (Insert, Delete and Backspace change nothing).
  bool SwallowsKey(int windowsKeyCode) const;

  void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

 private:
  bool Check(char c);
  bool Char(char c);
  void TypeSeparator(char c);
  void Reject() const {
    if (beep_) beep_();
  }

  bool maskOn_ = false;
  bool dateMode_ = true;
  std::string mask_;
  std::string literal_;
  std::string valid_;
  bool sending_ = false;

  std::string text_;
  std::size_t selStart_ = 0;
  std::size_t caret_ = 0;
  std::size_t limit_ = std::string::npos;
  std::function<void()> beep_;
};

}  // namespace controls

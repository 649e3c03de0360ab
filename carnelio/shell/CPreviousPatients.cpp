/*
 * Keeps the numbered list of opened patients and builds each entry's text from the working
 * context; only the registration numbers are stored, so the text is made anew on each Record call.
 */
#include "carnelio/shell/CPreviousPatients.h"

#include <algorithm>

namespace carnelio {
namespace {

std::string TrimRight(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string PreviousPatientText(const CarnelioContext& context) {
  std::string text = context.m_strPatRegNo + " : ";
  const std::string& title = context.m_strPatTitle;
  if (!title.empty()) {
    text += title;
    if (title.size() < 6 && title.back() != '.') text += '.';
    text += ' ';
  }
  text += TrimRight(context.m_strPatFirstName);
  for (const std::string& name : {context.m_strPatMiddleName, context.m_strPatLastName})
    if (std::string trimmed = TrimRight(name); !trimmed.empty()) text += ' ' + trimmed;
  return text;
}

std::optional<CPreviousPatients::Entry> CPreviousPatients::Record(const CarnelioContext& context) {
  const std::string text = PreviousPatientText(context);
  auto found = std::find(m_regNos.begin(), m_regNos.end(), context.m_strPatRegNo);
  // Looked up before the limit is tested, so a listed patient still gets his new text when the
  // list is full. The id comes from his position: the third entry is 402.
  if (found != m_regNos.end()) return Entry{kFirstId + int(found - m_regNos.begin()), text, false};
  if (Count() >= kMaxEntries) return std::nullopt;
  m_regNos.push_back(context.m_strPatRegNo);
  // Count() already includes the new entry, so the first gets 400 and the tenth 409.
  return Entry{kFirstId + Count() - 1, text, true};
}

std::string CPreviousPatients::RegNo(int index) const {
  return index >= 0 && index < Count() ? m_regNos[std::size_t(index)] : std::string();
}

}  // namespace carnelio

/*
 * Converts media names between the Windows-1252 text of a list and the UTF-8 of a file name, and
 * compares them without regard to case.
 */
#include "suite/records/MediaName.h"

#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

std::optional<MediaName> MediaName::OfFile(std::string_view fileName) {
  MediaName name(platform::Utf8ToCp1252(fileName));
  // Converting back must give the same bytes; a name changed on the way would point to a different
  // file.
  if (name.FileName() != fileName) return std::nullopt;
  return name;
}

std::string MediaName::FileName() const { return platform::Cp1252ToUtf8(m_listed); }

bool MediaName::Plain() const {
  return platform::IsPlainFileName(m_listed) && m_listed.find(':') == std::string::npos;
}

bool operator==(const MediaName& a, const MediaName& b) { return platform::EqualsNoCase(a.m_listed, b.m_listed); }

std::weak_ordering operator<=>(const MediaName& a, const MediaName& b) {
  return platform::CompareNoCase(a.m_listed, b.m_listed) <=> 0;
}

}  // namespace suite

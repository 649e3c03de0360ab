#pragma once
// A media file's name as a patient's media list holds it: Windows-1252 text, like every text of the database. Its
// file in the media folder is named as the file system spells names (UTF-8), and is found without regard to ASCII
// letter case, the exact name first. So two names that differ only in ASCII case are one name: they reach one
// file, and whoever lists one holds the other. Every road that compares media names compares them here.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

class MediaName {
 public:
  // As a list holds it.
  explicit MediaName(std::string_view listed) : m_listed(listed) {}
  // The name of a file as the file system spells it; nothing when a list cannot hold it unchanged (a letter
  // Windows-1252 lacks, or bytes that are not UTF-8).
  static std::optional<MediaName> OfFile(std::string_view fileName);

  const std::string& Listed() const { return m_listed; }
  // The name its file has in the media folder.
  std::string FileName() const;
  // A name that may name a file: a plain file name (no separator, "..", drive colon or control character)
  // without ":". A list may hold another, which names no file.
  bool Plain() const;

  friend bool operator==(const MediaName& a, const MediaName& b);
  friend std::weak_ordering operator<=>(const MediaName& a, const MediaName& b);

 private:
  std::string m_listed;
};

}  // namespace suite

/*
 * Works out which file names belong to a package from the text of its list. ParsePatDet splits the
 * text into a first line and entries; PackageOwnFiles adds the names built from the entries to the
 * fixed ones.
 */
#include "suite/archive/PackageList.h"

#include "platform/base/DataPath.h"

namespace suite {

const std::vector<std::string>& PackageTables() {
  static const std::vector<std::string> tables = {"datfile\\Animals.dat",  "datfile\\Anmlcode.dat",
                                                  "datfile\\Drug.dat",     "datfile\\Drugl.dat",
                                                  "datfile\\Fulldrug.txt", "Lanth.txt",
                                                  "datfile\\Minerals.dat", "datfile\\Minrcode.dat",
                                                  "Othergrp.txt",          "Period.txt",
                                                  "datfile\\Plants.dat",   "datfile\\Plcode.dat"};
  return tables;
}

PatDetList ParsePatDet(std::string_view text) {
  PatDetList list;
  bool first = true;
  // "A\r\n7:x\n" gives physician "A" and the one line "7:x"; the empty piece after the last
  // newline is dropped.
  while (true) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first)
      list.physician = line;
    else if (!line.empty())
      list.lines.emplace_back(line);
    first = false;
    if (end == std::string_view::npos) return list;
    text.remove_prefix(end + 1);
  }
}

std::set<std::string> PackageOwnFiles(std::string_view patDetText) {
  std::set<std::string> names = {kPatDetFile, kPackViewerName};
  // Without a backslash npos + 1 wraps to 0, so "Lanth.txt" stays whole.
  for (const std::string& table : PackageTables()) names.insert(table.substr(table.find_last_of('\\') + 1));
  for (const std::string& line : ParsePatDet(patDetText).lines) {
    // "12:x" yields 12.cas, 12.rsy and 12.flw; an entry without a colon is used whole.
    const std::string regno = line.substr(0, line.find(':'));
    for (const char* extension : {".cas", ".rsy", ".flw"})
      if (platform::IsPlainFileName(regno + extension)) names.insert(regno + extension);
  }
  return names;
}

}  // namespace suite

/*
 * Builds the files of a dictionary in memory from a list of entries and then writes them out. One
 * pass over the entries extends the slot image, the offset table and the entry text in step, so
 * that position i in each belongs to entry i. A bad slot throws during this pass, before any file
 * is touched.
 */
#include "suite/wordsearch/DictionaryWriter.h"

#include <stdexcept>

#include "suite/materiamedica/TopicCipher.h"
#include "suite/wordsearch/DictionarySet.h"
#include "platform/base/BinaryIO.h"

namespace suite {

void WriteDictionarySet(const std::filesystem::path& folder, std::string_view name,
                        const std::vector<DictionaryEntry>& entries, bool plainCopy) {
  std::string src, plain;
  platform::ByteWriter ndx;
  for (const auto& entry : entries) {
    const std::string& slot = entry.slot;
    if (slot.empty() || slot.size() > kSlotSize || slot[0] < 'A' || slot[0] > 'Z')
      throw std::invalid_argument("bad dictionary slot \"" + slot + "\"");
    // Padding to exactly 12 characters keeps slot numbers and offsets aligned, as readers divide a
    // byte position by 12.
    src += slot + std::string(kSlotSize - slot.size(), ' ');
    // The offset is taken before the entry's text is added. If the first entry is "Pain" with the
    // line "Ache", the second begins at 6 + 6 = 12.
    ndx.U32(std::uint32_t(plain.size()));
    plain += entry.headword + "\r\n";
    for (const auto& line : entry.lines) plain += line + "\r\n";
  }
  const std::string base = std::string(name);
  platform::AtomicWriteFile(folder / (base + ".src"), src);
  platform::AtomicWriteFile(folder / (base + ".ndx"), ndx.Data());
  platform::AtomicWriteFile(folder / (base + ".xrf"), Encrypt(plain));
  if (plainCopy) platform::AtomicWriteFile(folder / (base + ".dat"), plain);
}

}  // namespace suite

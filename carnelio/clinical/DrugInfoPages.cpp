/*
 * Builds the pages shown for the selected remedy: its relations, its keynotes or its properties.
 * BuildDrugInfoPage picks the page; the first two work from the record and span that DrugData
 * holds, so the matching look-up must have succeeded before. The property page starts from the
 * remedy number, decodes the property bits, and lets the kingdom found there decide which family
 * or mineral files are read. Failures are shown in a box as they occur: the relation and keynote
 * pages are then given up, while the property page is still built with the affected fields empty.
 */
#include "carnelio/clinical/DrugInfoPages.h"

#include <array>

#include "carnelio/clinical/DrugData.h"
#include "suite/remedies/RemedyProperties.h"
#include "suite/remedies/RemedyPropertyDerivation.h"
#include "suite/remedies/RemedyPropertyText.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/dataroot/ReportedError.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace carnelio {
namespace {

constexpr int kTypeBits = 12;
// The first row serves plants, the second the other kind, and the column is the bit number in the
// family code, so the order of the names must not change. Bit 3 reads "Leaves" for a plant and
// "Milk" for an animal.
constexpr std::array<std::array<const char*, kTypeBits>, 2> kTypeNames = {{
    {"Roots", "Stem", "Bark", "Leaves", "Flowers", "Fruit", "Seeds", "Juice", "Extract", "Entire", "Gum/Resin",
     "Alkaloid"},
    {"Animal Process", "Bowel Nosodes", "Corticoids", "Milk", "Moths", "Nosodes", "Sarcode", "Poisons", "Sea Animals",
     "Snakes", "Spiders", "Birds"},
}};

void StopBox(const std::string& text) {
  platform::Prompt(text, platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

// A file of the data root read whole; "Error Opening File" with the path as caption when it cannot be.
std::optional<std::string> ReadDataFile(const std::filesystem::path& dataRoot, std::string_view relative) {
  const std::filesystem::path path = platform::ResolveDataPath(dataRoot, relative);
  try {
    return platform::ReadFileText(path);
  } catch (const std::exception&) {
    platform::Prompt("Error Opening File", platform::PromptButtons::Ok, platform::PromptIcon::None, path.string());
    return std::nullopt;
  }
}

// Trailing blanks, then trailing commas, cut.
std::string WithoutTrailingSeparators(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.back() == ',') text.pop_back();
  // Blanks go first because the lists are built with ", " after each word: "Roots, Stem, " becomes
  // "Roots, Stem". A blank that stood before the cut commas would stay.
  return text;
}

// Line `number` (counted from 1) of a name list; empty for 0 or a line the list does not have.
std::string LineOf(const std::vector<std::string>& lines, int number) {
  // The lower bound is tested before the conversion to an unsigned type, so a negative number
  // gives an empty text instead of a huge index.
  return number >= 1 && std::size_t(number) <= lines.size() ? lines[std::size_t(number - 1)] : std::string();
}

// The text up to its first empty line.
std::string_view UpToEmptyLine(std::string_view text) {
  // A leading line break is itself an empty line, which the search below would miss when a record
  // follows it directly.
  if (text.starts_with("\r\n")) return {};
  const std::size_t blank = text.find("\r\n\r\n");
  // The two extra characters keep the line break of the last record: "a", "b", an empty line and
  // "c" give "a" and "b", both still ended by CR LF.
  return blank == std::string_view::npos ? text : text.substr(0, blank + 2);
}

// The records of a table text: its CR LF ended lines, and a last line without them.
std::size_t RecordCount(std::string_view table) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < table.size(); ++count) {
    // Without a further line feed the position jumps to the end, so an unfinished last line still
    // counts once, and an empty table counts zero.
    const std::size_t lf = table.find('\n', at);
    at = lf == std::string_view::npos ? table.size() : lf + 1;
  }
  return count;
}

// The element cells one table builds; the grid's message only when a record of it is damaged, not when the
// table merely holds fewer elements than the grid has cells.
std::vector<suite::ElementCell> TableElements(std::string_view text, bool lanthanides,
                                                std::vector<std::string>& messages) {
  const std::string table(UpToEmptyLine(text));
  // The other table is passed empty, so the builder's messages and cells belong to this table
  // alone.
  const suite::ElementGrid grid =
      lanthanides ? suite::BuildElementGrid({}, table) : suite::BuildElementGrid(table, {});
  std::vector<suite::ElementCell> cells;
  for (const auto& [index, cell] : grid.cells)
    if (cell.elementNumber != 0) cells.push_back(cell);
  // With 15 records and 15 numbered cells a message is dropped; with 14 cells a record was lost,
  // and the first message is passed on.
  if (!grid.messages.empty() && cells.size() < RecordCount(table)) messages.push_back(grid.messages.front());
  return cells;
}

// Find takes a position in the table here, not the remedy number, so the records are gone through
// until one carries the number. Positions without a record are skipped.
const suite::RemedyData* RecordNumbered(const suite::CRemedyTable& table, int number) {
  for (int key = 0; key < table.RecordCount(); ++key)
    if (const suite::RemedyData* r = table.Find(key); r && r->number == number) return r;
  return nullptr;
}

FamilyTypes FamilyLookup(const std::filesystem::path& dataRoot, suite::KingdomKind kind, int remedyNumber) {
  const suite::KingdomTables& files = suite::TablesOf(kind);
  std::optional<std::string> codes = ReadDataFile(dataRoot, std::string("datfile\\") + files.codesFile);
  std::optional<std::string> names = ReadDataFile(dataRoot, std::string("datfile\\") + files.namesFile);
  // Both files are tried before this test, so the user is told about each one that cannot be
  // opened.
  if (!codes || !names) return {};
  try {
    const std::uint32_t code = suite::CodesOf(*codes, {remedyNumber}, files.codesFile).at(remedyNumber);
    return FamilyTypesOf(code, suite::ParseNameList(*names), kind);
  } catch (const suite::ReportedError& error) {
    platform::Prompt(error.Box());
    return {};
  }
}

// The elements text and the common group of a mineral.
std::pair<std::string, std::string> MineralLookup(const std::filesystem::path& dataRoot, int remedyNumber) {
  std::optional<std::string> codes = ReadDataFile(dataRoot, "datfile\\Minrcode.dat");
  if (!codes) return {};
  // Codes take six bytes each, counted from remedy 0. A file of 60 bytes covers remedies 0 to 9;
  // remedy 10 would start at byte 60 and is refused here, before the code is decoded.
  if (remedyNumber < 0 || std::size_t(remedyNumber) * 6 >= codes->size()) {
    StopBox("Drug Data not found");
    return {};
  }
  const suite::MineralCode code = suite::MineralCodesOf(*codes, {remedyNumber}).at(remedyNumber);
  std::vector<std::string> messages;
  // An element table that cannot be read counts as empty, so the elements of the other one are
  // still listed.
  const std::string elements = ElementsText(ReadDataFile(dataRoot, "period.txt").value_or(""),
                                            ReadDataFile(dataRoot, "lanth.txt").value_or(""), code, messages);
  for (const std::string& message : messages) StopBox(message);
  std::string group;
  if (std::optional<std::string> groups = ReadDataFile(dataRoot, "othergrp.txt"))
    group = LineOf(suite::ParseGroupList(*groups), code.group);
  return {elements, group};
}

std::optional<std::string> RelationPage(const DrugData& drugs) {
  if (!drugs.RelationRecord()) {
    StopBox("Insufficient memory");
    return std::nullopt;
  }
  // Goes from abbreviation to number to record, since the full name is taken from the record. An
  // unknown abbreviation gives an empty name.
  auto fullNameOf = [&drugs](const std::string& abbreviation) {
    const suite::CRemedyTable* table = drugs.RemedyTable();
    std::string name = abbreviation;
    int number = 0;
    if (!table || !table->FindByAbbreviation(number, name)) return std::string();
    const suite::RemedyData* record = RecordNumbered(*table, number);
    return record ? record->fullName : std::string();
  };
  return suite::BuildRelationPage(*drugs.RelationRecord(), fullNameOf, suite::PageLayout::DrugInfo).html;
}

std::optional<std::string> KeynotePage(const DrugData& drugs, const std::filesystem::path& dataRoot) {
  const suite::KeynoteSpan span = drugs.KeynoteSpan();
  std::string text;
  try {
    platform::FileReader file(platform::ResolveDataPath(dataRoot, "datfile\\keynote.dat"));
    // The offset is limited to the file size first, so the subtraction below cannot wrap round. In
    // a file of 1000 bytes, a span of 300 from 900 reads 100 bytes, and one starting at 1200 reads
    // none.
    const std::uint64_t offset = std::min<std::uint64_t>(span.offset, file.Size());
    const platform::Bytes bytes =
        file.ReadAt(offset, std::size_t(std::min<std::uint64_t>(span.length, file.Size() - offset)));
    text.assign(bytes.begin(), bytes.end());
  } catch (const std::exception&) {
    StopBox("Error Opening File 'keynote.dat'");
    return std::nullopt;
  }
  return suite::BuildKeynotePage(text);
}

}  // namespace

PropertyBits ReadPropertyBits(std::uint32_t value) {
  PropertyBits bits;
  for (int bit = 0; bit < 32; ++bit) {
    if (!(value & (std::uint32_t{1} << bit))) continue;
    // This bit stands for "None" and is handled before the bit number is used as an index into the
    // property rows.
    if (bit == suite::kRemedyPropertyCount) {
      bits.basic += "None, ";
      continue;
    }
    const suite::RemedyProperty& property = suite::RemedyProperties()[std::size_t(bit)];
    // Kingdom words replace one another, so with several kingdom bits set the highest one stays,
    // whereas basic properties are collected in bit order.
    if (property.kingdom != 0)
      bits.kingdom = property.word;
    else
      bits.basic += std::string(suite::EditorBoxOf(property.number).test) + ", ";
  }
  bits.basic = WithoutTrailingSeparators(bits.basic);
  return bits;
}

FamilyTypes FamilyTypesOf(std::uint32_t code, const std::vector<std::string>& families, suite::KingdomKind kind) {
  FamilyTypes types;
  types.classType = WithoutTrailingSeparators(LineOf(families, int(code / 65536)));
  const auto& names = kTypeNames[kind == suite::KingdomKind::Plant ? 0 : 1];
  for (int bit = 0; bit < kTypeBits; ++bit)
    if (code & (std::uint32_t{1} << bit)) types.specificType += std::string(names[std::size_t(bit)]) + ", ";
  types.specificType = WithoutTrailingSeparators(types.specificType);
  return types;
}

std::string ElementsText(const std::string& periodText, const std::string& lanthText, const suite::MineralCode& code,
                         std::vector<std::string>& messages) {
  std::string text;
  // Elements of the period table come first, then the lanthanides, with no separator between them:
  // a cell Calcium, Ca, 20 adds "Calcium(Ca,20)" and the next follows directly.
  for (bool lanthanides : {false, true})
    for (const suite::ElementCell& cell : TableElements(lanthanides ? lanthText : periodText, lanthanides, messages))
      if (code.HasElement(cell.elementNumber))
        text += cell.name + "(" + cell.symbol + "," + std::to_string(cell.elementNumber) + ")";
  return text;
}

suite::DrugPropertyFields LoadDrugProperties(const std::filesystem::path& dataRoot,
                                               const suite::CRemedyTable& table, int remedyNumber) {
  suite::DrugPropertyFields fields;
  if (const suite::RemedyData* record = RecordNumbered(table, remedyNumber)) {
    fields[suite::kPropAbbreviation] = record->abbreviation;
    fields[suite::kPropFullName] = record->fullName;
  }
  const PropertyBits bits = ReadPropertyBits(table.GetDrugLValue(remedyNumber));
  fields[suite::kPropKingdom] = bits.kingdom;
  fields[suite::kPropBasicProperties] = bits.basic;
  // These words are compared with the text ReadPropertyBits took from the property rows, so a
  // changed spelling there must be changed here as well. Another kingdom, or none, reads no
  // further files.
  if (bits.kingdom == "Plant" || bits.kingdom == "Animal") {
    const FamilyTypes types = FamilyLookup(
        dataRoot, bits.kingdom == "Plant" ? suite::KingdomKind::Plant : suite::KingdomKind::Animal, remedyNumber);
    fields[suite::kPropClassType] = types.classType;
    fields[suite::kPropSpecificType] = types.specificType;
  } else if (bits.kingdom == "Mineral") {
    // The pair is unpacked in the order MineralLookup returns it, elements before group.
    std::tie(fields[suite::kPropElements], fields[suite::kPropCommonGroup]) = MineralLookup(dataRoot, remedyNumber);
  }
  return fields;
}

std::optional<std::string> BuildDrugInfoPage(int page, const DrugData& drugs, const std::filesystem::path& dataRoot) {
  switch (page) {
    case kRelationPage: return RelationPage(drugs);
    case kKeynotesPage: return KeynotePage(drugs, dataRoot);
    // Page numbers other than the two above show the properties, read afresh from the files for
    // the selected number.
    default:
      if (!drugs.RemedyTable()) return std::nullopt;  // no drug list to select from either
      return suite::BuildPropertyPage(LoadDrugProperties(dataRoot, *drugs.RemedyTable(), drugs.SelectedRemedy()),
                                        suite::KingdomPictureSet::Main, suite::PageLayout::DrugInfo);
  }
}

}  // namespace carnelio

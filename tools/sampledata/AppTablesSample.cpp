// The small tables the main program loads at start-up and its look-up files: cross-reference descriptions and
// default chapters of the repertory books, remedy properties, American word forms, keynotes, remedy relations and
// remedy pictures; and the start-up keys of the settings file that no other writer sets.
#include <QImage>
#include <QPainter>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "suite/remedies/KingdomCodes.h"
#include "suite/remedies/MineralTables.h"
#include "suite/remedies/RemedyProperties.h"
#include "suite/remedies/RemedyPropertyDerivation.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/RepertorySample.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

std::vector<suite::RemedyData> Remedies(const std::filesystem::path& root) {
  suite::CRemedyTable table(root);
  std::vector<suite::RemedyData> out;
  for (int key = 0; key < table.RecordCount(); ++key)
    if (const suite::RemedyData* r = table.Find(key)) out.push_back(*r);
  return out;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  platform::AtomicWriteFile(path, text);
}

// A keynote record: "$" and the title, an introduction, and "#" headings each followed by its text; every
// third remedy has a heading without text (the page leaves such a short text out).
std::string KeynoteRecord(const suite::RemedyData& r, std::size_t i) {
  std::string text = "$" + r.fullName + "\r\n" + r.fullName + " suits sudden, violent complaints of robust people.\r\n";
  text += "#Mind:\r\nGreat fear and restlessness; worse at night.\r\n";
  if (i % 3 == 0) text += "#Sleep:\r\n\r\n";
  text += "#Generals:\r\nSudden onset; better in open air.\r\n#Modalities:\r\nWorse from cold dry wind.\r\n";
  return text;
}

// A relation text: lines of a two-character tag and a value: the remedy, its complements, the remedies that
// follow well, the inimical and the antidoting ones. Every fourth remedy has only the first three lines.
std::string RelationText(const std::vector<suite::RemedyData>& remedies, std::size_t i) {
  auto name = [&](std::size_t k) { return remedies[(i + k) % remedies.size()].abbreviation; };
  std::string text = "RN " + name(0) + ".\r\nCM " + name(5) + "," + name(7) + "\r\nFW " + name(3) + "\r\n";
  // Some lists end with a full stop, as the installed data's do.
  const std::string end = i % 4 == 1 ? "." : "";
  if (i % 4 != 3) text += "IN " + name(11) + end + "\r\nAN " + name(13) + "," + name(17) + end + "\r\n";
  return text;
}

void WriteRepertoryTables(SampleContext& ctx) {
  std::string crosdesc, defchap;
  int fileNumber = 0;
  for (const SampleBook& book : SampleRepertoryBooks(ctx.root)) {
    int bookStart = fileNumber;
    for (std::size_t c = 0; c < book.chapters.size(); ++c, ++fileNumber) {
      const SampleChapter& chapter = book.chapters[c];
      std::string lower;
      for (char ch : chapter.fileName) lower += char(std::tolower(static_cast<unsigned char>(ch)));
      if (c % 2 == 0) crosdesc += lower + ":" + chapter.description + " (see also " + book.folder + ")\r\n";
      // The first two chapters of the first book open at start-up when the user asks for default chapters.
      if (bookStart == 0 && c < 2)
        defchap +=
            "Haverell->" + chapter.description + ":" + std::to_string(bookStart) + ":" + std::to_string(c) + "\n";
    }
  }
  WriteText(ctx.root / "repdata" / "crosdesc.txt", crosdesc);
  WriteText(ctx.root / "datfile" / "DefChap.dat", defchap);
  ctx.settings.WriteString("DefaultChaps", "Open", "TRUE");
}

// The class and specific type of a plant or animal from the kingdom's code file: the family name and the type
// names, each followed by ","; "$" for none.
struct KingdomClassification {
  std::vector<std::string> families;
  std::map<int, std::uint32_t> codes;
  suite::KingdomKind kind;

  KingdomClassification(const std::filesystem::path& root, suite::KingdomKind k, const std::vector<int>& numbers)
      : families(suite::LoadNameList(root, k)), codes(suite::LoadCodes(root, k, numbers)), kind(k) {}

  std::pair<std::string, std::string> Fields(int number) const {
    const auto it = codes.find(number);
    const std::uint32_t code = it == codes.end() ? 0 : it->second;
    const std::size_t family = code >> 16;
    std::string types;
    for (std::size_t t = 0; t < 12; ++t)
      if (code & (1u << t)) types += suite::StripMnemonic(suite::TablesOf(kind).typeCaptions[t]) + ",";
    return {family >= 1 && family <= families.size() ? families[family - 1] : "$", types.empty() ? "$" : types};
  }
};

// The elements ("Name(Symbol)" one after another) and group of a mineral from "minrcode.dat"; "$" for none.
struct MineralClassification {
  std::map<int, std::string> elements;  // by element number
  std::vector<std::string> groups;
  std::map<int, suite::MineralCode> codes;

  MineralClassification(const std::filesystem::path& root, const std::vector<int>& numbers) {
    for (const auto& [index, cell] : suite::LoadElementGrid(root).grid.cells)
      if (cell.elementNumber) elements[cell.elementNumber] = cell.name + "(" + cell.symbol + ")";
    groups = suite::ParseGroupList(platform::ReadFileText(root / "othergrp.txt"));
    codes = suite::MineralCodesOf(platform::ReadFileText(root / "datfile" / "minrcode.dat"), numbers);
  }

  std::pair<std::string, std::string> Fields(int number) const {
    const auto it = codes.find(number);
    if (it == codes.end()) return {"$", "$"};
    std::string names;
    for (std::uint8_t e : it->second.elements)
      if (elements.count(e)) names += elements.at(e);
    const int group = it->second.group;
    return {names.empty() ? "$" : names,
            group >= 1 && std::size_t(group) <= groups.size() ? groups[std::size_t(group - 1)] : "$"};
  }
};

// The kingdom and property words of each remedy, from its property bits in "drugl.dat", and the classification
// fields of the plants, animals and minerals from the kingdom code files.
void WriteRemedyProperties(SampleContext& ctx) {
  suite::CRemedyTable table(ctx.root);
  std::vector<int> numbers;
  for (int key = 0; key < table.RecordCount(); ++key) numbers.push_back(key);
  const KingdomClassification plants(ctx.root, suite::KingdomKind::Plant, numbers);
  const KingdomClassification animals(ctx.root, suite::KingdomKind::Animal, numbers);
  const MineralClassification minerals(ctx.root, numbers);
  std::string props;
  for (int key = 0; key < table.RecordCount(); ++key) {
    const suite::RemedyData* r = table.Find(key);
    if (!r) continue;
    // The record words are the ones the remedy editor writes ("Bowel Nosodes", not the filter's "Bowel Nosode").
    suite::PropertyTicks ticks{};
    for (int k = 1; k <= suite::kRemedyPropertyCount; ++k)
      ticks[std::size_t(k - 1)] = (table.GetDrugLValue(key) & suite::PropertyBit(k)) != 0;
    const std::string kingdom = suite::ComposeKingdom(ticks), words = suite::ComposeBasicProperties(ticks);
    std::pair<std::string, std::string> types{"$", "$"}, mineral{"$", "$"};
    if (kingdom == "Plant") types = plants.Fields(key);
    if (kingdom == "Animal") types = animals.Fields(key);
    if (kingdom == "Mineral") mineral = minerals.Fields(key);
    props += r->abbreviation + "*" + r->fullName + "*" + kingdom + "*" + words + "*" + types.first + "*" +
             types.second + "*" + mineral.first + "*" + mineral.second + "\r\n";
  }
  WriteText(ctx.root / "matmed" / "FullProp.txt", props);
}

void WriteWordPairs(SampleContext& ctx) {
  WriteText(ctx.root / "Crosref" / "AmxEng.txt",
            "colour:color\nodour:odor\nhumour:humor\nfavour:favor\noesophagus:esophagus\noedema:edema\n"
            "anaemia:anemia\ndiarrhoea:diarrhea\nhaemorrhage:hemorrhage\nfaeces:feces\n");
}

// A plain picture: a coloured ground with a darker disc (drawn without fonts: no GUI exists here).
QImage RemedyPicture(int i) {
  QImage image(96, 72, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((i * 37) % 360, 90, 230));
  QPainter p(&image);
  p.setBrush(QColor::fromHsv((i * 37) % 360, 160, 140));
  p.drawEllipse(24, 12, 48, 48);
  return image;
}

void WriteRemedyLookups(SampleContext& ctx) {
  std::vector<suite::RemedyData> remedies = Remedies(ctx.root);
  std::filesystem::path datfile = ctx.root / "datfile";
  std::string keynoteIdx, keynoteDat, sym, dat;
  platform::ByteWriter ndx;
  std::filesystem::create_directories(ctx.root / "MetMad" / "Remedy");
  for (std::size_t i = 0; i < remedies.size() && i < 40; ++i) {
    const suite::RemedyData& r = remedies[i];
    std::string text = KeynoteRecord(r, i);
    keynoteIdx += r.abbreviation + ":" + std::to_string(keynoteDat.size()) + ":" + std::to_string(text.size()) + "\r\n";
    keynoteDat += text;
    if (r.abbreviation.size() <= 9) {
      std::string record = r.abbreviation;
      record.resize(10, ' ');
      sym += record;
      dat += RelationText(remedies, i);
      ndx.U32(std::uint32_t(dat.size()));
    }
    if (i % 4 == 0) {
      std::string lower;
      for (char ch : r.abbreviation) lower += char(std::tolower(static_cast<unsigned char>(ch)));
      std::filesystem::path file = ctx.root / "MetMad" / "Remedy" / (lower + ".jpg");
      if (!RemedyPicture(int(i)).save(QString::fromStdString(file.string()), "JPG"))
        throw platform::IoError("cannot write " + file.string());
    }
  }
  WriteText(datfile / "keynote.idx", keynoteIdx);
  WriteText(datfile / "keynote.dat", keynoteDat);
  WriteText(datfile / "drgrel.sym", sym);
  WriteText(datfile / "drgrel.dat", dat);
  platform::AtomicWriteFile(datfile / "drgrel.ndx", ndx.Data());
}

// The kingdom pictures of the remedy list, Windows bitmaps in "datfile\".
void WriteKingdomPictures(SampleContext& ctx) {
  const char* const files[] = {"plantRemlist.dat", "animalRemlist.dat", "mineralRemlist.dat", "generalRemList.dat"};
  for (int k = 0; k < 4; ++k) {
    const std::filesystem::path file = ctx.root / "datfile" / files[k];
    if (!RemedyPicture(k * 3 + 1).scaled(240, 120).save(QString::fromStdString(file.string()), "BMP"))
      throw platform::IoError("cannot write " + file.string());
  }
}

void WriteStartupSettings(SampleContext& ctx) {
  ctx.settings.WriteString("Current Pat", "Name", "Mr Current Patient");
  ctx.settings.WriteString("Current Pat", "Regno", "0");
  ctx.settings.WriteString("Current Pat", "QuickRep", "FALSE");
  ctx.settings.WriteString("LumetraSearch", "FromFolvane", "FALSE");
}

SampleRegistration regRepertory(410, "repertory cross references and default chapters", WriteRepertoryTables);
SampleRegistration regMatMed(700, "remedy properties", WriteRemedyProperties);
SampleRegistration regWords(710, "American word forms", WriteWordPairs);
SampleRegistration regLookups(720, "keynotes, remedy relations and pictures", WriteRemedyLookups);
SampleRegistration regKingdomPictures(725, "kingdom pictures of the remedy list", WriteKingdomPictures);
SampleRegistration regSettings(730, "start-up settings", WriteStartupSettings);

}  // namespace
}  // namespace sampledata

// The remedy name table of the sample root: about 150 remedies of every kingdom (plants, minerals, animals,
// nosodes and imponderables), with the property bits of their kingdom and a few more properties.
#include <initializer_list>

#include "suite/remedies/RemedyProperties.h"
#include "suite/repertory/RemedyTableFiles.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

// These masks are ORed into a row's property word, so one remedy can carry several. Bell, for
// example, starts with the plant bit 524288, gains the polychrest bit 1024 and stands at 525312
// before its entry in kExtras is applied.
constexpr std::uint32_t kPlant = 1u << 19;
constexpr std::uint32_t kMineral = 1u << 20;
constexpr std::uint32_t kAnimal = 1u << 21;
constexpr std::uint32_t kPolychrest = 1u << 10;  // Only Polychrest

// One group of remedies that share the same starting bits; SampleRemedies turns each line of the
// list into one row.
struct Kingdom {
  std::uint32_t bits;
  const char* list;  // "Abbreviation*Full name" lines
};

// The rows come out in the order written here, without sorting or a check for duplicates. Adjacent
// literals are joined by the language, so each piece that is followed by another must end in "\n";
// without it two remedies would fuse into one row, the second swallowed by the first one's full
// name. The last group has no kingdom bit, and its rows get their properties from kExtras alone.
// Abbreviations are case-sensitive: "cob-n" and "Cob-n" are two rows.
const Kingdom kKingdoms[] = {
    {kPlant,
     "Acon*Aconitum napellus\nAesc*Aesculus hippocastanum\nAeth*Aethusa cynapium\nAgar*Agaricus muscarius\n"
     "All-c*Allium cepa\nAloe*Aloe socotrina\nAnac*Anacardium orientale\nArn*Arnica montana\n"
     "Bapt*Baptisia tinctoria\nBell*Belladonna\nBerb*Berberis vulgaris\nBry*Bryonia alba\n"
     "Cact*Cactus grandiflorus\nCalen*Calendula officinalis\nCamph*Camphora\nCann-i*Cannabis indica\n"
     "Caps*Capsicum annuum\nCard-m*Carduus marianus\nCarb-v*Carbo vegetabilis\nCaul*Caulophyllum thalictroides\n"
     "Cham*Chamomilla\nChel*Chelidonium majus\nChin*China officinalis\nCic*Cicuta virosa\n"
     "Cimic*Cimicifuga racemosa\nCina*Cina maritima\nCocc*Cocculus indicus\nCoff*Coffea cruda\n"
     "Colch*Colchicum autumnale\nColoc*Colocynthis\nCon*Conium maculatum\nCroc*Crocus sativus\n"
     "Cycl*Cyclamen europaeum\nDig*Digitalis purpurea\nDros*Drosera rotundifolia\nDulc*Dulcamara\n"
     "Euphr*Euphrasia officinalis\nGels*Gelsemium sempervirens\nHam*Hamamelis virginiana\nHell*Helleborus niger\n"
     "Hyos*Hyoscyamus niger\nHyper*Hypericum perforatum\nIgn*Ignatia amara\nIp*Ipecacuanha\n"
     "Kalm*Kalmia latifolia\nKreos*Kreosotum\nLed*Ledum palustre\nLil-t*Lilium tigrinum\nLob*Lobelia inflata\n"
     "Lyc*Lycopodium clavatum\nMez*Mezereum\nNux-m*Nux moschata\nNux-v*Nux vomica\nOp*Opium\n"
     "Passi*Passiflora incarnata\nPetros*Petroselinum sativum\nPhyt*Phytolacca decandra\n"
     "Podo*Podophyllum peltatum\nPuls*Pulsatilla nigricans\nRan-b*Ranunculus bulbosus\nRheum*Rheum palmatum\n"
     "Rhod*Rhododendron chrysanthum\nRhus-t*Rhus toxicodendron\nRuta*Ruta graveolens\n"
     "Sabad*Sabadilla officinalis\nSabin*Sabina\nSamb*Sambucus nigra\nSang*Sanguinaria canadensis\n"
     "Sec*Secale cornutum\nSenec*Senecio aureus\nSpig*Spigelia anthelmia\nStaph*Staphysagria\n"
     "Stram*Stramonium\nSymph*Symphytum officinale\nTab*Tabacum\nThuj*Thuja occidentalis\n"
     "Valer*Valeriana officinalis\nVerat*Veratrum album\nVerb*Verbascum thapsiforme\nViol-t*Viola tricolor\n"
     "Zing*Zingiber officinale"},
    {kMineral,
     "Alum*Alumina\nAm-c*Ammonium carbonicum\nAm-m*Ammonium muriaticum\nAnt-c*Antimonium crudum\n"
     "Ant-t*Antimonium tartaricum\nArg-met*Argentum metallicum\nArg-n*Argentum nitricum\nArs*Arsenicum album\n"
     "Ars-i*Arsenicum iodatum\nArs-s-flav*Arsenicum sulphuratum flavum\nAur*Aurum metallicum\n"
     "Aur-m*Aurum muriaticum\nBar-c*Baryta carbonica\nBar-m*Baryta muriatica\nBism*Bismuthum\nBor*Borax\n"
     "Brom*Bromium\nCalc*Calcarea carbonica\nCalc-ar*Calcarea arsenicosa\nCalc-f*Calcarea fluorica\n"
     "Calc-p*Calcarea phosphorica\nCalc-s*Calcarea sulphurica\nCaust*Causticum\nChlor*Chlorum\n"
     "Cob*Cobaltum metallicum\ncob-n*Cobaltum nitrosum\nCob-n*Cobaltum nitricum\nCupr*Cuprum metallicum\n"
     "Cupr-ar*Cuprum arsenicosum\nFerr*Ferrum metallicum\nFerr-p*Ferrum phosphoricum\nFl-ac*Fluoricum acidum\n"
     "Glon*Glonoinum\nGraph*Graphites\nHep*Hepar sulphuris calcareum\nIod*Iodium\nKali-ar*Kali arsenicosum\n"
     "Kali-bi*Kali bichromicum\nKali-br*Kali bromatum\nKali-c*Kali carbonicum\nKali-i*Kali iodatum\n"
     "Kali-m*Kali muriaticum\nKali-p*Kali phosphoricum\nKali-s*Kali sulphuricum\nLith-c*Lithium carbonicum\n"
     "Mag-c*Magnesia carbonica\nMag-m*Magnesia muriatica\nMag-p*Magnesia phosphorica\nMang*Manganum aceticum\n"
     "Merc*Mercurius solubilis\nMerc-c*Mercurius corrosivus\nMur-ac*Muriaticum acidum\n"
     "Nat-ar*Natrum arsenicosum\nNat-c*Natrum carbonicum\nNat-m*Natrum muriaticum\nNat-p*Natrum phosphoricum\n"
     "Nat-s*Natrum sulphuricum\nNit-ac*Nitricum acidum\nPetr*Petroleum\nPh-ac*Phosphoricum acidum\n"
     "Phos*Phosphorus\nPlat*Platinum metallicum\nPlb*Plumbum metallicum\nSel*Selenium\nSil*Silicea\n"
     "Stann*Stannum metallicum\nSul-ac*Sulphuricum acidum\nSulph*Sulphur\nTell*Tellurium\n"
     "Zinc*Zincum metallicum\nZinc-p*Zincum phosphoricum"},
    {kAnimal,
     "Ambr*Ambra grisea\nApis*Apis mellifica\nAran*Aranea diadema\nBufo*Bufo rana\nCanth*Cantharis\n"
     "Carb-an*Carbo animalis\nCast*Castoreum\nCench*Cenchris contortrix\nCimx*Cimex lectularius\n"
     "Coc-c*Coccus cacti\nCrot-h*Crotalus horridus\nElaps*Elaps corallinus\nForm*Formica rufa\n"
     "Lac-c*Lac caninum\nLac-d*Lac vaccinum defloratum\nLach*Lachesis muta\nMosch*Moschus\n"
     "Murx*Murex purpurea\nNaja*Naja tripudians\nOl-j*Oleum jecoris aselli\nSep*Sepia officinalis\n"
     "Spong*Spongia tosta\nTarent*Tarentula hispanica\nVip*Vipera berus"},
    {0,
     "Bac*Bacillinum\nCarc*Carcinosinum\nElec*Electricitas\nMed*Medorrhinum\nPsor*Psorinum\n"
     "Pyrog*Pyrogenium\nSol*Sol\nSyph*Syphilinum\nTub*Tuberculinum bovinum\nX-ray*X-ray"},
};

// Properties beyond kingdom and polychrest, by property number: the nosodes with their miasms (one also a bowel
// nosode), the imponderables, and one plant.
struct ExtraProperties {
  // Must match the abbreviation in kKingdoms exactly, case included; an entry that matches no row
  // is passed over without an error.
  const char* abbreviation;
  // An initializer_list does not own its numbers. They last as long as kExtras because that array
  // is initialised directly from braces at namespace scope; filling this member through a
  // constructor parameter would leave it dangling.
  std::initializer_list<int> properties;
};
const ExtraProperties kExtras[] = {
    {"Bac", {8, 3}}, {"Carc", {8}},  {"Med", {8, 2}}, {"Psor", {8, 1, 15}}, {"Pyrog", {8, 14, 30}}, {"Syph", {8, 4}},
    {"Tub", {8, 3}}, {"Elec", {31}}, {"Sol", {31}},   {"X-ray", {31}},      {"Bell", {6, 12, 14}},
};

// The remedies every book lists most; they get the polychrest property.
const char* const kPolychrests[] = {"Ars",   "Bell", "Bry",  "Calc", "Lach", "Lyc",  "Nat-m",
                                    "Nux-v", "Phos", "Puls", "Sep",  "Sil",  "Sulph"};

// BookBuilder looks up the abbreviations of the written-out rubrics in the finished table and
// throws on an unknown one, so removing or renaming a remedy here can stop the books from being
// made. The generated chapters draw remedy numbers below the table's record count, so a different
// count changes their contents too.
std::vector<suite::RemedyFileRow> SampleRemedies() {
  std::vector<suite::RemedyFileRow> rows;
  for (const auto& kingdom : kKingdoms) {
    std::string_view list = kingdom.list;
    while (!list.empty()) {
      // On the last line find returns npos, and substr then takes all that is left.
      std::string_view line = list.substr(0, list.find('\n'));
      // Steps over the line and its "\n". The last line has no "\n": for "Zing*Zingiber
      // officinale" 24 characters remain while size + 1 is 25, and removing more than remain would
      // be undefined, hence the min.
      list.remove_prefix(std::min(list.size(), line.size() + 1));
      auto star = line.find('*');
      // The views are copied into strings the row owns. A line without a star would give the whole
      // line as both abbreviation and full name, since npos + 1 wraps to 0.
      suite::RemedyFileRow row{std::string(line.substr(0, star)), std::string(line.substr(star + 1)), kingdom.bits};
      for (const char* p : kPolychrests)
        if (row.abbreviation == p) row.property |= kPolychrest;
      // There is no break, so several entries for one abbreviation would add up.
      for (const ExtraProperties& extra : kExtras)
        if (row.abbreviation == extra.abbreviation)
          for (int k : extra.properties) row.property |= suite::PropertyBit(k);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

void WriteRemedyTables(SampleContext& ctx) {
  // Creates missing parent folders as well and accepts a folder that already exists. The banners
  // of the repertorisation views are saved into this folder without creating it.
  std::filesystem::create_directories(ctx.root / "datfile");
  // The writer is given the "datfile" folder itself, whereas the books open CRemedyTable with the
  // sample root.
  suite::WriteRemedyTableFiles(ctx.root / "datfile", SampleRemedies());
}

// Nothing else in this file refers to WriteRemedyTables; it is handed over here. Its number, 200,
// is below the 300 of the repertory books, whose BookBuilder throws if the remedy table is empty.
SampleRegistration reg(200, "remedy tables", WriteRemedyTables);

}  // namespace
}  // namespace sampledata

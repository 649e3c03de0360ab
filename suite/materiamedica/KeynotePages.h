#pragma once
// The pages of the keynotes dialog, one remedy each: its keynotes (a "datfile\keynote.dat" record), its drug
// properties (a "FullProp.txt" record), its relations (a "datfile\drgrel.dat" text) and its picture. Every
// page is built from the same fixed table fragments; inserted text is escaped and its line feeds become "<BR>".
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace suite {

// A keynote record: "$" and the title on the first line, an optional introduction, then headings, each a line
// beginning with "#" followed by its text. A text between two headings of ten characters or fewer is left out.
std::string BuildKeynotePage(std::string_view record);

// The fields of a "FullProp.txt" line in order: abbreviation, full name, kingdom, basic properties, class
// type, specific type, elements, common group. A field holding "$" has no value and its row is left out.
using DrugPropertyFields = std::array<std::string, 8>;
enum class PageLayout { Keynotes, DrugInfo };
// The kingdom pictures in "MetMad\": the main program's ("plrem.dat", ...) or the library browser's
// ("plantrem.dat", ...).
enum class KingdomPictureSet { Main, Library };
std::string BuildPropertyPage(const DrugPropertyFields& property, KingdomPictureSet pictures = KingdomPictureSet::Main,
                              PageLayout layout = PageLayout::Keynotes);
// The kingdom's picture, chosen without regard to case; empty for other kingdoms.
std::string KingdomPicture(std::string_view kingdom, KingdomPictureSet pictures = KingdomPictureSet::Main);

// A relation text: lines of a two-character tag and a value, CR LF ended: the remedy's name, its complements,
// the remedies that follow well, the inimical and the antidoting remedies. `fullNameOf` gives the full name of
// an abbreviation (empty when unknown).
struct RelationPage {
  std::string html;
  std::string remedy;  // the name of the first line, as the other pages look it up
};
RelationPage BuildRelationPage(std::string_view relations,
                               const std::function<std::string(const std::string&)>& fullNameOf,
                               PageLayout layout = PageLayout::Keynotes);

// The picture file of a remedy, relative to "MetMad\": "Remedy\<name>.jpg", the name percent-encoded ("con" is
// "conium": a file cannot be named CON on some systems).
std::string RemedyPictureFile(std::string_view remedy);
std::string BuildPicturePage(std::string_view remedy);

}  // namespace suite

#pragma once
// The layout of a topic's unscrambled text. Lines end with a line feed (a carriage return before it is white
// space). Four characters are markers, never ordinary text:
//   "$"  begins the heading, the first thing in the topic; "]" ends it;
//   "+"  begins the subtitle, which runs up to the first section anchor;
//   "#"  begins a section anchor at the start of a line: "#" and the section's name; the rest of that line is
//        the section's heading line. A section runs to the next "#" or the end of the topic.
// A topic may have no anchor at all: its text after the heading is then one body.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// The anchors known by name, in the order the section list offers them; the first six are the main sections
// that the open dialog offers.
inline constexpr std::array<std::string_view, 24> kTopicSections = {
    "#General",     "#Mind",    "#Aggravation",  "#Amelioration", "#Introduction", "#Relation",
    "#Face",        "#Abdomen", "#Eyes",         "#Head",         "#Stomach",      "#Mouth",
    "#Extremities", "#Skin",    "#Generalities", "#Respiratory",  "#Male",         "#Female",
    "#Sleep",       "#Fever",   "#Heart",        "#Rectum",       "#Tongue",       "#Cough"};
inline constexpr std::size_t kMainTopicSections = 6;

// What SplitTopic keeps of each part at most; a longer part is cut.
inline constexpr std::size_t kMaxHeadingChars = 500;
inline constexpr std::size_t kMaxSubtitleChars = 2000;
inline constexpr std::size_t kMaxSectionHeadingChars = 100;
inline constexpr std::size_t kMaxSectionBodyChars = 170000;
inline constexpr std::size_t kMaxTopicSections = 100;

struct TopicSection {
  std::string heading;  // the anchor's line without its "#", up to and with its line feed
  std::string body;     // up to the next "#" or the end of the topic
};

struct TopicParts {
  std::string heading;   // up to and with the first "]", without leading white space and "$"
  std::string subtitle;  // without its "+" and trailing white space; empty when the topic has none
  // In text order. A topic without any "#" after its heading has one section with an empty heading line
  // whose body is the whole text after the heading.
  std::vector<TopicSection> sections;
};

TopicParts SplitTopic(std::string_view text);

// A heading as a reader sees it: the "]" that closes it is a marker, not text, so it goes, with the blanks before
// it ("$BELLADONNA ]" reads "BELLADONNA"). Text after that "]" stays; a text without "]" is kept as it is.
std::string ShownHeading(std::string_view heading);

// The text of the section that `anchor` ("#Mind") begins: from the character after its "#" up to the next
// "#" or the end of the topic. An anchor at the start of a line and not followed by a letter is taken first,
// so "#General" finds a topic's own General section before its Generalities; only when there is none does
// the first occurrence anywhere count ("#General" then finds a topic's only "#Generalities").
std::optional<std::string_view> FindTopicSection(std::string_view text, std::string_view anchor);

struct TopicSectionList {
  std::vector<std::string_view> anchors;  // those of kTopicSections that FindTopicSection finds, in its order
  bool hasMainSection = false;            // whether one of the first six is among them
};
TopicSectionList ListTopicSections(std::string_view text);

}  // namespace suite

#pragma once
// The two pages of a section comparison: one section of up to four topics, slots 1 and 3 on "1.html", slots 2
// and 4 on "2.html", shown side by side by the installed "MetMad\Compare\frame.html". Every inserted text is
// escaped.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::size_t kMaxComparedTopics = 4;
inline constexpr std::string_view kSectionNotAvailable = "Section for this Remedy not available";

// One chosen topic as the comparison list shows it: "book : topic".
std::string CompareListEntry(std::string_view book, std::string_view topic);
struct CompareChoice {
  std::string book;
  std::string topic;
};
CompareChoice ParseCompareListEntry(std::string_view entry);

// The message for a selection of `count` topics, empty when it can be compared.
std::string CompareSelectionMessage(std::size_t count);

struct ComparedTopic {
  std::string book;
  std::string title;
  std::string text;  // the unscrambled topic text
};

// What one topic shows of `section` ("Mind"): its title, heading line (without its "#" marker) and body. An empty body: the topic
// lacks the section and takes no slot.
struct ComparedSection {
  std::string title;
  std::string heading;
  std::string body;
};
ComparedSection ExtractComparedSection(const ComparedTopic& topic, std::string_view section);

struct ComparisonPages {
  std::string page1;
  std::string page2;
};
// `notAvailable` is what a column without a topic that has the section says.
ComparisonPages BuildSectionComparison(const std::vector<ComparedTopic>& topics, std::string_view section,
                                       std::string_view notAvailable = kSectionNotAvailable);

}  // namespace suite

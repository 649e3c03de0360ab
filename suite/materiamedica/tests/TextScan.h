#pragma once
// The plain evaluation the search tests compare the engine with: every word of every topic of a book folder,
// read from the unscrambled book text, and the hits of a query of one or two terms as the operators define them.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "MatQueryProtocol.h"
#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/BookTables.h"
#include "platform/base/Text.h"

namespace suite::testing {

// One word as the scan sees it.
struct Occurrence {
  int topic, line, unit, position;
};

// Every word of every topic: lines end with a line feed; a line that begins with "#" starts a section.
class TextScan {
 public:
  TextScan(const std::filesystem::path& folder, const MatMedTables& tables) {
    const std::regex delimiters("[\\t\\r\\n !\"'()*,\\-.:;<=>?\\[\\]_]+");
    for (auto it = tables.topics.begin(); it != tables.topics.end(); ++it) {
      auto next = std::next(it);
      std::optional<std::uint32_t> nextEntry;
      if (next != tables.topics.end() && next->second.book == it->second.book) nextEntry = next->second.indexPosition;
      TopicRange range = ReadTopicRange(folder, it->second.book, it->second.indexPosition, nextEntry);
      std::string text = ReadTopic(folder, it->second.book + ".mat", range.start, range.end);
      std::vector<std::string> lines;
      for (std::size_t at = 0; at < text.size();) {
        std::size_t lf = std::min(text.find('\n', at), text.size() - 1);
        lines.push_back(text.substr(at, lf + 1 - at));
        at = lf + 1;
      }
      int unit = 0;
      for (int l = 0; l < int(lines.size()); ++l) {
        if (lines[std::size_t(l)][0] == '#') {
          unit = l;
          sections_[{it->first, l}] = lines[std::size_t(l)].substr(1, lines[std::size_t(l)].find('\r') - 1);
        }
        int position = 0;
        for (std::sregex_token_iterator t(lines[std::size_t(l)].begin(), lines[std::size_t(l)].end(), delimiters, -1),
             end;
             t != end; ++t) {
          std::string word;
          for (char c : t->str())
            if (std::isalpha(static_cast<unsigned char>(c)) && word.size() < 24) word += platform::AsciiLower(c);
          if (!word.empty()) words_[word].push_back({it->first, l, unit, position++});
        }
      }
    }
  }

  // The (topic, line) of the hits of `query`, as the operators define them.
  std::set<std::pair<int, int>> Hits(const MatQuery& query) const {
    std::vector<Occurrence> left = Of(query.left), right = Of(query.right);
    std::set<std::pair<int, int>> hits;
    if (query.op == MatOp::None) {
      for (const auto& x : left) hits.insert({x.topic, x.line});
      return hits;
    }
    for (const auto& x : left)
      for (const auto& y : right) {
        if (x.topic != y.topic) continue;
        int d = std::abs(x.position - y.position);
        bool sameLine = x.line == y.line;
        switch (query.op) {
          case MatOp::Adj:
            if (sameLine && d == 1) hits.insert({y.topic, y.line});
            break;
          case MatOp::Wd2:
            if (sameLine && d <= 2) hits.insert({y.topic, y.line});
            break;
          case MatOp::Wd4:
            if (sameLine && d <= 4) hits.insert({y.topic, y.line});
            break;
          case MatOp::Wd6:
            if (sameLine && d <= 6) hits.insert({y.topic, y.line});
            break;
          case MatOp::Ln:
            if (sameLine) hits.insert({y.topic, y.line});
            break;
          case MatOp::Pr:
            if (x.unit == y.unit) hits.insert({y.topic, y.unit});
            break;
          case MatOp::St:
            if (x.unit == y.unit && x.unit != 0) hits.insert({y.topic, y.unit});
            break;
          case MatOp::Rem: hits.insert({y.topic, 0}); break;
          case MatOp::None: break;
        }
      }
    return hits;
  }

  std::string SectionOf(int topic, int unit) const {
    auto it = sections_.find({topic, unit});
    return it == sections_.end() ? std::string() : it->second;
  }

 private:
  std::vector<Occurrence> Of(const std::vector<std::string>& words) const {
    std::vector<Occurrence> all;
    for (const auto& w : words)
      if (auto it = words_.find(w); it != words_.end()) all.insert(all.end(), it->second.begin(), it->second.end());
    return all;
  }

  std::map<std::string, std::vector<Occurrence>> words_;
  std::map<std::pair<int, int>, std::string> sections_;
};

}  // namespace suite::testing

/*
 * Supplies a remedy catalog held in memory and short builders, so that scoring tests need no data
 * files. Symptoms made here refer to remedies by number, and the fake catalog turns those numbers
 * into names and property words. The small score record lets a test compare a whole result in one
 * expectation.
 */
#pragma once
// Hand-made remedy tables and symptoms for the repertorisation tests.
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "suite/repertorisation/RemedyCatalog.h"
#include "suite/repertorisation/RepWorkingLists.h"

namespace suite::test {

class FakeCatalog : public RemedyCatalog {
 public:
  struct Remedy {
    std::string abbreviation;
    std::uint32_t properties = 0;
  };
  // Adding the same number again replaces the earlier remedy.
  void Add(int number, std::string abbreviation, std::uint32_t properties = 0) {
    remedies_[number] = {std::move(abbreviation), properties};
  }
  // The view points into the stored string, so it must not be used after that remedy is replaced
  // or the catalog is destroyed. An unknown number gives an empty view.
  std::string_view Abbreviation(int n) const override {
    const auto it = remedies_.find(n);
    return it == remedies_.end() ? std::string_view{} : std::string_view{it->second.abbreviation};
  }
  std::uint32_t PropertyWord(int n) const override {
    const auto it = remedies_.find(n);
    return it == remedies_.end() ? 0 : it->second.properties;
  }

 private:
  std::map<int, Remedy> remedies_;
};

// Remedies as (remedy number, grade) pairs.
inline SymptomPtr MakeSymptom(std::string text, int book, char kind, const std::vector<std::pair<int, int>>& remedies) {
  auto s = std::make_shared<RecordedSymptom>();
  s->text = std::move(text);
  s->book = book;
  s->kind = kind;
  std::vector<RemedyEntry> entries;
  // The order is swapped here: callers write remedy then grade, while RemedyEntry takes the grade
  // first.
  for (const auto& [remedy, grade] : remedies) entries.push_back(RemedyEntry{grade, remedy});
  s->SetRemedies(std::move(entries));
  return s;
}

// A result as the tests expect it: name, score, count.
struct Scored {
  std::string name;
  int score = 0;
  int count = 0;
  bool operator==(const Scored&) const = default;
};

// Lets a failed expectation print readable values instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Scored& s) {
  return os << "{" << s.name << " " << s.score << " " << s.count << "}";
}

}  // namespace suite::test

/*
 * Fills a resume template held by a ResumeText from the data of the four pages, which it only
 * reads. Each named block is kept or removed by its include box and its content; single values
 * then replace tags, while lists are written at the insertion point. There every insert follows
 * the one before, so the order of the Insert, SetParagraph and SetBold calls decides which text
 * gets which format.
 */
#include "carnelio/physicians/ResumeDocument.h"

#include <algorithm>

namespace carnelio {
namespace {

constexpr int kAddressLines = 6;
constexpr BlockLine kKeep = BlockLine::Keep;

// Puts the name, and a line number above 0, in place of the form's '#': "<#>" with RADD and 2
// gives "<RADD2>". A form without '#' would make replace throw.
std::string Tag(const char* form, std::string_view name, int line = 0) {
  std::string tag(form);
  tag.replace(tag.find('#'), 1, std::string(name) + (line > 0 ? std::to_string(line) : ""));
  return tag;
}

void Remove(ResumeText& text, std::string_view name, int line = 0) {
  RemoveBlock(text, Tag("<#>", name, line), Tag("</#>", name, line), kKeep);
}
void Keep(ResumeText& text, std::string_view name, int line = 0) {
  KeepBlock(text, Tag("<#>", name, line), Tag("</#>", name, line));
}

// A multi-line address: its block and one block per line, for up to six lines.
void FillAddress(ResumeText& text, std::string_view name, const Included<std::string>& field) {
  const std::vector<std::string> lines = AddressLines(field.part);
  const int n = field.include ? int(lines.size()) : 0;
  if (field.include && !field.part.empty()) {
    Keep(text, name);
    for (int i = 1; i <= std::min(n, kAddressLines); ++i) {
      Keep(text, name, i);
      ReplaceTag(text, Tag("[#]", name, i), lines[std::size_t(i - 1)]);
    }
  } else {
    Remove(text, name);
  }
  for (int k = n + 1; k <= kAddressLines; ++k) Remove(text, name, k);
}

// A one-line field: its block kept with its value when ticked and not empty, removed otherwise.
void FillField(ResumeText& text, std::string_view name, const Included<std::string>& field) {
  KeepOrRemove(text, name, field.include && !field.part.empty(), field.part, kKeep);
}

// A group of two parts stays when one of them is ticked and one of them holds text.
bool GroupKept(const Included<std::string>& a, const Included<std::string>& b) {
  // The tick and the text may come from different parts; inside a kept group each part is still
  // decided by itself.
  return (a.include || b.include) && !(a.part.empty() && b.part.empty());
}

// Keeps a list's block and puts the insertion point at its start marker; false when the block goes.
template <class List>
bool StartList(ResumeText& text, std::string_view name, const Included<List>& list) {
  if (!list.include || list.part.Count() == 0) {
    Remove(text, name);
    return false;
  }
  Keep(text, name);
  ReplaceTag(text, Tag("<#START>", name), "");
  return true;
}

// Clears bullet and indents but leaves the tab stops as they are.
const ParagraphFormat kPlainParagraph{std::nullopt, false, 0, 0};
// The bullet stands at 1440 twips, one inch, and its text at 1440 + 360 = 1800.
const ParagraphFormat kBulleted{std::nullopt, true, 1440, 360};

// The break comes first: clearing the format before it would take the bullet off the last entry.
void EndList(ResumeText& text) {
  text.Insert("\n");
  text.SetParagraph(kPlainParagraph);
}

// Each paragraph begins with its own break, so the format calls after it act on the new paragraph
// and not on the one above.
void WriteExperience(ResumeText& text, const ExperienceRecord& r) {
  text.Insert("\n");
  text.SetParagraph({std::vector<int>{1440, 3600, 6480}, false, 0, 0});
  text.SetBold(false);
  text.Insert("\t" + r.Duration + "\t" + r.Organisation + "\t" + r.Place);
  text.Insert("\n");
  // Only the tab stops change; bullet and indents carry over from the line above.
  text.SetParagraph({std::vector<int>{1440}, {}, {}, {}});
  text.SetBold(true);
  text.Insert("\t" + r.Title);
  // Slots past the count may hold old text, so the loop stops at Count().
  for (int i = 0; i < r.Achievements.Count(); ++i) {
    text.Insert("\n");
    // Ends the title's bold, which would otherwise run on into the bullets.
    text.SetBold(false);
    text.SetParagraph(kBulleted);
    text.Insert(r.Achievements.Slots()[std::size_t(i)]);
  }
  EndList(text);
}

// Seminars and articles: when and where, then the title as a bold bullet.
void WriteDated(ResumeText& text, const std::string& date, const std::string& where, const std::string& title) {
  text.Insert("\n");
  text.SetParagraph({std::vector<int>{1440, 4680}, false, 0, 0});
  // Needed from the second record on, as the title of the one before left bold switched on.
  text.SetBold(false);
  text.Insert("\t" + date + "\t" + where);
  text.Insert("\n");
  text.SetBold(true);
  text.SetParagraph(kBulleted);
  text.Insert(title);
  EndList(text);
}

// The items form one run of bullets closed by a single EndList, whereas records close themselves
// one by one.
void FillItems(ResumeText& text, std::string_view name, const Included<ItemList>& list) {
  if (!StartList(text, name, list)) return;
  for (int i = 0; i < list.part.Count(); ++i) {
    text.Insert("\n");
    text.SetParagraph(kBulleted);
    text.Insert(list.part.Slots()[std::size_t(i)]);
  }
  EndList(text);
}

template <class List, class Write>
void FillRecords(ResumeText& text, std::string_view name, const Included<List>& list, Write write) {
  if (!StartList(text, name, list)) return;
  for (int i = 0; i < list.part.Count(); ++i) write(list.part.Slots()[std::size_t(i)]);
}

}  // namespace

std::vector<std::string> AddressLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    // The text "A", CR LF, "B", CR LF gives the lines "A", "B" and an empty one; the CR is dropped
    // below.
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

void FillPage1Tags(ResumeText& text, const ResumePage1Data& page) {
  // Also an empty name: no tag stays in the document.
  ReplaceTag(text, "[PHYNAME]", page.name);
  const auto& f = page.fields;
  FillAddress(text, "CADD", f[kClinic]);
  // The outer block is decided first; when it goes, the address blocks inside it are not handled
  // separately.
  if (GroupKept(f[kResidence], f[kHospital])) {
    Keep(text, "RHADD");
    FillAddress(text, "RADD", f[kResidence]);
    FillAddress(text, "HADD", f[kHospital]);
  } else {
    Remove(text, "RHADD");
  }
  if (GroupKept(f[kResTel], f[kClinicTel])) {
    Keep(text, "TEL");
    FillField(text, "RTEL", f[kResTel]);
    FillField(text, "CTEL", f[kClinicTel]);
  } else {
    Remove(text, "TEL");
  }
  FillField(text, "MOBILE", f[kMobile]);
  FillField(text, "PAGER", f[kPager]);
  FillField(text, "FAX", f[kFax]);
  FillField(text, "WEBMAIL", f[kEmail]);
  FillField(text, "QUAL", f[kQualifications]);
}

void FillPage2Tags(ResumeText& text, const ResumePage2Data& page) {
  // Indexed by ExperienceKind like page.experience. A new kind needs its name here, or the array
  // would end in a null pointer.
  const char* names[kExperienceKinds] = {"PE", "APE", "EDU"};
  for (int kind = 0; kind < kExperienceKinds; ++kind) {
    FillRecords(text, names[kind], page.experience[std::size_t(kind)],
                [&](const ExperienceRecord& r) { WriteExperience(text, r); });
  }
  FillRecords(text, "SEMCONF", page.seminars,
              [&](const SeminarRecord& r) { WriteDated(text, r.Date, r.Place, r.Title); });
}

void FillPage3Tags(ResumeText& text, const ResumePage3Data& page) {
  FillItems(text, "ACCRED", page.accreditations);
  // Publication and description take the roles that place and title have for a seminar.
  FillRecords(text, "ART", page.articles,
              [&](const ArticleRecord& r) { WriteDated(text, r.Date, r.Publication, r.Description); });
  FillItems(text, "PRESENT", page.presentations);
  FillItems(text, "PATENT", page.patents);
}

void FillPage4Tags(ResumeText& text, const ResumePage4Data& page) {
  // Paired with page.lists by index, so swapping two names would write each list into the other's
  // block.
  const char* names[kPage4Lists] = {"COMMU", "PROFMEM", "AWARD", "INTEREST", "REFER"};
  for (std::size_t i = 0; i < kPage4Lists; ++i) FillItems(text, names[i], page.lists[i]);
}

}  // namespace carnelio

#pragma once
// The resume document: the template "phyresum.tpl" filled from the resume's pages. Value tags are replaced,
// blocks kept or removed (a removed block leaves its line), and every list of records is written at its start
// marker as formatted paragraphs: tab stops and indents in twips, bullets and bold.
#include <optional>
#include <string_view>
#include <vector>

#include "carnelio/physicians/ReportTags.h"
#include "carnelio/physicians/ResumeFile.h"

namespace carnelio {

// A change of the paragraph format at the insertion point; what is not set stays as it is. A bulleted
// paragraph has its bullet at the start indent and its text `offset` further on.
struct ParagraphFormat {
  std::optional<std::vector<int>> tabs;  // twips from the text's edge
  std::optional<bool> bullet;
  std::optional<int> startIndent;
  std::optional<int> offset;
};

// What writing the lists needs of a document besides the tag operations. Every change acts at the insertion
// point, on the empty selection there: it governs the paragraph that receives the following text and the
// characters inserted next.
class ResumeText : public ReportText {
 public:
  // Inserts text at the insertion point; "\n" is a paragraph break.
  virtual void Insert(std::string_view text) = 0;
  virtual void SetParagraph(const ParagraphFormat& format) = 0;
  virtual void SetBold(bool bold) = 0;
};

// The four steps of filling, one per page, run in this order.
void FillPage1Tags(ResumeText& text, const ResumePage1Data& page);
void FillPage2Tags(ResumeText& text, const ResumePage2Data& page);
void FillPage3Tags(ResumeText& text, const ResumePage3Data& page);
void FillPage4Tags(ResumeText& text, const ResumePage4Data& page);

// The lines of a multi-line field as its edit shows them: a text that ends with a line break has an empty
// line after it; an empty text is one empty line.
std::vector<std::string> AddressLines(const std::string& text);

}  // namespace carnelio

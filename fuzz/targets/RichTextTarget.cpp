// Report templates and saved reports: rich text from outside, read by our reader; what it read must write back
// to rich text it reads again.
#include "fuzz/FuzzTarget.h"
#include "platform/base/RtfDocument.h"

LUMETRA_FUZZ_TARGET(rich_text) {
  const std::string text = fuzz::AsText(input);
  std::optional<platform::RtfDocument> document;
  fuzz::Answered([&] { document = platform::ReadRtf(text); });
  if (document) platform::ReadRtf(platform::WriteRtf(*document));
}

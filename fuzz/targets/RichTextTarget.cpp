// Report templates and saved reports: rich text from outside, read by our reader; what it read must write back
// to rich text it reads again.
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(rich_text) { fuzz::ReadRichText(fuzz::AsText(input)); }

// The folder structure of an installation and the settings every program reads first.
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteFolders(SampleContext& ctx) {
  for (const char* dir :
       {"repdata", "repdata/User", "repdata/MatSym", "datfile", "matmed", "Crosref", "MetMad", "Patdata", "reports"})
    std::filesystem::create_directories(ctx.root / dir);
  ctx.settings.WriteString("PathForData", "path", ctx.root.string());
  ctx.settings.WriteString("PathForData", "pathmatmed", (ctx.root / "matmed").string());
}

SampleRegistration reg(100, "folders and settings", WriteFolders);

}  // namespace
}  // namespace sampledata

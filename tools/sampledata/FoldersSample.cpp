// The folder structure of an installation and the settings every program reads first.
#include "platform/base/OwnFolders.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteFolders(SampleContext& ctx) {
  for (const char* dir : {"repdata", "repdata/User", "repdata/MatSym", "datfile", "matmed", "Crosref", "MetMad", "reports"})
    std::filesystem::create_directories(ctx.root / dir);
  platform::MakeOwnerOnlyFolder(ctx.root / "Patdata");
  ctx.settings.WriteString("PathForData", "path", ctx.root.string());
  ctx.settings.WriteString("PathForData", "pathmatmed", (ctx.root / "matmed").string());
}

SampleRegistration reg(100, "folders and settings", WriteFolders);

}  // namespace
}  // namespace sampledata

// The entry libFuzzer calls. Every target is linked into each fuzz executable; the build names the one it runs.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTarget.h"

namespace {

fuzz::TargetFunction NamedTarget() {
  for (const auto& target : fuzz::Targets())
    if (target.name == LUMETRA_FUZZ_TARGET_NAME) return target.run;
  std::fprintf(stderr, "no fuzz target named %s\n", LUMETRA_FUZZ_TARGET_NAME);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TargetFunction run = NamedTarget();
  run(fuzz::Input(data, size));
  return 0;
}

// lumetra-fuzz-seeds CORPUS: writes a sample data root into a temporary folder and makes each fuzz target's
// seed inputs from its files, into CORPUS/<target>/.
#include <iostream>

#include "fuzz/FuzzSeeds.h"
#include "platform/base/TempDir.h"
#include "tools/sampledata/SampleData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lumetra-fuzz-seeds CORPUS\n";
    return 2;
  }
  try {
    platform::TempDir work;
    sampledata::BuildSampleDataRoot(work / "root", work / "LumetraD.ini");
    fuzz::WriteSeeds(work / "root", work / "LumetraD.ini", argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "lumetra-fuzz-seeds: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// The evaluation codes of a follow-up ("iipresc\EvalFiles.dat", in no particular order) and their second
// prescriptions: "#" sections, one with a short body, one text without any heading.
#include <filesystem>

#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

void WriteSecondPrescriptions(SampleContext& ctx) {
  const std::filesystem::path folder = ctx.root / "iipresc";
  std::filesystem::create_directories(folder);
  platform::AtomicWriteFile(folder / "EvalFiles.dat",
                            "Worse*worse.txt\r\nImproved*improved.txt\r\nSame*same.txt\r\nCured*cured.txt\r\n");
  platform::AtomicWriteFile(
      folder / "improved.txt",
      "#Improved after the first prescription\r\nWait: do not repeat the remedy while the improvement lasts.\r\n"
      "#Relapse\r\nnone yet\r\n#When the improvement stops\r\nRepeat the same remedy in the same potency once.\r\n");
  platform::AtomicWriteFile(folder / "worse.txt",
                            "#Worse after the first prescription\r\nTell a passing aggravation from a wrong "
                            "remedy.\r\n#Aggravation\r\nWait a week; then take the case again.\r\n");
  platform::AtomicWriteFile(folder / "same.txt",
                            "#No change\r\nCheck the dose and potency, then consider the second best remedy.\r\n");
  platform::AtomicWriteFile(folder / "cured.txt", "Cured\r\nNo further prescription; a check-up visit in a month.\r\n");
}

SampleRegistration reg(530, "second prescriptions", WriteSecondPrescriptions);

}  // namespace
}  // namespace sampledata

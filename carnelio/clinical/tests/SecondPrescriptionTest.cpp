/*
 * Checks how the evaluation list is read, how an evaluation text becomes an HTML page, and how a
 * chosen file is shown. The first two work on strings alone; the last runs in a temporary folder
 * and also writes the page to disk. Messages to the user are collected by a ScriptedPrompter and
 * compared at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "carnelio/clinical/SecondPrescription.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace carnelio {
namespace {

// Joins name and file with "=", so an entry without a file shows up as "_None=".
std::vector<std::string> Names(const std::vector<Evaluation>& evaluations) {
  std::vector<std::string> names;
  for (const Evaluation& e : evaluations) names.push_back(e.name + "=" + e.file);
  return names;
}

// Lines without "*" and files outside the folder are skipped, and the last line needs no line
// break. The rest is sorted without regard to letter case behind "_None", which is there even for
// an empty list.
TEST(SecondPrescription, EvalFilesSortedWithNoneFirstAndEachFileOnItsOwnLine) {
  EXPECT_EQ(Names(ParseEvalFiles("Worse*worse.txt\r\nbetter*better.txt\r\nno star\r\n"
                                 "Amelioration*amel.txt\r\nEscape*../secret.txt\r\nSame*same.txt")),
            (std::vector<std::string>{"_None=", "Amelioration=amel.txt", "better=better.txt", "Same=same.txt",
                                      "Worse=worse.txt"}));
  EXPECT_EQ(Names(ParseEvalFiles("")), std::vector<std::string>{"_None="});
}

// "#" opens a heading. The short body "tiny" is left out while its heading stays, but the last
// body is kept even when it is just "ok". Text before the first "#" is dropped; if there is no "#"
// at all, the first line is the heading and the rest the body.
TEST(SecondPrescription, PageKeepsLongBodiesTheLastBodyAndEscapesText) {
  struct Case {
    const char* text;
    std::vector<std::string> present, absent;
  } cases[] = {
      {"intro\r\n#Better <much>\r\nWait and watch the case closely.\r\n#Short\r\ntiny\r\n#Last\r\nok",
       {"<B>Better &lt;much&gt;<BR></B>", "Wait and watch the case closely.<BR>", "<B>Short<BR></B>", "<B>Last<BR></B>",
        ">ok</FONT>"},
       {"intro", ">tiny<BR></FONT>", "<much>"}},
      {"Plain title\r\nOne body & all", {"<B>Plain title<BR></B>", ">One body &amp; all</FONT>"}, {"subheading>"}},
  };
  for (const Case& c : cases) {
    std::string page = BuildSecondPrescriptionPage(c.text);
    EXPECT_TRUE(
        page.starts_with("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                         "<TITLE>Patient Instructions</TITLE>"));
    EXPECT_TRUE(page.ends_with("</TABLE></BODY></HTML>"));
    for (const std::string& s : c.present) EXPECT_NE(page.find(s), std::string::npos) << s << "\n" << page;
    for (const std::string& s : c.absent) EXPECT_EQ(page.find(s), std::string::npos) << s << "\n" << page;
  }
}

TEST(SecondPrescription, MissingFilesAreReportedAndNamesStayInsideTheFolder) {
  platform::TempDir root;
  platform::ScriptedPrompter prompter;
  // The folder is still empty: the result has no entries, not even "_None", and the first of the
  // three messages is given.
  EXPECT_TRUE(LoadEvaluations(root.Path()).empty());
  std::filesystem::create_directories(root / "iipresc");
  std::filesystem::create_directories(root / "metmad");
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(root / "secret.txt") << "#Secret\r\n";
  std::ofstream(root / "iipresc" / "better.txt") << "#Better\r\nContinue.";
  // The first load looked for its file before these folders existed; clearing the cache keeps that
  // result from being used again.
  platform::ClearDataPathCache();
  EXPECT_FALSE(ShowEvaluationFile(root.Path(), "../secret.txt"));
  EXPECT_FALSE(ShowEvaluationFile(root.Path(), "worse.txt"));
  auto page = ShowEvaluationFile(root.Path(), "better.txt");
  ASSERT_TRUE(page);
  // The page is returned and also written to metmad/template.html, which is why that folder is
  // made above.
  EXPECT_EQ(platform::ReadFileText(root / "metmad" / "template.html"), *page);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>(3, "Sec Presc File Does not exist"));
}

}  // namespace
}  // namespace carnelio

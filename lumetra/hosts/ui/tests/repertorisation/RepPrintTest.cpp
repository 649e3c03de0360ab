// Patient > Print in the repertorisation view: the range dialog, and the printout read back from a PDF.
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "suite/repertorisation/ui/RepPrintDlg.h"
#include "lumetra/hosts/ui/tests/repertorisation/RepViewTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/PrintTestSupport.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// The text of a PDF as the poppler tools read it, each run of blanks made one.
std::string PdfText(const std::filesystem::path& pdf) {
  return QString::fromStdString(platform::PdfToText(pdf)).replace(QRegularExpression(" +"), " ").toStdString();
}

// A handler for the range dialog: types FROM and TO, then presses `button` (Print, Cancel or Print Screen).
platform::ModalHandler AnswerRange(QString from, QString to, QString button = "Print") {
  return [from, to, button](QDialog& d) {
    auto& dialog = dynamic_cast<CRepPrintDlg&>(d);
    dialog.FromEdit()->setText(from);
    dialog.ToEdit()->setText(to);
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->text() == button) b->click();
    return dialog.result();
  };
}

class RepPrintTest : public RepViewFixture {
 protected:
  // 21 symptoms over 16 remedies, every remedy in every third symptom at least.
  CRepView* SixteenByTwentyOne() {
    for (int i = 0; i < 21; ++i) {
      std::vector<RemedyEntry> remedies;
      for (int r = 1; r <= 16; ++r)
        if ((r + i) % 3 != 0 || i == 0) remedies.push_back({(r + i) % 3 + 1, r});
      Record(MakeSymptom('F', 4, "[HAVERELL ] [Head] PAIN number " + std::to_string(i + 1), remedies));
    }
    app->Session().Patient() = PatientInfo{"Mr.", "Tobin", "J", "Castell", "42", "1", ""};
    return Repertorise();
  }
  std::filesystem::path Pdf() const { return data->Path() / "table.pdf"; }

  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

TEST_F(RepPrintTest, RangeOfSixteenRemediesPrintsFourPages) {
  CRepView* view = SixteenByTwentyOne();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->RemedyCount(), 16);
  view->Engine().Flags().NormalMode = false;
  view->Engine().Flags().MethodWeightage = true;
  view->Engine().Flags().MethodCross = true;
  std::filesystem::remove(Pdf());

  frame->Commands().UpdateAll();
  EXPECT_TRUE(frame->Commands().Action(cmd::kPrint)->isEnabled());
  runner.Queue([](QDialog& d) {
    EXPECT_EQ(dynamic_cast<CRepPrintDlg&>(d).GroupText(), "Total No. of Remedies:16");
    return AnswerRange("1", "16")(d);
  });
  runner.Queue(platform::PrintToPdf(Pdf()));
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPrint));
  EXPECT_TRUE(prompter.Texts().empty());
  EXPECT_EQ(platform::PdfPageCount(Pdf()), 4);

  const std::string text = PdfText(Pdf());
  const std::string lastRemedy = view->TableState().remedyName(15);
  ASSERT_FALSE(text.empty()) << "pdftotext gave nothing";
  for (const char* expected :
       {"Repertorisation Table", "Patient Name :", "Tobin", "Castell", "Reg_No. :", "Rep_Date :", "Weightage+Cross",
        "Totality", "Symptoms Covered", "[HV] [Head] PAIN number 21", "Symptoms 21 to 21", "Remedies 16 to 16",
        "Total Remedies : 16", "page 1 of 4", "page 4 of 4", lastRemedy.c_str()})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_EQ(text.find("Cross+"), std::string::npos);
}

TEST_F(RepPrintTest, ScreenPrintAndRefusedRanges) {
  CRepView* view = SixteenByTwentyOne();
  ASSERT_NE(view, nullptr);

  // FROM = 0 is refused and emptied, then Cancel prints nothing.
  runner.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<CRepPrintDlg&>(d);
    AnswerRange("0", "5")(d);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.FromEdit()->text().isEmpty());
    EXPECT_EQ(dialog.ToEdit()->text(), "5");
    AnswerRange("3", "5", "Cancel")(d);
    return dialog.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPrint));
  EXPECT_EQ(runner.Runs(), 1);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"FROM REMEDY number can not be negative ."}));

  // Print Screen: every symptom page of the columns in view, whatever the range boxes hold.
  std::filesystem::remove(Pdf());
  runner.Queue(AnswerRange("x", "", "Print Screen"));
  runner.Queue(platform::PrintToPdf(Pdf()));
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPrint));
  EXPECT_EQ(platform::PdfPageCount(Pdf()), 2);
  const std::string text = PdfText(Pdf());
  EXPECT_NE(text.find("Screen Print"), std::string::npos);
  EXPECT_EQ(text.find("Remedies 1 to"), std::string::npos);
}

}  // namespace
}  // namespace lumetra::testing

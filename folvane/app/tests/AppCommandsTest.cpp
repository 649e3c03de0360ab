// The commands Folvane's application serves itself, run from the main frame of the assembled program on the
// sample root, and its start-up window and About box.
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "controls/AboutDlg.h"
#include "controls/CMailDlg.h"
#include "controls/LinkStatic.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/shell/AboutCredits.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneAbout.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/StartupDlg.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Text.h"
#include "platform/gui/Gallery.h"

namespace folvane {
namespace {

using V = std::vector<std::string>;

class AppCommandsTest : public FolvaneProgramTest {
 protected:
  CMainFrame& Frame() { return *program.App().MainFrame(); }
  bool Run(int id) { return Frame().Commands().Execute(id); }
  std::string Setting(const char* section, const char* key) {
    return platform::ProfileFile(dir / "LumetraD.ini").GetString(section, key, "NULL", 50);
  }
  bool Checked(int id) {
    Frame().Commands().UpdateAll();
    return Frame().Commands().Action(id)->isChecked();
  }
  int ViewCount() { return int(program.App().Workspace().Area()->subWindowList().size()); }
  void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
};

// HTML View and Text View write [Display] Type and check the one chosen; Startup Window asks for the start-up
// window at the next start and is checked from then on.
TEST_F(AppCommandsTest, DisplayTypeAndStartupWindowWriteTheirSettings) {
  EXPECT_FALSE(Checked(cmd::kHtmlView));
  EXPECT_FALSE(Checked(cmd::kTextView));
  for (auto [id, type] : {std::pair{cmd::kTextView, "TEXT"}, {cmd::kHtmlView, "HTML"}}) {
    ASSERT_TRUE(Run(id));
    EXPECT_EQ(Setting("Display", "Type"), type);
    EXPECT_TRUE(Checked(id));
    EXPECT_FALSE(Checked(id == cmd::kHtmlView ? cmd::kTextView : cmd::kHtmlView));
  }
  platform::ProfileFile(dir / "LumetraD.ini").WriteString("InitStart", "Startinit", "1");
  EXPECT_FALSE(Checked(cmd::kStartupWindow));
  ASSERT_TRUE(Run(cmd::kStartupWindow));
  EXPECT_EQ(Setting("InitStart", "Startinit"), "0");
  EXPECT_TRUE(Checked(cmd::kStartupWindow));
  EXPECT_EQ(prompter.Texts(), V{});
}

// With the settings file read-only each of them that would change it says why and what is checked stays what the
// file holds; the start-up window's box too. Writable again, they write.
TEST_F(AppCommandsTest, ASettingThatCannotBeWrittenChecksNothingNew) {
  const std::filesystem::path ini = dir / "LumetraD.ini";
  ASSERT_TRUE(Run(cmd::kTextView));
  platform::ProfileFile(ini).WriteString("InitStart", "Startinit", "0");  // the start-up window shows
  std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
  const std::string before = platform::ReadFileText(ini);
  ASSERT_TRUE(Run(cmd::kHtmlView));
  ASSERT_TRUE(Run(cmd::kStartupWindow));
  EXPECT_TRUE(Checked(cmd::kTextView));
  EXPECT_FALSE(Checked(cmd::kHtmlView));
  EXPECT_TRUE(Checked(cmd::kStartupWindow)) << "[InitStart] Startinit holds 0 already: nothing to write";
  modal.Queue([](QDialog& d) {
    QCheckBox& box = dynamic_cast<CStartupDlg&>(d).DoNotShow();
    box.click();
    EXPECT_FALSE(box.isChecked());
    return int(QDialog::Accepted);
  });
  EXPECT_TRUE(program.App().ShowStartupWindow());
  EXPECT_EQ(platform::ReadFileText(ini), before);
  ASSERT_EQ(prompter.Texts().size(), 2u);
  for (const std::string& text : prompter.Texts()) {
    EXPECT_TRUE(text.starts_with("Error Writing to ini file\n")) << text;
    EXPECT_NE(text.find(ini.string()), std::string::npos) << text;
  }

  std::filesystem::permissions(ini, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(Run(cmd::kHtmlView));
  EXPECT_TRUE(Checked(cmd::kHtmlView));
  EXPECT_EQ(Setting("Display", "Type"), "HTML");
}

// The toolbar's HT and TX buttons show what the menus check: the type the settings file holds, after a press of
// either (a refused write too) and after the favourites dialog wrote it, without a menu opened in between.
TEST_F(AppCommandsTest, TheToolbarShowsTheDisplayTypeTheSettingsFileHolds) {
  QAction* html = Frame().Commands().Action(cmd::kHtmlView);
  QAction* text = Frame().Commands().Action(cmd::kTextView);
  auto press = [this](QAction* action) {
    for (QToolButton* button : Frame().findChildren<QToolButton*>())
      if (button->defaultAction() == action) return button->click();
    ADD_FAILURE() << "no toolbar button";
  };
  auto shown = [&] { return std::pair{html->isChecked(), text->isChecked()}; };
  press(html);
  EXPECT_EQ(shown(), std::pair(true, false));
  press(text);
  EXPECT_EQ(shown(), std::pair(false, true));

  const std::filesystem::path ini = dir / "LumetraD.ini";
  std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
  press(html);
  std::filesystem::permissions(ini, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(prompter.Texts().size(), 1u);
  EXPECT_EQ(shown(), std::pair(false, true)) << "the type is still TEXT";

  ASSERT_TRUE(Run(cmd::kOpenFavorite));
  program.App().MatMedHost()->FavoritesDialog()->HtmlViewButton()->click();
  EXPECT_EQ(Setting("Display", "Type"), "HTML");
  EXPECT_EQ(shown(), std::pair(true, false));
}

// Book List copies the installed page to SymStat.html and shows it in an HTML view titled "Book List"; without
// the page it says so and opens nothing.
TEST_F(AppCommandsTest, BookListShowsTheInstalledPage) {
  const auto compare = platform::ResolveDataPath(dir / "root", "MetMad\\Compare");
  ASSERT_TRUE(Run(cmd::kBookList));
  Settle();
  auto* view = program.App().Workspace().Views().FindAs<suite::CMyBrowserView>(kHtmlViewKind);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Mode(), 2);
  EXPECT_EQ(platform::MdiChildFrame::Of(view)->windowTitle(), "Book List");
  EXPECT_EQ(platform::ReadFileText(compare / "SymStat.html"), platform::ReadFileText(compare / "BookList.htm"));
  // The page names every materia medica book the data root installs.
  const std::string shown = platform::ReadFileText(compare / "SymStat.html");
  int books = 0;
  for (const suite::MatMedBookInfo& book : suite::ReadBookCatalogue(dir / "root")) {
    if (!platform::EqualsNoCase(book.kind, suite::kMatMedBookKind)) continue;
    ++books;
    EXPECT_NE(shown.find(book.title), std::string::npos) << book.title;
  }
  EXPECT_EQ(books, 5);

  std::filesystem::remove(compare / "BookList.htm");
  platform::ClearDataPathCache();
  const int views = ViewCount();
  ASSERT_TRUE(Run(cmd::kBookList));
  Settle();
  EXPECT_EQ(prompter.Texts(), V{"Cannot Open File"});
  EXPECT_EQ(ViewCount(), views);
}

// The feedback's Save refuses Folvane's own files (letter case aside): a page of the data root, the settings file.
TEST_F(AppCommandsTest, FeedbackSaveRefusesTheFilesFolvaneReads) {
  const std::string page = platform::ReadFileText(dir / "root" / "MetMad" / "Compare" / "BookList.htm");
  const std::string settings = platform::ReadFileText(dir / "LumetraD.ini");
  for (const auto& [target, told] : std::vector<std::pair<std::filesystem::path, std::string>>{
           {dir / "root" / "MetMad" / "Compare" / "booklist.HTM", "BookList.htm is a file of the data folder"},
           {dir / "LumetraD.INI", "LumetraD.ini is a file of the settings folder"}}) {
    SCOPED_TRACE(target.string());
    modal.Queue([this, target = target](QDialog& d) {
      modal.Queue([target](QDialog& save) {
        static_cast<QFileDialog&>(save).selectFile(QString::fromStdString(target.string()));
        return int(QDialog::Accepted);
      });
      d.findChild<QPushButton*>("saveButton")->click();
      return int(QDialog::Rejected);
    });
    ASSERT_TRUE(Run(cmd::kSendFeedback));
    ASSERT_FALSE(prompter.Texts().empty());
    EXPECT_EQ(prompter.Texts().back(), told + ", which Folvane reads; nothing was saved. Save it under another name "
                                              "or in another folder.");
  }
  EXPECT_EQ(platform::ReadFileText(dir / "root" / "MetMad" / "Compare" / "BookList.htm"), page);
  EXPECT_EQ(platform::ReadFileText(dir / "LumetraD.ini"), settings);
}

// Close All while an Adv search is still listing its rows: the results view stops its worker and goes with the
// topic views.
TEST_F(AppCommandsTest, CloseAllEndsEveryViewAlsoWhileResultsAreListed) {
  ASSERT_TRUE(Run(cmd::kBookList));
  suite::CSearchFV* results = AdvSearch("fear", false);
  ASSERT_NE(results, nullptr);
  ASSERT_GE(ViewCount(), 1);
  ASSERT_TRUE(Run(cmd::kCloseAll));
  Settle();
  EXPECT_EQ(ViewCount(), 0);
}

// Lumetra and Carnelio are started by name through the program's launcher; the mail commands run the shared mail
// dialog in Folvane's words; About shows Folvane's box.
TEST_F(AppCommandsTest, SiblingsMailAndAbout) {
  V started;
  program.App().m_launchProgram = [&started](const std::string& name) {
    started.push_back(name);
    return true;
  };
  ASSERT_TRUE(Run(cmd::kLaunchLumetra));
  ASSERT_TRUE(Run(cmd::kLaunchCarnelio));
  EXPECT_EQ(started, (V{"Lumetra", "Carnelio"}));

  std::vector<QString> titles, fields;
  for (int i = 0; i < 2; ++i)
    modal.Queue([&](QDialog& d) {
      titles.push_back(d.windowTitle());
      for (QLineEdit* edit : d.findChildren<QLineEdit*>()) fields.push_back(edit->text());
      return int(QDialog::Rejected);
    });
  ASSERT_TRUE(Run(cmd::kSendFeedback));
  ASSERT_TRUE(Run(cmd::kReferToFriend));
  EXPECT_EQ(modal.ClassNames(), (std::vector<QString>{"controls::CMailDlg", "controls::CMailDlg"}));
  EXPECT_EQ(titles, (std::vector<QString>{"Kestrom Mail", "Refer Kestrom to Your Friend"}));
  EXPECT_TRUE(fields.end() != std::find(fields.begin(), fields.end(), "Folvane FeedBack - Suggestions"));
  EXPECT_TRUE(fields.end() != std::find(fields.begin(), fields.end(), kFolvaneMailText));

  modal.Queue([](QDialog& d) {
    auto& about = dynamic_cast<controls::CAboutDlg&>(d);
    EXPECT_EQ(about.windowTitle(), "About Folvane");
    EXPECT_EQ(about.Link(2243)->Target(), kFolvaneWebPage);
    EXPECT_EQ(about.Link(2244)->Target(), kFolvaneMail);
    EXPECT_FALSE(about.findChild<QLabel*>("1225")->pixmap().isNull());
    EXPECT_EQ(about.findChildren<QPushButton*>().size(), 0);  // Escape and the close box end it
    platform::SaveGalleryShot(about, "folvane_about");
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(Run(cmd::kAppAbout));
  EXPECT_EQ(modal.Runs(), 3);
}

// Send FeedBack's Print Preview shows the mail in the preview under Folvane's title, with Print.
TEST_F(AppCommandsTest, TheMailDialogsPrintPreviewShowsTheMail) {
  QString title, page;
  modal.Queue([&](QDialog& mail) {
    mail.findChild<QTextEdit*>("messageEdit")->setPlainText("The book list is clear.");
    modal.Queue([&](QDialog& preview) {
      title = preview.windowTitle();
      for (const QTextDocument* document :
           dynamic_cast<suite::CKeyNotesDlg&>(preview).Browser().GetDocument().Documents())
        page += document->toPlainText();
      return int(QDialog::Rejected);
    });
    mail.findChild<QPushButton*>("previewButton")->click();
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(Run(cmd::kSendFeedback));
  EXPECT_EQ(modal.ClassNames().back(), "suite::CKeyNotesDlg");
  EXPECT_EQ(title, "Print Folvane Feedback");
  EXPECT_TRUE(page.contains("The book list is clear.")) << page.toStdString();
}

// Send FeedBack opens its dialog without a word about the mail program, even on a desktop that names no program
// for mail links; the mail program is reached at Send, which says "Can not Logon to Mail Client" only when the
// desktop turns out to have no way to take the mail ("xdg-email" ends with status 3), and else hands it over.
TEST_F(AppCommandsTest, SendFeedbackOpensItsDialogAndReportsTheMailProgramAtSend) {
  const std::filesystem::path bin = dir / "bin";
  std::filesystem::create_directories(bin);
  auto script = [&bin](const char* name, const std::string& body) {
    platform::AtomicWriteFile(bin / name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
  };
  script("xdg-mime", "exit 0\n");  // the desktop names no program for mail links
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  struct Restore {
    std::string path;
    ~Restore() { ::setenv("PATH", path.c_str(), 1); }
  } restore{path};

  auto sendOnce = [this](std::vector<std::string>& textsWhenShown) {
    QString status;
    modal.Queue([&](QDialog& d) {
      textsWhenShown = prompter.Texts();
      d.findChild<QPushButton*>("sendButton")->click();
      status = static_cast<controls::CMailDlg&>(d).StatusText();
      return int(QDialog::Rejected);
    });
    EXPECT_TRUE(Run(cmd::kSendFeedback));
    return status;
  };
  std::vector<std::string> shown;
  script("xdg-email", "echo 'xdg-email: no method available' >&2\nexit 3\n");
  EXPECT_EQ(sendOnce(shown), QString("Email Sending To ") + kFolvaneMailText + " Failed");
  EXPECT_EQ(shown, V{});
  EXPECT_EQ(prompter.Texts(), V{"Can not Logon to Mail Client"});

  prompter.Clear();
  script("xdg-email", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + (dir / "mail.txt").string() + "'\n");
  EXPECT_EQ(sendOnce(shown), QString("Email Sent To ") + kFolvaneMailText);
  EXPECT_EQ(shown, V{});
  EXPECT_EQ(prompter.Texts(), V{});
  const std::string handed = platform::ReadFileText(dir / "mail.txt");
  EXPECT_NE(handed.find("Folvane FeedBack - Suggestions\n"), std::string::npos) << handed;
  EXPECT_NE(handed.find(std::string("--to\n") + kFolvaneMailText), std::string::npos) << handed;
}

// The roll shows Folvane's 54 lines from the logo to the last and starts again; the start-up window's heading of
// the graphics is its own.
TEST_F(AppCommandsTest, TheRollGoesThroughFolvanesLinesAndStartsAgain) {
  const V lines = FolvaneCredits(CreditsFor::AboutBox);
  ASSERT_EQ(lines.size(), kFolvaneCreditCount);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Graphic Designers\t"), 1);
  const V startup = FolvaneCredits(CreditsFor::StartupWindow);
  EXPECT_EQ(std::count(startup.begin(), startup.end(), "Graphic Artists\t"), 1);

  controls::CAboutDlg about(FolvaneAboutContent(program.App(), CreditsFor::AboutBox));
  std::vector<int> seen;
  for (int tick = 0; tick < 20000 && seen.size() < 4; ++tick) {
    about.Tick();
    const int index = about.Roll().LineIndex();
    if ((index == 0 || index == 27 || index == 53) && (seen.empty() || seen.back() != index)) {
      seen.push_back(index);
      EXPECT_EQ(about.Roll().Current(), lines[std::size_t(index)]);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 27, 53, 0}));
  EXPECT_TRUE(about.Rolling());
  EXPECT_EQ(prompter.Texts(), V{});  // the logo line found its picture
}

// The start-up window: its box writes Startinit "1" and "0"; Start goes on into the program, Exit closes the
// main frame; with Startinit non-zero it does not show.
TEST_F(AppCommandsTest, StartupWindowsThreeOutcomes) {
  modal.Queue([this](QDialog& d) {
    auto& startup = dynamic_cast<CStartupDlg&>(d);
    EXPECT_EQ(startup.windowTitle(), "Folvane");
    EXPECT_FALSE(startup.findChild<QLabel*>("1225")->pixmap().isNull());
    startup.DoNotShow().click();
    EXPECT_EQ(Setting("InitStart", "Startinit"), "1");
    startup.DoNotShow().click();
    EXPECT_EQ(Setting("InitStart", "Startinit"), "0");
    platform::SaveGalleryShot(startup, "folvane_startup_window");
    startup.findChild<QPushButton*>("1")->click();
    return startup.result();
  });
  EXPECT_TRUE(program.App().ShowStartupWindow());
  EXPECT_FALSE(program.App().m_bClosing);

  platform::ProfileFile(dir / "LumetraD.ini").WriteString("InitStart", "Startinit", "1");
  EXPECT_TRUE(program.App().ShowStartupWindow());
  EXPECT_EQ(modal.Runs(), 1);

  platform::ProfileFile(dir / "LumetraD.ini").WriteString("InitStart", "Startinit", "0");
  modal.Queue([](QDialog& d) {
    d.findChild<QPushButton*>("2")->click();
    return d.result();
  });
  EXPECT_FALSE(program.App().ShowStartupWindow());
  EXPECT_TRUE(program.App().m_bClosing);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(prompter.Texts(), V{});
}

// The start-up window comes first, centred on the screen's work area (not over the main window, which is still
// hidden); the main window shows once Start is pressed.
TEST_F(AppCommandsTest, TheMainWindowShowsAfterTheStartupWindow) {
  EXPECT_FALSE(Frame().isVisible());
  bool shownBeforeStart = true;
  modal.Queue([&](QDialog& d) {
    shownBeforeStart = Frame().isVisible();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect window(d.pos(), d.frameGeometry().size());
    EXPECT_LE(std::abs(window.center().x() - area.center().x()), 1) << window.x();
    EXPECT_LE(std::abs(window.center().y() - area.center().y()), 1) << window.y();
    d.findChild<QPushButton*>("1")->click();
    return d.result();
  });
  ASSERT_TRUE(program.App().ShowStartupWindow());
  EXPECT_FALSE(shownBeforeStart);
  EXPECT_TRUE(Frame().isVisible());
}

// Gallery: the menu bar with no view open, with the search results active and with a topic view active.
TEST_F(AppCommandsTest, GalleryOfTheThreeMenuBars) {
  for (auto [menu, name] : {std::pair{kMenuNoView, "folvane_menu_128"},
                            {kMenuResults, "folvane_menu_132"},
                            {kMenuTopic, "folvane_menu_133"}}) {
    Frame().ShowMenu(menu);
    EXPECT_EQ(Frame().menuBar()->actions().size(), FolvaneMenu(menu).size()) << menu;
    platform::SaveGalleryShot(*Frame().menuBar(), name, 760, 30);
  }
}

}  // namespace
}  // namespace folvane

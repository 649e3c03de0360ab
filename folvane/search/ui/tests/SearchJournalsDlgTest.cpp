#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdlib>

#include "controls/ListCtrlEx.h"
#include "controls/MyScroll.h"
#include "folvane/app/FolvaneProgram.h"
#include "folvane/app/tests/FolvaneProgramTest.h"
#include "folvane/search/ui/JournalSearchCommands.h"
#include "folvane/search/ui/SearchJournalsDlg.h"
#include "folvane/shell/BookKinds.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/MainFrame.h"
#include "suite/materiamedica/ui/BookListDlg.h"
#include "suite/materiamedica/ui/MoreSearchOptionsDlg.h"
#include "suite/materiamedica/ui/SearchFV.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "tools/sampledata/SampleData.h"

namespace folvane {
namespace {

constexpr int kSearchPhilosophy = 32858;
constexpr int kSearchMatMed = 32772;

// Folvane assembled on a fresh sample root; searches reach a recording results view.
class SearchJournalsTest : public FolvaneProgramTest {
 protected:
  // Search <kind> from the frame's own command; the dialog it shows.
  CSearchJournalsDlg& Open(int command) {
    EXPECT_TRUE(program.App().MainFrame()->Commands().Execute(command));
    CSearchJournalsDlg* dialog = program.Search().SearchDialog();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }

  // The results view's place, taken by a recorder of what the dialog hands over.
  void ListenForResults() {
    results.Register(program.App().Workspace().Targets(), kSearchResultsTarget,
                     [this](int, const suite::MmSearchRequest& r) { requests.push_back(r); });
  }

  static void Type(CSearchJournalsDlg& dialog, const QString& text) {
    dialog.SearchFor()->clear();
    QTest::keyClicks(dialog.SearchFor(), text);
  }

  int Records() { return program.Search().Engine()->RecordCount(); }

  // Searches the typed word, Quick or Adv; the results view it opens.
  suite::CSearchFV* SearchFor(CSearchJournalsDlg& dialog, const QString& word, bool quick) {
    (quick ? dialog.QuickButton() : dialog.AdvButton())->setChecked(true);
    Type(dialog, word);
    dialog.accept();
    return program.App().Workspace().Views().FindAs<suite::CSearchFV>(kSearchViewKind);
  }

  platform::TargetRegistration results;
  std::vector<suite::MmSearchRequest> requests;
};

// Search Philosophy shows a dialog titled by the kind over its word index; Search waits for the results view.
TEST_F(SearchJournalsTest, EachSearchCommandShowsAFreshDialogOverItsKind) {
  CSearchJournalsDlg& philosophy = Open(kSearchPhilosophy);
  EXPECT_EQ(philosophy.windowTitle(), "Search Philosophy");
  EXPECT_TRUE(philosophy.isVisible());
  EXPECT_EQ(program.App().m_strKindCaption, "Philosophy");
  EXPECT_EQ(philosophy.WordList()->count(), std::min(45, Records()));
  EXPECT_TRUE(philosophy.SearchButton()->isEnabled());  // the results view is there
  EXPECT_EQ(philosophy.Books().names, (std::vector<std::string>{"Orgwise", "Tenbrook"}));

  CSearchJournalsDlg& matMed = Open(kSearchMatMed);
  EXPECT_EQ(matMed.windowTitle(), "Search Materia Medicae");
  EXPECT_TRUE(program.Search().m_bMatMedSearch);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
}

// The word list pages by its scroll bar and keys to both ends of the index.
TEST_F(SearchJournalsTest, PagesTheWordListToBothEnds) {
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  const int last = std::max(0, Records() - 45);
  ASSERT_GT(last, 15) << "the sample index is too small to page";
  QTest::keyClick(dialog.WordList(), Qt::Key_End);
  EXPECT_EQ(dialog.FirstRecord(), last);
  EXPECT_EQ(dialog.WordScroll()->Pos(), last);
  dialog.WordScroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(dialog.FirstRecord(), last);
  dialog.WordScroll()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(dialog.FirstRecord(), last - 15);
  QTest::keyClick(dialog.WordList(), Qt::Key_Home);
  EXPECT_EQ(dialog.FirstRecord(), 0);
  EXPECT_EQ(dialog.WordList()->currentRow(), 15);
  dialog.WordScroll()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(dialog.FirstRecord(), 15);
  dialog.WordScroll()->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(dialog.FirstRecord(), 0);
}

// The dialog keeps its size whatever page of words typing or paging shows.
TEST_F(SearchJournalsTest, KeepsItsSizeWhileWordsAreTypedAndPaged) {
  for (int command : {kSearchMatMed, kSearchPhilosophy}) {
    SCOPED_TRACE(command);
    CSearchJournalsDlg& dialog = Open(command);
    QApplication::processEvents();
    const QSize shown = dialog.size();
    for (char letter = 'a'; letter <= 'z'; ++letter) {
      Type(dialog, QString(letter));
      QApplication::processEvents();
      EXPECT_EQ(dialog.size(), shown) << letter;
    }
    QTest::keyClick(dialog.WordList(), Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(dialog.size(), shown);
  }
}

// Every word of every page shows whole in its column, the widest of the index included, at the dialog's first size.
TEST_F(SearchJournalsTest, EveryWordShowsWholeInItsColumn) {
  for (int command : {kSearchMatMed, kSearchPhilosophy}) {
    SCOPED_TRACE(command);
    CSearchJournalsDlg& dialog = Open(command);
    QApplication::processEvents();
    QListWidget& list = *dialog.WordList();
    const int pages = std::max(1, (Records() + 44) / 45);
    for (int page = 0; page < pages; ++page) {
      for (int row = 0; row < list.count(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        const QRect cell = list.visualRect(index);
        EXPECT_GE(cell.width(), list.sizeHintForIndex(index).width()) << list.item(row)->text().toStdString();
        EXPECT_LE(cell.right(), list.viewport()->width()) << list.item(row)->text().toStdString();
      }
      dialog.WordScroll()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      QApplication::processEvents();
    }
  }
}

// Typed prefixes find index words; words and operators compose the query up to seven words.
TEST_F(SearchJournalsTest, ComposesAQueryByPrefixesAndButtons) {
  ListenForResults();
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  Type(dialog, "vit");
  EXPECT_EQ(dialog.QueryEdit()->text(), "Vital");
  EXPECT_EQ(dialog.WordList()->item(0)->text(), "Vital");
  EXPECT_EQ(dialog.SearchFor()->text(), "vit");
  // What no index word begins with stays in the query as typed; what begins with a character without words goes
  // from the query and from Search For.
  const std::pair<const char*, const char*> refused[] = {{"vitq", "vitq"}, {"0", ""}};
  for (const auto& [typed, query] : refused) {
    Type(dialog, typed);
    EXPECT_EQ(dialog.StatusText(), "Oh No Match...") << typed;
    EXPECT_EQ(dialog.QueryEdit()->text(), query) << typed;
    EXPECT_EQ(dialog.SearchFor()->text(), query) << typed;
  }
  // The message goes as soon as the typed word matches again.
  Type(dialog, "vitq");
  Type(dialog, "vit");
  EXPECT_EQ(dialog.StatusText(), "");
  dialog.OnOperator("Ln");
  dialog.OnOperator("Or");  // replaces the operator just written
  Type(dialog, "forc");
  EXPECT_EQ(dialog.QueryEdit()->text(), "Vital Or Force");
  dialog.OnOperator("Ln");
  Type(dialog, "vita");
  dialog.OnOperator("Adj");
  EXPECT_EQ(dialog.StatusText(), "Same Word...");

  Type(dialog, "dose");
  const char* more[] = {"every", "study", "quiet", "rewards"};
  for (const char* word : more) {
    dialog.OnOperator("Wd2");
    Type(dialog, word);
  }
  dialog.OnOperator("Wd4");
  EXPECT_EQ(dialog.StatusText(), "Not allowed...");
  EXPECT_EQ(dialog.QueryEdit()->text().toStdString(),
            "Vital Or Force Ln Dose Wd2 Every Wd2 Study Wd2 Quiet Wd2 Rewards");

  dialog.accept();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(dialog.isVisible());
  const suite::MmSearchRequest& r = requests.front();
  EXPECT_EQ(r.words.size(), 7u);
  EXPECT_EQ(r.words.front(), "vital*");
  EXPECT_EQ(r.operators.front(), "or");
  EXPECT_EQ(r.expansions.front().front(), "vital");
  EXPECT_EQ(r.bookFiles, (std::vector<std::string>{"Orgwise.idx", "Tenbrook.idx"}));
  EXPECT_TRUE(r.quick);
  EXPECT_EQ(r.filterMode, 1);
  EXPECT_EQ(dialog.LastQuery(), dialog.QueryEdit()->text().toStdString());
}

// Partial lists the index words of the typed word's first four letters; an eleventh pick is refused; the
// next show forgets the picks and the marks.
TEST_F(SearchJournalsTest, PartialPicksAndTheNextShowStartsAfresh) {
  ListenForResults();
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  Type(dialog, "pra");
  dialog.OnPartial();
  EXPECT_EQ(dialog.QueryEdit()->text(), "Practitioner*");
  EXPECT_TRUE(dialog.ClassBox(suite::MmClassBox::Exact)->isChecked());
  EXPECT_FALSE(dialog.SearchOptionsButton()->isEnabled());
  ASSERT_GE(dialog.RelatedList()->count(), 1);
  EXPECT_EQ(dialog.RelatedList()->item(0)->text(), "practitioner");
  EXPECT_TRUE(dialog.RelatedList()->item(0)->isSelected());  // the word the finder put into the query

  dialog.accept();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].words, std::vector<std::string>{"Practitioner*"});
  EXPECT_EQ(requests[0].expansions, std::vector<std::vector<std::string>>{{"practitioner"}});

  dialog.show();
  EXPECT_EQ(dialog.QueryEdit()->text(), "Practitioner");
  EXPECT_TRUE(dialog.ClassBox(suite::MmClassBox::Normal)->isChecked());
  EXPECT_TRUE(dialog.SearchOptionsButton()->isEnabled());

  // Eleven picks out of a long list: the eleventh is taken back.
  dialog.OnReset();
  Type(dialog, "p");
  dialog.OnPartial();
  for (int i = 0; i < 11; ++i) dialog.RelatedList()->addItem(QString("pick%1").arg(i));
  for (int i = 0; i < dialog.RelatedList()->count() && prompter.Texts().empty(); ++i) {
    dialog.RelatedList()->setCurrentRow(i, QItemSelectionModel::Select);
  }
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Only 10 words are allowed"});
  EXPECT_EQ(dialog.RelatedList()->selectedItems().size(), 10);
}

// More Options widens each word by the related words chosen, and the search carries them; a one-word query is
// offered as typed.
TEST_F(SearchJournalsTest, MoreOptionsWidensByTheChosenRelatedWords) {
  ListenForResults();
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  Type(dialog, "remed");
  QString offered;
  modal.Queue([&offered](QDialog& d) {
    auto& more = dynamic_cast<suite::CMoreSearchOptionsDlg&>(d);
    offered = more.QueryWords()->currentText();
    more.RelatedList()->setCurrentRow(0);
    more.OnAdd();
    more.accept();
    return int(QDialog::Accepted);
  });
  dialog.OnSearchOptions();
  EXPECT_EQ(offered, "Remedy");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].words, std::vector<std::string>{"remedy*"});
  EXPECT_EQ(requests[0].expansions, (std::vector<std::vector<std::string>>{{"Remedy", "totality"}}));
  EXPECT_EQ(requests[0].query, "Remedy");
  // The entry's empty line is said once for the words listed and once for the result.
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Theme Symptom not found", "Theme Symptom not found"}));

  dialog.show();
  dialog.OnReset();
  dialog.OnSearchOptions();
  EXPECT_EQ(prompter.Texts().back(), "Please select Word(s) from Word List for More Options");
}

// Vital words come from the cross-reference set; with the set gone the search says so and keeps the query.
TEST_F(SearchJournalsTest, RelatedWordsAndAMissingSet) {
  ListenForResults();
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  Type(dialog, "remed");
  dialog.ClassBox(suite::MmClassBox::Vital)->click();
  EXPECT_FALSE(dialog.ClassBox(suite::MmClassBox::Normal)->isChecked());
  dialog.accept();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].expansions, (std::vector<std::vector<std::string>>{{"remedy", "totality", "prescriptions"}}));

  dialog.show();
  std::filesystem::remove(platform::ResolveDataPath(dir / "root", "crosref\\symwords.xrf"));
  platform::ClearDataPathCache();
  dialog.ClassBox(suite::MmClassBox::Vital)->click();
  dialog.accept();
  EXPECT_EQ(requests.size(), 1u);
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Error opening File");
  EXPECT_NE(prompter.Requests()[0].caption.find("symwords"), std::string::npos);
  EXPECT_EQ(dialog.QueryEdit()->text(), "Remedy");
  EXPECT_TRUE(dialog.isVisible());
}

// Books: OK searches the chosen topics, Cancel every book whole, Escape leaves the marks as they were.
TEST_F(SearchJournalsTest, BooksChooseTopicsOrEveryBook) {
  ListenForResults();
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  auto& topics = program.App().m_bookIndex.tables.topics;
  auto marked = [&topics] {
    int n = 0;
    for (const auto& [number, topic] : topics) n += topic.chosen;
    return n;
  };
  modal.Queue([](QDialog& d) {
    auto& list = dynamic_cast<suite::CBookListDlg&>(d);
    EXPECT_EQ(list.windowTitle(), "List of Books");
    list.BookList()->setCurrentRow(1);
    list.OnChoose();
    EXPECT_EQ(list.ChosenList()->count(), 0);  // no topic highlighted
    list.TopicList()->setCurrentRow(0);
    list.OnChoose();
    list.show();
    QTest::keyClick(&list, Qt::Key_Return);  // Enter runs OK
    return list.result();
  });
  dialog.OnBooks();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Select the Topic"});
  EXPECT_EQ(marked(), 1);
  EXPECT_FALSE(dialog.Books().allTopics);

  modal.Queue([](QDialog& d) {
    auto& list = dynamic_cast<suite::CBookListDlg&>(d);
    list.SelectAllBox()->click();
    list.reject();  // Escape
    return list.result();
  });
  dialog.OnBooks();
  EXPECT_EQ(marked(), 1);
  EXPECT_FALSE(dialog.Books().allTopics);

  modal.Queue([](QDialog& d) {
    auto& list = dynamic_cast<suite::CBookListDlg&>(d);
    list.OnAllTopics();  // Cancel
    return list.result();
  });
  dialog.OnBooks();
  EXPECT_GT(marked(), 1);
  EXPECT_TRUE(dialog.Books().allTopics);
  Type(dialog, "dose");
  dialog.accept();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].filterMode, 1);
}

// Search opens a results view of the kind over the request: its rows, a row opened as text or as a page; a query
// without results says so, and the view goes while the dialog comes back.
TEST_F(SearchJournalsTest, SearchOpensTheResultsView) {
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  Type(dialog, "remed");
  dialog.accept();
  QApplication::processEvents();
  auto* view = program.App().Workspace().Views().FindAs<suite::CSearchFV>(kSearchViewKind);
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->HitCount(), 0);
  EXPECT_TRUE(view->ResultsReady());
  EXPECT_EQ(view->GetDocument()->Title(), "Philosophy - Search Results");
  EXPECT_FALSE(view->Request().remedyTools);
  EXPECT_FALSE(view->SaveButton().isEnabled());
  EXPECT_EQ(view->HighlightWords().front(), "remedy");
  ASSERT_EQ(view->List().columnCount(), 3);  // a Philosophy topic is no remedy: its title under "Topic"
  EXPECT_EQ(view->List().headerItem()->text(1), "Topic");
  const std::string topic = view->List().topLevelItem(0)->text(1).trimmed().toStdString();
  EXPECT_TRUE(topic == "Aphorisms" || topic == "Vital Force" || topic == "Dose and Repetition") << topic;
  view->OnPageKey(Qt::Key_End);
  view->OnPageKey(Qt::Key_Home);
  EXPECT_EQ(view->List().currentItem(), view->List().topLevelItem(0));
  platform::SaveGalleryShot(*view, "folvane_search_results_quick", 900, 500);

  platform::ProfileFile settings(dir / "LumetraD.ini");
  QMdiArea& area = *program.App().Workspace().Area();
  for (const char* type : {"TEXT", "HTML"}) {
    settings.WriteString("Display", "Type", type);
    const auto before = area.subWindowList().size();
    view->OpenSelectedResult();
    QApplication::processEvents();
    EXPECT_EQ(area.subWindowList().size(), before + 1) << type;
  }
  EXPECT_NE(program.App().Workspace().Views().Find(kHtmlViewKind), nullptr);
  program.App().CloseAllViews();
  QApplication::processEvents();
  EXPECT_EQ(program.App().Workspace().Views().Find(kSearchViewKind), nullptr);

  dialog.show();
  Type(dialog, "remed");
  dialog.OnOperator("Adj");
  Type(dialog, "zeal");
  dialog.accept();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(prompter.Texts().back(), "Results for this combination Not Found");
  EXPECT_EQ(program.App().Workspace().Views().Find(kSearchViewKind), nullptr);
  EXPECT_TRUE(dialog.isVisible());
}

// A damaged posting file is reported; the other book's hits are still listed.
TEST_F(SearchJournalsTest, ADamagedPostingFileIsReported) {
  const std::filesystem::path postings = platform::ResolveDataPath(dir / "root", "philos\\Orgwise.idx");
  const std::string bytes = platform::ReadFileText(postings);
  platform::AtomicWriteFile(postings, std::string_view(bytes).substr(0, bytes.size() / 3));
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  suite::CSearchFV* view = SearchFor(dialog, "remed", true);
  QApplication::processEvents();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error in index files"});
  EXPECT_GT(view->HitCount(), 0);  // the other book's
}

// An Adv search closed while its rows are still being listed ends its worker with the view.
TEST_F(SearchJournalsTest, AdvResultsCloseWhileListing) {
  CSearchJournalsDlg& dialog = Open(kSearchMatMed);
  suite::CSearchFV* view = SearchFor(dialog, "fear", false);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Request().remedyTools);
  EXPECT_FALSE(view->Request().quick);
  platform::SaveGalleryShot(*view, "folvane_search_results_adv", 900, 500);
  program.App().CloseAllViews();
  QApplication::processEvents();
  EXPECT_EQ(program.App().Workspace().Views().Find(kSearchViewKind), nullptr);
}

// Save writes the rows an Adv search of Materia Medica listed, one line each; a Quick search says it needs Adv.
TEST_F(SearchJournalsTest, SaveWritesTheAdvRowsAsText) {
  CSearchJournalsDlg& dialog = Open(kSearchMatMed);
  suite::CSearchFV* view = SearchFor(dialog, "fear", false);
  ASSERT_NE(view, nullptr);
  for (int i = 0; i < 500 && view->WorkerRunning(); ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
  QApplication::processEvents();
  ASSERT_EQ(int(view->ResultCache().size()), view->HitCount());
  const std::filesystem::path file = dir / "rows.txt";
  modal.Queue([&file](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
    return int(QDialog::Accepted);
  });
  view->OnSave();
  EXPECT_EQ(prompter.Texts().back(), "File is Succesfully Created");
  const std::string text = platform::ReadFileText(file);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), view->HitCount());
  const suite::SearchResultEntry& first = view->ResultCache().front();
  EXPECT_EQ(text.substr(0, text.find('\n')), first.excerpt + "::               " + first.remedy +
                                                 "::               " + first.topic + "::               " + first.book);
  program.App().CloseAllViews();
  QApplication::processEvents();

  dialog.show();
  view = SearchFor(dialog, "fear", true);
  ASSERT_NE(view, nullptr);
  view->OnSave();
  EXPECT_EQ(prompter.Texts().back(), "To view this feature,Select Advanced Search option of Materia Medica");
  // Reset and Find Remedy are there and say they need Adv.
  for (QPushButton* button : {&view->RemedyButton(), &view->ShowAllButton()}) {
    ASSERT_TRUE(button->isVisibleTo(view));
    button->click();
    EXPECT_EQ(prompter.Texts().back(), "To view this feature, Please select Advanced Search option");
  }
  program.App().CloseAllViews();
  QApplication::processEvents();
  EXPECT_EQ(program.App().Workspace().Views().Find(kSearchViewKind), nullptr);
}

// The dialog with a composed query, and the book list, for the gallery.
TEST_F(SearchJournalsTest, Gallery) {
  CSearchJournalsDlg& dialog = Open(kSearchPhilosophy);
  Type(dialog, "vit");
  dialog.OnOperator("Ln");
  Type(dialog, "forc");
  platform::SaveGalleryShot(dialog, "folvane_search_journals", 900, 560);
  modal.Queue([](QDialog& d) {
    auto& list = dynamic_cast<suite::CBookListDlg&>(d);
    list.TopicList()->setCurrentRow(1);
    list.OnChoose();
    list.BookList()->setCurrentRow(1);
    list.SelectAllBox()->click();
    platform::SaveGalleryShot(list, "folvane_book_list", 640, 380);
    return int(QDialog::Rejected);
  });
  dialog.OnBooks();
}

}  // namespace
}  // namespace folvane

/*
 * Connects the shared Materia Medica views and dialogs to the application object. The constructor
 * installs the text, HTML and compare view factories and registers the handlers that bring dialogs
 * back. Queries read the app's current folder, index and tables at each call, so they follow a
 * change of book kind, while topic numbers chosen in a dialog become an opening that the app turns
 * into views. Two flags, together with the view state's m_bRestoreSearchDlg, decide whether the
 * open dialog or the favourites return after the last view closes.
 */
#include "folvane/shell/ui/FolvaneMatMedHost.h"

#include <QPushButton>

#include "folvane/shell/FolvaneSettings.h"

#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "folvane/shell/ui/LibraryOpenForm.h"
#include "folvane/shell/ui/MainFrame.h"
#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "platform/base/Text.h"
#include "suite/materiamedica/ui/HtmalcmpView.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/dataroot/AppLookups.h"
#include "platform/gui/QtText.h"

namespace folvane {
namespace {

// The text view reads a topic in 70,000-byte pieces and says so in its own words when a search ends.
constexpr std::size_t kPieceSize = 70000;
constexpr const char* kRegionSearched = "Specified Region Searched !";
// Find looks for any word of a text of up to 99 characters.
constexpr std::size_t kFindTextChars = 99;
constexpr int kMinFontSize = 8, kMaxFontSize = 40;

// A kind by its name ("Regional Therapeutics") for the short form the favourites file keeps of it ("Regional
// Therap"); a form that names no kind as it is.
std::string KindNamed(const std::string& shortForm) {
  // The comparison is with openCaption and the result is the longer name: "regional therap" gives
  // "Regional Therapeutics".
  for (const BookKind& kind : kBookKinds)
    if (platform::EqualsNoCase(kind.openCaption, shortForm)) return std::string(kind.name);
  return shortForm;
}

}  // namespace

// m_filterDialogs registers on the targets of m_workspace, so m_workspace must be initialised
// before it. The view factories and handlers below capture this host, which therefore has to be
// alive whenever one of them runs.
FolvaneMatMedHost::FolvaneMatMedHost(CFolvaneApp& app)
    : m_app(app),
      m_workspace(app.Workspace(), [&app](int kind, const platform::ViewRequest& request) { app.OpenView(kind, request); }),
      m_filterDialogs(
          m_workspace.Targets(), [this] { return DataRoot(); },
          [this](unsigned long context) { ShowHelp(context, kHelpContextCommand); }) {
  app.Templates().At(kTextViewKind)->SetViewFactory([this](const platform::ViewRequest& request) {
    return new suite::CFileDisp(*this, request.Or<suite::TopicRequest>());
  });
  app.Templates().At(kHtmlViewKind)->SetViewFactory([this](const platform::ViewRequest& request) {
    return new suite::CMyBrowserView(*this, request.Or<suite::HtmlPageRequest>());
  });
  app.Templates().At(kCompareViewKind)->SetViewFactory([this](const platform::ViewRequest& request) {
    return new suite::CHtmalcmpView(*this, request.Or<suite::TopicComparisonRequest>());
  });
  // The last closing topic view brings the open dialog back.
  m_openDialogTarget.Register(m_workspace.Targets(), suite::kOpenMatMedDlgTarget, [this](int) {
    // This shows the existing dialog again, with the state it had when hidden; the favourites
    // handler below builds a new dialog instead.
    if (m_pOpenDlg && m_bOpenDlgReturns && m_viewState.m_bRestoreSearchDlg) m_pOpenDlg->show();
  });
  m_favoritesTarget.Register(m_workspace.Targets(), target::kOpenFavorite, [this](int) { MakeFavoritesDialog(); });
  // The last closing view of a favourite runs Open Favorite again.
  m_reshowFavoritesTarget.Register(m_workspace.Targets(), suite::kFavoritesDlgTarget, [this](int) {
    if (m_bFavoritesDlgReturns && m_viewState.m_bRestoreSearchDlg) MakeFavoritesDialog();
  });
}

// A shared view or dialog that opens the HTML view has put the page it wants into the view state.

void FolvaneMatMedHost::MakeFavoritesDialog() {
  // Only hidden: m_bOpenDlgReturns keeps its value, so the open dialog can still come back later.
  if (m_pOpenDlg) m_pOpenDlg->hide();
  suite::FavoritesDlgOptions options;
  options.library = true;
  options.makeKindCurrent = [this](const std::string& kind) { m_app.MakeKindCurrentByName(kind); };
  options.kindName = KindNamed;
  // Destroys the old dialog before the new one is constructed; the assignment alone would do so
  // only afterwards, with both alive for a moment.
  m_pFavoritesDlg.reset();
  m_pFavoritesDlg = std::make_unique<suite::CFavoritesDlg>(*this, nullptr, std::move(options));
  // Its Text View and HTML View write the display type the main window checks.
  for (QPushButton* button : {m_pFavoritesDlg->TextViewButton(), m_pFavoritesDlg->HtmlViewButton()})
    QObject::connect(button, &QPushButton::clicked, m_pFavoritesDlg.get(), [this] {
      if (CMainFrame* frame = m_app.MainFrame()) frame->Commands().UpdateAll();
    });
  m_pFavoritesDlg->show();
}

FolvaneMatMedHost::~FolvaneMatMedHost() = default;

// The form is taken from the current kind here, so after a change of kind a new dialog is needed,
// not just another show(). With `hidden` the dialog is prepared but not shown; since
// m_bOpenDlgReturns is set all the same, the last closing topic view can be what first shows it.
void FolvaneMatMedHost::MakeOpenDialog(bool hidden) {
  m_pOpenDlg.reset();
  m_pOpenDlg = std::make_unique<suite::COpenMatMedDlg>(*this, LibraryOpenForm(m_app.m_nBookKind, m_app.m_strKindName));
  m_pOpenDlg->OnInitDialog();
  m_bOpenDlgReturns = true;
  if (!hidden) m_pOpenDlg->show();
}

// Clears both return flags, so neither dialog comes back when the last view closes. Call it before
// closing views that must not bring a dialog back, because that closing is what runs the handlers
// testing the flags. A favourites dialog already on screen stays there; HideDialogs hides it too.
void FolvaneMatMedHost::HideOpenDialog() {
  if (m_pOpenDlg) m_pOpenDlg->hide();
  m_bOpenDlgReturns = false;
  m_bFavoritesDlgReturns = false;
}

void FolvaneMatMedHost::HideDialogs() {
  HideOpenDialog();
  if (m_pFavoritesDlg) m_pFavoritesDlg->hide();
}

const suite::MatMedCurrentTopic& FolvaneMatMedHost::CurrentTopic() const { return m_app.m_current; }
std::filesystem::path FolvaneMatMedHost::MatMedFolder() const { return SettingsFolderPath(m_app.m_szBookFolder); }
std::filesystem::path FolvaneMatMedHost::DataRoot() const { return SettingsFolderPath(m_app.m_szDataRoot); }
std::vector<suite::MatMedBookInfo> FolvaneMatMedHost::BookCatalogue() const { return m_app.m_tables.m_bookFullNames; }
void FolvaneMatMedHost::ShowHelp(unsigned long data, int command) { m_app.WinHelp(data, command); }
const suite::MatMedTables& FolvaneMatMedHost::TopicTables() const { return m_app.m_bookIndex.tables; }
// The word index the views search is the current kind's, as the folder is.
int FolvaneMatMedHost::MatRecordSize() const { return m_app.m_nRecSize; }

std::string FolvaneMatMedHost::DrugName(std::string_view topicTitle) const {
  const std::string name = RemedyFullName(std::string(topicTitle));
  return name.empty() ? std::string(topicTitle) : name;
}

// Numbers for which no request can be made are left out, and a repeated number fills the same
// entry again. For {4, 4, 9} with 9 unknown, the opening holds topic 4 alone, so it can be smaller
// than the list or empty.
suite::TopicOpening FolvaneMatMedHost::Opening(const std::vector<int>& topicNumbers) const {
  suite::TopicOpening opening;
  for (int number : topicNumbers)
    if (auto request = suite::MakeOpenRequest(m_app.m_bookIndex.tables, number)) opening.topics[number] = *request;
  return opening;
}

int FolvaneMatMedHost::OpenTopics(const std::vector<int>& topicNumbers) {
  m_viewState.m_bTopicFromTool = false;
  // Topics opened from a dialog: the favourites come back when the user closes the last of them.
  m_bFavoritesDlgReturns = true;
  const int opened = m_app.OpenTopics(Opening(topicNumbers));
  if (opened > 0) m_app.ActivateNewestView();
  return opened;
}

// The opening holds one topic at most, so the count is 1 on success and 0 when the number is
// unknown or its book cannot be read. Unlike OpenTopics, this leaves the favourites flag alone and
// brings no view forward.
bool FolvaneMatMedHost::LocateTopic(int topicNumber, const std::string& sectionAnchor) {
  suite::TopicOpening opening = Opening({topicNumber});
  opening.firstWithoutView = true;
  opening.sectionAnchor = sectionAnchor;
  return m_app.OpenTopics(std::move(opening)) == 1;
}

// The main frame has no status bar.
void FolvaneMatMedHost::SetStatusText(const std::string&) {}

void FolvaneMatMedHost::MakeHitCurrent(const suite::MatHitPlace& place,
                                       const std::vector<std::string>& highlightWords) {
  // The suite:: qualifier is needed: without it the name would find this member function instead
  // of the shared one.
  suite::MakeHitCurrent(m_app.m_current, place, highlightWords);
}

// The positions pass through m_tables, which the next look-up may overwrite, so they are copied
// out at once. `remedy` is changed for the caller too, to its normal form.
std::optional<std::pair<std::uint32_t, std::uint32_t>> FolvaneMatMedHost::FindKeynotes(std::string& remedy) {
  if (!m_app.LoadKeynoteIndex(remedy)) return std::nullopt;
  return std::make_pair(std::uint32_t(m_app.m_tables.m_nKeynoteStart), std::uint32_t(m_app.m_tables.m_nKeynoteEnd));
}

std::optional<std::string> FolvaneMatMedHost::FindDrugRelations(const std::string& remedy) {
  if (!m_app.LoadDrugRelations(remedy)) return std::nullopt;
  return m_app.m_tables.m_strDrugRelationText;
}

// The look-up is given a copy, so the caller's abbreviation stays as it was. Nothing is trimmed
// here; RemedyFullName trims before it calls.
std::optional<int> FolvaneMatMedHost::RemedyNumber(const std::string& abbreviation) const {
  const CRemedyTable* table = m_app.m_tables.m_pRemedyData.get();
  std::string name = abbreviation;
  int number = 0;
  if (!table || !table->FindByAbbreviation(number, name)) return std::nullopt;
  return number;
}

std::string FolvaneMatMedHost::RemedyFullName(const std::string& abbreviation) const {
  const std::optional<int> number = RemedyNumber(suite::TrimAbbreviation(abbreviation));
  // A number is found only when the table exists, so the pointer needs no test of its own here.
  // Unknown remedies end as an empty string, which DrugName takes as its sign to use the topic
  // title.
  const RemedyPropertyRecord* record = number ? m_app.m_tables.m_pRemedyData->Find(*number) : nullptr;
  return record ? (*record)[kFullName] : std::string();
}

std::optional<suite::DrugPropertyFields> FolvaneMatMedHost::DrugProperties(int remedyNumber) const {
  const CRemedyTable* table = m_app.m_tables.m_pRemedyData.get();
  const RemedyPropertyRecord* record = table ? table->Find(remedyNumber) : nullptr;
  if (!record) return std::nullopt;
  return record->fields;
}

bool FolvaneMatMedHost::HasRemedyPicture(const std::string& remedy) {
  return suite::RemedyPictures(DataRoot()).Has(remedy);
}

// The result points into the app's remedy table and must not be kept beyond it; null while there
// is no table.
const suite::CRemedyTable* FolvaneMatMedHost::RemedyTable() const {
  const CRemedyTable* table = m_app.m_tables.m_pRemedyData.get();
  return table ? &table->Drugs() : nullptr;
}

// The kind's name and captions are copied in at each call, so a style kept across a change of kind
// would still carry the old ones.
suite::MatMedProgramStyle FolvaneMatMedHost::ProgramStyle() const {
  suite::MatMedProgramStyle style;
  style.textView = kTextViewKind;
  style.htmlView = kHtmlViewKind;
  style.compareView = kCompareViewKind;
  style.fontsCommand = cmd::kFonts;
  style.magnifyCommand = cmd::kMagnify;
  style.printCommand = cmd::kPrint;
  style.largerFontCommand = cmd::kLargerFont;
  style.smallerFontCommand = cmd::kSmallerFont;
  style.previousPageCommand = cmd::kPreviousPage;
  style.nextPageCommand = cmd::kNextPage;
  style.closeViewCommand = cmd::kCloseView;
  style.pagerLimits.pieceSize = kPieceSize;
  style.regionSearched = kRegionSearched;
  style.find = {"Find", kFindTextChars, true};
  style.minFontSize = kMinFontSize;
  style.maxFontSize = kMaxFontSize;
  style.kindName = m_app.m_strKindName;
  style.kindCaption = m_app.m_strKindCaption;
  style.libraryBrowser = true;
  style.percentAsPer = true;
  style.resultsView = kSearchViewKind;
  style.resultsTitle = m_app.m_strKindCaption + " - Search Results";
  style.resultsPrintCommand = cmd::kPrintPreview;
  style.resultsSaveCommand = cmd::kSave;
  style.resultsSaveAsRepertoryCommand = cmd::kSaveAsRepertory;
  style.saveAsRepertory.operators = suite::QueryOperators::Library;
  style.saveAsRepertory.savedMessage = "File has been updated";
  style.saveAsRepertory.clearEditRep = false;
  style.saveAsRepertory.resetButton = "1215";
  // Runs last, so what it sets overrides the values above.
  if (m_searchResultsStyle) m_searchResultsStyle(style);
  return style;
}

}  // namespace folvane

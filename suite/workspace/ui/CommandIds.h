#pragma once
// Numeric ids of the main program's commands. The numbers are shared by the menus, the toolbars, the
// keyboard and the code that sends a command to a window.
namespace suite::cmd {

// Patient
constexpr int kNewPatient = 32771;
constexpr int kSelectPatient = 32772;
constexpr int kViewPatients = 32774;
constexpr int kSelectPhysician = 32916;
constexpr int kSpeedCase = 32783;
constexpr int kSaveSpeedCase = 32787;
constexpr int kReferToFriend = 32930;
constexpr int kExit = 57665;
// Repertory
constexpr int kRubricSelection = 32780;
constexpr int kQuickRepertory = 32842;
constexpr int kRepertorisation = 32781;
constexpr int kPreviousRecordedSymptoms = 32782;
constexpr int kSymptomForwarding = 32849;
constexpr int kSymptomList = 32784;
constexpr int kGraphs = 32796;
constexpr int kDrugList = 32792;
constexpr int kRecordRubric = 32785;
// Search
constexpr int kSearchRepertory = 32789;
constexpr int kIntelligentWordSearch = 32819;
constexpr int kQuickSearch = 32850;
constexpr int kSaveAsRepertory = 32804;
// Extract
constexpr int kConvertRepToMatMed = 32786;
constexpr int kGroupSymptoms = 32856;
constexpr int kFavoriteConvertRepToMM = 32918;
constexpr int kFavoriteGroupSymptom = 32917;
// My Repertory
constexpr int kUserRepertory = 32788;
constexpr int kMatMedRepertory = 32898;
constexpr int kCombineSymptomRepertory = 32899;
constexpr int kCuredSymptomRepertory = 32897;
// MatMed
constexpr int kOpenMateriaMedica = 32791;
constexpr int kSearchMateriaMedica = 32907;
constexpr int kFavoriteRemedies = 32851;
constexpr int kBookList = 32920;
// Edit (text views)
constexpr int kCopy = 57634;
constexpr int kFind = 32800;
constexpr int kFindNext = 32801;
constexpr int kFonts = 32999;
// View
constexpr int kOptions = 32820;
constexpr int kHtmlDisplay = 32904;
constexpr int kTextDisplay = 32905;
constexpr int kFullScreen = 32821;
constexpr int kToggleStatusBar = 59393;
constexpr int kMagnify = 32836;
constexpr int kPrint = 32779;
// Utilities
constexpr int kRemedyList = 32841;
constexpr int kRemedyEditor = 32813;
constexpr int kSimilimum = 32793;
constexpr int kBundora = 32876;
// Sibling programs and feedback
constexpr int kFolvane = 32844;
constexpr int kCarnelio = 32909;
constexpr int kSendFeedback = 32913;
// Window
constexpr int kCloseAll = 32805;
constexpr int kWindowCascade = 57650;
constexpr int kWindowTile = 57651;
constexpr int kWindowArrange = 57649;
constexpr int kClose = 57602;
// Help
constexpr int kHelpTopics = 57667;
constexpr int kQuoteOfTheDay = 32822;
constexpr int kAbout = 57664;
constexpr int kHelp = 57670;
constexpr int kHelpIndex = 57666;
constexpr int kContextHelp = 57669;
// Methods bar: 61222..61239; 61217 is the plain method, reached by no control of the frame.
constexpr int kMethodNormal = 61217;
constexpr int kFirstMethod = 61222;
constexpr int kLastMethod = 61239;
// Frame
constexpr int kFullScreenToggle = 61241;  // the full-screen bar's button
constexpr int kFirstPreviousPatient = 400;
constexpr int kLastServedPreviousPatient = 409;

}  // namespace suite::cmd

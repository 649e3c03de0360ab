/*
 * Lets the user edit a query for one chapter and turns it into a ParsedQuery bound to that
 * chapter's posting file. The constructor builds the controls and files them by id in m_controls,
 * while m_modes looks after the option boxes and reports clicks to OnOption. OnOK parses first and
 * finds the posting file second; when both succeed it stores the query and accepts, otherwise the
 * dialog stays open with the focus in the query. The engine and the widener are held by reference
 * and must outlive the dialog.
 */
#include "suite/wordsearch/ui/InternalSearchDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "suite/wordsearch/RepQueryRun.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr const char* kFileNumberText = "Error In file Number";

QString Ansi(const std::string& s) { return QString::fromStdString(platform::Cp1252ToUtf8(s)); }

// The chapter label: "HAVERELL [Mind]".
QString ChapterLabel(CRepSrCls& engine, int fileNumber) {
  // find is used because operator[] would add an empty chapter to the engine's table for an
  // unknown number.
  auto chapter = engine.ChapterTable().find(fileNumber);
  if (chapter == engine.ChapterTable().end()) return "RepName";
  return Ansi(platform::AsciiUpperCopy(chapter->second.Folder) + " [" + chapter->second.Description + "]");
}

}  // namespace

CInternalSearchDlg::CInternalSearchDlg(CRepSrCls& engine, const WordWidener& widener, int fileNumber,
                                       std::function<void(int)> help, QWidget* parent)
    : QDialog(parent), m_engine(engine), m_widener(widener), m_nFileNo(fileNumber), m_help(std::move(help)) {
  setObjectName("CInternalSearchDlg");
  setWindowTitle("Internal Search");
  QFont bold = font();
  bold.setPixelSize(15);
  bold.setWeight(QFont::DemiBold);

  m_chapter = new QLabel(ChapterLabel(engine, fileNumber), this);
  m_chapter->setFont(bold);
  m_query = new QLineEdit(this);
  m_query->setMaxLength(kQueryLimit);
  m_query->setFont(bold);

  auto* operators = new QGroupBox("Operators", this);
  auto* opLayout = new QHBoxLayout(operators);
  const std::pair<int, const char*> ops[] = {{kAndButton, "&And"}, {kOrButton, "&Or"}, {kNotButton, "&Not"}};
  // Runs parallel to ops: entry i is the text that button i inserts, so the two orders must be
  // changed together.
  const char* texts[] = {" And ", " Or ", " Not "};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(ops[i].second, operators);
    // Push buttons in a dialog are auto-default, so a focused one would take Enter away from Go.
    b->setAutoDefault(false);
    opLayout->addWidget(b);
    m_controls[ops[i].first] = b;
    // t copies the pointer because texts is gone when a click comes; the string literal it points
    // to lives on.
    connect(b, &QPushButton::clicked, this, [this, t = texts[i]] { OnOperator(t); });
  }

  QGroupBox* options = m_modes.Build(this, {kExactBox, kNormalBox, kVitalBox, kEssentialBox, kRestBox}, "Essent&ial",
                                     m_controls, [this](QueryOption o, bool on) { OnOption(o, on); });

  auto* reset = new QPushButton("&Reset", this);
  auto* go = new QPushButton("&Go", this);
  auto* cancel = new QPushButton("&Cancel", this);
  reset->setAutoDefault(false);
  go->setDefault(true);
  m_controls[kResetButton] = reset;
  m_controls[kGoButton] = go;
  m_controls[kCancelButton] = cancel;
  m_controls[kQueryEdit] = m_query;
  m_controls[kChapterLabel] = m_chapter;
  connect(reset, &QPushButton::clicked, this, &CInternalSearchDlg::OnReset);
  connect(go, &QPushButton::clicked, this, &CInternalSearchDlg::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reset);
  buttons->addStretch();
  buttons->addWidget(go);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_chapter);
  layout->addWidget(m_query);
  layout->addWidget(operators);
  layout->addWidget(options);
  layout->addLayout(buttons);
  resize(436, 232);  // 218 x 116 dialog units
}

QWidget* CInternalSearchDlg::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

QueryOptions CInternalSearchDlg::Options() const { return m_modes.Options(); }

void CInternalSearchDlg::OnOption(QueryOption option, bool checked) {
  // The clicked box has already changed when this runs, so Options() includes the click. The
  // answer is written back to all five boxes, which lets one click alter the others.
  m_modes.Set(ClickOption(Options(), option, checked));
}

void CInternalSearchDlg::OnOperator(const char* operatorText) {
  const std::string text = InsertOperator(m_query->text().toStdString(), operatorText);
  // An empty answer leaves the query as it was typed.
  if (!text.empty()) m_query->setText(QString::fromStdString(text));
  m_query->setFocus();
  // Puts the cursor at the end without selecting, so that typing goes on after the operator.
  m_query->end(false);
}

void CInternalSearchDlg::OnReset() {
  m_query->clear();
  m_query->setFocus();
}

void CInternalSearchDlg::OnOK() {
  ParseOutcome out = ParseRepQuery(platform::Utf8ToCp1252(m_query->text().toStdString()), Options(), m_widener);
  if (!out.ok) {
    platform::Prompt(out.message, platform::PromptButtons::Ok, platform::PromptIcon::None, out.caption);
    m_query->setFocus();
    return;
  }
  std::optional<PostingFileRef> file = PostingFileOfChapter(m_engine, m_nFileNo);
  if (!file) {
    platform::Prompt(kFileNumberText);
    m_query->setFocus();
    return;
  }
  // Done after both checks, so a refused query does not set this mark.
  m_engine.ChapterTable()[m_nFileNo].Enabled = 1;
  out.query.postingFiles = {*file};
  out.query.allChapters = false;
  // The query must be stored before accept, as whoever waits for the dialog reads Query() next.
  m_parsed = std::move(out.query);
  accept();
}

void CInternalSearchDlg::keyPressEvent(QKeyEvent* event) {
  // Calling an empty std::function throws, so without a help handler F1 goes on to QDialog.
  if (event->key() == Qt::Key_F1 && m_help) {
    m_help(kHelpTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite

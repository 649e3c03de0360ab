/*
 * Looks up the words of a rubric and shows their meanings in a headword box and a text box placed
 * in a parent widget. LookUp hands the records to Fill, which lists them, opens the meaning file
 * and shows the first; later changes of the headword run ShowSelectedMeaning. The box index is
 * also the index into m_meanings, so both are replaced together.
 */
#include "suite/wordsearch/ui/MeaningPanel.h"

#include <QComboBox>
#include <QTextEdit>

#include "suite/wordsearch/WordMeaningFile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {
namespace {

constexpr std::size_t kMaxHeadwordChars = 999;

void ShowLookupError(const LookupError& e) {
  platform::Prompt(e.text, platform::PromptButtons::Ok, platform::PromptIcon::None, e.caption);
}

}  // namespace

std::optional<WordMap> LookUpMeaningsOrTell(const std::filesystem::path& dataRoot, const std::string& text) {
  try {
    return LookupWordMeanings(dataRoot, text);
  } catch (const LookupError& e) {
    ShowLookupError(e);
    // Nothing means that the look-up failed, whereas an empty map means that it ran and found no
    // words.
    return std::nullopt;
  }
}

MeaningPanel::MeaningPanel(QWidget* parent)
    : m_comboHeadwords(new QComboBox(parent)), m_editMeaning(new platform::RichTextBox(parent)) {
  m_editMeaning->setReadOnly(true);
  m_editMeaning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font("Times New Roman");
  font.setPixelSize(16);
  m_editMeaning->setFont(font);
  QPalette palette = m_editMeaning->palette();
  palette.setColor(QPalette::Base, QColor(kMeaningBoxRed, kMeaningBoxGreen, kMeaningBoxBlue));
  m_editMeaning->setPalette(palette);
  // The connection keeps this, so the panel must stay at the same address for as long as the boxes
  // live.
  QObject::connect(m_comboHeadwords, &QComboBox::currentIndexChanged, m_editMeaning, [this] { ShowSelectedMeaning(); });
}

void MeaningPanel::Fill(const std::filesystem::path& dataRoot, WordMap meanings) {
  m_meanings = std::move(meanings);
  // Otherwise a failed opening below would leave the former file in use.
  m_meaningFile.reset();
  {
    const QSignalBlocker block(m_comboHeadwords);
    m_comboHeadwords->clear();
    for (const auto& meaning : m_meanings)
      m_comboHeadwords->addItem(platform::ToQString(meaning.headword.substr(0, kMaxHeadwordChars)));
  }
  try {
    m_meaningFile.emplace(OpenWordMeanings(dataRoot));
  } catch (const LookupError& e) {
    ShowLookupError(e);
  }
  if (!m_meanings.empty()) {
    const QSignalBlocker block(m_comboHeadwords);
    m_comboHeadwords->setCurrentIndex(0);
  }
  ShowSelectedMeaning();
}

void MeaningPanel::LookUp(const std::filesystem::path& dataRoot, const std::string& text) {
  // A failed look-up still goes through Fill with an empty map, so the former rubric's headwords
  // and meaning disappear.
  Fill(dataRoot, LookUpMeaningsOrTell(dataRoot, text).value_or(WordMap{}));
}

void MeaningPanel::ShowSelectedMeaning() {
  m_editMeaning->clear();
  const int index = m_comboHeadwords->currentIndex();
  if (!m_meaningFile || index < 0 || index >= int(m_meanings.size())) return;
  const std::optional<std::string> meaning = ReadMeaning(*m_meaningFile, m_meanings[std::size_t(index)]);
  if (!meaning) {
    platform::Prompt(kMeaningNotFound);
    return;
  }
  m_editMeaning->setPlainText(platform::ToQString(*meaning));
}

}  // namespace suite

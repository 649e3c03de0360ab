/*
 * Joins a Qt media player to a video widget that fills this widget. Play() notes the path and
 * allows one new error report; a failure arrives later through the errorOccurred signal in
 * OnError(), which takes the file name from that note.
 */
#include "platform/gui/MediaPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <filesystem>

#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace platform {

CMediaPlayer2::CMediaPlayer2(QWidget* parent)
    : QWidget(parent), m_player(new QMediaPlayer(this)), m_video(new QVideoWidget) {
  m_video->setObjectName("video");
  m_player->setVideoOutput(m_video);
  // Decided once, at construction: without an output m_audio stays null and HasAudio() remains
  // false.
  if (!QMediaDevices::audioOutputs().isEmpty()) {
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
  }
  connect(m_player, &QMediaPlayer::errorOccurred, this, &CMediaPlayer2::OnError);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_video);
}

CMediaPlayer2::~CMediaPlayer2() { m_player->stop(); }

void CMediaPlayer2::Play(const std::string& path) {
  m_player->stop();
  m_source = path;
  // Cleared before setSource(), which may already raise the new file's first error.
  m_reported = false;
  m_player->setSource(QUrl::fromLocalFile(ToQString(path)));
  m_player->play();
}

void CMediaPlayer2::Stop() { m_player->stop(); }

void CMediaPlayer2::OnError() {
  if (m_reported || m_player->error() == QMediaPlayer::NoError) return;
  // Set before the prompt, whose event loop may deliver another error for the same file.
  m_reported = true;
  const std::string name = std::filesystem::path(m_source).filename().string();
  Prompt("The file \"" + name + "\" cannot be played.\n" + FromQString(m_player->errorString()), PromptButtons::Ok,
         PromptIcon::Error);
}

}  // namespace platform

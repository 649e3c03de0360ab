#pragma once
// The media player: plays a sound or a video file in its own area of a window (a video is shown there, a sound
// only heard), on Qt Multimedia. Without an audio device it plays silently. A file it cannot play is said
// plainly through Prompt(), once per file; the window it sits in goes on.
#include <QWidget>
#include <string>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace platform {

class CMediaPlayer2 : public QWidget {
  Q_OBJECT
 public:
  explicit CMediaPlayer2(QWidget* parent = nullptr);
  ~CMediaPlayer2() override;

  // Plays the file at `path` (a full path) from its start.
  void Play(const std::string& path);
  void Stop();
  // The file last given to Play, empty before.
  const std::string& Source() const { return m_source; }
  // Whether sound is heard: false when the system has no audio output.
  bool HasAudio() const { return m_audio != nullptr; }

 private:
  void OnError();

  QMediaPlayer* m_player;
  QAudioOutput* m_audio = nullptr;
  QVideoWidget* m_video;
  std::string m_source;
  bool m_reported = false;  // the failure of the current file was said
};

}  // namespace platform

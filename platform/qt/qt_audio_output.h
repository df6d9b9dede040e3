// The sound device: a QAudioSink on the desktop's default output, pulling from our source. With
// no device (headless machines, CI) Open fails at once and the program plays nothing.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QIODevice>
#include <memory>

#include "platform/audio_output.h"

class QAudioSink;
class QTimer;

namespace quorbel {

// What the sink reads: the source's frames, as many as it asks for.
class AudioPullDevice final : public QIODevice {
  Q_OBJECT
public:
  AudioPullDevice(AudioSource &source, const AudioFormat &format) : source_(source), format_(format) {}
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *, qint64) override { return -1; }

private:
  AudioSource &source_;
  AudioFormat format_;
};

// How far ahead of what is heard a stream is asked to hold frames: effects must be heard when
// they are played, music must ride out a loaded machine's stalls.
inline constexpr int kEffectsBufferMs = 250;
inline constexpr int kMusicBufferMs = 1000;

class QtAudioOutput final : public AudioOutput {
public:
  explicit QtAudioOutput(int bufferMs = kEffectsBufferMs);
  ~QtAudioOutput() override;
  bool Open(const AudioFormat &format, AudioSource &source) override;
  void Close() override;
  void Pause() override;
  void Resume() override;
  void Reset() override;
  int64_t PlayedFrames() const override;
  // How far ahead of what is heard the open sink holds frames, as the sound server granted it
  // (0 when closed).
  int BufferMilliseconds() const;

private:
  bool StartSink();
  int64_t SinkFrames() const;
  // Looks whether the stream still moves; a dead or wedged one says its server is lost.
  void Watch();
  void StreamDied();

  QAudioDevice device_;
  QAudioFormat qtFormat_;
  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<AudioPullDevice> pull_;
  AudioFormat format_;
  int64_t earlierFrames_ = 0; // played by the sinks a pause or a lost server stopped
  bool paused_ = false;
  int bufferMs_;
  std::unique_ptr<QTimer> watch_;
  int64_t lastProcessed_ = -1; // microseconds, at the last look
  int stillMs_ = 0;            // how long the stream has not moved while playing
  bool dead_ = false;          // its stream died with the server: a new one once it is back
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quorbel

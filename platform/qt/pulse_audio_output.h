// The sound device: a PulseAudio playback stream on a main loop thread of its own, whose write
// requests pull from our source. The stream is asked for and watched without the caller ever
// waiting on the server; a server lost while playing, or awaited since start-up, is asked again
// every 2 s for as long as the output is open, and a new stream starts once it answers. Until an
// awaited server first answers, the output plays in silence at the real rate.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio_output.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

namespace quorbel {

// How far ahead of what is heard the stream holds frames, the server's and its device's together:
// effects must be heard when they are played, music must ride out a loaded machine's stalls.
inline constexpr int kEffectsBufferMs = 200;
inline constexpr int kMusicBufferMs = 1000;

class PulseAudioOutput final : public AudioOutput {
public:
  explicit PulseAudioOutput(int bufferMs = kEffectsBufferMs);
  ~PulseAudioOutput() override;
  PulseAudioOutput(const PulseAudioOutput &) = delete;
  PulseAudioOutput &operator=(const PulseAudioOutput &) = delete;

  bool Open(const AudioFormat &format, AudioSource &source) override;
  void Close() override;
  void Pause() override;
  void Resume() override;
  void Reset() override;
  int64_t PlayedFrames() const override;
  // How many milliseconds the server holds for the stream beyond what its device holds, as it
  // granted them (0 until a stream plays).
  int BufferMilliseconds() const;

private:
  using Clock = std::chrono::steady_clock;

  // All below run on the loop thread, or with the loop locked.
  void Connect();
  void DropContext();
  void CreateStream();
  void DropStream(bool keepPlayed);
  void ApplyCork();
  void Tick();
  void Lost();
  void Moving();
  void Write(size_t bytes);
  void TimingUpdated(pa_stream *stream, bool success);
  void PlayInSilence();
  // Both the heard count and the silent clock start again, as after Open.
  void CountFromZero();

  int bufferMs_;
  AudioFormat format_;
  AudioSource *source_ = nullptr;
  pa_threaded_mainloop *loop_ = nullptr;
  pa_time_event *tick_ = nullptr;
  pa_context *context_ = nullptr;
  pa_stream *stream_ = nullptr;
  bool paused_ = false;
  bool streamCorked_ = false;
  bool timingAsked_ = false;
  bool lost_ = false;               // said lost, and not moving since
  Clock::time_point connectedAt_{}; // when the context was asked for
  Clock::time_point nextConnect_{};
  Clock::time_point streamAt_{}; // when the stream was asked for
  Clock::time_point nextStream_{};
  Clock::time_point movedAt_{}; // when what is heard last moved, or the watch began
  int grantedMs_ = 0;
  bool silent_ = false; // awaiting a server since Open: the source is pulled in time, unheard
  Clock::duration silentPlaying_{};
  Clock::time_point silentAt_{};
  int64_t silentPulled_ = 0;
  std::vector<int16_t> scratch_;

  mutable std::mutex counts_;
  int64_t earlierFrames_ = 0; // heard on streams that ended with a lost server
  int64_t streamFrames_ = 0;  // heard on the stream playing now
};

} // namespace quorbel

// Nothing here waits for the server: every request is sent and its answer looked at on the loop
// thread, whose watch (every quarter of a second) tells a stream that died or stands still, drops
// it, and asks for a new one every 2 s. What is heard is the stream's own clock, which already
// leaves out what the server and the device hold.
#include "platform/qt/pulse_audio_output.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <thread>

#include "platform/qt/sound_server.h"

namespace quorbel {

namespace {

constexpr pa_usec_t kTickMicroseconds = 250000;

void ArmTick(pa_mainloop_api *api, pa_time_event *&event, pa_time_event_cb_t callback, void *self) {
  timeval when{};
  pa_gettimeofday(&when);
  pa_timeval_add(&when, kTickMicroseconds);
  if (event)
    api->time_restart(event, &when);
  else
    event = api->time_new(api, &when, callback, self);
}

// The listener lives on the user-interface thread; the output may be gone when it hears.
void Tell(bool moving) {
  if (QCoreApplication *application = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        application, [moving] { moving ? ReportSoundServerMoving() : ReportSoundServerLost(); },
        Qt::QueuedConnection);
}

struct LoopLock {
  explicit LoopLock(pa_threaded_mainloop *loop) : loop(loop) { pa_threaded_mainloop_lock(loop); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop); }
  LoopLock(const LoopLock &) = delete;
  LoopLock &operator=(const LoopLock &) = delete;
  pa_threaded_mainloop *loop;
};

} // namespace

PulseAudioOutput::PulseAudioOutput(int bufferMs) : bufferMs_(bufferMs) {}

PulseAudioOutput::~PulseAudioOutput() { Close(); }

bool PulseAudioOutput::Open(const AudioFormat &format, AudioSource &source) {
  Close();
  // A server the check found silent, or has not heard yet, is not asked here; one awaited is
  // asked by the watch, as one lost.
  const SoundServerState server = CurrentSoundServerState();
  if (server != SoundServerState::Answers && server != SoundServerState::NotAsked &&
      server != SoundServerState::Awaited)
    return false;
  if (format.SampleRate <= 0 || format.SampleRate > static_cast<int>(PA_RATE_MAX) || format.Channels < 1 ||
      format.Channels > 2)
    return false;
  loop_ = pa_threaded_mainloop_new();
  if (!loop_)
    return false;
  pa_threaded_mainloop_set_name(loop_, "quorbel-sound");
  format_ = format;
  source_ = &source;
  paused_ = false;
  // Awaited counts as lost, so that its first sound is said as a return (the loss was said by
  // whoever found it silent).
  lost_ = server == SoundServerState::Awaited;
  silent_ = lost_;
  CountFromZero();
  if (pa_threaded_mainloop_start(loop_) < 0) {
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    return false;
  }
  {
    LoopLock lock(loop_);
    nextConnect_ = Clock::now();
    Connect();
    ArmTick(
        pa_threaded_mainloop_get_api(loop_), tick_,
        [](pa_mainloop_api *, pa_time_event *, const timeval *, void *self) {
          static_cast<PulseAudioOutput *>(self)->Tick();
        },
        this);
  }
  if (server == SoundServerState::Answers || server == SoundServerState::Awaited)
    return true;
  // With no check made (tests, tools), the answer is waited for here, within the check's limit: a
  // missing server fails at once.
  const auto deadline = Clock::now() + std::chrono::milliseconds(kSoundServerLimitMs);
  for (;;) {
    pa_context_state_t state = PA_CONTEXT_FAILED;
    {
      LoopLock lock(loop_);
      if (context_)
        state = pa_context_get_state(context_);
    }
    if (state == PA_CONTEXT_READY)
      return true;
    if (!PA_CONTEXT_IS_GOOD(state) || Clock::now() >= deadline)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Close();
  return false;
}

void PulseAudioOutput::Close() {
  if (!loop_)
    return;
  {
    LoopLock lock(loop_);
    DropStream(true);
    DropContext();
    if (tick_)
      pa_threaded_mainloop_get_api(loop_)->time_free(tick_);
    tick_ = nullptr;
  }
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
  source_ = nullptr;
}

void PulseAudioOutput::Connect() {
  const auto now = Clock::now();
  connectedAt_ = now;
  nextConnect_ = now + std::chrono::milliseconds(kAskAgainMs);
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Quorbel");
  if (!context_)
    return;
  pa_context_set_state_callback(
      context_,
      [](pa_context *context, void *self) {
        auto *output = static_cast<PulseAudioOutput *>(self);
        if (context != output->context_ || pa_context_get_state(context) != PA_CONTEXT_READY)
          return;
        NoteSoundServerAnswers();
        if (!output->stream_)
          output->CreateStream();
      },
      this);
  // A server that went away is not started again by us: the desktop's session owns it.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    DropContext();
}

void PulseAudioOutput::DropContext() {
  if (!context_)
    return;
  DropStream(true);
  pa_context_set_state_callback(context_, nullptr, nullptr);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

void PulseAudioOutput::CreateStream() {
  PlayInSilence();
  silent_ = false; // the stream goes on from where silence left the source
  const auto now = Clock::now();
  streamAt_ = now;
  nextStream_ = now + std::chrono::milliseconds(kAskAgainMs);
  movedAt_ = now;
  grantedMs_ = 0;
  const pa_sample_spec sample{PA_SAMPLE_S16LE, static_cast<uint32_t>(format_.SampleRate),
                              static_cast<uint8_t>(format_.Channels)};
  pa_channel_map map;
  pa_channel_map_init_auto(&map, sample.channels, PA_CHANNEL_MAP_DEFAULT);
  stream_ = pa_stream_new(context_, "Quorbel", &sample, &map);
  if (!stream_)
    return;
  pa_stream_set_write_callback(
      stream_,
      [](pa_stream *, size_t bytes, void *self) { static_cast<PulseAudioOutput *>(self)->Write(bytes); },
      this);
  pa_stream_set_state_callback(
      stream_,
      [](pa_stream *stream, void *self) {
        auto *output = static_cast<PulseAudioOutput *>(self);
        if (stream != output->stream_ || pa_stream_get_state(stream) != PA_STREAM_READY)
          return;
        if (const pa_buffer_attr *granted = pa_stream_get_buffer_attr(stream))
          output->grantedMs_ =
              static_cast<int>(pa_bytes_to_usec(granted->tlength, pa_stream_get_sample_spec(stream)) / 1000);
        output->ApplyCork();
      },
      this);
  const uint32_t bytesPerMs = static_cast<uint32_t>(format_.SampleRate * format_.BytesPerFrame() / 1000);
  pa_buffer_attr attr;
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = std::max<uint32_t>(1, bytesPerMs) * static_cast<uint32_t>(bufferMs_);
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(-1);
  streamCorked_ = paused_;
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                    (paused_ ? PA_STREAM_START_CORKED : PA_STREAM_NOFLAGS));
  if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
    DropStream(true);
}

void PulseAudioOutput::DropStream(bool keepPlayed) {
  if (!stream_)
    return;
  pa_stream_set_write_callback(stream_, nullptr, nullptr);
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
  timingAsked_ = false;
  grantedMs_ = 0;
  std::lock_guard counts(counts_);
  if (keepPlayed)
    earlierFrames_ += streamFrames_;
  streamFrames_ = 0;
}

void PulseAudioOutput::ApplyCork() {
  if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY || streamCorked_ == paused_)
    return;
  if (pa_operation *cork = pa_stream_cork(stream_, paused_ ? 1 : 0, nullptr, nullptr)) {
    pa_operation_unref(cork);
    streamCorked_ = paused_;
    movedAt_ = Clock::now(); // a stream just uncorked is given its full time to move
  }
}

void PulseAudioOutput::Write(size_t bytes) {
  const size_t frameBytes = static_cast<size_t>(format_.BytesPerFrame());
  while (stream_ && bytes >= frameBytes) {
    void *data = nullptr;
    size_t length = bytes;
    if (pa_stream_begin_write(stream_, &data, &length) < 0 || !data)
      return;
    const size_t frames = std::min(length, bytes) / frameBytes;
    if (frames == 0) {
      pa_stream_cancel_write(stream_);
      return;
    }
    source_->Pull(static_cast<int16_t *>(data), frames);
    if (pa_stream_write(stream_, data, frames * frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
      return;
    bytes -= frames * frameBytes;
  }
}

void PulseAudioOutput::TimingUpdated(pa_stream *stream, bool success) {
  if (stream != stream_)
    return;
  timingAsked_ = false;
  pa_usec_t heard = 0;
  if (!success || pa_stream_get_time(stream, &heard) < 0)
    return;
  const int64_t frames =
      static_cast<int64_t>(heard * static_cast<pa_usec_t>(format_.SampleRate) / PA_USEC_PER_SEC);
  {
    std::lock_guard counts(counts_);
    if (frames == streamFrames_)
      return;
    streamFrames_ = frames;
  }
  movedAt_ = Clock::now();
  Moving();
}

// The watch: a dead or silent server is let go of and asked again every 2 s; a stream that
// stands still while it should play says its server is lost, and says it back once it moves.
void PulseAudioOutput::Tick() {
  ArmTick(pa_threaded_mainloop_get_api(loop_), tick_, nullptr, this);
  PlayInSilence();
  const auto now = Clock::now();
  const auto limit = std::chrono::milliseconds(kAskAgainMs);
  if (context_) {
    const pa_context_state_t state = pa_context_get_state(context_);
    if (!PA_CONTEXT_IS_GOOD(state)) {
      DropContext();
      Lost();
    } else if (state != PA_CONTEXT_READY && now - connectedAt_ >= limit) {
      DropContext(); // accepted, and never answered
      Lost();
    }
  }
  if (!context_) {
    if (now >= nextConnect_)
      Connect();
    return;
  }
  if (pa_context_get_state(context_) != PA_CONTEXT_READY)
    return;
  if (!stream_) {
    if (now >= nextStream_)
      CreateStream();
    return;
  }
  const pa_stream_state_t state = pa_stream_get_state(stream_);
  if (!PA_STREAM_IS_GOOD(state)) {
    DropStream(true);
    Lost();
    return;
  }
  if (state != PA_STREAM_READY) {
    // A server that answers but never makes the stream is let go of as one that never answers.
    if (now - streamAt_ >= limit) {
      DropContext();
      Lost();
    }
    return;
  }
  if (paused_) {
    movedAt_ = now;
    return;
  }
  if (!timingAsked_)
    if (pa_operation *asked = pa_stream_update_timing_info(
            stream_,
            [](pa_stream *stream, int success, void *self) {
              static_cast<PulseAudioOutput *>(self)->TimingUpdated(stream, success != 0);
            },
            this)) {
      pa_operation_unref(asked);
      timingAsked_ = true;
    }
  if (now - movedAt_ >= std::chrono::milliseconds(kStreamStallMs))
    Lost();
}

// The frames due are counted from the time spent playing, so a late tick catches up instead of
// slowing the music's clock down.
void PulseAudioOutput::PlayInSilence() {
  if (!silent_)
    return;
  const auto now = Clock::now();
  if (!paused_)
    silentPlaying_ += now - silentAt_;
  silentAt_ = now;
  const int64_t due = std::chrono::duration_cast<std::chrono::microseconds>(silentPlaying_).count() *
                      format_.SampleRate / 1000000;
  if (paused_ || due <= silentPulled_)
    return;
  const auto frames = static_cast<size_t>(due - silentPulled_);
  scratch_.resize(frames * static_cast<size_t>(format_.Channels));
  source_->Pull(scratch_.data(), frames);
  silentPulled_ = due;
  std::lock_guard counts(counts_);
  earlierFrames_ += static_cast<int64_t>(frames);
}

void PulseAudioOutput::Lost() {
  if (lost_)
    return;
  lost_ = true;
  Tell(false);
}

void PulseAudioOutput::Moving() {
  if (!lost_)
    return;
  lost_ = false;
  Tell(true);
}

void PulseAudioOutput::Pause() {
  if (!loop_)
    return;
  LoopLock lock(loop_);
  PlayInSilence();
  paused_ = true;
  ApplyCork();
}

void PulseAudioOutput::Resume() {
  if (!loop_)
    return;
  LoopLock lock(loop_);
  PlayInSilence();
  paused_ = false;
  ApplyCork();
}

// A new stream drops what the old one held, and its clock starts from 0.
void PulseAudioOutput::Reset() {
  if (!loop_)
    return;
  LoopLock lock(loop_);
  paused_ = false;
  const bool playing = stream_ != nullptr;
  DropStream(false);
  CountFromZero();
  if (playing && context_ && pa_context_get_state(context_) == PA_CONTEXT_READY)
    CreateStream();
}

void PulseAudioOutput::CountFromZero() {
  silentPlaying_ = {};
  silentAt_ = Clock::now();
  silentPulled_ = 0;
  std::lock_guard counts(counts_);
  earlierFrames_ = 0;
  streamFrames_ = 0;
}

int64_t PulseAudioOutput::PlayedFrames() const {
  std::lock_guard counts(counts_);
  return earlierFrames_ + streamFrames_;
}

int PulseAudioOutput::BufferMilliseconds() const {
  if (!loop_)
    return 0;
  LoopLock lock(loop_);
  return grantedMs_;
}

} // namespace quorbel

// Asked through libpulse on a main loop of our own, turned in short slices: Qt's own connection
// waits without a limit, so it is made only after this one was answered.
#include "platform/qt/sound_server.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <thread>
#include <utility>
#include <vector>

namespace quorbel {

namespace {

std::atomic<SoundServerState> gState{SoundServerState::NotAsked};

constexpr int kSliceMicroseconds = 50000;

// True when the server completes the handshake and answers one question, within `limitMs`.
bool ServerAnswers(int limitMs, const std::atomic<bool> &stop) {
  pa_mainloop *loop = pa_mainloop_new();
  if (!loop)
    return false;
  pa_context *context = pa_context_new(pa_mainloop_get_api(loop), "Quorbel");
  bool answered = false;
  bool failed = context == nullptr || pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0;
  pa_operation *question = nullptr;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!failed && !answered && !stop && std::chrono::steady_clock::now() < deadline) {
    const pa_context_state_t state = pa_context_get_state(context);
    if (!PA_CONTEXT_IS_GOOD(state))
      break;
    if (state == PA_CONTEXT_READY && !question) {
      question = pa_context_get_server_info(
          context,
          [](pa_context *, const pa_server_info *info, void *done) { *static_cast<bool *>(done) = info; },
          &answered);
      failed = question == nullptr;
    }
    if (pa_mainloop_prepare(loop, kSliceMicroseconds) < 0 || pa_mainloop_poll(loop) < 0 ||
        pa_mainloop_dispatch(loop) < 0)
      failed = true;
  }
  if (question) {
    pa_operation_cancel(question);
    pa_operation_unref(question);
  }
  if (context) {
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
  pa_mainloop_free(loop);
  return answered;
}

// The watch over a server lost while playing: user-interface thread only, but for the
// asking thread, which hands its answer back through the application.
struct LostServer {
  std::function<void(bool)> listener;
  bool lost = false;
  bool streamDied = false;
  bool asking = false;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

LostServer &Watch() {
  static LostServer watch;
  return watch;
}

void AskAgainLater();

void Found() {
  LostServer &watch = Watch();
  watch.asking = false;
  if (!watch.lost)
    return;
  watch.lost = false;
  watch.streamDied = false;
  gState = SoundServerState::Answers;
  if (watch.listener)
    watch.listener(true);
  for (auto &[context, then] : std::exchange(watch.waiting, {}))
    if (context)
      then();
}

// A server that is not there, or does not answer, is asked again after a while; its answer
// comes back on the user-interface thread.
void AskAgainLater() {
  LostServer &watch = Watch();
  QCoreApplication *application = QCoreApplication::instance();
  if (watch.asking || !application)
    return;
  watch.asking = true;
  QTimer::singleShot(kAskAgainMs, application, [] {
    std::thread([] {
      const std::atomic<bool> stop{false};
      const bool answers = ServerAnswers(kAskAgainMs / 2, stop);
      if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [answers] {
              if (answers) {
                Found();
              } else {
                Watch().asking = false;
                if (Watch().lost && Watch().streamDied)
                  AskAgainLater();
              }
            },
            Qt::QueuedConnection);
    }).detach();
  });
}

} // namespace

SoundServerState CurrentSoundServerState() { return gState; }

void SetSoundServerListener(std::function<void(bool answers)> listener) {
  Watch().listener = std::move(listener);
}

void ReportSoundServerLost(bool streamDied) {
  LostServer &watch = Watch();
  if (streamDied && !watch.streamDied) {
    watch.streamDied = true;
    AskAgainLater();
  }
  if (watch.lost)
    return;
  watch.lost = true;
  if (watch.listener)
    watch.listener(false);
}

void ReportSoundServerMoving() {
  // A wedged server that moves again needs no new stream; one whose stream died does.
  if (!Watch().streamDied)
    Found();
}

void WhenSoundServerBack(QObject *context, std::function<void()> then) {
  if (!Watch().lost) {
    then();
    return;
  }
  Watch().waiting.emplace_back(context, std::move(then));
}

struct SoundServerCheck::Shared {
  std::mutex mutex;
  std::condition_variable answered;
  bool known = false;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
  std::atomic<bool> stop{false};
  std::thread thread;
};

SoundServerCheck::SoundServerCheck(int limitMs) : shared_(std::make_shared<Shared>()) {
  gState = SoundServerState::Asking;
  shared_->thread = std::thread([shared = shared_, limitMs] {
    const bool answers = ServerAnswers(limitMs, shared->stop);
    std::lock_guard lock(shared->mutex);
    gState = answers ? SoundServerState::Answers : SoundServerState::Silent;
    shared->known = true;
    shared->answered.notify_all();
    if (shared->stop)
      return;
    // Through the application, which outlives the check; the context is looked at on its thread.
    if (QCoreApplication *application = QCoreApplication::instance())
      for (auto &waiting : shared->waiting)
        QMetaObject::invokeMethod(
            application,
            [waiting = std::move(waiting)] {
              if (waiting.first)
                waiting.second();
            },
            Qt::QueuedConnection);
    shared->waiting.clear();
  });
}

SoundServerCheck::~SoundServerCheck() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    shared_->waiting.clear();
  }
  shared_->thread.join();
}

void SoundServerCheck::WaitUntilKnown() {
  std::unique_lock lock(shared_->mutex);
  shared_->answered.wait(lock, [this] { return shared_->known; });
}

void SoundServerCheck::WhenKnown(QObject *context, std::function<void()> then) {
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->known) {
      shared_->waiting.emplace_back(context, std::move(then));
      return;
    }
  }
  then();
}

} // namespace quorbel

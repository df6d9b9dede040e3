// Whether the desktop's sound server answers, asked once a run on a thread of its own within a
// short time: a server that accepts the connection and never answers counts as none, and a
// window never waits for it (a headless run, which has none, does). The sound device opens only
// once it has answered.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace quorbel {

enum class SoundServerState {
  NotAsked, // no check in this process: the device asks Qt directly
  Asking,
  Answers,
  Silent,  // none, refused, or no answer in time
  Awaited, // silent at the check, and a desktop's server may come later: the outputs ask it
};

SoundServerState CurrentSoundServerState();
// An output reached the server that was awaited: outputs opened from now on play on it at once.
void NoteSoundServerAnswers();

// Long enough for a server starting with the session, short beside a player's patience.
inline constexpr int kSoundServerLimitMs = 3000;

// The server lost and found again while the program plays. An output whose stream dies, or
// stops moving, says the server is lost, and asks it again itself; the listener hears of the loss
// once, and of the return once sound moves again, on the user-interface thread (where these two
// are called).
void SetSoundServerListener(std::function<void(bool answers)> listener);
void ReportSoundServerLost();
void ReportSoundServerMoving();

// How long a stream may stand still while playing before its server counts as wedged, and
// how often a lost server is asked again.
inline constexpr int kStreamStallMs = 2000;
inline constexpr int kAskAgainMs = 2000;

class SoundServerCheck {
public:
  // Starts asking at once. With `awaitLater`, a silent server counts as awaited: the outputs
  // open anyway, play in silence and take it when it answers, and its answer is said as a return.
  explicit SoundServerCheck(int limitMs = kSoundServerLimitMs, bool awaitLater = false);
  // Stops asking (within a twentieth of a second) and waits for the thread.
  ~SoundServerCheck();
  SoundServerCheck(const SoundServerCheck &) = delete;
  SoundServerCheck &operator=(const SoundServerCheck &) = delete;

  // Calls `then` once the answer is known: at once when it is, else later on the thread of
  // `context` (never after `context` is gone).
  void WhenKnown(QObject *context, std::function<void()> then);
  // Blocks until the answer is known: within the limit, and a twentieth of a second more.
  void WaitUntilKnown();

private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

} // namespace quorbel

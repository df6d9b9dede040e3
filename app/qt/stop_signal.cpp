/*
 * Turns SIGTERM into a call on the Qt event loop through a non-blocking pipe. The handler only
 * writes a byte to the write end. A QSocketNotifier on the read end fires in the window's thread,
 * drains the pipe and calls the given function.
 */
#include "app/qt/stop_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int gWakeEnd = -1;

// Only a write is safe in a signal handler: the window's thread does the rest.
extern "C" void WakeWindowOnStop(int) {
  const char byte = 1;
  // `write` may change errno, and the interrupted code may still read it.
  const int saved = errno;
  (void)!::write(gWakeEnd, &byte, 1);
  errno = saved;
}

} // namespace

void CloseOnStopSignal(std::function<void()> close) {
  int ends[2];
  // Installs once: a later call, or a failed pipe, returns and keeps the first close function.
  if (gWakeEnd >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    return;
  gWakeEnd = ends[1];
  auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [read = ends[0], close = std::move(close)] {
                     char bytes[16];
                     while (::read(read, bytes, sizeof bytes) > 0) {
                     }
                     close();
                   });
  struct sigaction action {};
  action.sa_handler = WakeWindowOnStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

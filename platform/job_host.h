// The process the bounded jobs are forked from. A program with threads that forks gives its
// child every lock another thread held at that moment, held for good (a font cache, Qt's own
// mutexes), and state those threads were changing half changed. The host is forked first thing
// in main, while the program has one thread and has taken no lock, and it never starts a thread:
// each job is a copy of a process with nothing held. It speaks with the program over a socket:
// an order with the answer's memory, the job's channel and the program's folder, and back on
// that channel the job's pid, then how it ended.
#pragma once

#include <cstdint>
#include <sys/types.h>

#include "platform/bounded_job.h"

namespace quorbel {

// Starts the host, once; call it before the program starts any thread. False when it could not
// be made: jobs are then forked from the caller, as a program without a host does.
bool StartJobHost();

// One job as the host is asked for it. The work is named by its address, which the host shares
// with the program since it is a copy of it made before anything was loaded beside it.
struct JobOrder {
  uint64_t Work = 0;
  int32_t CpuSeconds = 0;
  uint64_t MemoryBytes = 0;
  uint64_t InputBytes = 0;
  uint64_t AnswerBytes = 0;
};

// The shared memory of a job: the committed length, the input, then the answer's room.
inline constexpr uint64_t kJobCommittedBytes = sizeof(uint64_t);
inline uint64_t JobSharedBytes(const JobOrder &order) {
  return kJobCommittedBytes + order.InputBytes + order.AnswerBytes;
}

// What the host says on a job's channel.
struct JobNews {
  enum Kind : int32_t { Started, Ended, NotStarted };
  int32_t What = NotStarted;
  int32_t Value = 0; // the pid, the wait status, or the error
};
inline constexpr char kStopJob = 's';

// How a job's process exits, when it is not ended by a signal.
inline constexpr int kJobExitDone = 0;
inline constexpr int kJobExitOverMemory = 3;
inline constexpr int kJobExitFailed = 4;

// Asks the host for a job on the memory `shared` (a memfd holding JobSharedBytes(order)); the
// channel the host answers on, or -1 when the host is not there to ask.
int OrderJob(const JobOrder &order, int shared);

// The job's own process, from the host or the caller's fork, with `shared` mapped: closes what it
// inherited, takes its bounds and does the work; never returns.
[[noreturn]] void RunJobProcess(const JobOrder &order, uint8_t *shared);

} // namespace quorbel

// Work on outside files run in a process of its own, with its CPU time and memory bounded
// before it starts: work that outlives its bound is ended and its memory returned, which a
// thread cannot offer. The process is forked from the job host (platform/job_host.h) when the
// program started one, so that it holds no lock of the program's threads; the work is a plain
// function given its input as bytes, and the answer comes back as bytes through shared memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quorbel {

struct JobOrder; // platform/job_host.h

struct JobLimits {
  int CpuSeconds = 2;
  uint64_t MemoryBytes = uint64_t{256} << 20; // beyond what the process held when it began
  int WallMs = 4000;                          // a job starved of CPU on a loaded machine ends too
  size_t MostAnswerBytes = size_t{160} << 20;
};

enum class JobEnd { Running, Done, OverTime, OverMemory, Failed };

// Where the job writes its answer. Only committed bytes reach the caller: a job ended on its
// bound hands back what it had committed.
class JobAnswer {
public:
  JobAnswer(uint8_t *bytes, size_t capacity, uint64_t *committed)
      : bytes_(bytes), capacity_(capacity), committed_(committed) {}
  // False, writing nothing, when the answer would outgrow its room.
  bool Append(std::span<const uint8_t> bytes);
  void Commit();

private:
  uint8_t *bytes_;
  size_t capacity_;
  uint64_t *committed_;
  size_t written_ = 0;
};

class BoundedJob {
public:
  // A function, not a closure: the job may run in a copy of the program made before the caller
  // had any state, so all it knows comes in `input`.
  using Work = void (*)(std::span<const uint8_t> input, JobAnswer &answer);

  BoundedJob() = default;
  ~BoundedJob(); // a job still running is ended
  BoundedJob(const BoundedJob &) = delete;
  BoundedJob &operator=(const BoundedJob &) = delete;

  // Starts `work` in a process of its own; false (with End() Failed) when none could be made.
  bool Start(Work work, std::span<const uint8_t> input = {}, const JobLimits &limits = {});
  // Looks without waiting: Running until the job has ended one way or another.
  JobEnd Poll();
  // Waits for the end, at most the wall bound; a stop asked through `stop` ends the job at once
  // (a closing program does not wait for what it no longer needs).
  JobEnd Wait(std::stop_token stop = {});
  JobEnd End() const { return end_; }
  // The bytes committed, once ended.
  std::span<const uint8_t> Answer() const;
  // What ended a job that did not finish, in words.
  std::string Reason() const;
  pid_t Process() const { return pid_; }

private:
  void Stop();
  void Release();
  void Settle(int status);
  bool ForkHere(const JobOrder &order);
  // What the job committed, within the answer's room.
  void TakeCommitted();

  pid_t pid_ = -1;
  int channel_ = -1; // to the host, when the job is the host's
  JobEnd end_ = JobEnd::Failed;
  JobLimits limits_;
  std::chrono::steady_clock::time_point deadline_{};
  void *shared_ = nullptr;
  size_t sharedBytes_ = 0;
  uint64_t inputBytes_ = 0;
  uint64_t committed_ = 0;
};

} // namespace quorbel

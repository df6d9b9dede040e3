#include "platform/bounded_job.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/job_host.h"

namespace quorbel {

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(2);
// The host answers at once; a host that does not is taken for gone.
constexpr int kHostAnswerMs = 5000;
constexpr int64_t kStopLookMs = 20;

std::atomic_ref<uint64_t> Committed(uint64_t *word) { return std::atomic_ref<uint64_t>(*word); }

// The next word from the host on a job's channel, waiting at most `waitMs` (0: not at all).
// Nothing when there is none yet; a NotStarted word when the host has gone.
std::optional<JobNews> HostNews(int channel, int waitMs) {
  pollfd ready{channel, POLLIN, 0};
  int seen = 0;
  do
    seen = ::poll(&ready, 1, waitMs);
  while (seen < 0 && errno == EINTR);
  if (seen == 0)
    return std::nullopt;
  JobNews news;
  const ssize_t got = ::recv(channel, &news, sizeof news, MSG_DONTWAIT);
  if (got == static_cast<ssize_t>(sizeof news))
    return news;
  if (got < 0 && (errno == EAGAIN || errno == EINTR))
    return std::nullopt;
  return JobNews{JobNews::NotStarted, ECONNRESET};
}

} // namespace

bool JobAnswer::Append(std::span<const uint8_t> bytes) {
  if (bytes.size() > capacity_ - written_)
    return false;
  std::memcpy(bytes_ + written_, bytes.data(), bytes.size());
  written_ += bytes.size();
  return true;
}

void JobAnswer::Commit() { Committed(committed_).store(written_, std::memory_order_release); }

BoundedJob::~BoundedJob() {
  Stop();
  Release();
}

bool BoundedJob::Start(Work work, std::span<const uint8_t> input, const JobLimits &limits) {
  Stop();
  Release();
  limits_ = limits;
  end_ = JobEnd::Failed;
  const JobOrder order{.Work = reinterpret_cast<uint64_t>(work),
                       .CpuSeconds = limits.CpuSeconds,
                       .MemoryBytes = limits.MemoryBytes,
                       .InputBytes = input.size(),
                       .AnswerBytes = limits.MostAnswerBytes};
  // A file of memory rather than an anonymous mapping: the host's job maps it too.
  const int memory = ::memfd_create("quorbel-job", MFD_CLOEXEC);
  if (memory < 0)
    return false;
  sharedBytes_ = JobSharedBytes(order);
  void *shared = ::ftruncate(memory, static_cast<off_t>(sharedBytes_)) == 0
                     ? ::mmap(nullptr, sharedBytes_, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0)
                     : MAP_FAILED;
  if (shared == MAP_FAILED) {
    ::close(memory);
    sharedBytes_ = 0;
    return false;
  }
  shared_ = shared;
  inputBytes_ = input.size();
  auto *bytes = static_cast<uint8_t *>(shared_);
  if (!input.empty())
    std::memcpy(bytes + kJobCommittedBytes, input.data(), input.size());
  channel_ = OrderJob(order, memory);
  ::close(memory);
  bool started = false;
  if (channel_ >= 0) {
    const std::optional<JobNews> news = HostNews(channel_, kHostAnswerMs);
    started = news && news->What == JobNews::Started && news->Value > 0;
    if (started) {
      pid_ = news->Value;
    } else {
      ::close(channel_);
      channel_ = -1;
    }
  } else {
    // No host to ask (a program that started none, or one whose host has gone): the job is
    // forked from here, still bounded.
    started = ForkHere(order);
  }
  if (!started) {
    Release();
    return false;
  }
  end_ = JobEnd::Running;
  deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.WallMs);
  return true;
}

bool BoundedJob::ForkHere(const JobOrder &order) {
  std::fflush(nullptr); // nothing buffered is written twice
  const pid_t pid = ::fork();
  if (pid < 0)
    return false;
  if (pid == 0)
    RunJobProcess(order, static_cast<uint8_t *>(shared_));
  pid_ = pid;
  return true;
}

void BoundedJob::Settle(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    end_ = signal == SIGXCPU || signal == SIGKILL ? JobEnd::OverTime : JobEnd::Failed;
  } else {
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kJobExitFailed;
    end_ = code == kJobExitDone         ? JobEnd::Done
           : code == kJobExitOverMemory ? JobEnd::OverMemory
                                        : JobEnd::Failed;
  }
}

JobEnd BoundedJob::Poll() {
  if (end_ != JobEnd::Running)
    return end_;
  if (channel_ >= 0) {
    const std::optional<JobNews> news = HostNews(channel_, 0);
    if (!news && std::chrono::steady_clock::now() < deadline_)
      return end_;
    if (!news) {
      Stop();
    } else {
      if (news->What == JobNews::Ended)
        Settle(news->Value);
      else
        end_ = JobEnd::Failed; // the host went, and its jobs with it
      ::close(channel_);
      channel_ = -1;
    }
  } else {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == 0) {
      if (std::chrono::steady_clock::now() < deadline_)
        return end_;
      Stop();
    } else if (done < 0) {
      end_ = JobEnd::Failed;
    } else {
      Settle(status);
    }
  }
  pid_ = -1;
  TakeCommitted();
  return end_;
}

void BoundedJob::TakeCommitted() {
  committed_ = std::min<uint64_t>(Committed(static_cast<uint64_t *>(shared_)).load(std::memory_order_acquire),
                                  limits_.MostAnswerBytes);
}

JobEnd BoundedJob::Wait(std::stop_token stop) {
  while (Poll() == JobEnd::Running) {
    if (stop.stop_requested()) {
      Stop(); // as a job ended on its bound, it hands back what it had committed
      TakeCommitted();
      return end_;
    }
    if (channel_ < 0) {
      std::this_thread::sleep_for(kWaitStep);
      continue;
    }
    // The host's word wakes the wait at once; the deadline, at the latest.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    pollfd ready{channel_, POLLIN, 0};
    // A stop is looked for between short waits: nothing wakes the poll when one is asked.
    const int64_t most = stop.stop_possible() ? kStopLookMs : 1000;
    ::poll(&ready, 1, static_cast<int>(std::clamp<int64_t>(left.count() + 1, 1, most)));
  }
  return end_;
}

std::span<const uint8_t> BoundedJob::Answer() const {
  if (!shared_ || end_ == JobEnd::Running)
    return {};
  return {static_cast<const uint8_t *>(shared_) + kJobCommittedBytes + inputBytes_,
          static_cast<size_t>(committed_)};
}

std::string BoundedJob::Reason() const {
  switch (end_) {
  case JobEnd::OverTime:
    return "abandoned: reading it took longer than " + std::to_string(limits_.CpuSeconds) + " s";
  case JobEnd::OverMemory:
    return "abandoned: it needed more than " + std::to_string(limits_.MemoryBytes >> 20) + " MB of memory";
  case JobEnd::Failed:
    return "abandoned: its reader failed";
  default:
    return {};
  }
}

// Ends a running job and returns once its process is gone.
void BoundedJob::Stop() {
  if (pid_ <= 0)
    return;
  if (channel_ >= 0) {
    // The host kills it and says so once it has reaped it, so that its pid names nothing after.
    (void)::send(channel_, &kStopJob, 1, MSG_NOSIGNAL);
    if (!HostNews(channel_, kHostAnswerMs))
      ::kill(pid_, SIGKILL); // a host that does not answer still leaves no job behind
    ::close(channel_);
    channel_ = -1;
  } else {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  end_ = JobEnd::OverTime;
}

void BoundedJob::Release() {
  if (shared_)
    ::munmap(shared_, sharedBytes_);
  shared_ = nullptr;
  sharedBytes_ = 0;
  inputBytes_ = 0;
  committed_ = 0;
}

} // namespace quorbel

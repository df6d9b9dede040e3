#include "platform/bounded_job.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quorbel {

namespace {

constexpr int kExitDone = 0;
constexpr int kExitOverMemory = 3;
constexpr int kExitFailed = 4;
constexpr auto kWaitStep = std::chrono::milliseconds(2);

// The pages the process maps now: the memory bound counts from here, since the child starts
// with its parent's mappings.
uint64_t MappedBytes() {
  std::FILE *statm = std::fopen("/proc/self/statm", "r");
  unsigned long long pages = 0;
  if (statm) {
    if (std::fscanf(statm, "%llu", &pages) != 1)
      pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

void CloseInherited() {
  if (::syscall(SYS_close_range, 3U, ~0U, 0U) == 0)
    return;
  const long most = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
  for (int fd = 3; fd < most; ++fd)
    ::close(fd);
}

std::atomic_ref<uint64_t> Committed(uint64_t *word) { return std::atomic_ref<uint64_t>(*word); }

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

bool BoundedJob::Start(const Work &work, const JobLimits &limits) {
  Stop();
  Release();
  limits_ = limits;
  end_ = JobEnd::Failed;
  sharedBytes_ = sizeof(uint64_t) + limits.MostAnswerBytes;
  void *shared = ::mmap(nullptr, sharedBytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED)
    return false;
  shared_ = shared;
  auto *committed = static_cast<uint64_t *>(shared_);
  *committed = 0;
  std::fflush(nullptr); // nothing buffered is written twice
  const pid_t pid = ::fork();
  if (pid < 0) {
    Release();
    return false;
  }
  if (pid == 0) {
    // The child shares the parent's open files: the window system's connection, the sound
    // server's, the profile. A word written on any of them would garble the parent's
    // conversation, so the child gives them all up and opens what it reads anew.
    CloseInherited();
    const rlimit noCore{0, 0}; // a core of a copy of the whole program would take seconds to write
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit cpu{static_cast<rlim_t>(limits.CpuSeconds), static_cast<rlim_t>(limits.CpuSeconds + 1)};
    ::setrlimit(RLIMIT_CPU, &cpu);
    const rlim_t memory = MappedBytes() + limits.MemoryBytes;
    const rlimit space{memory, memory};
    ::setrlimit(RLIMIT_AS, &space);
    int code = kExitDone;
    try {
      JobAnswer answer(static_cast<uint8_t *>(shared_) + sizeof(uint64_t), limits.MostAnswerBytes, committed);
      work(answer);
    } catch (const std::bad_alloc &) {
      code = kExitOverMemory;
    } catch (...) {
      code = kExitFailed;
    }
    ::_exit(code); // nothing of the parent's is torn down twice
  }
  pid_ = pid;
  end_ = JobEnd::Running;
  deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.WallMs);
  return true;
}

JobEnd BoundedJob::Poll() {
  if (end_ != JobEnd::Running)
    return end_;
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done == 0) {
    if (std::chrono::steady_clock::now() < deadline_)
      return end_;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    end_ = JobEnd::OverTime;
  } else if (done < 0) {
    end_ = JobEnd::Failed;
  } else if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    end_ = signal == SIGXCPU || signal == SIGKILL ? JobEnd::OverTime : JobEnd::Failed;
  } else {
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailed;
    end_ = code == kExitDone ? JobEnd::Done : code == kExitOverMemory ? JobEnd::OverMemory : JobEnd::Failed;
  }
  pid_ = -1;
  committed_ = Committed(static_cast<uint64_t *>(shared_)).load(std::memory_order_acquire);
  committed_ = std::min<uint64_t>(committed_, limits_.MostAnswerBytes);
  return end_;
}

JobEnd BoundedJob::Wait() {
  while (Poll() == JobEnd::Running)
    std::this_thread::sleep_for(kWaitStep);
  return end_;
}

std::span<const uint8_t> BoundedJob::Answer() const {
  if (!shared_ || end_ == JobEnd::Running)
    return {};
  return {static_cast<const uint8_t *>(shared_) + sizeof(uint64_t), static_cast<size_t>(committed_)};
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

void BoundedJob::Stop() {
  if (pid_ <= 0)
    return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  end_ = JobEnd::OverTime;
}

void BoundedJob::Release() {
  if (shared_)
    ::munmap(shared_, sharedBytes_);
  shared_ = nullptr;
  sharedBytes_ = 0;
  committed_ = 0;
}

} // namespace quorbel

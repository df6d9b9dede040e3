#include "platform/job_host.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quorbel {

namespace {

constexpr int kOrderFiles = 3; // the shared memory, the job's channel, the program's folder

int hostSocket = -1; // the program's end

// The pages the process maps now: the memory bound counts from here, since the job starts with
// the mappings of the process it was forked from.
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

void CloseFrom(unsigned first, unsigned last) {
  if (first > last || ::syscall(SYS_close_range, first, last, 0U) == 0)
    return;
  const long most = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
  for (long fd = first; fd < most && fd <= static_cast<long>(last); ++fd)
    ::close(static_cast<int>(fd));
}

void SendNews(int channel, JobNews news) {
  // A program that has gone no longer reads: nothing is waited for.
  (void)::send(channel, &news, sizeof news, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// An order travels as one record, with the files it hands over beside it.
msghdr OrderMessage(iovec &part, char *control, size_t controlBytes) {
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = controlBytes;
  return message;
}

struct HostedJob {
  pid_t Pid = -1;
  int PidFd = -1;
  int Channel = -1;
  bool Listening = true; // until the program closed its end
  bool Killed = false;
};

// The job's process, forked from the host.
[[noreturn]] void StartJob(const JobOrder &order, int shared, int folder, pid_t host) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != host)
    ::_exit(kJobExitFailed);
  ::signal(SIGPIPE, SIG_DFL);
  // Relative paths are the program's: a folder that went away leaves them missing, said so.
  (void)::fchdir(folder);
  void *mapped = ::mmap(nullptr, JobSharedBytes(order), PROT_READ | PROT_WRITE, MAP_SHARED, shared, 0);
  if (mapped == MAP_FAILED)
    ::_exit(kJobExitFailed);
  RunJobProcess(order, static_cast<uint8_t *>(mapped));
}

// Takes one order off the socket and starts its job; false once the program has gone.
bool TakeOrder(int socket, pid_t host, std::vector<HostedJob> &jobs) {
  JobOrder order;
  alignas(cmsghdr) char control[CMSG_SPACE(kOrderFiles * sizeof(int))];
  iovec part{&order, sizeof order};
  msghdr message = OrderMessage(part, control, sizeof control);
  const ssize_t got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
  if (got == 0)
    return false;
  if (got < 0)
    return errno == EINTR || errno == EAGAIN;
  std::vector<int> files;
  for (cmsghdr *rights = CMSG_FIRSTHDR(&message); rights; rights = CMSG_NXTHDR(&message, rights)) {
    if (rights->cmsg_level != SOL_SOCKET || rights->cmsg_type != SCM_RIGHTS)
      continue;
    const size_t count = (rights->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int fd = -1;
      std::memcpy(&fd, CMSG_DATA(rights) + i * sizeof(int), sizeof fd);
      files.push_back(fd);
    }
  }
  struct stat memory {};
  const bool whole = got == static_cast<ssize_t>(sizeof order) && files.size() == kOrderFiles &&
                     !(message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) && ::fstat(files[0], &memory) == 0 &&
                     static_cast<uint64_t>(memory.st_size) >= JobSharedBytes(order);
  if (!whole) {
    if (files.size() >= 2)
      SendNews(files[1], {JobNews::NotStarted, EINVAL});
    for (const int fd : files)
      ::close(fd);
    return true;
  }
  const int shared = files[0], channel = files[1], folder = files[2];
  const pid_t pid = ::fork();
  if (pid == 0)
    StartJob(order, shared, folder, host);
  const int forkError = errno;
  ::close(shared);
  ::close(folder);
  const int pidFd = pid > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1;
  if (pidFd < 0) {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    SendNews(channel, {JobNews::NotStarted, pid > 0 ? errno : forkError});
    ::close(channel);
    return true;
  }
  SendNews(channel, {JobNews::Started, pid});
  jobs.push_back({.Pid = pid, .PidFd = pidFd, .Channel = channel});
  return true;
}

[[noreturn]] void RunHost(int socket) {
  const pid_t host = ::getpid();
  std::vector<HostedJob> jobs;
  std::vector<pollfd> watched;
  for (;;) {
    watched.assign(1, pollfd{socket, POLLIN, 0});
    for (const HostedJob &job : jobs) {
      watched.push_back({job.PidFd, POLLIN, 0});
      watched.push_back({job.Listening ? job.Channel : -1, POLLIN, 0});
    }
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    for (size_t i = jobs.size(); i-- > 0;) {
      HostedJob &job = jobs[i];
      if (watched[2 + 2 * i].revents) {
        // A word from the program stops the job; so does its end of the channel closing.
        char word = 0;
        const ssize_t got = ::recv(job.Channel, &word, 1, MSG_DONTWAIT);
        if (got >= 0 || (errno != EAGAIN && errno != EINTR)) {
          if (!job.Killed)
            ::kill(job.Pid, SIGKILL);
          job.Killed = true;
          job.Listening = got > 0;
        }
      }
      int status = 0;
      const pid_t reaped = watched[1 + 2 * i].revents ? ::waitpid(job.Pid, &status, WNOHANG) : 0;
      if (reaped < 0)
        status = kJobExitFailed << 8; // reaped by no one we know of: said as a failed job
      if (reaped == job.Pid || reaped < 0) {
        SendNews(job.Channel, {JobNews::Ended, status});
        ::close(job.Channel);
        ::close(job.PidFd);
        jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (watched[0].revents & POLLIN) {
      if (!TakeOrder(socket, host, jobs))
        break;
    } else if (watched[0].revents) {
      break;
    }
  }
  // The program has gone: its jobs go with it.
  for (const HostedJob &job : jobs)
    ::kill(job.Pid, SIGKILL);
  ::_exit(0);
}

} // namespace

bool StartJobHost() {
  if (hostSocket >= 0)
    return true;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
    return false;
  const pid_t program = ::getpid();
  std::fflush(nullptr); // nothing buffered is written twice
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != program)
      ::_exit(0);
    ::prctl(PR_SET_NAME, "quorbel-jobs");
    ::signal(SIGPIPE, SIG_IGN);
    // A launcher's SIG_IGN would reap the jobs before the host heard how they ended.
    ::signal(SIGCHLD, SIG_DFL);
    ::close(ends[0]);
    const unsigned kept = static_cast<unsigned>(ends[1]);
    CloseFrom(3, kept - 1);
    CloseFrom(kept + 1, ~0U);
    RunHost(ends[1]);
  }
  ::close(ends[1]);
  hostSocket = ends[0];
  return true;
}

int OrderJob(const JobOrder &order, int shared) {
  if (hostSocket < 0)
    return -1;
  int channel[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0)
    return -1;
  int folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  const int files[kOrderFiles] = {shared, channel[1], folder};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof files)] = {};
  JobOrder sent = order;
  iovec part{&sent, sizeof sent};
  msghdr message = OrderMessage(part, control, sizeof control);
  cmsghdr *rights = CMSG_FIRSTHDR(&message);
  rights->cmsg_level = SOL_SOCKET;
  rights->cmsg_type = SCM_RIGHTS;
  rights->cmsg_len = CMSG_LEN(sizeof files);
  std::memcpy(CMSG_DATA(rights), files, sizeof files);
  // One message each, whole, so that threads ordering jobs at once need no lock.
  const bool ordered = folder >= 0 && ::sendmsg(hostSocket, &message, MSG_NOSIGNAL) == sizeof sent;
  ::close(channel[1]);
  if (folder >= 0)
    ::close(folder);
  if (!ordered) {
    ::close(channel[0]);
    return -1;
  }
  return channel[0];
}

[[noreturn]] void RunJobProcess(const JobOrder &order, uint8_t *shared) {
  // The job shares the open files of the process it came from: a word written on the window
  // system's or the sound server's connection would garble the program's conversation, so it
  // gives them all up and opens what it reads anew.
  CloseFrom(3, ~0U);
  const rlimit noCore{0, 0}; // a core of a copy of the program would take seconds to write
  ::setrlimit(RLIMIT_CORE, &noCore);
  const rlimit cpu{static_cast<rlim_t>(order.CpuSeconds), static_cast<rlim_t>(order.CpuSeconds + 1)};
  ::setrlimit(RLIMIT_CPU, &cpu);
  const rlim_t memory = MappedBytes() + order.MemoryBytes;
  const rlimit space{memory, memory};
  ::setrlimit(RLIMIT_AS, &space);
  const auto work = reinterpret_cast<BoundedJob::Work>(order.Work);
  int code = kJobExitDone;
  try {
    JobAnswer answer(shared + kJobCommittedBytes + order.InputBytes, order.AnswerBytes,
                     reinterpret_cast<uint64_t *>(shared));
    work({shared + kJobCommittedBytes, order.InputBytes}, answer);
  } catch (const std::bad_alloc &) {
    code = kJobExitOverMemory;
  } catch (...) {
    code = kJobExitFailed;
  }
  ::_exit(code); // nothing of the program's is torn down twice
}

} // namespace quorbel

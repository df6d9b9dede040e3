// On POSIX calls: O_NONBLOCK is what keeps open() from waiting for a FIFO's writer, and the type
// is checked on the descriptor itself, so a name swapped after the check cannot slip through.
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorbel {

namespace {

// Shared by the open and the append paths, so both name a non-file, a dangling link and a looping
// link in the same words.
constexpr const char *kNotARegularFile = "not a regular file";
constexpr const char *kLinkToNothing = "a symbolic link to nothing";
constexpr const char *kLoopingLink = "a symbolic link that loops";

// Reads errno when called, so it must run before any other call that could change it; the open
// failure path builds its message before stat and lstat for that reason.
std::string SystemError(const char *call) { return std::string(call) + ": " + std::strerror(errno); }

} // namespace

// A descriptor handed to a stream by ReleaseAsStream is -1 here, so only the stream closes it.
ReadableFile::~ReadableFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

ReadableFile::ReadableFile(ReadableFile &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), failure_(other.failure_),
      message_(std::move(other.message_)) {}

// Without the self-check, assigning an object to itself would close its descriptor and then keep
// the closed number.
ReadableFile &ReadableFile::operator=(ReadableFile &&other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    failure_ = other.failure_;
    message_ = std::move(other.message_);
  }
  return *this;
}

// On success the FILE owns the descriptor and fd_ drops to -1; on failure the descriptor stays
// here for the destructor to close. A file that never opened returns null and keeps its earlier
// failure.
std::FILE *ReadableFile::ReleaseAsStream() {
  if (fd_ < 0)
    return nullptr;
  std::FILE *stream = ::fdopen(fd_, "rb");
  if (!stream) {
    failure_ = RegularFileFailure::CannotOpen;
    message_ = SystemError("fdopen");
    return nullptr;
  }
  fd_ = -1;
  return stream;
}

ReadableFile OpenRegularFile(const std::string &path) {
  ReadableFile file;
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
  // the descriptor out of child programs.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // A socket cannot be opened at all: what stands there is named rather than the call. So is a
    // link that leads nowhere, which is there, unlike a missing file.
    const int openErrno = errno;
    struct stat named {};
    const std::string why = SystemError("open");
    // stat follows links: anything that exists and is not a regular file, such as a socket whose
    // open failed, gets the not-a-regular-file message.
    const bool other = ::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode);
    struct stat link {};
    // Tried only when stat found nothing: lstat sees the link itself, so ENOENT means it points
    // nowhere and ELOOP that it loops; a plain missing name falls through to CannotOpen with
    // open's message.
    const bool brokenLink = !other && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
                            (openErrno == ENOENT || openErrno == ELOOP);
    file.failure_ = other || brokenLink ? RegularFileFailure::NotAFile : RegularFileFailure::CannotOpen;
    file.message_ = other        ? std::string(kNotARegularFile)
                    : brokenLink ? std::string(openErrno == ELOOP ? kLoopingLink : kLinkToNothing)
                                 : why;
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    file.failure_ = RegularFileFailure::CannotOpen;
    file.message_ = SystemError("fstat");
    ::close(fd);
    return file;
  }
  // A directory or device that opened without error is refused here and closed.
  if (!S_ISREG(info.st_mode)) {
    file.failure_ = RegularFileFailure::NotAFile;
    file.message_ = kNotARegularFile;
    ::close(fd);
    return file;
  }
  // A regular file never blocks; the readers expect ordinary reads.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.fd_ = fd;
  // Taken at open: ReadRegularFile reads exactly this many bytes, so a file that grows afterwards
  // is read only up to here.
  file.size_ = static_cast<uint64_t>(info.st_size);
  return file;
}

std::FILE *OpenRegularFileStream(const std::string &path, std::string *reason) {
  ReadableFile file = OpenRegularFile(path);
  std::FILE *stream = file.ReleaseAsStream();
  if (!stream && reason)
    *reason = file.Message();
  return stream;
}

RegularFileBytes ReadRegularFile(const std::string &path, uint64_t maxBytes, size_t headBytes,
                                 const SizeLimitOfHead &limitOfHead) {
  RegularFileBytes result;
  // Clears the bytes so a failed result never carries a partial read; readUpTo ignores the
  // returned copy, since the lambda changes `result` itself.
  auto fail = [&](RegularFileFailure failure, std::string message) {
    result.Failure = failure;
    result.Message = std::move(message);
    result.Bytes.clear();
    return result;
  };
  const ReadableFile file = OpenRegularFile(path);
  if (!file.IsOpen())
    return fail(file.Failure(), file.Message());
  const uint64_t size = file.Size();
  // Reads from the current length of Bytes up to `end`, so a second call after the head goes on
  // without rereading it; EINTR retries, and a zero read before `end` means the file shrank since
  // fstat.
  auto readUpTo = [&](size_t end) {
    size_t done = result.Bytes.size();
    result.Bytes.resize(end);
    while (done < end) {
      const ssize_t n = ::read(file.Fd(), result.Bytes.data() + done, end - done);
      if (n < 0 && errno == EINTR)
        continue;
      if (n == 0) {
        fail(RegularFileFailure::CannotRead, "the file became shorter while it was read");
        return false;
      }
      if (n < 0) {
        fail(RegularFileFailure::CannotRead, SystemError("read"));
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  };
  auto tooLarge = [&](uint64_t limit) {
    // For a 5000-byte file and a limit of 4096 this says "5000 bytes, at most 4096 expected".
    return fail(RegularFileFailure::TooLarge,
                std::to_string(size) + " bytes, at most " + std::to_string(limit) + " expected");
  };
  // Checked before any read, so no buffer is sized for an oversized file.
  if (size > maxBytes)
    return tooLarge(maxBytes);
  // The callback sees the first min(size, headBytes) bytes and returns a limit from them; with a
  // 10-byte file and headBytes 16 all 10 are read here and the last call reads nothing more.
  if (limitOfHead) {
    if (!readUpTo(static_cast<size_t>(std::min<uint64_t>(size, headBytes))))
      return result;
    if (const uint64_t limit = limitOfHead(result.Bytes); size > limit)
      return tooLarge(limit);
  }
  if (!readUpTo(static_cast<size_t>(size)))
    return result;
  result.Ok = true;
  return result;
}

RegularFileText ReadRegularFileText(const std::string &path, uint64_t maxBytes) {
  RegularFileBytes bytes = ReadRegularFile(path, maxBytes);
  RegularFileText text{bytes.Ok, bytes.Failure, std::move(bytes.Message), {}};
  text.Text.assign(bytes.Bytes.begin(), bytes.Bytes.end());
  return text;
}

bool AppendToRegularFile(const std::string &path, std::string_view bytes, std::string *reason) {
  auto fail = [reason](std::string why) {
    if (reason)
      *reason = std::move(why);
    return false;
  };
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  // Opened first without O_CREAT, so an existing file or a link to one is appended to as it is;
  // only ENOENT leads to making it.
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    // Made only where nothing stands: O_EXCL follows no link, so a link to nothing is refused
    // rather than followed to make a file at its end.
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    struct stat named {};
    // EEXIST on a link whose target stat cannot reach is a dangling link, refused rather than
    // retried.
    if (fd < 0 && errno == EEXIST && ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode) &&
        ::stat(path.c_str(), &named) != 0)
      return fail(kLinkToNothing);
    if (fd < 0 && errno == EEXIST)
      fd = ::open(path.c_str(), kFlags); // made meanwhile by another writer
  }
  if (fd < 0) {
    // A FIFO without reader refuses a non-blocking open (ENXIO): name what stands there instead.
    struct stat named {};
    const std::string why = SystemError("open");
    return fail(::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) ? kNotARegularFile : why);
  }
  struct stat info {};
  // A FIFO that had a reader, or any other non-file the open accepted, is refused here on the
  // descriptor.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(kNotARegularFile);
  }
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from `done`; a zero return counts
  // as failure so the loop cannot spin.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      const std::string why = n < 0 ? SystemError("write") : std::string("write: nothing written");
      ::close(fd);
      return fail(why);
    }
    done += static_cast<size_t>(n);
  }
  // close can report a write error the writes did not, so its failure fails the append.
  if (::close(fd) != 0)
    return fail(SystemError("close"));
  return true;
}

} // namespace quorbel

// On POSIX calls relative to the folders' descriptors, never following a link: a name swapped
// for a link while the sweep runs cannot lead it elsewhere.
#include "platform/scratch_folder.h"

#include <cerrno>
#include <charconv>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorbel {

namespace {

// The six characters mkdtemp replaces; both name checks require exactly this many after the last
// dash.
constexpr std::string_view kRandomPart = "XXXXXX";

// The pid in a folder name of ours, or 0.
pid_t PidOfFolder(std::string_view name, std::string_view stem) {
  // For stem "q" and the name "q-1234-aB3xY9", the rest after "q-" is "1234-aB3xY9": the dash is
  // at 4, six characters follow, and "1234" parses to 1234. "q-12x4-aB3xY9" stops parsing at "x"
  // and gives 0, as does a pid of 0.
  if (!name.starts_with(stem) || name.size() < stem.size() + 1 || name[stem.size()] != '-')
    return 0;
  name.remove_prefix(stem.size() + 1);
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || name.size() - dash - 1 != kRandomPart.size())
    return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  return error == std::errc() && end == name.data() + dash && pid > 0 ? pid : 0;
}

// Signal 0 only probes the process; ESRCH alone counts as ended, so a process of another user
// (EPERM) counts as running and its folder stays.
bool ProcessEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// AT_SYMLINK_NOFOLLOW judges a link as itself, so it fails both type checks and never passes for a
// folder or file of ours.
bool OwnedBy(int dirFd, const char *name, bool folder) {
  struct stat info {};
  return ::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         (folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) && info.st_uid == ::geteuid();
}

// O_NOFOLLOW refuses a folder name swapped for a link; closedir also closes `fd`. Subfolders and
// files of others stay, so the later removal of the folder fails.
void RemoveOwnFiles(int parentFd, const char *name) {
  const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return;
  DIR *dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  while (const dirent *entry = ::readdir(dir))
    if (OwnedBy(fd, entry->d_name, false))
      ::unlinkat(fd, entry->d_name, 0);
  ::closedir(dir);
}

// "<stem>-" and the six letters or digits mkdtemp puts in.
bool IsUnnamedFolder(std::string_view name, std::string_view stem) {
  // Exactly the stem, a dash and six ASCII letters or digits: "q-1234-aB3xY9" is too long and
  // never matches, so pid-named folders are left to the other sweep.
  if (!name.starts_with(stem) || name.size() != stem.size() + 1 + kRandomPart.size() ||
      name[stem.size()] != '-')
    return false;
  for (const char c : name.substr(stem.size() + 1))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      return false;
  return true;
}

// A folder's mtime changes when entries are added or removed, so an old mtime on the folder and on
// each file means nothing there changed lately.
bool QuietSince(const struct stat &info, time_t limit) { return info.st_mtime < limit; }

// True when every entry of the folder is a quiet plain file of this user named among `names`.
bool HoldsOnlyQuiet(int parentFd, const char *name, std::initializer_list<std::string_view> names,
                    time_t limit) {
  const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return false;
  DIR *dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  // An empty folder passes; the first entry that is off the list, of another user or changed since
  // the limit ends the walk.
  bool only = true;
  while (const dirent *entry = ::readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..")
      continue;
    struct stat info {};
    bool known = false;
    for (const std::string_view allowed : names)
      known = known || entryName == allowed;
    if (!known || !OwnedBy(fd, entry->d_name, false) ||
        ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !QuietSince(info, limit)) {
      only = false;
      break;
    }
  }
  ::closedir(dir);
  return only;
}

} // namespace

std::string ScratchFolderPattern(const std::string &parent, std::string_view stem) {
  // With pid 1234 and stem "q" the pattern ends in "/q-1234-XXXXXX".
  return parent + "/" + std::string(stem) + "-" + std::to_string(::getpid()) + "-" + std::string(kRandomPart);
}

void RemoveOldUnnamedScratchFolders(const std::string &parent, std::string_view stem,
                                    std::initializer_list<std::string_view> names, int64_t quietSeconds) {
  DIR *dir = ::opendir(parent.c_str());
  if (!dir)
    return;
  const int dirFd = ::dirfd(dir);
  // With quietSeconds 3600, only what last changed over an hour ago is old enough.
  const time_t limit = ::time(nullptr) - static_cast<time_t>(quietSeconds);
  while (const dirent *entry = ::readdir(dir)) {
    struct stat info {};
    // The name is tested first, then owner, age and contents, so most entries are dismissed by the
    // name alone.
    if (!IsUnnamedFolder(entry->d_name, stem) || !OwnedBy(dirFd, entry->d_name, true) ||
        ::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !QuietSince(info, limit) ||
        !HoldsOnlyQuiet(dirFd, entry->d_name, names, limit))
      continue;
    RemoveOwnFiles(dirFd, entry->d_name);
    ::unlinkat(dirFd, entry->d_name, AT_REMOVEDIR);
  }
  ::closedir(dir);
}

void RemoveLeftoverScratchFolders(const std::string &parent, std::string_view stem) {
  DIR *dir = ::opendir(parent.c_str());
  if (!dir)
    return;
  const int dirFd = ::dirfd(dir);
  while (const dirent *entry = ::readdir(dir)) {
    const pid_t pid = PidOfFolder(entry->d_name, stem);
    // The running process's own folder and those of live processes stay.
    if (pid == 0 || pid == ::getpid() || !ProcessEnded(pid) || !OwnedBy(dirFd, entry->d_name, true))
      continue;
    RemoveOwnFiles(dirFd, entry->d_name);
    ::unlinkat(dirFd, entry->d_name, AT_REMOVEDIR); // refused while anything is left in it
  }
  ::closedir(dir);
}

} // namespace quorbel

// The files of the player that the program rewrites: one the player made read-only, or a special
// file in its place, is left as it is and the refusal is said; a file to merge that cannot be
// read leaves the catalogue untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/file_bytes.h"
#include "files/file_failure.h"
#include "files/grid_catalog.h"
#include "media/glyph_dictionary.h"
#include "platform/atomic_file.h"
#include "tests/support/temp_dir.h"

using namespace quorbel;
using quorbel::testing::ReadBytes;
using quorbel::testing::TempDir;
using quorbel::testing::WriteBytes;

namespace {

// Used both as the contents of a read-only file and as the catalogue that a merge must leave
// unchanged.
constexpr std::string_view kCatalogue = ">Kids\r\nKid001 - en cours\r\n";

// lstat reads the entry itself rather than a link's target, and a missing entry gives 0. An
// unchanged inode shows the entry was not replaced by another file.
ino_t InodeOf(const std::string &path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Any failure other than read-only or not-a-file is reported as CannotWrite.
FileFailure FailureOf(const AtomicWriteResult &written) {
  switch (written.Failure) {
  case AtomicWriteFailure::None:
    return FileFailure::None;
  case AtomicWriteFailure::ReadOnly:
    return FileFailure::ReadOnly;
  case AtomicWriteFailure::NotAFile:
    return FileFailure::NotAFile;
  default:
    return FileFailure::CannotWrite;
  }
}

struct PlayerFile {
  const char *Name;
  // Writes the file `name` of folder `dir` as the program would.
  std::function<FileFailure(const std::string &dir, const std::string &name)> Write;
};

// Each entry writes one player file the way the program does. The catalogue writer ignores the
// name and works on GridList.dat in the folder, and RefSkel.txt is written from an empty Dico.
const PlayerFile kPlayerFiles[] = {
    {"Sudoku001.txt",
     [](const std::string &dir, const std::string &name) {
       return WriteFileReplacing(dir + "/" + name, "a text grid\r\n").Failure;
     }},
    {"GridList.dat", [](const std::string &dir,
                        const std::string &) { return CleanCatalogStatus(dir, Language::English).Failure; }},
    {"RefSkel.txt", [](const std::string &dir,
                       const std::string &name) { return FailureOf(SaveDico(Dico{}, dir + "/" + name)); }},
};

enum class Kind { ReadOnly, Fifo, LinkToNothing };

// Every file is tried against every kind, each in a fresh folder.
TEST(PlayerFiles, AReadOnlyOrSpecialFileIsNeitherReplacedNorWrittenAndTheRefusalIsSaid) {
  for (const PlayerFile &file : kPlayerFiles)
    for (const Kind kind : {Kind::ReadOnly, Kind::Fifo, Kind::LinkToNothing}) {
      SCOPED_TRACE(std::string(file.Name) + " kind " + std::to_string(static_cast<int>(kind)));
      TempDir dir;
      const std::string path = dir.File(file.Name);
      switch (kind) {
      case Kind::ReadOnly:
        WriteBytes(path, std::string(kCatalogue));
        // Mode 0444 leaves the file readable by all and writable by none.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        break;
      case Kind::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
      case Kind::LinkToNothing:
        // A dangling link, used to check that writing does not create its target.
        std::filesystem::create_symlink(dir.File("nowhere"), path);
        break;
      }
      const ino_t before = InodeOf(path);
      const FileFailure failure = file.Write(dir.Path().string(), file.Name);
      EXPECT_NE(failure, FileFailure::None);
      // The same inode shows the entry was neither replaced nor removed.
      EXPECT_EQ(InodeOf(path), before);
      EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
      if (kind == Kind::ReadOnly) {
        EXPECT_EQ(ReadBytes(path), kCatalogue);
        // Only the read-only case has a specific failure and sentence to check, in both languages.
        EXPECT_EQ(failure, FileFailure::ReadOnly);
        EXPECT_NE(FileFailureSentence(failure, path, Language::English).find("is read-only"),
                  std::string::npos);
        EXPECT_NE(FileFailureSentence(failure, path, Language::French).find("en lecture seule"),
                  std::string::npos);
        // Said once: the writer's detail repeats the sentence.
        EXPECT_EQ(FileFailureMessage(failure, path, kReadOnlyDetail, Language::French),
                  FileFailureSentence(failure, path, Language::French));
      }
    }
}

// A FIFO, a socket, a folder, a device, a link to nothing or a file larger than any catalogue:
// nothing is merged, and the catalogue is not even rewritten.
TEST(PlayerFiles, AFileToMergeThatCannotBeReadLeavesTheCatalogueAlone) {
  // Six ways to make more.dat unreadable as a catalogue.
  const std::function<void(const std::string &)> makers[] = {
      [](const std::string &path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
      [](const std::string &path) {
        // Binding a Unix socket leaves an entry on disk, and that entry remains after the
        // descriptor is closed. The path must fit in sun_path.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
      },
      [](const std::string &path) { std::filesystem::create_directory(path); },
      [](const std::string &path) { std::filesystem::create_symlink("/dev/null", path); },
      [](const std::string &path) { std::filesystem::create_symlink(path + ".gone", path); },
      [](const std::string &path) {
        WriteBytes(path, ">Kids\nKid002\n");
        // (64 << 20) + 1 makes the file 67108865 bytes long.
        std::filesystem::resize_file(path, (uint64_t{64} << 20) + 1);
      },
  };
  for (size_t m = 0; m < std::size(makers); ++m) {
    SCOPED_TRACE(m);
    TempDir dir;
    WriteBytes(dir.File("GridList.dat"), std::string(kCatalogue));
    const ino_t before = InodeOf(dir.File("GridList.dat"));
    makers[m](dir.File("more.dat"));
    // The merge must report that nothing was read, and GridList.dat must keep both its inode and
    // its bytes.
    const CatalogMerge merge = MergeCatalogFile(dir.Path().string(), dir.File("more.dat"), Language::English);
    EXPECT_FALSE(merge.Read);
    EXPECT_FALSE(merge.ReadFailure.Ok());
    EXPECT_EQ(InodeOf(dir.File("GridList.dat")), before);
    EXPECT_EQ(ReadBytes(dir.File("GridList.dat")), kCatalogue);
  }
}

} // namespace

/*
 * Turns stored paths, which may use "\\" as separator, into "/" paths and resolves relative ones
 * against one start directory. SetStartDirectory stores that base; MakeAbsolutePath,
 * MakeRelativePath, MakeFilePath, LiesInFolder and EnsureDirectory all read it, so it is set
 * before they are used, and until then the base is ".". The name, title, folder and extension
 * helpers only split text at the last separator of either kind. LiesInFolder alone asks the file
 * system, resolving both paths and comparing them part by part.
 */
#include "platform/paths.h"

#include <algorithm>
#include <filesystem>

namespace quorbel {

namespace {

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it.
std::string &StartDirectoryStorage() {
  static std::string directory = ".";
  return directory;
}

bool IsAbsolute(std::string_view normalised) { return !normalised.empty() && normalised.front() == '/'; }

} // namespace

void SetStartDirectory(std::string_view directory) {
  std::string dir = NormalisePath(directory);
  // Trailing slashes go but a lone "/" stays: "/games//" becomes "/games", and an empty directory
  // becomes ".".
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  StartDirectoryStorage() = dir.empty() ? "." : dir;
}

const std::string &StartDirectory() { return StartDirectoryStorage(); }

std::string NormalisePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string FileNameOfPath(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Only the last dot is cut: "a.b.sud" gives "a.b", and ".hidden" gives an empty title.
std::string FileTitleOfPath(std::string_view path) {
  std::string name = FileNameOfPath(path);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos)
    name.resize(dot);
  return name;
}

// The separator is kept in its given spelling: "grids\\x.sud" gives "grids\\".
std::string DirectoryOfPath(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string FileExtensionOfPath(std::string_view path) {
  const std::string name = FileNameOfPath(path);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string MakeAbsolutePath(std::string_view path) {
  if (path.empty())
    return {};
  std::string p = NormalisePath(path);
  // The path is normalised first, so ".\\x.sud" also loses its "./" and becomes "x.sud".
  if (p.rfind("./", 0) == 0)
    p.erase(0, 2);
  if (IsAbsolute(p))
    return p;
  const std::string &base = StartDirectory();
  // A base of "/" would otherwise give "//x.sud"; base "/home/u" and "x.sud" give "/home/u/x.sud".
  return base == "/" ? "/" + p : base + "/" + p;
}

std::string MakeRelativePath(std::string_view path) {
  const std::string p = NormalisePath(path);
  const std::string &base = StartDirectory();
  // The separator check keeps "/home/user2/x" from matching the base "/home/user".
  if (p.size() > base.size() && p.compare(0, base.size(), base) == 0 && p[base.size()] == '/')
    return p.substr(base.size() + 1);
  return p;
}

std::string MakeFilePath(std::string_view name, std::string_view directory, std::string_view extension) {
  std::string n = NormalisePath(name);
  // An absolute name ignores `directory` and swaps its own extension: "/a/b.txt" with ".sud" gives
  // "/a/b.sud".
  if (IsAbsolute(n)) {
    const auto dot = n.rfind('.');
    const auto slash = n.rfind('/');
    if (dot != std::string::npos && dot > slash)
      n.resize(dot);
    return n + std::string(extension);
  }
  // Such a name (from the parent folder, or a one-letter title) keeps its folder and extension,
  // but like every relative path it starts from the start directory, not from the launch folder.
  if (n.size() > 1 && n[1] == '.')
    return MakeAbsolutePath(n);
  std::string dir = NormalisePath(directory);
  if (!dir.empty() && dir.back() != '/')
    dir += '/';
  // A name written with its extension ("LOAD;easy.sud") does not get it twice.
  if (!extension.empty() && n.ends_with(extension))
    return MakeAbsolutePath(dir + n);
  return MakeAbsolutePath(dir + n + std::string(extension));
}

bool LiesInFolder(std::string_view path, std::string_view folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path named(MakeAbsolutePath(path));
  fs::path target = fs::weakly_canonical(named, error);
  if (error) {
    target = fs::weakly_canonical(named.parent_path(), error) / named.filename();
    // An empty, "." or ".." last part would change which folder is meant, so it cannot be judged
    // by its parent.
    if (error || named.filename().empty() || named.filename() == "." || named.filename() == "..")
      return false;
  }
  const fs::path base = fs::weakly_canonical(fs::path(MakeAbsolutePath(folder)), error);
  if (error || base.empty())
    return false;
  // A folder named with its end slash has an empty last part, which no file path holds.
  auto baseEnd = base.end();
  if (base.has_relative_path() && !base.has_filename())
    --baseEnd;
  // The comparison is by whole parts, so "/games/sud" does not hold "/games/sudoku/x".
  return std::mismatch(base.begin(), baseEnd, target.begin(), target.end()).first == baseEnd;
}

std::string EnsureDirectory(std::string_view directory) {
  const std::string path = MakeAbsolutePath(directory);
  if (!path.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
  }
  return path;
}

} // namespace quorbel

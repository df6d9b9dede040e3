// The catalogue's text form and its files in the start directory.
#include "files/grid_catalog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

#include "files/latin1_text.h"
#include "platform/ascii_text.h"
#include "platform/paths.h"

namespace quorbel {

namespace {

namespace fs = std::filesystem;

// A catalogue of tens of thousands of grids is a few megabytes.
constexpr uint64_t kMaxCatalogBytes = uint64_t{64} << 20;

// Reads, edits and writes the grid catalogue. It is a Latin-1 text of type lines ('>' and a name),
// French ('=') and English ('!') comment lines, and grid file names, each of which may end in a
// status suffix; ';' lines are dropped on reading. LoadCatalog reads the catalogue file from the
// start directory, plus the difficulty file when there is one. ParseCatalog converts the text to
// UTF-8 types holding grids, and CatalogText writes it back after fixed header lines. Each edit
// loads the file again, changes the catalogue in memory and saves it through WriteFileReplacing.
constexpr char kCommentLine = ';';
constexpr char kTypeLine = '>';
constexpr char kFrenchCommentLine = '=';
constexpr char kEnglishCommentLine = '!';

// Kept word for word: other copies of the program compare nothing, but players read them.
constexpr std::array kHeaderLines = {
    ";Firt put the name of the type of grid starting with a >",
    ";Followed by ! for EN comment, = for FR comment",
    ";and Followed by as needed grid files names",
};

// A status suffix as it is written on a grid line, with its status. Reading accepts both
// languages' spellings, while saving writes the save language's spelling, so statuses survive a
// change of language.
struct SuffixWord {
  std::string_view Text;
  int32_t Status;
};
constexpr std::array kSuffixes = {
    SuffixWord{" - done", kCatalogDone},
    SuffixWord{" - fait", kCatalogDone},
    SuffixWord{" - running", kCatalogRunning},
    SuffixWord{" - en cours", kCatalogRunning},
};

// A file that cannot be read, including one larger than kMaxCatalogBytes, counts as not found and
// gives empty text.
std::string ReadText(const fs::path &path, bool &found) {
  const FileBytesResult file = ReadFileBytes(path.string(), kMaxCatalogBytes);
  found = file.Ok;
  return found ? std::string(file.Bytes.begin(), file.Bytes.end()) : std::string();
}

// Paths that do not exist or cannot be compared count as different: the error_code overload
// reports false instead of throwing.
bool SameFile(const fs::path &a, const fs::path &b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

} // namespace

int GridCatalog::IndexOf(std::string_view typeName) const {
  for (size_t t = 0; t < Types.size(); ++t)
    if (Types[t].Name == typeName)
      return static_cast<int>(t);
  return -1;
}

// Sums every type's grids, which is the order ApplyCatalogDifficulties and CatalogDifficultyText
// walk.
int GridCatalog::GridCount() const {
  int count = 0;
  for (const CatalogType &type : Types)
    count += static_cast<int>(type.Grids.size());
  return count;
}

namespace {

enum class LineKind { Blank, Comment, Type, FrenchComment, EnglishComment, Grid };

// What a line holds; its CRs are taken off its end. We write LF alone: every CR left at a line's
// end is what another system put there, and taking off only one would lose one at each save.
LineKind KindOfLine(std::string_view &line) {
  while (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  if (line.empty())
    return LineKind::Blank;
  // Only the first character decides. Any other first character, a space included, makes the line
  // a grid line, and a line made only of CRs is blank.
  switch (line.front()) {
  case kCommentLine:
    return LineKind::Comment;
  case kTypeLine:
    return LineKind::Type;
  case kFrenchCommentLine:
    return LineKind::FrenchComment;
  case kEnglishCommentLine:
    return LineKind::EnglishComment;
  default:
    return LineKind::Grid;
  }
}

// Each line of the text, without its line feed, as a view into it.
template <typename Visit> void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    // A last line without a line feed is still visited, and a final line feed adds no empty line.
    // Example: 'a\n\nb' visits 'a', '' and 'b'.
    const size_t end = std::min(text.find('\n'), text.size());
    visit(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

CatalogGrid GridOfLine(std::string_view line) {
  CatalogGrid grid;
  // A suffix is taken only when something comes before it, so a line that is just ' - done' stays
  // a grid of that name. Example: 'g12 - en cours' gives the file 'g12' with kCatalogRunning.
  for (const SuffixWord &suffix : kSuffixes)
    if (line.size() > suffix.Text.size() && line.ends_with(suffix.Text)) {
      line.remove_suffix(suffix.Text.size());
      grid.Status = suffix.Status;
      break;
    }
  grid.File = Latin1ToUtf8(line);
  return grid;
}

// The grids of each type as ParseCatalog will make them, the types beyond the last slot counted
// in it.
std::vector<size_t> CountGridsOfTypes(std::string_view latin1) {
  // Follows ParseCatalog's rules. A type line opens a slot only below kMostCatalogTypes, and grids
  // of later types count in the last slot. A comment or grid line before any type opens the
  // default slot, so comment lines count here even though they hold no grid.
  std::vector<size_t> grids;
  ForEachLine(latin1, [&grids](std::string_view line) {
    const LineKind kind = KindOfLine(line);
    if (kind == LineKind::Type && grids.size() < kMostCatalogTypes)
      grids.push_back(0);
    if (kind != LineKind::FrenchComment && kind != LineKind::EnglishComment && kind != LineKind::Grid)
      return;
    if (grids.empty())
      grids.push_back(0); // the default type
    if (kind == LineKind::Grid)
      ++grids.back();
  });
  return grids;
}

} // namespace

// Two passes over the text: the first counts the grids of each type, so that every list is
// made at its size once, and the catalogue in memory stays within a few times its text.
GridCatalog ParseCatalog(std::string_view latin1) {
  const std::vector<size_t> counts = CountGridsOfTypes(latin1);
  GridCatalog catalog;
  catalog.Types.reserve(counts.size());
  const auto addType = [&](std::string name) {
    catalog.Types.push_back({std::move(name), {}, {}, {}});
    // counts has one entry for each type this pass creates, the default slot included, so the
    // index stays in range and no grid list reallocates.
    catalog.Types.back().Grids.reserve(counts[catalog.Types.size() - 1]);
  };
  auto current = [&]() -> CatalogType & {
    if (catalog.Types.empty())
      addType(std::string(kDefaultCatalogType));
    return catalog.Types.back();
  };
  // From the last slot on, further types go into it: their grids join it, and it keeps its own
  // name and comments.
  bool folding = false;
  ForEachLine(latin1, [&](std::string_view line) {
    switch (KindOfLine(line)) {
    case LineKind::Type:
      // Once kMostCatalogTypes types exist, each further type line sets folding: its comment lines
      // are skipped and its grid lines go to the last type through current().
      folding = catalog.Types.size() == kMostCatalogTypes;
      if (!folding)
        addType(Latin1ToUtf8(line.substr(1)));
      break;
    case LineKind::FrenchComment:
      if (!folding)
        current().CommentFrench = Latin1ToUtf8(line.substr(1));
      break;
    case LineKind::EnglishComment:
      if (!folding)
        current().CommentEnglish = Latin1ToUtf8(line.substr(1));
      break;
    case LineKind::Grid:
      current().Grids.push_back(GridOfLine(line));
      break;
    default:
      break;
    }
  });
  return catalog;
}

std::string_view CatalogStatusSuffix(int32_t status, Language language) {
  const bool english = IsEnglish(language);
  if (status == kCatalogDone)
    return english ? " - done" : " - fait";
  if (status == kCatalogRunning)
    return english ? " - running" : " - en cours";
  return "";
}

std::string CatalogText(const GridCatalog &catalog, Language language) {
  std::string text;
  // Each line is the prefix, the UTF-8 value converted back to Latin-1, the suffix and LF. CRs
  // taken off during reading are not written back.
  auto line = [&](std::string_view prefix, std::string_view utf8, std::string_view suffix = "") {
    text += prefix;
    text += Utf8ToLatin1(utf8);
    text += suffix;
    text += '\n';
  };
  for (std::string_view header : kHeaderLines)
    line(header, "");
  for (const CatalogType &type : catalog.Types) {
    line(">", type.Name);
    // Comment lines are written even when empty, as a bare '=' or '!', and reading one back gives
    // an empty comment.
    line("=", type.CommentFrench);
    line("!", type.CommentEnglish);
    for (const CatalogGrid &grid : type.Grids)
      line("", grid.File, CatalogStatusSuffix(grid.Status, language));
  }
  return text;
}

void ApplyCatalogDifficulties(GridCatalog &catalog, std::string_view text) {
  std::vector<int32_t> levels;
  ForEachLine(text, [&levels](std::string_view line) {
    // Leading spaces and tabs are skipped. from_chars then reads a leading signed number and
    // ignores the rest, so '  7 hard' gives 7, while 'Difficulty', 'End' and blank lines give
    // nothing.
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    int32_t level = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), level);
    if (error == std::errc())
      levels.push_back(level);
  });
  // Levels go to the grids in order across all types. Extra levels are dropped, and grids past the
  // last level keep their difficulty.
  size_t next = 0;
  for (CatalogType &type : catalog.Types)
    for (CatalogGrid &grid : type.Grids)
      if (next < levels.size())
        grid.Difficulty = levels[next++];
}

std::string CatalogDifficultyText(const GridCatalog &catalog) {
  std::string text = "Difficulty\n";
  for (const CatalogType &type : catalog.Types)
    for (const CatalogGrid &grid : type.Grids)
      text += std::to_string(grid.Difficulty) + "\n";
  return text + "End\n";
}

std::string CatalogFileListText(const GridCatalog &catalog) {
  std::string text;
  for (const CatalogType &type : catalog.Types)
    for (const CatalogGrid &grid : type.Grids)
      text += Utf8ToLatin1(grid.File) + '\n';
  return text;
}

// Keywords are split on spaces and tabs and compared ignoring ASCII case. Each word must appear
// somewhere in the grid's file name or in the type's name and comments. Example: 'ki 9' matches
// the grid 'Killer9'. With no words, every grid matches.
std::vector<int> CatalogGridsMatching(const CatalogType &type, std::string_view keywords) {
  std::vector<std::string> words;
  const std::string folded = AsciiLowered(keywords);
  for (size_t at = folded.find_first_not_of(" \t"); at != std::string::npos;
       at = folded.find_first_not_of(" \t", at)) {
    const size_t end = std::min(folded.find_first_of(" \t", at), folded.size());
    words.push_back(folded.substr(at, end - at));
    at = end;
  }
  const std::string typeText =
      AsciiLowered(type.Name + "\n" + type.CommentFrench + "\n" + type.CommentEnglish);
  std::vector<int> found;
  for (size_t g = 0; g < type.Grids.size(); ++g) {
    const std::string text = AsciiLowered(type.Grids[g].File) + "\n" + typeText;
    if (std::all_of(words.begin(), words.end(),
                    [&](const std::string &word) { return text.find(word) != std::string::npos; }))
      found.push_back(static_cast<int>(g));
  }
  return found;
}

bool AddCatalogGrid(GridCatalog &catalog, std::string_view typeName, std::string_view file,
                    std::string_view commentFrench, std::string_view commentEnglish) {
  // An unknown type name folds into the last slot once all kMostCatalogTypes slots are taken. A
  // new type takes the comments given here, while an existing type keeps its own. A file already
  // in the chosen type is not added and gives false; the same file under another type is added.
  int index = catalog.IndexOf(typeName);
  if (index < 0 && catalog.Types.size() >= kMostCatalogTypes) {
    index = static_cast<int>(kMostCatalogTypes) - 1; // a type more folds into the last slot
  } else if (index < 0) {
    catalog.Types.push_back(
        {std::string(typeName), std::string(commentFrench), std::string(commentEnglish), {}});
    index = static_cast<int>(catalog.Types.size()) - 1;
  }
  std::vector<CatalogGrid> &grids = catalog.Types[index].Grids;
  if (std::any_of(grids.begin(), grids.end(), [&](const CatalogGrid &g) { return g.File == file; }))
    return false;
  grids.push_back({std::string(file), kCatalogNotStarted, 0});
  return true;
}

// Read as a catalogue is: its comments are those of a type it creates.
std::vector<std::string> MergeCatalogText(GridCatalog &catalog, std::string_view latin1) {
  // Statuses in the merged text are dropped, since added grids start not started. Each grid
  // already present in its type, or in the slot it folds into, is returned as 'type/file'.
  std::vector<std::string> left;
  for (const CatalogType &type : ParseCatalog(latin1).Types)
    for (const CatalogGrid &grid : type.Grids)
      if (!AddCatalogGrid(catalog, type.Name, grid.File, type.CommentFrench, type.CommentEnglish))
        left.push_back(type.Name + "/" + grid.File);
  return left;
}

void ClearCatalogStatus(GridCatalog &catalog) {
  for (CatalogType &type : catalog.Types)
    for (CatalogGrid &grid : type.Grids)
      grid.Status = kCatalogNotStarted;
}

std::optional<GridCatalog> LoadCatalog(const std::string &startDirectory) {
  const fs::path dir(startDirectory);
  bool found = false;
  const std::string text = ReadText(dir / kCatalogFileName, found);
  if (!found)
    return std::nullopt;
  GridCatalog catalog = ParseCatalog(text);
  bool hasLevels = false;
  const std::string levels = ReadText(dir / kCatalogDifficultyFileName, hasLevels);
  if (hasLevels)
    ApplyCatalogDifficulties(catalog, levels);
  return catalog;
}

int CountCatalogTypes(const std::string &startDirectory) {
  const std::optional<GridCatalog> catalog = LoadCatalog(startDirectory);
  return catalog ? static_cast<int>(catalog->Types.size()) : -1;
}

FileWriteResult SaveCatalog(const std::string &startDirectory, const GridCatalog &catalog,
                            Language language) {
  const std::string text = CatalogText(catalog, language);
  // A file the reader would refuse is never written: the old one stays, and can still be read.
  if (text.size() > kMaxCatalogBytes)
    return {FileFailure::TooLargeToRead,
            std::to_string(text.size()) + " bytes, at most " + std::to_string(kMaxCatalogBytes)};
  return WriteFileReplacing((fs::path(startDirectory) / kCatalogFileName).string(), text);
}

FileWriteResult SaveCatalogFileList(const std::string &startDirectory, const GridCatalog &catalog) {
  return WriteFileReplacing((fs::path(startDirectory) / kCatalogFileListName).string(),
                            CatalogFileListText(catalog));
}

FileWriteResult AddCatalogEntry(const std::string &startDirectory, std::string_view typeName,
                                std::string_view file, Language language) {
  // A missing catalogue starts an empty one, so the first entry creates the file. A file already
  // listed under its type writes nothing and reports success.
  GridCatalog catalog = LoadCatalog(startDirectory).value_or(GridCatalog{});
  if (!AddCatalogGrid(catalog, typeName, file))
    return {};
  return SaveCatalog(startDirectory, catalog, language);
}

CatalogMerge MergeCatalogFile(const std::string &startDirectory, const std::string &path, Language language) {
  CatalogMerge merge;
  const FileBytesResult file = ReadFileBytes(path, kMaxCatalogBytes);
  // If the file cannot be read, the catalogue is neither loaded nor saved. Otherwise it is saved
  // even when every grid was already there.
  merge.Read = file.Ok;
  if (!merge.Read) {
    merge.ReadFailure = {file.Failure, file.Message};
    return merge;
  }
  GridCatalog catalog = LoadCatalog(startDirectory).value_or(GridCatalog{});
  merge.Left = MergeCatalogText(catalog, std::string(file.Bytes.begin(), file.Bytes.end()));
  merge.Saved = SaveCatalog(startDirectory, catalog, language);
  return merge;
}

FileWriteResult CleanCatalogStatus(const std::string &startDirectory, Language language) {
  std::optional<GridCatalog> catalog = LoadCatalog(startDirectory);
  if (!catalog)
    return {FileFailure::CannotOpen, "no " + std::string(kCatalogFileName)};
  ClearCatalogStatus(*catalog);
  return SaveCatalog(startDirectory, *catalog, language);
}

std::string MakeGridFilePath(const std::string &startDirectory, std::string_view name, int kind) {
  // A .sud in SudGrid comes first unless kind is 1, which looks only for a .txt in TextGrid. An
  // empty result means neither exists as a regular file. Example: 'g7' with kind 0 gives
  // '<dir>/SudGrid/g7.sud' if it exists, else '<dir>/TextGrid/g7.txt'.
  if (name.empty())
    return {};
  const fs::path dir(startDirectory);
  std::error_code error;
  const std::string file(name);
  if (kind != 1) {
    const fs::path sud = dir / "SudGrid" / (file + ".sud");
    if (fs::is_regular_file(sud, error))
      return sud.string();
  }
  const fs::path text = dir / "TextGrid" / (file + ".txt");
  return fs::is_regular_file(text, error) ? text.string() : std::string();
}

namespace {

// `title` empty: any document is the grid.
bool MarkCatalogGrid(const std::string &startDirectory, int32_t status, std::string_view path,
                     std::optional<std::string_view> title, int32_t baseType, int32_t baseGrid,
                     Language language, FileWriteResult *saved) {
  // Returns false only when the catalogue cannot be loaded or an index is out of range. A grid
  // that does not match still returns true, and nothing is saved.
  std::optional<GridCatalog> catalog = LoadCatalog(startDirectory);
  if (!catalog || baseType < 0 || baseType >= static_cast<int>(catalog->Types.size()))
    return false;
  std::vector<CatalogGrid> &grids = catalog->Types[baseType].Grids;
  if (baseGrid < 0 || baseGrid >= static_cast<int>(grids.size()))
    return false;
  CatalogGrid &grid = grids[baseGrid];
  // With a path, the grid matches only when its own file resolves to the same file. Without a
  // path, a given title must equal the title of the grid's file, an empty title never matches, and
  // with no title the grid always matches.
  if (!path.empty()) {
    const std::string own = MakeGridFilePath(startDirectory, grid.File, 0);
    if (own.empty() || !SameFile(own, fs::path(path)))
      return true;
  } else if (title && (title->empty() || *title != FileTitleOfPath(grid.File))) {
    return true;
  }
  // A done grid is never moved back, and a grid already at this status causes no write. saved is
  // set only when a write was made; otherwise it keeps whatever the caller put there.
  if (grid.Status != kCatalogDone && grid.Status != status) {
    grid.Status = status;
    const FileWriteResult written = SaveCatalog(startDirectory, *catalog, language);
    if (saved)
      *saved = written;
  }
  return true;
}

} // namespace

bool SetCatalogGridStatus(const std::string &startDirectory, int32_t status, std::string_view path,
                          int32_t baseType, int32_t baseGrid, Language language, FileWriteResult *saved) {
  return MarkCatalogGrid(startDirectory, status, path, std::nullopt, baseType, baseGrid, language, saved);
}

bool SetCatalogGridStatusOf(const std::string &startDirectory, int32_t status, std::string_view path,
                            std::string_view title, int32_t baseType, int32_t baseGrid, Language language,
                            FileWriteResult *saved) {
  return MarkCatalogGrid(startDirectory, status, path, title, baseType, baseGrid, language, saved);
}

} // namespace quorbel

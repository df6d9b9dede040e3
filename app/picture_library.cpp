/*
 * Loads the board's cell pictures from a list file and the fixed pictures from the picture folder,
 * and finds the lists that the folder offers. A list is parsed into loop factors and file names.
 * LoadPictureSetsApart reads the files into fresh sets within a byte limit, and each set is then
 * settled in order, with failures recorded and their reason. ReadCellImageSet fills a CellSetRead
 * without touching the library and honours a stop token. SettleCellImageSet then swaps those sets
 * into the library and clears the slots past them. LoadCellImageSet does both, and skips the
 * reading when the same list is already loaded.
 */
#include "app/picture_library.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "media/picture_job.h"
#include "platform/ascii_text.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace quorbel {

namespace {

// The fixed pictures are relative to the picture folder and fill the slots from kFirstChessSet on,
// in this order.
constexpr std::array<std::string_view, 34> kFixedPictures{
    "Chess/BlackKnight.gif", "Chess/BlackQueen.gif",  "Chess/BlackKing.gif",   "Chess/BlackBishop.gif",
    "Chess/BlackTower.gif",  "Chess/BlackPawn.gif",   "Chess/WhiteKnight.gif", "Chess/WhiteQueen.gif",
    "Chess/WhiteKing.gif",   "Chess/WhiteBishop.gif", "Chess/WhiteTower.gif",  "Chess/WhitePawn.gif",
    "Chess/MagicWand.gif",   "Chess/BlackStar.gif",   "Chess/RedStar.gif",     "Chess/HourGlass.gif",
    "Chess/Warning.gif",     "Chess/Clock.gif",       "Chess/Sparkle.gif",     "Chess/Bomb.gif",
    "Chess/Smoke.gif",       "Chess/Heart.gif",       "Chess/Bell.gif",        "Chess/Lightning.gif",
    "Chess/Flower.gif",      "Chess/Sun.gif",         "Chess/Moon.gif",        "Chess/Cloud.gif",
    "Chess/Drop.gif",        "Chess/Key.gif",         "Chess/Lock.gif",        "Chess/Flag.gif",
    "Chess/Trophy.gif",      "Chess/Question.gif"};
// Lower-case name of the list that FindPictureLists puts first.
constexpr std::string_view kDominoList = "domino.ani";

// Joins a file name to a folder and makes the result absolute. An absolute name, an empty folder
// or "." ignores the folder. Trailing slashes are trimmed but a lone "/" is kept, so folder
// "pics//" and file "a.gif" give "pics/a.gif".
std::string InFolder(const std::string &folder, std::string_view file) {
  const std::string path = NormalisePath(file);
  std::string base = NormalisePath(folder);
  while (base.size() > 1 && base.back() == '/')
    base.pop_back();
  if (path.starts_with('/') || base.empty() || base == ".")
    return MakeAbsolutePath(path);
  return MakeAbsolutePath(base + "/" + path);
}

// What the cell pictures and the fixed ones may take together, each group: a list names a few
// dozen files, each a cell wide.
constexpr uint64_t kMostListBytes = uint64_t{192} << 20;
// A shift by 20 counts in MiB: 96 MiB for the fixed pictures, against 192 MiB for a list's.
constexpr uint64_t kMostFixedBytes = uint64_t{96} << 20;

// A load result of 1 names the set after the file's title. Anything else clears its frames and,
// when a list is given, records the message, whether the file is missing, the path and the
// reader's reason.
bool Settle(CBitMapGif &set, const std::string &path, int loaded, const std::string &failure,
            std::vector<PictureFailure> *failures) {
  if (loaded == 1) {
    set.Name = FileTitleOfPath(path);
    return true;
  }
  set.ClearFrames();
  std::error_code error;
  if (failures) {
    // The reader says "Erreur <reason> on Image : <path>": its reason is what the player is told.
    const std::string lead = "Erreur ";
    const std::string tail = " on Image : " + path;
    std::string reason;
    // For example, "Erreur bad header on Image : /p/a.gif" gives the reason "bad header". A
    // message of another form, or one with nothing between lead and tail, leaves the reason empty.
    if (failure.starts_with(lead) && failure.ends_with(tail) && failure.size() > lead.size() + tail.size())
      reason = failure.substr(lead.size(), failure.size() - lead.size() - tail.size());
    failures->push_back({failure.empty() ? "Erreur on Image : " + path : failure,
                         !std::filesystem::exists(path, error), path, reason});
  }
  return false;
}

// Reads the files apart from the program, bounded, then settles each set in order; with
// `stopAtFailure` the sets after a failure are left as they were. The number settled.
size_t LoadAll(std::span<CBitMapGif *const> sets, std::span<const std::string> paths, bool stopAtFailure,
               uint64_t mostBytes, std::vector<PictureFailure> *failures, PictureSetReader read = nullptr,
               std::stop_token stop = {}) {
  for (CBitMapGif *set : sets)
    set->ClearFrames();
  std::vector<std::string> texts;
  const std::vector<int> loaded =
      LoadPictureSetsApart(sets, paths, texts, stopAtFailure, mostBytes, read, stop);
  size_t settled = 0;
  // With stopAtFailure the count stops at the first failed set. With three paths where the second
  // fails, that gives 1, against 3 without it.
  for (; settled < paths.size(); ++settled)
    if (!Settle(*sets[settled], paths[settled], loaded[settled], texts[settled], failures) && stopAtFailure)
      break;
  return settled;
}

} // namespace

// Each line holds a loop factor, then a file name that is the rest of the line, so it may contain
// spaces. Lines starting with '!', blank lines, lines with no leading number and lines with no
// name are skipped. "2  cat.gif\r" gives factor 2 and file "cat.gif".
std::vector<PictureListEntry> ReadPictureList(std::string_view text) {
  std::vector<PictureListEntry> entries;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    if (line.empty() || line.front() == '!')
      continue;
    std::istringstream fields(line);
    PictureListEntry entry;
    if (!(fields >> entry.LoopFactor))
      continue;
    std::getline(fields >> std::ws, entry.File);
    if (!entry.File.empty())
      entries.push_back(std::move(entry));
  }
  return entries;
}

std::string CellListPath(const std::string &name, const std::string &folder) {
  // An empty name falls back to kDefaultPictureList, placed in the folder like any other.
  return InFolder(folder, name.empty() ? std::string(kDefaultPictureList) : name);
}

CellSetRead ReadCellImageSet(const std::string &list, PictureSetReader read, std::stop_token stop) {
  CellSetRead got;
  got.List = list;
  // An unreadable list records one failure and returns with no Sets, which SettleCellImageSet
  // treats as nothing to settle.
  const RegularFileText text = ReadRegularFileText(list, kMostPictureListBytes);
  if (!text.Ok) {
    std::error_code error;
    got.Failures.push_back({"Erreur " + text.Message + " on Image : " + list,
                            !std::filesystem::exists(list, error), list, text.Message, true});
    return got;
  }
  got.Entries = ReadPictureList(text.Text);
  // Picture files are relative to the list's own folder, not to the picture folder.
  const std::string base = DirectoryOfPath(list);
  got.Sets = std::make_unique<std::array<CBitMapGif, kPictureCount>>();
  std::vector<CBitMapGif *> sets;
  std::vector<std::string> paths;
  for (const PictureListEntry &entry : got.Entries) {
    // Entries beyond kPictureCount are not read. Entries keeps them all, but settling uses only
    // the first Loaded.
    if (sets.size() == kPictureCount)
      break;
    sets.push_back(&(*got.Sets)[sets.size()]);
    paths.push_back(InFolder(base, entry.File));
  }
  got.Loaded = static_cast<int>(LoadAll(sets, paths, true, kMostListBytes, &got.Failures, read, stop));
  if (stop.stop_requested())
    got.Loaded = 0; // a reading broken off shows nothing of it
  return got;
}

int SettleCellImageSet(PictureLibrary &pictures, CellSetRead &read, std::vector<PictureFailure> *failures) {
  if (failures)
    failures->insert(failures->end(), read.Failures.begin(), read.Failures.end());
  // Loaded apart: a list none of whose pictures loads leaves the board the pictures it had.
  if (read.Loaded == 0 || !read.Sets)
    return 0;
  // The swap moves the new frames into the library and leaves the old ones in read.Sets.
  for (int i = 0; i < read.Loaded; ++i) {
    CBitMapGif &set = (*read.Sets)[static_cast<size_t>(i)];
    // The loop factor is set before the swap, so it travels with the new frames.
    set.LoopFactor = read.Entries[static_cast<size_t>(i)].LoopFactor;
    std::swap(pictures.Sets[static_cast<size_t>(i)], set);
  }
  // A shorter list leaves no picture of the previous one behind.
  for (int i = read.Loaded; i < kPictureCount; ++i)
    pictures.Sets[static_cast<size_t>(i)].ClearFrames();
  // Recording the list lets LoadCellImageSet skip reading it again; it is only recorded when at
  // least one picture loaded.
  pictures.LoadedList = read.List;
  return read.Loaded;
}

int ShownCellPictures(const PictureLibrary &pictures) {
  return static_cast<int>(std::count_if(pictures.Sets.begin(), pictures.Sets.begin() + kPictureCount,
                                        [](const CBitMapGif &set) { return set.FrameCount > 0; }));
}

int LoadCellImageSet(PictureLibrary &pictures, const std::string &name, const std::string &folder,
                     PictureOrder &order, PictureOrderMode mode, std::vector<PictureFailure> *failures) {
  const std::string list = CellListPath(name, folder);
  // The order is settled before the same-list check, so it applies even when the list is not read
  // again.
  SettlePictureOrder(order, mode, FileTitleOfPath(list));
  if (list == pictures.LoadedList)
    return ShownCellPictures(pictures);
  CellSetRead read = ReadCellImageSet(list);
  return SettleCellImageSet(pictures, read, failures);
}

void LoadFixedImages(PictureLibrary &pictures, const std::string &folder,
                     std::vector<PictureFailure> *failures) {
  // Shuffle and Undo come first, then the fixed slots. There is no stopAtFailure, so every failure
  // is recorded and later pictures still load.
  std::vector<CBitMapGif *> sets = {&pictures.Shuffle, &pictures.Undo};
  std::vector<std::string> paths = {InFolder(folder, "Shuffle.gif"), InFolder(folder, "Undo.gif")};
  for (size_t i = 0; i < kFixedPictures.size(); ++i) {
    sets.push_back(&pictures.Sets[kFirstChessSet + i]);
    paths.push_back(InFolder(folder, kFixedPictures[i]));
  }
  LoadAll(sets, paths, false, kMostFixedBytes, failures);
}

std::vector<std::string> FindPictureLists(const std::string &folder) {
  std::vector<std::string> lists;
  std::error_code error;
  // Only regular files whose extension is ".ani" in any case are kept, by file name alone.
  for (const auto &entry : std::filesystem::directory_iterator(InFolder(folder, "."), error))
    if (entry.is_regular_file(error) && AsciiLowered(entry.path().extension().string()) == ".ani")
      lists.push_back(entry.path().filename().string());
  std::sort(lists.begin(), lists.end(), [](const std::string &a, const std::string &b) {
    const bool dominoA = AsciiLowered(a) == kDominoList;
    const bool dominoB = AsciiLowered(b) == kDominoList;
    // domino.ani, in any case, sorts before all others and the rest follow byte order: "b.ani",
    // "Domino.ani", "a.ani" become "Domino.ani", "a.ani", "b.ani".
    return dominoA != dominoB ? dominoB : a < b;
  });
  return lists;
}

} // namespace quorbel

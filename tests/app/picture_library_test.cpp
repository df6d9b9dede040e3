/*
 * Checks how picture lists are parsed and loaded into a PictureLibrary. ReadPictureList turns text
 * lines of a loop factor and a file name into entries. LoadCellImageSet reads a named list from a
 * folder into the library's Sets and settles a PictureOrder. ReadCellImageSet and
 * SettleCellImageSet split that work, so the reading can run on another thread and the cells
 * change only when the result is settled. Fixtures write GIFs built by MakeGif, plus list text,
 * into a temporary folder, and failures come back as PictureFailure entries flagged Missing or
 * not, with a text naming the file.
 */
#include "app/picture_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>

#include "platform/paths.h"
#include "tests/media/gif_fixture.h"
#include "tests/support/fifo_watch.h"
#include "tests/support/temp_dir.h"

using namespace quorbel;
using namespace quorbel::test;

namespace {

class PictureLists : public ::testing::Test {
protected:
  // Builds a 2×2 GIF with a two-colour global palette and `frames` identical frames with a delay
  // of 10, so a set's FrameCount can be predicted from the argument.
  void WriteGif(const std::string &name, int frames) {
    GifLayout layout{.Width = 2, .Height = 2, .Global = {RgbPixel(0, 0, 0), RgbPixel(255, 0, 0)}};
    for (int k = 0; k < frames; ++k)
      layout.Frames.push_back({.Width = 2, .Height = 2, .Pixels = {1, 0, 0, 1}, .Delay = 10});
    const std::vector<uint8_t> bytes = MakeGif(layout);
    // The GIF bytes are copied into a string because WriteBytes takes the file's contents as text.
    quorbel::testing::WriteBytes((dir_.Path() / name).string(), std::string(bytes.begin(), bytes.end()));
  }
  void WriteText(const std::string &name, const std::string &text) {
    quorbel::testing::WriteBytes((dir_.Path() / name).string(), text);
  }
  std::string Folder() const { return dir_.Path().string(); }

  quorbel::testing::TempDir dir_;
  std::unique_ptr<PictureLibrary> pictures_ = std::make_unique<PictureLibrary>();
};

} // namespace

TEST(PictureList, RemarksBlankAndBrokenLinesAreSkipped) {
  // From this text only two entries survive: the remark, the blank line, the line without a number
  // and the number without a name are all dropped. The backslash in "Animals\Cat.gif" is kept as
  // written, and the trailing spaces are trimmed while the inner space of "With Space.gif" is
  // kept.
  const std::vector<PictureListEntry> entries =
      ReadPictureList("! remark\r\n2 Animals\\Cat.gif\r\n\r\nnot a number\r\n3\r\n1 With Space.gif  \r\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].LoopFactor, 2);
  EXPECT_EQ(entries[0].File, "Animals\\Cat.gif");
  EXPECT_EQ(entries[1].File, "With Space.gif");
}

TEST_F(PictureLists, LoadingStopsAtTheFirstMissingPictureAndLeavesNothingOfTheListBefore) {
  WriteGif("a.gif", 3);
  WriteGif("b.gif", 1);
  WriteText("Long.ani", "1 a.gif\n1 b.gif\n1 a.gif\n1 b.gif\n");
  WriteText("Short.ani", "2 b.gif\n5 a.gif\n1 gone.gif\n1 b.gif\n");
  PictureOrder order{};
  std::vector<PictureFailure> failures;
  EXPECT_EQ(LoadCellImageSet(*pictures_, "Long.ani", Folder(), order, PictureOrderMode::Identity, &failures),
            4);
  EXPECT_TRUE(failures.empty());
  // The Short list loads its first two entries and stops at gone.gif. The returned count is 2, and
  // set 3, which the Long list had filled, is emptied as well.
  EXPECT_EQ(LoadCellImageSet(*pictures_, "Short.ani", Folder(), order, PictureOrderMode::Keep, &failures), 2);
  EXPECT_EQ(pictures_->Sets[0].FrameCount, 1);
  EXPECT_EQ(pictures_->Sets[0].LoopFactor, 2);
  EXPECT_EQ(pictures_->Sets[1].FrameCount, 3);
  EXPECT_EQ(pictures_->Sets[1].LoopFactor, 5);
  EXPECT_EQ(pictures_->Sets[2].FrameCount, 0);
  EXPECT_EQ(pictures_->Sets[3].FrameCount, 0); // the longer list's fourth picture is gone too
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].Missing);
  EXPECT_NE(failures[0].Text.find("gone.gif"), std::string::npos);
}

TEST_F(PictureLists, AnUnreadablePictureIsToldAndAMissingListLoadsNothing) {
  WriteText("bad.gif", "GIF89a but not really");
  WriteText("Bad.ani", "1 bad.gif\n");
  WriteGif("a.gif", 2);
  WriteText("Zoo.ani", "1 a.gif\n");
  PictureOrder order{};
  std::vector<PictureFailure> failures;
  ASSERT_EQ(LoadCellImageSet(*pictures_, "Zoo.ani", Folder(), order, PictureOrderMode::Keep, &failures), 1);
  // The unreadable picture is the first of its list, and Sets[0] keeps Zoo's two frames; a missing
  // picture partway through a list, by contrast, empties the sets after it.
  EXPECT_EQ(LoadCellImageSet(*pictures_, "Bad.ani", Folder(), order, PictureOrderMode::Keep, &failures), 0);
  EXPECT_EQ(pictures_->Sets[0].FrameCount, 2); // the board keeps the pictures it had
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_FALSE(failures[0].Missing);
  EXPECT_TRUE(failures[0].Text.starts_with("Erreur ")) << failures[0].Text;
  failures.clear();
  EXPECT_EQ(LoadCellImageSet(*pictures_, "None.ani", Folder(), order, PictureOrderMode::Keep, &failures), 0);
  // A list that is not there reports a single Missing failure and loads nothing.
  EXPECT_TRUE(failures.at(0).Missing);
}

TEST_F(PictureLists, TheOrderIsSettledOnEveryLoadAndDominoesKeepTheirOwn) {
  WriteGif("a.gif", 1);
  WriteText("Domino.ani", "1 a.gif\n");
  WriteText("Zoo.ani", "1 a.gif\n");
  WriteText("Apes.ani", "1 a.gif\n");
  PictureOrder order{};
  order[0] = 42; // not a permutation: back to the identity
  EXPECT_EQ(LoadCellImageSet(*pictures_, "Zoo.ani", Folder(), order, PictureOrderMode::Keep, nullptr), 1);
  EXPECT_EQ(order[0], 0);
  EXPECT_EQ(order[15], 15);
  // The same list again only settles the order.
  EXPECT_EQ(LoadCellImageSet(*pictures_, "Zoo.ani", Folder(), order, PictureOrderMode::Shuffle, nullptr), 1);
  // Each order entry marks one slot; sixteen marked slots means no value repeats.
  std::array<bool, 16> seen{};
  for (int32_t entry : order)
    seen[static_cast<size_t>(entry)] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 16);
  // For the Domino list a shuffle request leaves entry 7 on itself, where the Zoo shuffle was free
  // to move it.
  EXPECT_EQ(LoadCellImageSet(*pictures_, "Domino.ani", Folder(), order, PictureOrderMode::Shuffle, nullptr),
            1);
  EXPECT_EQ(order[7], 7);
  // The expected listing puts Domino.ani after the other lists rather than in name order.
  EXPECT_EQ(FindPictureLists(Folder()), (std::vector<std::string>{"Apes.ani", "Zoo.ani", "Domino.ani"}));
}

// A list read on another thread leaves its caller free: the reader here waits for a word the
// caller writes only once it has started the read; the pictures are the cells' once settled.
TEST_F(PictureLists, AListReadApartLeavesTheCallerFreeAndArrivesAfterwards) {
  WriteGif("a.gif", 2);
  WriteText("Zoo.ani", "4 a.gif\n");
  std::future<CellSetRead> reading = std::async(std::launch::async, [&] {
    // The reader runs on another thread and is given a custom picture loader, so the test can hold
    // the read open until it chooses to release it.
    return ReadCellImageSet(CellListPath("Zoo.ani", Folder()),
                            [](CBitMapGif &set, const std::string &path, std::string *failure) {
                              // The word is written beside the picture.
                              const auto go = std::filesystem::path(path).parent_path() / "go";
                              // Polls every 10 ms at most 150 times (about 1.5 s), so a read never
                              // released ends with 0 frames instead of hanging the test.
                              for (int i = 0; i < 150 && !std::filesystem::exists(go); ++i)
                                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                              return std::filesystem::exists(go) ? GifLoadImage(set, path, failure) : 0;
                            });
  });
  // Still running after 50 ms shows the read is blocked on the missing "go" word, not finished
  // early.
  EXPECT_EQ(reading.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  EXPECT_FALSE(pictures_->HasFrames(0)); // nothing reaches the cells before the answer
  WriteText("go", "");
  CellSetRead read = reading.get();
  std::vector<PictureFailure> failures;
  // Settling returns 1 and only now fills Sets[0]: two frames, the list's loop factor 4, and
  // LoadedList set to the list's path.
  EXPECT_EQ(SettleCellImageSet(*pictures_, read, &failures), 1);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(pictures_->Sets[0].FrameCount, 2);
  EXPECT_EQ(pictures_->Sets[0].LoopFactor, 4);
  EXPECT_EQ(pictures_->LoadedList, CellListPath("Zoo.ani", Folder()));
}

// A FIFO, a list far beyond any list's size, a picture that is a FIFO: each is passed over at once,
// named with the reason, never waited on nor read whole.
TEST_F(PictureLists, WhatIsNoRegularFileOrNoListIsPassedOverWithItsReason) {
  ASSERT_EQ(::mkfifo((dir_.Path() / "Fifo.ani").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir_.Path() / "cat.gif").c_str(), 0600), 0);
  const quorbel::testing::FifoWatch watch(
      {(dir_.Path() / "Fifo.ani").string(), (dir_.Path() / "cat.gif").string()});
  WriteText("Cat.ani", "1 cat.gif\n");
  WriteText("Huge.ani", "");
  // The shift makes 64 MiB (67,108,864 bytes); resize_file extends the empty file without writing
  // its data.
  std::filesystem::resize_file(dir_.Path() / "Huge.ani", uint64_t{64} << 20); // sparse
  PictureOrder order{};
  for (const std::string list : {"Fifo.ani", "Cat.ani", "Huge.ani"}) {
    std::vector<PictureFailure> failures;
    EXPECT_EQ(LoadCellImageSet(*pictures_, list, Folder(), order, PictureOrderMode::Keep, &failures), 0)
        << list;
    ASSERT_EQ(failures.size(), 1u) << list;
    EXPECT_FALSE(failures[0].Missing) << list;
    // For Cat.ani the failure names the picture, cat.gif; for the other two it names the list
    // itself.
    const std::string named = list == "Cat.ani" ? "cat.gif" : list;
    EXPECT_NE(failures[0].Text.find(named), std::string::npos) << failures[0].Text;
    // A double space at that point would mean the message's reason came out empty; each failure
    // must carry one.
    EXPECT_EQ(failures[0].Text.find("Erreur  on"), std::string::npos) << failures[0].Text;
  }
  EXPECT_FALSE(watch.FreedAReader());
}

// Pictures of a list read apart: each has its own bound, so many pictures that each cost a
// little are all read, and one that outlives its bound is abandoned alone.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <stop_token>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "media/picture_job.h"
#include "tests/media/gif_fixture.h"
#include "tests/support/temp_dir.h"

using namespace quorbel;
using namespace quorbel::test;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator ends a process at its memory bound by aborting: read as a failed reader.
constexpr std::string_view kMemoryRefusal = "abandoned: its reader failed";
#else
constexpr std::string_view kMemoryRefusal = "abandoned: it needed more than";
#endif

void SpendCpu(double seconds) {
  const std::clock_t start = std::clock();
  volatile uint64_t spin = 0;
  while (static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC < seconds)
    spin = spin + 1;
}

// How many wall seconds a CPU second takes here now: the bounds are in wall time as well.
double WallPerCpuSecond() {
  const auto start = std::chrono::steady_clock::now();
  SpendCpu(0.2);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 0.2;
}

TEST(PictureJob, EachPictureOfAListHasItsOwnBoundAndOneAbandonedLeavesTheOthers) {
  // The list spends some 2.5 CPU s against a 6 s wall bound: a machine that gives this process
  // much less than a processor cannot tell a bound kept from one missed.
  if (const double stretch = WallPerCpuSecond(); stretch > 1.4)
    GTEST_SKIP() << "a CPU second takes " << stretch << " s here";
  quorbel::testing::TempDir dir;
  GifLayout layout{.Width = 2, .Height = 2, .Global = {RgbPixel(0, 0, 0), RgbPixel(255, 0, 0)}};
  layout.Frames.push_back({.Width = 2, .Height = 2, .Pixels = {1, 0, 0, 1}, .Delay = 10});
  const std::vector<uint8_t> bytes = MakeGif(layout);
  const std::string gif = (dir.Path() / "cell.gif").string();
  quorbel::testing::WriteBytes(gif, std::string(bytes.begin(), bytes.end()));
  const std::string hog = (dir.Path() / "hog.gif").string();

  // Together the costly pictures take more CPU than one picture may.
  const std::vector<std::string> paths = {gif, gif, gif, gif, hog, gif};
  std::vector<std::unique_ptr<CBitMapGif>> owned;
  std::vector<CBitMapGif *> sets;
  for (size_t i = 0; i < paths.size(); ++i)
    sets.push_back(owned.emplace_back(std::make_unique<CBitMapGif>()).get());
  std::vector<std::string> failures;
  const std::vector<int> loaded =
      LoadPictureSetsApart(sets, paths, failures, false, kMostSetBytes * paths.size(),
                           [](CBitMapGif &set, const std::string &path, std::string *failure) {
                             if (path.ends_with("hog.gif"))
                               for (std::vector<std::vector<uint8_t>> held;;)
                                 held.emplace_back(size_t{16} << 20, 1);
                             SpendCpu(0.6);
                             return GifLoadImage(set, path, failure);
                           });

  EXPECT_EQ(loaded, (std::vector<int>{1, 1, 1, 1, 0, 1}));
  EXPECT_NE(failures[4].find(kMemoryRefusal), std::string::npos) << failures[4];
  EXPECT_NE(failures[4].find(hog), std::string::npos);
  for (const size_t i : {0, 1, 2, 3, 5}) {
    EXPECT_EQ(sets[i]->FrameCount, 1) << i;
    EXPECT_EQ(failures[i], "") << i;
  }
  EXPECT_EQ(sets[4]->FrameCount, 0);
}

// A program that closes while a list is read does not wait for the list's bound: the job under way
// is ended and nothing more is read.
TEST(PictureJob, AListWhoseReadingIsStoppedEndsAtOnceWithItsJobGone) {
  quorbel::testing::TempDir dir;
  std::vector<std::string> paths;
  std::vector<std::unique_ptr<CBitMapGif>> owned;
  std::vector<CBitMapGif *> sets;
  for (int i = 0; i < 4; ++i) {
    paths.push_back((dir.Path() / ("spin" + std::to_string(i) + ".gif")).string());
    sets.push_back(owned.emplace_back(std::make_unique<CBitMapGif>()).get());
  }
  std::stop_source stop;
  std::vector<std::string> failures;
  auto reading = std::async(std::launch::async, [&] {
    return LoadPictureSetsApart(
        sets, paths, failures, false, kMostSetBytes * paths.size(),
        [](CBitMapGif &, const std::string &path, std::string *) -> int {
          std::ofstream(path + ".pid") << ::getpid() << '\n';
          for (volatile uint64_t spin = 0;;)
            spin = spin + 1;
        },
        stop.get_token());
  });
  const std::string firstPid = paths[0] + ".pid";
  pid_t job = 0;
  for (int tries = 0; tries < 500 && job <= 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream(firstPid) >> job;
  }
  ASSERT_GT(job, 0);
  stop.request_stop();
  // Each spinning picture alone would hold the list for its 2 s of CPU, all four for the list's 6 s.
  ASSERT_EQ(reading.wait_for(std::chrono::milliseconds(1500)), std::future_status::ready);
  EXPECT_EQ(reading.get(), std::vector<int>(paths.size(), 0));
  EXPECT_TRUE(::kill(job, 0) != 0 && errno == ESRCH);
  EXPECT_FALSE(std::filesystem::exists(paths[1] + ".pid")); // nothing was read after the stop
}

} // namespace

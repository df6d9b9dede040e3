// Jobs in a process of their own: an answer comes back, and work that outlives its bound of
// time or memory is ended while the caller goes on, its process gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/bounded_job.h"
#include "tests/support/temp_dir.h"

using namespace quorbel;

namespace {

constexpr std::array<uint8_t, 3> kAbc = {'a', 'b', 'c'};

bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

TEST(BoundedJob, AnAnswerComesBackWhole) {
  BoundedJob job;
  ASSERT_TRUE(job.Start([](std::span<const uint8_t>, JobAnswer &answer) {
    std::vector<uint8_t> bytes(3 << 20, 7);
    answer.Append(bytes);
    answer.Commit();
  }));
  ASSERT_EQ(job.Wait(), JobEnd::Done);
  EXPECT_EQ(job.Answer().size(), size_t{3} << 20);
  EXPECT_EQ(job.Answer()[12345], 7);
}

TEST(BoundedJob, WorkThatNeverEndsIsEndedOnItsBoundWhileTheCallerGoesOn) {
  for (const bool starved : {false, true}) {
    SCOPED_TRACE(starved ? "asleep, ended by the clock" : "spinning, ended by its CPU time");
    BoundedJob job;
    const auto start = std::chrono::steady_clock::now();
    const uint8_t asleep = starved;
    ASSERT_TRUE(job.Start(
        [](std::span<const uint8_t> input, JobAnswer &answer) {
          const bool starved = input[0] != 0;
          answer.Append(kAbc);
          answer.Commit();
          volatile uint64_t spin = 0;
          for (;;)
            if (starved)
              ::pause();
            else
              spin = spin + 1;
        },
        {&asleep, 1}, JobLimits{.CpuSeconds = 1, .WallMs = starved ? 300 : 3000}));
    const pid_t pid = job.Process();
    int callerSteps = 0;
    while (job.Poll() == JobEnd::Running) {
      ++callerSteps; // the caller's own work goes on meanwhile
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(job.End(), JobEnd::OverTime);
    EXPECT_GT(callerSteps, 10);
    EXPECT_LT(took, std::chrono::milliseconds(starved ? 1000 : 2500));
    EXPECT_TRUE(ProcessGone(pid));                       // and with it every byte it took
    EXPECT_TRUE(std::ranges::equal(job.Answer(), kAbc)); // what it had committed
    EXPECT_NE(job.Reason().find("took longer than 1 s"), std::string::npos);
  }
}

TEST(BoundedJob, WorkThatOutgrowsItsMemoryIsEnded) {
  BoundedJob job;
  ASSERT_TRUE(job.Start(
      [](std::span<const uint8_t>, JobAnswer &) {
        std::vector<std::vector<uint8_t>> held;
        for (;;)
          held.emplace_back(size_t{16} << 20, 1);
      },
      {}, JobLimits{.MemoryBytes = uint64_t{64} << 20}));
  EXPECT_EQ(job.Wait(), JobEnd::OverMemory);
  EXPECT_NE(job.Reason().find("more than 64 MB"), std::string::npos);
}

TEST(BoundedJob, AJobThatBreaksDownIsSaidAsFailedAndTouchesNoneOfTheCallersFiles) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  for (const bool aborts : {false, true}) {
    SCOPED_TRACE(aborts ? "aborts" : "writes on the caller's connection");
    BoundedJob job;
    const std::array<uint8_t, 2> input = {static_cast<uint8_t>(pipeEnds[1]), aborts};
    ASSERT_TRUE(job.Start(
        [](std::span<const uint8_t> input, JobAnswer &answer) {
          const bool wrote = ::write(input[0], "x", 1) == 1;
          answer.Append(std::array<uint8_t, 1>{static_cast<uint8_t>(wrote)});
          answer.Commit();
          if (input[1])
            std::abort();
        },
        input));
    EXPECT_EQ(job.Wait(), aborts ? JobEnd::Failed : JobEnd::Done);
    EXPECT_EQ(job.Reason(), aborts ? "abandoned: its reader failed" : "");
    ASSERT_EQ(job.Answer().size(), 1u);
    EXPECT_EQ(job.Answer()[0], 0);
  }
  ::close(pipeEnds[1]);
  char byte = 0;
  EXPECT_EQ(::read(pipeEnds[0], &byte, 1), 0); // nothing reached the caller's end
  ::close(pipeEnds[0]);
}

TEST(BoundedJob, AJobLeftRunningEndsWithItsOwner) {
  pid_t pid = -1;
  {
    BoundedJob job;
    ASSERT_TRUE(job.Start([](std::span<const uint8_t>, JobAnswer &) { ::pause(); }));
    pid = job.Process();
  }
  EXPECT_TRUE(ProcessGone(pid));
}

// A lock another thread of the caller holds when the job starts is free in the job: the job is
// not a copy of the caller, whose copy of a held lock would stay held for good.
std::mutex sharedLock;

TEST(BoundedJob, ALockHeldByAnotherThreadAtTheStartIsFreeInTheJob) {
  std::promise<void> held;
  std::promise<void> release;
  std::thread holder([&] {
    const std::lock_guard<std::mutex> lock(sharedLock);
    held.set_value();
    release.get_future().wait();
  });
  held.get_future().wait();
  BoundedJob job;
  const bool started = job.Start(
      [](std::span<const uint8_t>, JobAnswer &answer) {
        const std::lock_guard<std::mutex> lock(sharedLock);
        answer.Append(kAbc);
        answer.Commit();
      },
      {}, JobLimits{.WallMs = 1500});
  const JobEnd end = started ? job.Wait() : JobEnd::Failed;
  release.set_value();
  holder.join();
  EXPECT_EQ(end, JobEnd::Done) << job.Reason();
  EXPECT_TRUE(std::ranges::equal(job.Answer(), kAbc));
}

// The job starts where the caller is now, not where the program was when it began.
TEST(BoundedJob, AJobFindsRelativePathsInTheCallersFolder) {
  quorbel::testing::TempDir dir;
  quorbel::testing::WriteBytes(dir.File("here"), "abc");
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  BoundedJob job;
  const bool started = job.Start([](std::span<const uint8_t>, JobAnswer &answer) {
    const std::string bytes = quorbel::testing::ReadBytes("here");
    answer.Append({reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()});
    answer.Commit();
  });
  std::filesystem::current_path(was);
  ASSERT_TRUE(started);
  ASSERT_EQ(job.Wait(), JobEnd::Done);
  EXPECT_TRUE(std::ranges::equal(job.Answer(), kAbc));
}

} // namespace

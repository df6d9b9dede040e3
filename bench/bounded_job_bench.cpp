// A bounded job's round trip (started, a few bytes answered, ended) from the job host, while the
// caller holds what a running program does: threads and a few hundred megabytes of heap, which a
// job forked from the host does not copy (target under 2 ms).
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/bounded_job.h"
#include "platform/job_host.h"

using namespace quorbel;

namespace {

void Answer(std::span<const uint8_t> input, JobAnswer &answer) {
  answer.Append(input);
  answer.Commit();
}

void RoundTrip(benchmark::State &state) {
  const std::array<uint8_t, 4> input = {1, 2, 3, 4};
  for (auto _ : state) {
    BoundedJob job;
    job.Start(Answer, input, JobLimits{.MostAnswerBytes = 1 << 20});
    if (job.Wait() != JobEnd::Done || job.Answer().size() != input.size())
      state.SkipWithError("the job did not answer");
  }
}
BENCHMARK(RoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  StartJobHost();
  // What a running program holds: threads, and a few hundred megabytes of touched heap.
  std::vector<uint8_t> heap(size_t{300} << 20, 1);
  std::atomic<bool> done{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&done] {
      while (!done)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  done = true;
  for (std::thread &thread : threads)
    thread.join();
  return heap[12345] == 1 ? 0 : 1;
}

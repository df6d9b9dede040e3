#include "media/picture_job.h"

#include "media/metafile_drawing.h"
#include "media/picture_transfer.h"

#include <algorithm>
#include <chrono>

namespace quorbel {

namespace {

constexpr int kPictureCpuSeconds = 2;
// Decoding one picture at the bound (48 MiB of rows), a metafile of 64 MiB and its drawing.
constexpr uint64_t kPictureWorkBytes = uint64_t{320} << 20;
// A job starved of CPU on a loaded machine is ended a little after its CPU bound.
constexpr int kPictureWallMs = 2500;
// Each picture of a list has its bound; the list as a whole has this one, so that many cheap
// pictures are all read and many costly ones still cannot hold the caller long.
constexpr int kPictureListMs = 6000;

constexpr int64_t kNoRoom = 2; // the answer had no room left for this set

std::string NoRoomReason(uint64_t mostBytes) {
  return "abandoned: the pictures together take more than " + std::to_string(mostBytes >> 20) +
         " MB of memory";
}

// The metafile painter the caller installed goes with each job: the job may run in a copy of
// the program made before it was installed.
void PutPlayer(std::vector<uint8_t> &out) {
  PutTransferI64(out, static_cast<int64_t>(reinterpret_cast<uintptr_t>(CurrentMetafilePlayer())));
}

void TakePlayer(TransferReader &in) {
  SetMetafilePlayer(reinterpret_cast<MetafilePlayer>(static_cast<uintptr_t>(in.I64())));
}

std::vector<uint8_t> SetsJobInput(std::span<const std::string> paths, bool stopAtFailure,
                                  PictureSetReader read) {
  std::vector<uint8_t> input;
  PutPlayer(input);
  PutTransferI64(input, static_cast<int64_t>(reinterpret_cast<uintptr_t>(read)));
  PutTransferI64(input, stopAtFailure ? 1 : 0);
  PutTransferI64(input, static_cast<int64_t>(paths.size()));
  for (const std::string &path : paths)
    PutTransferText(input, path);
  return input;
}

// Reads the sets in turn, each answer committed as it comes.
void ReadSetsJob(std::span<const uint8_t> input, JobAnswer &answer) {
  TransferReader in(input);
  TakePlayer(in);
  auto read = reinterpret_cast<PictureSetReader>(static_cast<uintptr_t>(in.I64()));
  if (!read)
    read = GifLoadImage;
  const bool stopAtFailure = in.I64() != 0;
  const int64_t count = in.I64();
  std::vector<uint8_t> out;
  for (int64_t i = 0; i < count && in.Ok(); ++i) {
    const std::string path = in.Text();
    CBitMapGif set;
    std::string failure;
    const int got = read(set, path, &failure);
    out.clear();
    PutTransferI64(out, got);
    PutTransferText(out, failure);
    if (got == 1)
      PutPictureSet(out, set);
    if (!answer.Append(out)) {
      out.clear();
      PutTransferI64(out, kNoRoom);
      answer.Append(out);
      answer.Commit();
      return;
    }
    answer.Commit();
    if (got == 0 && stopAtFailure)
      return;
  }
}

void ReadPictureJob(std::span<const uint8_t> input, JobAnswer &answer) {
  TransferReader in(input);
  TakePlayer(in);
  const auto read = reinterpret_cast<PictureReader>(static_cast<uintptr_t>(in.I64()));
  const std::string path = in.Text();
  CPicture made;
  if ((!in.Ok() || !read || !read(path, made)) && made.LastError().empty())
    made.SetLastError("not a picture this program reads");
  std::vector<uint8_t> out;
  PutPicture(out, made);
  answer.Append(out);
  answer.Commit();
}

} // namespace

JobLimits PictureJobLimits(uint64_t mostAnswerBytes) {
  return JobLimits{.CpuSeconds = kPictureCpuSeconds,
                   .MemoryBytes = kPictureWorkBytes,
                   .WallMs = kPictureWallMs,
                   .MostAnswerBytes = static_cast<size_t>(mostAnswerBytes)};
}

std::vector<int> LoadPictureSetsApart(std::span<CBitMapGif *const> sets, std::span<const std::string> paths,
                                      std::vector<std::string> &failures, bool stopAtFailure,
                                      uint64_t mostBytes, PictureSetReader read, std::stop_token stop) {
  std::vector<int> loaded(paths.size(), 0);
  failures.assign(paths.size(), std::string());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPictureListMs);
  uint64_t room = mostBytes;
  std::string unreached;
  // One process reads the sets in turn while it keeps within its bound. When it is ended, the
  // set it was reading is read again by a process of its own, so that it alone is abandoned
  // if it alone outlives the bound.
  size_t from = 0;
  while (from < paths.size() && unreached.empty()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) {
      unreached =
          "abandoned: the pictures together took longer than " + std::to_string(kPictureListMs / 1000) + " s";
      break;
    }
    JobLimits limits = PictureJobLimits(room + room / 8 + 4096);
    limits.WallMs = static_cast<int>(std::min<int64_t>(left, kPictureWallMs));
    BoundedJob job;
    const bool started =
        job.Start(ReadSetsJob, SetsJobInput(paths.subspan(from), stopAtFailure, read), limits);
    if (!started) {
      unreached = "abandoned: its reader failed";
      break;
    }
    job.Wait(stop);
    if (stop.stop_requested()) {
      unreached = "abandoned: reading was stopped";
      break;
    }
    TransferReader in(job.Answer());
    const size_t first = from;
    for (; from < paths.size() && !in.AtEnd(); ++from) {
      const int64_t answer = in.I64();
      if (answer == kNoRoom) {
        unreached = NoRoomReason(mostBytes);
        break;
      }
      failures[from] = in.Text();
      if (answer == 1 && TakePictureSet(in, *sets[from])) {
        loaded[from] = 1;
      } else if (answer == 1 || !in.Ok()) {
        unreached = "abandoned: its reader failed";
        break;
      }
      if (answer == 0 && stopAtFailure)
        return loaded;
    }
    room -= std::min<uint64_t>(room, job.Answer().size());
    if (!unreached.empty() || from >= paths.size())
      break;
    if (job.End() == JobEnd::Done) {
      unreached = "abandoned: its reader failed"; // it ended without a word on what was left
      break;
    }
    if (from == first) {
      // It ended on the first set it read: that set is abandoned, in the words of what ended it.
      failures[from] = "Erreur " + job.Reason() + " on Image : " + paths[from];
      sets[from]->ClearFrames();
      if (stopAtFailure)
        return loaded;
      ++from;
    }
  }
  for (; from < paths.size() && !unreached.empty(); ++from) {
    failures[from] = "Erreur " + unreached + " on Image : " + paths[from];
    if (stopAtFailure)
      break;
  }
  return loaded;
}

bool ReadPictureApart(CPicture &picture, const std::string &path, PictureReader read) {
  std::vector<uint8_t> input;
  PutPlayer(input);
  PutTransferI64(input, static_cast<int64_t>(reinterpret_cast<uintptr_t>(read)));
  PutTransferText(input, path);
  BoundedJob job;
  const bool started =
      job.Start(ReadPictureJob, input, PictureJobLimits(kMaxPictureBytes + (uint64_t{16} << 20)));
  if (!started || job.Wait() != JobEnd::Done) {
    picture = CPicture();
    picture.SetLastError(started ? job.Reason() : std::string("abandoned: its reader failed"));
    return false;
  }
  TransferReader in(job.Answer());
  if (!TakePicture(in, picture)) {
    picture = CPicture();
    picture.SetLastError("abandoned: its reader failed");
    return false;
  }
  return picture.IsValid();
}

} // namespace quorbel

#include "media/picture_job.h"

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

} // namespace

JobLimits PictureJobLimits(uint64_t mostAnswerBytes) {
  return JobLimits{.CpuSeconds = kPictureCpuSeconds,
                   .MemoryBytes = kPictureWorkBytes,
                   .WallMs = kPictureWallMs,
                   .MostAnswerBytes = static_cast<size_t>(mostAnswerBytes)};
}

namespace {

// One set read in a job of its own, within `room` bytes of answer (made smaller by what it
// took). 1 loaded, 0 refused with `failure` said, kNoRoom when the room ran out.
int64_t LoadOneApart(CBitMapGif &set, const std::string &path, const PictureSetReader &read, uint64_t &room,
                     int wallMs, std::string &failure) {
  BoundedJob job;
  JobLimits limits = PictureJobLimits(room + room / 8 + 4096);
  limits.WallMs = wallMs;
  const bool started = job.Start(
      [&](JobAnswer &answer) {
        CBitMapGif made;
        std::string text;
        const int loaded = read ? read(made, path, &text) : GifLoadImage(made, path, &text);
        std::vector<uint8_t> out;
        PutTransferI64(out, loaded);
        PutTransferText(out, text);
        if (loaded == 1)
          PutPictureSet(out, made);
        if (!answer.Append(out)) {
          out.clear();
          PutTransferI64(out, kNoRoom);
          answer.Append(out);
        }
        answer.Commit();
      },
      limits);
  std::string reason = started ? std::string() : std::string("abandoned: its reader failed");
  if (started && job.Wait() != JobEnd::Done)
    reason = job.Reason();
  TransferReader in(job.Answer());
  if (reason.empty()) {
    const int64_t answer = in.I64();
    if (answer == kNoRoom && in.Ok())
      return kNoRoom;
    std::string text = in.Text();
    if (in.Ok() && answer == 0) {
      failure = std::move(text);
      return 0;
    }
    if (in.Ok() && answer == 1 && TakePictureSet(in, set)) {
      room -= std::min<uint64_t>(room, job.Answer().size());
      failure = std::move(text);
      return 1;
    }
    reason = "abandoned: its reader failed";
  }
  set.ClearFrames();
  failure = "Erreur " + reason + " on Image : " + path;
  return 0;
}

} // namespace

std::vector<int> LoadPictureSetsApart(std::span<CBitMapGif *const> sets, std::span<const std::string> paths,
                                      std::vector<std::string> &failures, bool stopAtFailure,
                                      uint64_t mostBytes, const PictureSetReader &read) {
  std::vector<int> loaded(paths.size(), 0);
  failures.assign(paths.size(), std::string());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPictureListMs);
  uint64_t room = mostBytes;
  for (size_t i = 0; i < paths.size(); ++i) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    std::string unreached;
    if (left.count() <= 0) {
      unreached =
          "abandoned: the pictures together took longer than " + std::to_string(kPictureListMs / 1000) + " s";
    } else {
      const int64_t answer =
          LoadOneApart(*sets[i], paths[i], read, room,
                       static_cast<int>(std::min<int64_t>(left.count(), kPictureWallMs)), failures[i]);
      if (answer == kNoRoom)
        unreached = NoRoomReason(mostBytes);
      else if (answer == 1)
        loaded[i] = 1;
      else if (stopAtFailure)
        return loaded;
    }
    if (!unreached.empty()) {
      // Neither this set nor any after it is read.
      for (; i < paths.size(); ++i) {
        failures[i] = "Erreur " + unreached + " on Image : " + paths[i];
        if (stopAtFailure)
          break;
      }
      return loaded;
    }
  }
  return loaded;
}

bool ReadPictureApart(CPicture &picture, const std::function<bool(CPicture &)> &read) {
  BoundedJob job;
  const bool started = job.Start(
      [&](JobAnswer &answer) {
        CPicture made;
        if (!read(made) && made.LastError().empty())
          made.SetLastError("not a picture this program reads");
        std::vector<uint8_t> out;
        PutPicture(out, made);
        answer.Append(out);
        answer.Commit();
      },
      PictureJobLimits(kMaxPictureBytes + (uint64_t{16} << 20)));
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

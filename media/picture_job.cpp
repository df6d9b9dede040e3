#include "media/picture_job.h"

#include "media/picture_transfer.h"

namespace quorbel {

namespace {

constexpr int kPictureCpuSeconds = 2;
// Decoding one picture at the bound (48 MiB of rows), a metafile of 64 MiB and its drawing.
constexpr uint64_t kPictureWorkBytes = uint64_t{320} << 20;
// A job starved of CPU on a loaded machine is ended a little after its CPU bound.
constexpr int kPictureWallMs = 2500;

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

std::vector<int> LoadPictureSetsApart(std::span<CBitMapGif *const> sets, std::span<const std::string> paths,
                                      std::vector<std::string> &failures, bool stopAtFailure,
                                      uint64_t mostBytes) {
  BoundedJob job;
  const bool started = job.Start(
      [&](JobAnswer &answer) {
        std::vector<uint8_t> out;
        for (const std::string &path : paths) {
          CBitMapGif set;
          std::string failure;
          const int loaded = GifLoadImage(set, path, &failure);
          out.clear();
          PutTransferI64(out, loaded);
          PutTransferText(out, failure);
          if (loaded == 1)
            PutPictureSet(out, set);
          if (!answer.Append(out)) {
            out.clear();
            PutTransferI64(out, kNoRoom);
            answer.Append(out);
            answer.Commit();
            return;
          }
          answer.Commit();
          if (loaded == 0 && stopAtFailure)
            return;
        }
      },
      PictureJobLimits(mostBytes + mostBytes / 8));
  if (started)
    job.Wait();
  std::vector<int> loaded(paths.size(), 0);
  failures.assign(paths.size(), std::string());
  TransferReader in(job.Answer());
  size_t i = 0;
  std::string unreached = started ? job.Reason() : std::string("abandoned: its reader failed");
  for (; i < paths.size() && !in.AtEnd(); ++i) {
    const int64_t answer = in.I64();
    if (answer == kNoRoom) {
      unreached = NoRoomReason(mostBytes);
      break;
    }
    failures[i] = in.Text();
    if (answer == 1 && TakePictureSet(in, *sets[i])) {
      loaded[i] = 1;
    } else if (answer == 1 || !in.Ok()) {
      unreached = "abandoned: its reader failed";
      break;
    }
    if (answer == 0 && stopAtFailure)
      return loaded;
  }
  for (; i < paths.size(); ++i) {
    failures[i] = "Erreur " + unreached + " on Image : " + paths[i];
    if (stopAtFailure)
      break;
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

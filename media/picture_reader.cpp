/*
 * Buffered reading of a picture file, bounded by its size and starting where the file stood when
 * the reader was made. position_ is the logical position and filePosition_ is where the file
 * itself stands, so the file is sought only when they differ. buffer_ holds a window of up to 64
 * KiB beginning at bufferStart_. Reads past size_ are refused before any byte is taken, and on
 * destruction the file is left at the logical position. U8, U16 and U32 share a sticky ok_ flag:
 * after one fails, each returns 0 without reading.
 */
#include "media/picture_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quorbel {

namespace {

constexpr int64_t kBufferBytes = 64 * 1024;

} // namespace

PictureReader::PictureReader(CPictureFile &file) : file_(file) {
  position_ = file_.Tell();
  filePosition_ = position_;
  const int64_t size = file_.Size();
  // A failed Tell or Size leaves size_ at zero, so every later read is refused.
  size_ = size < 0 || position_ < 0 ? 0 : size;
  if (position_ < 0)
    position_ = 0;
}

PictureReader::~PictureReader() {
  if (filePosition_ != position_)
    file_.Seek(position_, SEEK_SET);
}

bool PictureReader::Seek(int64_t position) {
  if (position < 0 || position > size_)
    return false;
  position_ = position;
  return true;
}

bool PictureReader::Skip(int64_t bytes) { return bytes >= 0 && bytes <= Remaining() && Seek(position_ + bytes); }

bool PictureReader::ReadFile(std::span<uint8_t> bytes) {
  if (filePosition_ != position_ && !file_.Seek(position_, SEEK_SET)) {
    // The file position is now unknown, so the next read seeks again whatever position_ holds.
    filePosition_ = -1;
    return false;
  }
  const size_t got = file_.Read(bytes.data(), 1, bytes.size());
  // A short read still records where the file actually stopped.
  filePosition_ = position_ + static_cast<int64_t>(got);
  return got == bytes.size();
}

bool PictureReader::Fill() {
  buffer_.resize(static_cast<size_t>(std::min(kBufferBytes, Remaining())));
  bufferStart_ = position_;
  if (ReadFile(buffer_))
    return true;
  buffer_.clear();
  return false;
}

bool PictureReader::Read(std::span<uint8_t> bytes) {
  const auto count = static_cast<int64_t>(bytes.size());
  if (count > Remaining())
    return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const int64_t at = position_ - bufferStart_;
    if (at < 0 || at >= static_cast<int64_t>(buffer_.size())) {
      // A block larger than the buffer goes straight to its place.
      if (static_cast<int64_t>(bytes.size() - done) >= kBufferBytes) {
        if (!ReadFile(bytes.subspan(done)))
          return false;
        position_ += static_cast<int64_t>(bytes.size() - done);
        return true;
      }
      if (!Fill())
        return false;
      continue;
    }
    const size_t take = std::min(bytes.size() - done, buffer_.size() - static_cast<size_t>(at));
    std::memcpy(bytes.data() + done, buffer_.data() + at, take);
    done += take;
    position_ += static_cast<int64_t>(take);
  }
  return true;
}

bool PictureReader::ReadBlock(int64_t count, std::vector<uint8_t> &out) {
  if (count < 0 || count > Remaining())
    return false;
  out.resize(static_cast<size_t>(count));
  return Read(out);
}

bool PictureReader::ReadRest(int64_t limit, std::vector<uint8_t> &out) {
  const int64_t rest = Remaining();
  return rest <= limit && ReadBlock(rest, out);
}

uint8_t PictureReader::U8() {
  const int64_t at = position_ - bufferStart_;
  // A byte already buffered is returned without calling Read.
  if (ok_ && at >= 0 && at < static_cast<int64_t>(buffer_.size())) {
    ++position_;
    return buffer_[static_cast<size_t>(at)];
  }
  std::array<uint8_t, 1> b{};
  ok_ = ok_ && Read(b);
  return ok_ ? b[0] : 0;
}

uint16_t PictureReader::U16() {
  std::array<uint8_t, 2> b{};
  ok_ = ok_ && Read(b);
  return ok_ ? LittleU16(b, 0) : 0;
}

uint32_t PictureReader::U32() {
  std::array<uint8_t, 4> b{};
  ok_ = ok_ && Read(b);
  return ok_ ? LittleU32(b, 0) : 0;
}

} // namespace quorbel

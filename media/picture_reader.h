// The one way the decoders read a picture file: little-endian fields and blocks, each
// checked against what remains of the file, so that no length, count or offset of a
// hostile header makes a decoder read or allocate past the end.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "media/picture_file.h"

namespace quorbel {

// Reads through a buffer of its own and asks the file its size once: a decoder that takes a
// byte at a time costs a copy per byte, not a call to the file (whose size may cost two seeks).
// The file is left at the read position when the reader goes.
class PictureReader {
public:
  explicit PictureReader(CPictureFile &file);
  ~PictureReader();
  PictureReader(const PictureReader &) = delete;
  PictureReader &operator=(const PictureReader &) = delete;

  // Bytes left after the read position (0 at the end or on a file that cannot tell).
  int64_t Remaining() const { return position_ < 0 || position_ > size_ ? 0 : size_ - position_; }
  int64_t Position() const { return position_; }
  bool Seek(int64_t position);
  bool Skip(int64_t bytes);

  // False, reading nothing, when fewer bytes remain.
  bool Read(std::span<uint8_t> bytes);
  // `count` bytes into `out` (resized); false when fewer remain.
  bool ReadBlock(int64_t count, std::vector<uint8_t> &out);
  // Every byte left, when no more than `limit`.
  bool ReadRest(int64_t limit, std::vector<uint8_t> &out);

  // Fields: on a short read they answer 0 and `Ok` turns false for good.
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  bool Ok() const { return ok_; }

private:
  // Reads `bytes` at `position_` from the file itself; false on a short read.
  bool ReadFile(std::span<uint8_t> bytes);
  bool Fill();

  CPictureFile &file_;
  int64_t size_ = 0;
  int64_t position_ = 0;
  int64_t filePosition_ = -1; // where the file's own position stands, -1 unknown
  std::vector<uint8_t> buffer_;
  int64_t bufferStart_ = 0; // file offset of buffer_[0]
  bool ok_ = true;
};

// Little-endian fields of bytes already read.
inline uint16_t LittleU16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
inline uint32_t LittleU32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

} // namespace quorbel

// Pictures and picture sets written as bytes and read back whole: how a picture decoded in a
// process of its own reaches the program. Reading checks every size against what was written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "media/picture.h"
#include "media/picture_set.h"

namespace quorbel {

// Bytes read in order; any read past the end fails and fails every read after it.
class TransferReader {
public:
  explicit TransferReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  int64_t I64();
  int32_t I32() { return static_cast<int32_t>(I64()); }
  std::span<const uint8_t> Bytes(uint64_t count);
  std::string Text();

private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

void PutTransferI64(std::vector<uint8_t> &out, int64_t value);
void PutTransferBytes(std::vector<uint8_t> &out, std::span<const uint8_t> bytes);
void PutTransferText(std::vector<uint8_t> &out, const std::string &text);

void PutPicture(std::vector<uint8_t> &out, const CPicture &picture);
// False, leaving `picture` empty, on bytes that make no picture of ours.
bool TakePicture(TransferReader &in, CPicture &picture);

// The frames, delays, sizes and name of a set (not its loop factor, which its list gives).
void PutPictureSet(std::vector<uint8_t> &out, const CBitMapGif &set);
bool TakePictureSet(TransferReader &in, CBitMapGif &set);

} // namespace quorbel

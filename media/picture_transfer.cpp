/*
 * Writes pictures and picture sets as a run of 8-byte integers and length-prefixed byte blocks,
 * and reads them back through TransferReader, whose first read past the end fails it and every
 * read after. PutPicture and TakePicture must agree on order: twelve integers, the error text,
 * then the palette, row and alpha blocks. TakePicture reads every field before checking Ok once,
 * then rebuilds the picture with Create and takes the blocks only when their sizes match what
 * Create made. A set is its count, sizes and name, then a delay and a picture per frame.
 */
#include "media/picture_transfer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quorbel {

int64_t TransferReader::I64() {
  const std::span<const uint8_t> bytes = Bytes(sizeof(int64_t));
  int64_t value = 0;
  if (ok_)
    std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

// `at_` never passes the size, so the subtraction cannot wrap, and comparing against what remains
// avoids overflowing `at_ + count`.
std::span<const uint8_t> TransferReader::Bytes(uint64_t count) {
  if (!ok_ || count > bytes_.size() - at_) {
    ok_ = false;
    return {};
  }
  const std::span<const uint8_t> bytes = bytes_.subspan(at_, static_cast<size_t>(count));
  at_ += static_cast<size_t>(count);
  return bytes;
}

std::string TransferReader::Text() {
  const int64_t length = I64();
  // A negative length becomes the largest count, which Bytes always refuses.
  const std::span<const uint8_t> bytes = Bytes(length < 0 ? ~uint64_t{0} : static_cast<uint64_t>(length));
  return ok_ ? std::string(bytes.begin(), bytes.end()) : std::string();
}

void PutTransferI64(std::vector<uint8_t> &out, int64_t value) {
  const auto bytes = std::bit_cast<std::array<uint8_t, sizeof value>>(value);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutTransferBytes(std::vector<uint8_t> &out, std::span<const uint8_t> bytes) {
  PutTransferI64(out, static_cast<int64_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutTransferText(std::vector<uint8_t> &out, const std::string &text) {
  PutTransferBytes(out, {reinterpret_cast<const uint8_t *>(text.data()), text.size()});
}

void PutPicture(std::vector<uint8_t> &out, const CPicture &picture) {
  const PictureInfo &info = picture.Info();
  for (const int64_t field :
       {int64_t{picture.Width()}, int64_t{picture.Height()}, int64_t{picture.Bits()}, int64_t{info.Type},
        int64_t{info.XDpi}, int64_t{info.YDpi}, int64_t{info.TransparentIndex},
        int64_t{info.TransparentColour.Value}, int64_t{info.FrameIndex}, int64_t{info.FrameCount},
        int64_t{info.FrameDelay}, int64_t{info.AlphaMax}})
    PutTransferI64(out, field);
  PutTransferText(out, picture.LastError());
  std::vector<uint8_t> palette(picture.Palette().size_bytes());
  if (!palette.empty())
    std::memcpy(palette.data(), picture.Palette().data(), palette.size());
  PutTransferBytes(out, palette);
  PutTransferBytes(out, picture.Rows());
  PutTransferBytes(out, picture.AlphaPlane());
}

bool TakePicture(TransferReader &in, CPicture &picture) {
  std::array<int64_t, 12> f{};
  for (int64_t &field : f)
    field = in.I64();
  const std::string error = in.Text();
  const std::span<const uint8_t> palette = in.Bytes(static_cast<uint64_t>(in.I64()));
  const std::span<const uint8_t> rows = in.Bytes(static_cast<uint64_t>(in.I64()));
  const std::span<const uint8_t> alpha = in.Bytes(static_cast<uint64_t>(in.I64()));
  // Cleared before the check, so every false return leaves `picture` empty.
  picture = CPicture();
  if (!in.Ok())
    return false;
  const auto field = [&](size_t k) { return static_cast<int32_t>(f[k]); };
  // A picture written without rows keeps only its info fields and error text.
  if (!rows.empty()) {
    // PictureFits sees the 64-bit width and height before they are narrowed; an alpha plane must
    // hold one byte per pixel, e.g. 40 bytes for a 10 by 4 picture.
    if (!PictureFits(f[0], f[1], field(2)) || !picture.Create(field(0), field(1), field(2), field(3)) ||
        picture.Rows().size() != rows.size() || palette.size() != picture.Palette().size_bytes() ||
        (!alpha.empty() && alpha.size() != static_cast<size_t>(f[0] * f[1]))) {
      picture = CPicture();
      return false;
    }
    std::ranges::copy(rows, picture.Rows().begin());
    if (!palette.empty())
      std::memcpy(picture.Palette().data(), palette.data(), palette.size());
    if (!alpha.empty()) {
      picture.CreateAlpha();
      std::ranges::copy(alpha, picture.AlphaPlane().begin());
    }
    picture.SetDpi(field(4), field(5));
  }
  PictureInfo &info = picture.Info();
  info.Type = field(3);
  info.TransparentIndex = field(6);
  // The colour keeps only the low 32 bits of the written field.
  info.TransparentColour = PixelColour{static_cast<uint32_t>(f[7])};
  info.FrameIndex = field(8);
  info.FrameCount = field(9);
  info.FrameDelay = field(10);
  info.AlphaMax = field(11);
  picture.SetLastError(error);
  return true;
}

void PutPictureSet(std::vector<uint8_t> &out, const CBitMapGif &set) {
  PutTransferI64(out, set.FrameCount);
  PutTransferI64(out, set.Width);
  PutTransferI64(out, set.Height);
  PutTransferText(out, set.Name);
  for (int i = 0; i < set.FrameCount; ++i) {
    // The delay's bits travel as an integer and TakePictureSet turns them back into the same
    // double.
    PutTransferI64(out, std::bit_cast<int64_t>(set.Delays[static_cast<size_t>(i)]));
    PutPicture(out, set.Frames[static_cast<size_t>(i)]);
  }
}

bool TakePictureSet(TransferReader &in, CBitMapGif &set) {
  set.ClearFrames();
  const int64_t count = in.I64();
  const int64_t width = in.I64();
  const int64_t height = in.I64();
  std::string name = in.Text();
  // The count is bounded before it indexes Delays and Frames.
  if (!in.Ok() || count < 0 || count > kMostSetFrames)
    return false;
  for (int64_t i = 0; i < count; ++i) {
    const auto k = static_cast<size_t>(i);
    set.Delays[k] = std::bit_cast<double>(in.I64());
    if (!TakePicture(in, set.Frames[k])) {
      // Frames read so far, and the failed one, are destroyed; the set's count, sizes and name
      // stay as ClearFrames left them.
      for (int64_t j = 0; j <= i; ++j)
        set.Frames[static_cast<size_t>(j)].Destroy();
      return false;
    }
  }
  // The set's fields change only once every frame has been read.
  set.FrameCount = static_cast<int>(count);
  set.Width = static_cast<int>(width);
  set.Height = static_cast<int>(height);
  set.Name = std::move(name);
  return true;
}

} // namespace quorbel

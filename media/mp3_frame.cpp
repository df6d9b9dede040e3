/*
 * Decodes MPEG audio frame headers and the ID3 tags around the audio, then derives from the first
 * frame everything the player needs: length, seek offsets and buffer sizes. ParseFrameHeader is
 * the base of the rest: FindFirstFrame and FindFreeFormatFrame scan byte by byte with it,
 * confirming a header by another of the same stream. The header found then feeds ParseXingHeader,
 * Mp3LengthMs, Mp3SeekOffset and PlanMp3Buffers. No state is shared; each function works only on
 * what it is passed.
 */
#include "media/mp3_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorbel {

namespace {

// kbit/s by [MPEG-1?][layer - 1][index]; index 0 is free format, 15 is invalid.
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}},
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}},
};
// The MPEG-1 rates; MPEG-2 halves them and MPEG-2.5 quarters them, so index 0 at MPEG-2.5 gives
// 11025 Hz.
constexpr int kMpeg1Rates[3] = {44100, 48000, 32000};

// The caller must ensure four bytes from `at`; ParseXingHeader checks this before each read.
uint32_t BigEndian32(std::span<const uint8_t> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         uint32_t{bytes[at + 3]};
}

// Where the XING header sits in the frame: behind the header and the side information.
size_t XingOffset(const Mp3FrameHeader &header) {
  // The side information is 17 or 32 bytes for MPEG-1 and 9 or 17 otherwise, so MPEG-1 stereo puts
  // the tag at byte 36.
  if (header.Version == MpegVersion::Mpeg1)
    return 4 + (header.Channels == 1 ? 17 : 32);
  return 4 + (header.Channels == 1 ? 9 : 17);
}

} // namespace

std::optional<Mp3FrameHeader> ParseFrameHeader(std::span<const uint8_t> bytes) {
  // The sync word is 0xFF followed by a byte whose top three bits are set.
  if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
    return std::nullopt;
  const int versionBits = (bytes[1] >> 3) & 3;
  const int layerBits = (bytes[1] >> 1) & 3;
  const int bitrateIndex = bytes[2] >> 4;
  const int rateIndex = (bytes[2] >> 2) & 3;
  // These are the reserved version, reserved layer, invalid bit rate and reserved sample-rate
  // codes.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;
  Mp3FrameHeader header;
  header.Version = versionBits == 3   ? MpegVersion::Mpeg1
                   : versionBits == 2 ? MpegVersion::Mpeg2
                                      : MpegVersion::Mpeg25;
  header.Layer = 4 - layerBits;
  const bool mpeg1 = header.Version == MpegVersion::Mpeg1;
  const int divisor = mpeg1 ? 1 : header.Version == MpegVersion::Mpeg2 ? 2 : 4;
  header.SampleRate = kMpeg1Rates[rateIndex] / divisor;
  // Channel mode 3 is single channel; every other mode decodes to two channels.
  header.Channels = (bytes[3] >> 6) == 3 ? 1 : 2;
  header.Padding = (bytes[2] >> 1) & 1;
  header.Bitrate = kBitrates[mpeg1 ? 1 : 0][header.Layer - 1][bitrateIndex];
  if (header.Layer == 1)
    header.SamplesPerFrame = 384;
  else if (header.Layer == 2 || mpeg1)
    header.SamplesPerFrame = 1152;
  else
    header.SamplesPerFrame = 576;
  // A free-format frame keeps FrameLength 0, which both frame searches depend on.
  if (header.Bitrate > 0) {
    if (header.Layer == 1)
      header.FrameLength = (12 * header.Bitrate * 1000 / header.SampleRate + header.Padding) * 4;
    else
      header.FrameLength =
          header.SamplesPerFrame / 8 * header.Bitrate * 1000 / header.SampleRate + header.Padding;
  }
  return header;
}

int64_t Id3v2Size(std::span<const uint8_t> head) {
  if (head.size() < 10 || std::memcmp(head.data(), "ID3", 3) != 0)
    return 0;
  int64_t size = 0;
  // Each size byte carries 7 bits: bytes 00 00 02 01 give 257, so the tag takes 267 bytes.
  for (int i = 6; i < 10; ++i) {
    if (head[static_cast<size_t>(i)] & 0x80)
      return 0; // not a syncsafe size: not a tag
    size = (size << 7) | head[static_cast<size_t>(i)];
  }
  const bool footer = (head[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

bool HasId3v1Tag(std::span<const uint8_t> last128) {
  return last128.size() == 128 && std::memcmp(last128.data(), "TAG", 3) == 0;
}

std::optional<size_t> FindFirstFrame(std::span<const uint8_t> bytes) {
  // A header of length 4 or less, which includes any free-format one, is never taken; a header
  // whose next frame lies past the bytes given is accepted unconfirmed.
  for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
    const auto header = ParseFrameHeader(bytes.subspan(at));
    if (!header || header->FrameLength <= 4)
      continue;
    const size_t next = at + static_cast<size_t>(header->FrameLength);
    if (next + 4 > bytes.size())
      return at;
    const auto following = ParseFrameHeader(bytes.subspan(next));
    if (following && following->SameStream(*header))
      return at;
  }
  return std::nullopt;
}

// No free-format frame is longer: 640 kbit/s of layer III at 32 kHz.
constexpr size_t kMostFreeFrameBytes = 2881;

std::optional<size_t> FindFreeFormatFrame(std::span<const uint8_t> bytes) {
  const auto freeAt = [&](size_t at, const Mp3FrameHeader *same) {
    const auto header = at + 4 <= bytes.size() ? ParseFrameHeader(bytes.subspan(at)) : std::nullopt;
    return header && header->Bitrate == 0 && (!same || header->SameStream(*same));
  };
  for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
    if (!freeAt(at, nullptr))
      continue;
    const Mp3FrameHeader first = *ParseFrameHeader(bytes.subspan(at));
    // A candidate second header starts at least 5 bytes on and at most kMostFreeFrameBytes away.
    for (size_t next = at + 5; next + 4 <= bytes.size() && next - at <= kMostFreeFrameBytes; ++next) {
      if (!freeAt(next, &first))
        continue;
      const size_t size = next - at;
      const size_t third = next + size;
      // A third header one frame length on, or a byte either side for padding, confirms the
      // spacing; running out of bytes also accepts it.
      if (third + 4 > bytes.size() || freeAt(third, &first) || freeAt(third - 1, &first) ||
          freeAt(third + 1, &first))
        return at;
    }
  }
  return std::nullopt;
}

std::optional<XingHeader> ParseXingHeader(std::span<const uint8_t> frame, const Mp3FrameHeader &header) {
  const size_t at = XingOffset(header);
  if (frame.size() < at + 8)
    return std::nullopt;
  if (std::memcmp(frame.data() + at, "Xing", 4) != 0 && std::memcmp(frame.data() + at, "Info", 4) != 0)
    return std::nullopt;
  const uint32_t flags = BigEndian32(frame, at + 4);
  size_t next = at + 8;
  XingHeader xing;
  // Frames, byte count and table appear in that order, each only when its flag bit is set.
  if ((flags & 1) && next + 4 <= frame.size()) {
    xing.Frames = BigEndian32(frame, next);
    next += 4;
  }
  if ((flags & 2) && next + 4 <= frame.size()) {
    xing.Bytes = BigEndian32(frame, next);
    next += 4;
  }
  if ((flags & 4) && next + 100 <= frame.size()) {
    std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(next), 100, xing.Toc.begin());
    xing.HasToc = true;
  }
  return xing;
}

int64_t Mp3LengthMs(const Mp3FrameHeader &first, const std::optional<XingHeader> &xing, int64_t audioBytes) {
  if (xing && xing->Frames > 0 && first.SampleRate > 0)
    return static_cast<int64_t>(xing->Frames) * first.SamplesPerFrame * 1000 / first.SampleRate;
  if (first.Bitrate <= 0)
    return 0;
  // Bits over kbit/s gives milliseconds: 1,000,000 bytes at 128 kbit/s last 62500 ms.
  return audioBytes * 8 / first.Bitrate;
}

int64_t Mp3SeekOffset(const Mp3FrameHeader &first, const std::optional<XingHeader> &xing, int64_t audioBytes,
                      int64_t lengthMs, int seconds) {
  if (xing && xing->HasToc && lengthMs > 0) {
    // The table gives, for each percent of the time, the position in 256ths of the bytes.
    const double percent = std::clamp(seconds * 100000.0 / static_cast<double>(lengthMs), 0.0, 99.999);
    const auto index = static_cast<size_t>(percent);
    const double low = xing->Toc[index];
    // The last entry interpolates toward 256, the end of the audio.
    const double high = index < 99 ? xing->Toc[index + 1] : 256.0;
    const double share = (low + (high - low) * (percent - static_cast<double>(index))) / 256.0;
    const int64_t bytes = xing->Bytes > 0 ? xing->Bytes : audioBytes;
    return static_cast<int64_t>(share * static_cast<double>(bytes));
  }
  if (first.SamplesPerFrame <= 0)
    return 0;
  // Whole frames per second times the frame length: 10 s at 44100 Hz gives 382 frames of 417
  // bytes, 159294.
  return static_cast<int64_t>(seconds) * first.SampleRate / first.SamplesPerFrame * first.FrameLength;
}

int MulDiv(int a, int b, int c) {
  if (c == 0)
    return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const int64_t divisor = c < 0 ? -static_cast<int64_t>(c) : c;
  // The sign is applied after adding half the divisor, so halves round away from zero.
  const int64_t quotient = ((product < 0 ? -product : product) + divisor / 2) / divisor;
  return static_cast<int>(negative ? -quotient : quotient);
}

Mp3BufferPlan PlanMp3Buffers(const Mp3FrameHeader &first) {
  Mp3BufferPlan plan;
  // At 44100 Hz and 1152 samples this gives 4 frames, 131 ms (the +1000 counts one frame more) and
  // 15 buffers.
  plan.FramesPerBuffer = std::max(1, MulDiv(100, first.SampleRate, first.SamplesPerFrame * 1000));
  plan.BufferMs = MulDiv(plan.FramesPerBuffer * 1000 + 1000, first.SamplesPerFrame, first.SampleRate);
  plan.BufferCount = std::max(2, MulDiv(2000, 1, plan.BufferMs));
  return plan;
}

} // namespace quorbel

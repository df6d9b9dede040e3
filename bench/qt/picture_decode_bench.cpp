// Decoding pictures: a 1000 x 1000 BMP of 24 bits and one coded in RLE8, and the 44 frames
// of a 100 x 100 GIF (in one pass, and frame by frame as a picture set would reload them),
// beside QImageReader on the same bytes. Targets: each BMP under 10 ms, the GIF's frames
// under 20 ms. A GIF of 400 one-colour 1024 x 1024 frames (about 720 KB) loads its first frame
// under 100 ms: counting the frames walks their codes, never their pixels.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageReader>

#include "media/picture.h"
#include "media/picture_codecs.h"
#include "media/picture_file.h"
#include "tests/media/gif_fixture.h"

using namespace quorbel;
using namespace quorbel::test;

namespace {

constexpr int kSide = 1000;

std::vector<uint8_t> Bmp24() {
  // There are 3 bytes per pixel, 3,000,000 in all. Taking i * 7 modulo 256 gives varying bytes, so
  // the rows are not uniform.
  std::vector<uint8_t> rows(static_cast<size_t>(kSide) * kSide * 3);
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<uint8_t>(i * 7);
  return MakeBmp({.Width = kSide, .Height = kSide, .Bits = 24, .Pixels = rows});
}

std::vector<uint8_t> BmpRle8() {
  std::vector<uint8_t> runs;
  for (int y = 0; y < kSide; ++y) {
    // Each row has ten runs of 100 pixels, each a count byte followed by a palette index. For row
    // 250, the run at x 300 uses index 5.
    for (int x = 0; x < kSide; x += 100)
      runs.insert(runs.end(), {100, static_cast<uint8_t>((x + y) / 100)});
    // The pair 0, 0 ends a row in BMP RLE8, and the pair 0, 1 written after the last row ends the
    // bitmap.
    runs.insert(runs.end(), {0, 0});
  }
  runs.insert(runs.end(), {0, 1});
  return MakeBmp({.Width = kSide,
                  .Height = kSide,
                  .Bits = 8,
                  .Compression = 1,
                  .PaletteCount = 256,
                  .Palette = std::vector<uint8_t>(1024, 128),
                  .Pixels = runs});
}

std::vector<uint8_t> Gif44() {
  GifLayout gif{.Width = 100, .Height = 100};
  for (int k = 0; k < 256; ++k)
    gif.Global.push_back(RgbPixel(static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k), 0));
  for (int f = 0; f < 44; ++f) {
    GifFrame frame{.Width = 100, .Height = 100, .Delay = 5};
    for (int i = 0; i < 100 * 100; ++i)
      frame.Pixels.push_back(static_cast<uint8_t>((i / 100 + i % 100 + f) / 8));
    gif.Frames.push_back(frame);
  }
  return MakeGif(gif);
}

void DecodeOurs(benchmark::State &state, const std::vector<uint8_t> &bytes) {
  for (auto _ : state) {
    CPictureMemFile file(bytes);
    CPicture picture;
    // The type is unknown, so the decoder has to tell the format from the bytes. A failed decode
    // marks the bench with an error.
    if (!picture.Decode(file, kPictureUnknown))
      state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(picture.Rows().data());
  }
}

void DecodeQt(benchmark::State &state, const std::vector<uint8_t> &bytes) {
  // The bytes are copied into the QByteArray once. Each iteration makes a new buffer and reader,
  // as DecodeOurs makes a new file.
  const QByteArray data(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  for (auto _ : state) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    int frames = 0;
    // Frames are read until the reader stops or returns a null image, so the GIF's 44 frames are
    // all decoded.
    while (reader.canRead() && !reader.read().isNull())
      ++frames;
    benchmark::DoNotOptimize(frames);
  }
}

void BM_Bmp24(benchmark::State &state) { DecodeOurs(state, Bmp24()); }
void BM_Bmp24_QImageReader(benchmark::State &state) { DecodeQt(state, Bmp24()); }
void BM_BmpRle8(benchmark::State &state) { DecodeOurs(state, BmpRle8()); }
void BM_BmpRle8_QImageReader(benchmark::State &state) { DecodeQt(state, BmpRle8()); }

void BM_Gif44_OnePass(benchmark::State &state) {
  const std::vector<uint8_t> bytes = Gif44();
  for (auto _ : state) {
    CPictureMemFile file(bytes);
    // All 44 frames are asked for in one call on one file.
    benchmark::DoNotOptimize(DecodeGifFrames(file, 44).size());
  }
}

void BM_Gif44_FrameByFrame(benchmark::State &state) {
  const std::vector<uint8_t> bytes = Gif44();
  for (auto _ : state)
    for (int i = 0; i < 44; ++i) {
      CPictureMemFile file(bytes);
      CPicture picture;
      picture.Info().FrameIndex = i;
      benchmark::DoNotOptimize(picture.Decode(file, kPictureGif));
    }
}

void BM_Gif44_QImageReader(benchmark::State &state) { DecodeQt(state, Gif44()); }

void BM_Gif400Large_FirstFrame(benchmark::State &state) {
  // The palette has two colours, and the frames alternate between all index 0 and all index 1.
  GifLayout gif{.Width = 1024, .Height = 1024, .Global = {RgbPixel(0, 0, 0), RgbPixel(255, 255, 255)}};
  for (int f = 0; f < 400; ++f)
    gif.Frames.push_back(
        {.Width = 1024, .Height = 1024, .Pixels = std::vector<uint8_t>(size_t{1024} * 1024, f % 2)});
  const std::vector<uint8_t> bytes = MakeGif(gif);
  for (auto _ : state) {
    CPictureMemFile file(bytes);
    CPicture picture;
    benchmark::DoNotOptimize(picture.Decode(file, kPictureGif));
  }
  // The GIF's byte size is reported beside its time.
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

} // namespace

BENCHMARK(BM_Bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp24_QImageReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpRle8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpRle8_QImageReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gif44_OnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gif44_FrameByFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gif44_QImageReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gif400Large_FirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Hostile metafiles of 1 and 13 MB decoded into a picture, as the board's background and the
// cell pictures decode them: one polygon of edges crossing every row of a 4000 x 4000 picture,
// one line zig-zagging across it (one pixel and 40 pixels wide), many small fills, many small
// polygons in one record. Target: each under 1.5 s of CPU, whatever its size. With
// QUORBEL_HOSTILE_DIR naming the folder tools/make_hostile_pictures.py wrote, its pictures too.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/picture.h"
#include "media/picture_codecs.h"
#include "media/picture_file.h"
#include "media/qt/metafile_painter.h"
#include "tests/media/metafile_writer.h"

using namespace quorbel;
using namespace quorbel::test;

namespace {

constexpr int32_t kSide = 4000;
constexpr uint32_t kPolygon = 3, kPolyline16 = 87, kPolyPolygon16 = 91;
constexpr size_t kMegabyte = 1000000;

// Every hostile picture starts from the same header of kSide by kSide and the same styling
// records; `pen` and `penWidth` change only fields of the third record, so the polyline benches
// differ from the fill ones only there.
EmfWriter Styled(int32_t penWidth, bool pen) {
  EmfWriter emf(kSide, kSide);
  emf.Record(39, {1, 0, static_cast<int32_t>(ColourRef(200, 0, 0)), 0}).Record(37, {1});
  emf.Record(38, {2, pen ? 0 : 5, penWidth, 0, 0}).Record(37, {2});
  return emf;
}

// Each head value is written with Put32 in the order given, ahead of the points that follow it.
std::vector<uint8_t> Fields(std::initializer_list<int32_t> head) {
  std::vector<uint8_t> fields;
  for (const int32_t v : head)
    Put32(fields, static_cast<uint32_t>(v));
  return fields;
}

// The points of one record zig-zagging from the top row to the bottom one across the picture.
std::vector<uint8_t> ZigZag(size_t bytes, bool wide) {
  // A wide point takes 8 bytes (two 32-bit coordinates) and a narrow one takes 4 (one packed
  // Point16), so the points come to about `bytes`: 1 MB of wide points is 125,000 of them.
  const auto count = static_cast<int32_t>(bytes / (wide ? 8 : 4));
  // The head gives the bounds 0, 0, kSide, kSide and then the point count.
  std::vector<uint8_t> fields = Fields({0, 0, kSide, kSide, count});
  for (int32_t k = 0; k < count; ++k) {
    // x moves evenly from 0 toward kSide while y alternates between the top row and the bottom
    // one, so every edge crosses every row. The product is taken in 64 bits because 13 MB of
    // narrow points is 3,250,000 points, and 3,250,000 times 4000 exceeds the int32 range.
    const int32_t x = static_cast<int32_t>(int64_t{k} * kSide / count), y = k % 2 ? kSide - 1 : 0;
    if (wide) {
      Put32(fields, static_cast<uint32_t>(x));
      Put32(fields, static_cast<uint32_t>(y));
    } else {
      // The 16-bit casts keep every value because kSide, 4000, is below 32767.
      Put32(fields, static_cast<uint32_t>(Point16(static_cast<int16_t>(x), static_cast<int16_t>(y))));
    }
  }
  return fields;
}

std::vector<uint8_t> OnePolygon(size_t bytes) {
  EmfWriter emf = Styled(0, false);
  return emf.Raw(kPolygon, ZigZag(bytes, true)).Bytes();
}

std::vector<uint8_t> OnePolyline(size_t bytes, int32_t penWidth) {
  EmfWriter emf = Styled(penWidth, true);
  return emf.Raw(kPolyline16, ZigZag(bytes, false)).Bytes();
}

std::vector<uint8_t> SmallFills(size_t bytes) {
  EmfWriter emf = Styled(0, false);
  // There is one fill record for every 24 bytes asked: 1 MB gives 41,666 of them. The steps of 7
  // and 13 modulo 3996 scatter the 3 x 3 boxes, and x + 3 stays at most 3998, inside the picture.
  for (size_t k = 0; k < bytes / 24; ++k) {
    const auto x = static_cast<int32_t>(k * 7 % (kSide - 4)), y = static_cast<int32_t>(k * 13 % (kSide - 4));
    emf.Record(43, {x, y, x + 3, y + 3});
  }
  return emf.Bytes();
}

std::vector<uint8_t> SmallPolygons(size_t bytes) {
  // Each polygon costs 16 bytes: 4 for its point count of 3 and 4 for each of its three points.
  const auto count = static_cast<int32_t>(bytes / 16);
  // After the bounds come the polygon count and the total number of points, 3 * count. All the
  // per-polygon counts are written first, then all the points.
  std::vector<uint8_t> fields = Fields({0, 0, kSide, kSide, count, 3 * count});
  for (int32_t k = 0; k < count; ++k)
    Put32(fields, 3);
  for (int32_t k = 0; k < count; ++k) {
    const auto x = static_cast<int16_t>(k * 7 % (kSide - 4)), y = static_cast<int16_t>(k * 13 % (kSide - 4));
    for (const int32_t p :
         {Point16(x, y), Point16(static_cast<int16_t>(x + 3), y), Point16(x, static_cast<int16_t>(y + 3))})
      Put32(fields, static_cast<uint32_t>(p));
  }
  EmfWriter emf = Styled(0, false);
  return emf.Raw(kPolyPolygon16, fields).Bytes();
}

// Each iteration decodes from a fresh file and a fresh picture, so nothing carries over from an
// earlier decode.
void Decode(benchmark::State &state, const std::vector<uint8_t> &bytes) {
  for (auto _ : state) {
    CPictureMemFile file(bytes);
    CPicture picture;
    benchmark::DoNotOptimize(picture.Decode(file, kPictureWmf));
  }
  // The input size is reported so that the 1 MB and 13 MB rows can be set against one target that
  // does not depend on size.
  state.counters["MB"] = static_cast<double>(bytes.size()) / kMegabyte;
}

void BM_OnePolygon(benchmark::State &state) {
  Decode(state, OnePolygon(static_cast<size_t>(state.range(0)) * kMegabyte));
}
void BM_OnePolyline(benchmark::State &state) {
  Decode(state, OnePolyline(static_cast<size_t>(state.range(0)) * kMegabyte, 0));
}
void BM_OneWidePolyline(benchmark::State &state) {
  Decode(state, OnePolyline(static_cast<size_t>(state.range(0)) * kMegabyte, 40));
}
void BM_SmallFills(benchmark::State &state) {
  Decode(state, SmallFills(static_cast<size_t>(state.range(0)) * kMegabyte));
}
void BM_SmallPolygons(benchmark::State &state) {
  Decode(state, SmallPolygons(static_cast<size_t>(state.range(0)) * kMegabyte));
}

// A file that fails to load reports the picture's error for that bench rather than a time.
void DecodeFile(benchmark::State &state, const std::string &path) {
  for (auto _ : state) {
    CPicture picture;
    if (!picture.Load(path, kPictureUnknown))
      state.SkipWithError(picture.LastError().c_str());
    benchmark::DoNotOptimize(picture.Rows().data());
  }
}

void RegisterHostileFiles() {
  // Without the variable only the generated metafiles run.
  const char *folder = std::getenv("QUORBEL_HOSTILE_DIR");
  if (!folder)
    return;
  // The names are fixed: each must be in the folder, or its bench reports the load error.
  for (const char *name : {"big.pcx", "big.tga", "Shuffle.gif", "clip_zigzag.emf", "clip_columns.emf",
                           "fine_dashes.emf", "font_per_text.emf"})
    benchmark::RegisterBenchmark(name, DecodeFile, std::string(folder) + "/" + name)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

// One iteration per size: the target is the time of a single decode.
BENCHMARK(BM_OnePolygon)->Arg(1)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OnePolyline)->Arg(1)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OneWidePolyline)->Arg(1)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SmallFills)->Arg(1)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SmallPolygons)->Arg(1)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
  // The offscreen platform lets Qt start with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  InstallMetafilePlayer();
  benchmark::Initialize(&argc, argv);
  // The file benches are registered after Initialize and before the run, so they join it alongside
  // the fixed ones.
  RegisterHostileFiles();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

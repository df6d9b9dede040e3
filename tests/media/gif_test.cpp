/*
 * Tests GIF decoding into CPicture from in-memory files built by MakeGif from a GifLayout. The
 * tests cover frame counting and delays, how frames compose under disposal, transparency and
 * interlacing, the depth of the canvas, and the LZW code table as its codes widen. They also check
 * that the one-pass DecodeGifFrames agrees with decoding one frame at a time, and that truncated
 * or bit-flipped files either decode or fail with an error. Decode picks the frame to compose, and
 * At reads pixels by screen row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "media/picture.h"
#include "media/picture_codecs.h"
#include "media/picture_file.h"
#include "tests/media/gif_fixture.h"

using namespace quorbel;
using namespace quorbel::test;

namespace {

const PixelColour kBlack = RgbPixel(0, 0, 0);
const PixelColour kWhite = RgbPixel(255, 255, 255);
const PixelColour kRed = RgbPixel(255, 0, 0);

// The frame to compose is chosen through Info().FrameIndex, so it is set before Decode reads the
// file; one CPicture is reused across several calls in the tests below.
bool Decode(const std::vector<uint8_t> &bytes, CPicture &picture, int frame = 0) {
  CPictureMemFile file(bytes);
  picture.Info().FrameIndex = frame;
  return picture.Decode(file, kPictureGif);
}

// Screen row `y` from the top, as pictures keep rows from the bottom.
PixelColour At(const CPicture &picture, int x, int y) {
  // On a 5-row picture, screen row 0 is stored row 4.
  return picture.GetPixelColor(x, picture.Height() - 1 - y);
}

} // namespace

TEST(Gif, AFramePartlyOffTheScreenIsNeitherCountedNorShown) {
  GifLayout gif{.Width = 2, .Height = 2, .Global = {kBlack, kWhite}};
  gif.Frames.push_back({.Width = 2, .Height = 2, .Pixels = {1, 0, 0, 0}});
  // Left 1 plus width 2 reaches column 3 of a 2-wide screen, so this frame is dropped: the third
  // frame becomes index 1 and the count is 2.
  gif.Frames.push_back({.Left = 1, .Width = 2, .Height = 1, .Pixels = {1, 1}});
  gif.Frames.push_back({.Width = 1, .Height = 1, .Pixels = {0}, .Delay = 7});
  CPicture picture;
  ASSERT_TRUE(Decode(MakeGif(gif), picture, 1));
  EXPECT_EQ(picture.Info().FrameCount, 2);
  EXPECT_EQ(picture.Info().FrameDelay, 7);
  EXPECT_EQ(At(picture, 0, 0), kBlack); // the third frame, over the first
  // Column 1 keeps the first frame's index 0, black, since the third frame covers column 0 only.
  EXPECT_EQ(At(picture, 1, 0), kBlack);
  // Index 2 is past the two counted frames, so decoding fails, yet FrameCount still reports 2.
  EXPECT_FALSE(Decode(MakeGif(gif), picture, 2));
  EXPECT_EQ(picture.Info().FrameCount, 2);
}

TEST(Gif, ManyFramesAreCountedAndEachKeepsItsDelay) {
  GifLayout gif{.Width = 1, .Height = 1, .Global = {kBlack, kWhite}};
  // Frame k paints index k % 2 with delay k, so frame 59 is white with delay 59.
  for (int k = 0; k < 60; ++k)
    gif.Frames.push_back({.Pixels = {static_cast<uint8_t>(k % 2)}, .Delay = k});
  const std::vector<uint8_t> file = MakeGif(gif);
  CPicture picture;
  ASSERT_TRUE(Decode(file, picture, 59));
  EXPECT_EQ(picture.Info().FrameCount, 60);
  EXPECT_EQ(picture.Info().FrameDelay, 59);
  EXPECT_EQ(At(picture, 0, 0), kWhite);
  EXPECT_EQ(picture.Bits(), 8); // several frames: an 8-bit canvas
}

TEST(Gif, DisposalTransparencyAndInterlaceComposeTheScreen) {
  // Index 3 repeats black and serves as the transparent index of both frames.
  GifLayout gif{.Width = 1, .Height = 5, .Global = {kBlack, kWhite, kRed, kBlack}};
  // Interlaced rows come as 0, 4, 2, 1, 3.
  gif.Frames.push_back(
      {.Height = 5, .Pixels = {1, 2, 1, 1, 2}, .Interlaced = true, .Transparent = 3, .Disposal = 2});
  gif.Frames.push_back({.Height = 2, .Pixels = {3, 2}, .Transparent = 3});
  CPicture picture;
  ASSERT_TRUE(Decode(MakeGif(gif), picture, 0));
  // Stream pixels 1, 2, 1, 1, 2 land on rows 0, 4, 2, 1, 3, giving white, red, white, white, red
  // from the top.
  EXPECT_EQ(At(picture, 0, 0), kWhite);
  EXPECT_EQ(At(picture, 0, 4), kRed);
  EXPECT_EQ(At(picture, 0, 2), kWhite);
  EXPECT_EQ(At(picture, 0, 1), kWhite);
  EXPECT_EQ(At(picture, 0, 3), kRed);
  ASSERT_TRUE(Decode(MakeGif(gif), picture, 1));
  // The first frame was disposed of: the screen holds the transparent index but where the
  // second frame painted.
  EXPECT_EQ(picture.ReadPixelIndex(0, 4), 3);
  // Stored row 4 read above is screen row 0, where the second frame's pixel was transparent;
  // screen row 1 takes its red.
  EXPECT_EQ(At(picture, 0, 1), kRed);
  EXPECT_EQ(picture.Info().TransparentIndex, 3);
}

TEST(Gif, LaterFramesKeepTheirColoursOnTheCanvasOfATwoColourFirstFrame) {
  GifLayout gif{.Width = 1, .Height = 1, .Global = {kBlack, kWhite}};
  std::vector<PixelColour> many(256, kBlack);
  // Index 200 exists only in this local table, far beyond the two global colours.
  many[200] = kRed;
  gif.Frames.push_back({.Pixels = {1}});
  gif.Frames.push_back({.Pixels = {200}, .Local = many});
  CPicture picture;
  // Frame 1 is composed on a canvas for both frames, which must hold the local red at index 200
  // though the first frame needed only two colours.
  ASSERT_TRUE(Decode(MakeGif(gif), picture, 1));
  EXPECT_EQ(At(picture, 0, 0), kRed);
  GifLayout single{.Width = 1, .Height = 1, .Global = {kBlack, kWhite}};
  single.Frames.push_back({.Pixels = {1}});
  ASSERT_TRUE(Decode(MakeGif(single), picture, 0));
  EXPECT_EQ(picture.Bits(), 1); // one frame keeps its own depth
}

TEST(Gif, WithoutGlobalColoursASmallFirstFrameComposesInTrueColour) {
  GifLayout gif{.Width = 3, .Height = 3};
  // Neither frame has a global table and their local tables differ, so a 24-bit canvas is
  // expected; the first frame's transparent index 0 comes back as black from TransparentColour.
  gif.Frames.push_back({.Width = 1, .Height = 1, .Pixels = {1}, .Local = {kBlack, kRed}, .Transparent = 0});
  gif.Frames.push_back(
      {.Left = 2, .Top = 2, .Width = 1, .Height = 1, .Pixels = {1}, .Local = {kBlack, kWhite}});
  CPicture picture;
  ASSERT_TRUE(Decode(MakeGif(gif), picture, 1));
  EXPECT_EQ(picture.Bits(), 24);
  EXPECT_EQ(At(picture, 0, 0), kRed);
  EXPECT_EQ(At(picture, 2, 2), kWhite);
  EXPECT_EQ(picture.TransparentColour(), kBlack);
}

TEST(Gif, LongRunsAndRepeatsComeBackThroughTheCodeTable) {
  // Runs and repeats make strings of the table, its "code not yet known" case and wider codes.
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 40 * 30; ++i)
    pixels.push_back(static_cast<uint8_t>((i / 7) % 3 == 0 ? 0 : (i * i) % 5));
  GifLayout gif{
      .Width = 40, .Height = 30, .Global = {kBlack, kWhite, kRed, RgbPixel(0, 255, 0), RgbPixel(0, 0, 255)}};
  gif.Frames.push_back({.Width = 40, .Height = 30, .Pixels = pixels});
  CPicture picture;
  ASSERT_TRUE(Decode(MakeGif(gif), picture));
  // Pixel i lies at column i % 40 and screen row i / 40, stored as row 29 - i / 40; i = 41 reads
  // (1, 28).
  for (int i = 0; i < 40 * 30; ++i)
    ASSERT_EQ(picture.ReadPixelIndex(i % 40, 29 - i / 40), pixels[static_cast<size_t>(i)]) << i;
}

TEST(Gif, TheCodesWidenExactlyWhenTheTableFillsEachWidth) {
  // Scattered bytes find few repeats: some 1,700 codes take the table past 512 and 1,024
  // entries, so the codes go from 9 to 11 bits within the picture.
  constexpr int kWidth = 48;
  constexpr int kHeight = 40;
  std::vector<PixelColour> colours;
  for (int c = 0; c < 256; ++c)
    colours.push_back(RgbPixel(c, 255 - c, c / 2));
  std::vector<uint8_t> pixels;
  // A fixed seed keeps the bytes, and so the code widths reached, the same on every run.
  std::minstd_rand scatter(5);
  for (int i = 0; i < kWidth * kHeight; ++i)
    pixels.push_back(static_cast<uint8_t>(scatter() % 256));
  GifLayout gif{.Width = kWidth, .Height = kHeight, .Global = colours};
  gif.Frames.push_back({.Width = kWidth, .Height = kHeight, .Pixels = pixels});
  const std::vector<uint8_t> lzw = LzwEncode(pixels, 8);
  // With 8-bit roots the first free code is 258; reaching 512 takes 254 nine-bit codes and
  // reaching 1024 another 512 ten-bit ones, 7406 bits in all, so a longer stream must have gone on
  // to 11-bit codes.
  ASSERT_GT(lzw.size() * 8, size_t{(512 - 258) * 9 + (1024 - 512) * 10}); // both widths crossed
  CPicture picture;
  ASSERT_TRUE(Decode(MakeGif(gif), picture));
  for (int i = 0; i < kWidth * kHeight; ++i)
    ASSERT_EQ(picture.ReadPixelIndex(i % kWidth, kHeight - 1 - i / kWidth), pixels[static_cast<size_t>(i)])
        << i;
}

TEST(Gif, AllFramesInOnePassAreTheFramesDecodedOneByOne) {
  GifLayout gif{.Width = 3, .Height = 2, .Global = {kBlack, kWhite, kRed, kBlack}};
  gif.Frames.push_back({.Width = 3, .Height = 2, .Pixels = {1, 2, 1, 2, 1, 2}, .Transparent = 3, .Delay = 4});
  gif.Frames.push_back(
      {.Left = 1, .Width = 2, .Height = 1, .Pixels = {3, 0}, .Transparent = 3, .Disposal = 2});
  gif.Frames.push_back({.Width = 1, .Height = 2, .Pixels = {2, 2}, .Interlaced = true, .Delay = 9});
  const std::vector<uint8_t> file = MakeGif(gif);
  CPictureMemFile all(file);
  const std::vector<CPicture> frames = DecodeGifFrames(all, 44);
  ASSERT_EQ(frames.size(), 3u);
  // Each one-pass frame must match its index decoded alone in rows, palette, delay and transparent
  // index, and each reports all three frames.
  for (int i = 0; i < 3; ++i) {
    CPicture one;
    ASSERT_TRUE(Decode(file, one, i));
    const CPicture &fast = frames[static_cast<size_t>(i)];
    EXPECT_TRUE(std::ranges::equal(fast.Rows(), one.Rows())) << i;
    EXPECT_TRUE(std::ranges::equal(fast.Palette(), one.Palette())) << i;
    EXPECT_EQ(fast.Info().FrameDelay, one.Info().FrameDelay) << i;
    EXPECT_EQ(fast.Info().TransparentIndex, one.Info().TransparentIndex) << i;
    EXPECT_EQ(fast.Info().FrameCount, 3);
  }
}

TEST(Gif, CodesPastAFilledFrameAreNoDamage) {
  // Frame one: 4 x 1 pixels in the codes clear, 0, 6 (a string not yet in the table), 0,
  // then 15 past the table, which a decoder that has filled the frame never reads. A comment
  // holding a ',' follows: only the search after damage would take it for a frame.
  const std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a',  4,    0, 1,    0,    0x80, 0,   0,
                                     0,   0,   0,   255, 255, 255,  ',',  0, 0,    0,    0,    4,   0,
                                     1,   0,   0,   2,   2,   0x84, 0xF1, 0, '!',  0xFE, 10,   ',', 255,
                                     255, 255, 255, 255, 255, 255,  255,  0, 0,    ',',  0,    0,   0,
                                     0,   1,   0,   1,   0,   0,    2,    2, 0x4C, 0x01, 0,    ';'};
  CPicture picture;
  // The second frame decodes, so the unread codes left in the first did not end the file, and the
  // ',' inside the comment is not counted as a third frame.
  ASSERT_TRUE(Decode(file, picture, 1));
  EXPECT_EQ(picture.Info().FrameCount, 2);
  EXPECT_EQ(At(picture, 0, 0), kWhite);
  CPictureMemFile all(file);
  // The one-pass decoder must find the same two frames.
  EXPECT_EQ(DecodeGifFrames(all, 44).size(), 2u);
}

TEST(Gif, EveryPrefixAndSeededFlipGivesAPictureOrNothingInBoundedTime) {
  GifLayout gif{.Width = 4, .Height = 3, .Global = {kBlack, kWhite, kRed, kBlack}};
  gif.Frames.push_back({.Width = 4, .Height = 3, .Pixels = std::vector<uint8_t>(12, 2), .Interlaced = true});
  gif.Frames.push_back(
      {.Left = 1, .Width = 2, .Height = 2, .Pixels = {1, 0, 3, 1}, .Transparent = 3, .Disposal = 2});
  const std::vector<uint8_t> file = MakeGif(gif);
  std::mt19937 random(1209);
  // Every length from the empty file to the whole one is tried.
  for (size_t n = 0; n <= file.size(); ++n) {
    CPicture picture;
    if (!Decode(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<ptrdiff_t>(n)), picture, 1)) {
      // A refusal always carries a reason.
      EXPECT_FALSE(picture.LastError().empty());
    }
  }
  for (int flip = 0; flip < 2000; ++flip) {
    std::vector<uint8_t> damaged = file;
    // One random bit of one random byte is flipped; seed 1209 keeps the 2000 cases the same on
    // every run.
    damaged[random() % damaged.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    CPicture picture;
    // Even flips compose frame 0, odd ones frame 1.
    if (Decode(damaged, picture, flip % 2)) {
      EXPECT_TRUE(picture.IsValid());
      // The count walks the codes without spelling them out; composing spells them: both
      // meet the same damage, so they find the same frames.
      CPictureMemFile all(damaged);
      EXPECT_EQ(static_cast<int>(DecodeGifFrames(all, 44).size()), picture.Info().FrameCount) << flip;
    }
  }
}

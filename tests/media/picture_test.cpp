/*
 * Checks CPicture on its own: how Create settles the depth, row stride and palette size and
 * refuses empty or oversized pictures, and how pixels read back at every depth. It also covers
 * choosing the nearest palette entry, flipping, mirroring and inverting colours, rotating with an
 * alpha plane, and turning packed bit-field pixels into BGR. Each test builds its picture in
 * memory, so no file decoding is involved.
 */
#include "media/picture.h"

#include <gtest/gtest.h>

using namespace quorbel;

TEST(Picture, CreateNormalisesTheDepthAndPadsRowsToFourBytes) {
  CPicture picture;
  ASSERT_NE(picture.Create(10, 10, 16, kPictureGif), nullptr);
  EXPECT_EQ(picture.Bits(), 24);
  // Ten pixels of 24 bits take 30 bytes, padded up to the next multiple of four, 32; the requested
  // depth of 16 is expected to come back as 24 with no palette.
  EXPECT_EQ(picture.Stride(), 32);
  EXPECT_EQ(picture.PaletteSize(), 0);
  ASSERT_NE(picture.Create(3, 1, 1, kPictureBmp), nullptr);
  // Three 1-bit pixels fit in one byte, padded to four, and the two-colour palette follows from
  // the depth.
  EXPECT_EQ(picture.Stride(), 4);
  EXPECT_EQ(picture.PaletteSize(), 2);
  // Depths between the supported ones are expected to round up: 3 becomes 4, and 7 becomes 8 with
  // a 256-entry palette.
  EXPECT_EQ(CPicture(5, 5, 3, 0).Bits(), 4);
  EXPECT_EQ(CPicture(5, 5, 7, 0).PaletteSize(), 256);
}

TEST(Picture, CreateRefusesEmptyAndHugePicturesWithAText) {
  CPicture picture;
  EXPECT_EQ(picture.Create(0, 10, 8, 0), nullptr);
  EXPECT_EQ(picture.LastError(), "CPicture::Create : width and height must be greater than zero");
  EXPECT_EQ(picture.Create(kMaxPictureSide + 1, 1, 1, 0), nullptr);
  // The message shows kMaxPictureSide + 1 as 16385, so one pixel over the side bound is refused
  // even when the other side is a single pixel.
  EXPECT_EQ(picture.LastError(), "a picture of 16385 x 1 pixels, more than this program holds");
  // Each side within bounds, but far more rows than any picture of ours.
  EXPECT_EQ(picture.Create(kMaxPictureSide, kMaxPictureSide, 24, 0), nullptr);
  // A refused Create leaves the picture invalid rather than keeping a half-made one.
  EXPECT_FALSE(picture.IsValid());
}

TEST(Picture, PixelsReadBackAsWrittenAtEveryDepth) {
  for (const int bits : {1, 4, 8, 24}) {
    CPicture picture(9, 3, bits, 0);
    picture.MakeGreyPalette();
    const PixelColour white = RgbPixel(255, 255, 255);
    picture.SetPixelColor(8, 2, white);
    picture.SetPixelColor(0, 0, RgbPixel(0, 0, 0));
    EXPECT_EQ(picture.GetPixelColor(8, 2), white) << bits;
    EXPECT_EQ(picture.GetPixelGray(8, 2), 255) << bits;
    // An untouched pixel is expected to read as black through the grey palette, so a new picture
    // starts at index 0.
    EXPECT_EQ(picture.GetPixelColor(7, 2), RgbPixel(0, 0, 0)) << bits; // its neighbour untouched
  }
  CPicture colour(2, 2, 24, 0);
  colour.SetPixelColor(0, 0, RgbPixel(255, 0, 0));
  // Pure red giving 76 matches the usual luma weight of about 0.299 for red: 255 × 0.299 ≈ 76.
  EXPECT_EQ(colour.GetPixelGray(0, 0), 76);
  // Outside, without transparency: pixel (0, 0); with a transparent colour: that colour.
  EXPECT_EQ(colour.GetPixelColor(-1, 0), RgbPixel(255, 0, 0));
  colour.Info().TransparentIndex = 0;
  colour.Info().TransparentColour = RgbPixel(1, 2, 3);
  EXPECT_EQ(colour.GetPixelColor(5, 5), RgbPixel(1, 2, 3));
}

TEST(Picture, TheNearestPaletteEntryWinsAndTheFirstOfEqualOnes) {
  CPicture picture(1, 1, 4, 0);
  picture.SetPaletteColour(3, 200, 0, 0);
  picture.SetPaletteColour(5, 200, 0, 0);
  // Entries 3 and 5 are both (200, 0, 0) and nearest to (190, 10, 0); the lower index is expected.
  EXPECT_EQ(picture.NearestPaletteIndex(RgbPixel(190, 10, 0)), 3);
  // Unset entries are black, so many tie for black and the first of them, index 0, wins.
  EXPECT_EQ(picture.NearestPaletteIndex(RgbPixel(0, 0, 0)), 0);
}

TEST(Picture, FlipMirrorAndInvertKeepTheMeaningOfEachPixel) {
  CPicture picture(3, 2, 4, 0);
  picture.MakeGreyPalette();
  picture.WritePixelIndex(0, 0, 7);
  picture.FlipRows();
  picture.MirrorColumns();
  // A flip and then a mirror send (0, 0) of a 3 × 2 picture to the opposite corner, (2, 1).
  EXPECT_EQ(picture.ReadPixelIndex(2, 1), 7);
  EXPECT_EQ(picture.ReadPixelIndex(0, 0), 0);
  // Not a grey palette of the (i, i, i) kind: the palette is inverted, not the pixels.
  picture.InvertColours();
  EXPECT_EQ(picture.ReadPixelIndex(2, 1), 7);
  // The 4-bit grey palette steps by 255 / 15 = 17, so entry 7 is 119 and inverts to 136 while the
  // pixel keeps index 7.
  EXPECT_EQ(picture.GetPixelColor(2, 1), RgbPixel(255 - 7 * 17, 255 - 7 * 17, 255 - 7 * 17));
}

TEST(Picture, RotationMakesTheBoundingBoxPlusTwo) {
  CPicture picture(10, 6, 24, 0);
  picture.SetPixelColor(5, 3, RgbPixel(9, 9, 9));
  picture.CreateAlpha();
  CPicture turned;
  ASSERT_TRUE(picture.Rotate(90, &turned));
  // A 10 × 6 picture turned by 90 degrees has a 6 × 10 bounding box; two more on each side gives 8
  // × 12.
  EXPECT_EQ(turned.Width(), 8);
  EXPECT_EQ(turned.Height(), 12);
  EXPECT_TRUE(turned.HasAlpha());
  ASSERT_TRUE(picture.Rotate(0));
  // Even a turn of 0 degrees grows the picture by two, and the test expects the marked pixel (5,
  // 3) shifted by one to (6, 4).
  EXPECT_EQ(picture.Width(), 12);
  EXPECT_EQ(picture.Height(), 8);
  EXPECT_EQ(picture.GetPixelColor(6, 4), RgbPixel(9, 9, 9));
  // The added corner lies outside the source, so its alpha is expected to be 0.
  EXPECT_EQ(picture.GetAlpha(0, 0), 0); // outside the source: transparent
}

TEST(Picture, BitFieldsScaleEachChannelAndAZeroMaskReadsZero) {
  CPicture picture(1, 1, 24, 0);
  const uint8_t white555[] = {0xFF, 0x7F, 0, 0};
  picture.BitfieldsToBgr(white555, 0x7C00, 0x03E0, 0x001F, 16);
  // The bytes read little-endian give 0x7FFF, each 5-bit channel at its maximum of 31, which is
  // expected to scale to 255.
  EXPECT_EQ(picture.GetPixelColor(0, 0), RgbPixel(0xFF, 0xFF, 0xFF));
  picture.BitfieldsToBgr(white555, 0x7C00, 0, 0x001F, 16);
  // With a green mask of zero, green is expected to read 0 while red and blue still scale.
  EXPECT_EQ(picture.GetPixelColor(0, 0), RgbPixel(0xFF, 0, 0xFF));
}

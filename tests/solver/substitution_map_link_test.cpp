// The steps of the Substitution map's argument, each on one unit of a 4 x 4 board whose partner's
// filled values the cells face.
#include "solver/substitution_map_link.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "engine/grid_set.h"
#include "engine/value_mask.h"
#include "tests/engine/engine_test_support.h"

namespace quorbel {
namespace {

using substitution_map::MapFaces;
using substitution_map::UnitCells;
using substitution_map::ValueSets;

constexpr int kWidth = 4;
constexpr uint16_t kFull = 0xF;

uint16_t Values(std::initializer_list<int> values) {
  uint16_t mask = 0;
  for (int v : values)
    mask |= static_cast<uint16_t>(ValueBit(v));
  return mask;
}

// Cells 0..3 face `faced` (0: an open partner cell) and hold `holds` (one value: decided).
struct Unit {
  MapFaces faces;
  std::array<uint8_t, kWidth> value{};
  std::array<uint16_t, kWidth> cand{};
  UnitCells cells{0, 1, 2, 3};

  Unit(std::array<int, kWidth> faced, std::array<uint16_t, kWidth> holds) {
    faces.width = faces.nCells = kWidth;
    for (int c = 0; c < kWidth; ++c) {
      faces.faced[c] = static_cast<uint8_t>(faced[c]);
      faces.facedValues |= ValueBit(faced[c]);
      if (CountBits16(holds[c]) == 1)
        value[c] = static_cast<uint8_t>(std::countr_zero(holds[c]) + 1);
      else
        cand[c] = holds[c];
    }
  }
  LinkBoard Board() { return {value, cand}; }
};

TEST(SubstitutionMap, AValueStandsForWhatItsDecidedCellsFace) {
  Unit unit({3, 0, 4, 1}, {Values({2}), Values({2}), Values({1, 3}), Values({4})});
  const ValueSets images = substitution_map::StandForDecided(unit.faces, unit.Board());
  EXPECT_EQ(images[2], Values({3})); // its cell facing an open cell says nothing
  EXPECT_EQ(images[4], Values({1}));
  EXPECT_EQ(images[1], kFull); // open cells say nothing either
  EXPECT_EQ(images[3], kFull);
}

TEST(SubstitutionMap, AValueWhosePlacesInAUnitAllFaceFilledCellsStandsForOneOfTheirs) {
  // 1 and 2 may take cell 0 or 1, 4 only cell 3; 3 has cell 2 too, which faces an open cell.
  Unit unit({1, 2, 0, 4}, {Values({1, 2}), Values({1, 2}), Values({3}), Values({3, 4})});
  ValueSets images;
  images.fill(kFull);
  substitution_map::StandWithinUnit(unit.faces, unit.Board(), unit.cells, images);
  EXPECT_EQ(images[1], Values({1, 2}));
  EXPECT_EQ(images[2], Values({1, 2}));
  EXPECT_EQ(images[4], Values({4}));
  EXPECT_EQ(images[3], kFull);
}

TEST(SubstitutionMap, LeastCountsAddingUpToTheWidthPinEachFacedValue) {
  // Faced 2 and the largest, 4, each by a cell of {1, 2}: one value each. Faced 3 by cells that
  // share nothing: two values at least. 1 + 2 + 1 = 4, so 2 and 4 take their shared values.
  Unit unit({2, 3, 3, 4}, {Values({1, 2}), Values({3}), Values({4}), Values({1, 2})});
  ValueSets standing{};
  for (int f = 2; f <= 4; ++f)
    standing[f] = kFull;
  ASSERT_TRUE(substitution_map::PairFacedValues(unit.faces, unit.Board(), standing));
  EXPECT_EQ(standing[2], Values({1, 2}));
  EXPECT_EQ(standing[4], Values({1, 2}));
  EXPECT_EQ(standing[3], kFull);

  // A faced value standing alone for one value takes it from the others, in turn.
  standing[2] = Values({1});
  standing[3] = standing[4] = kFull;
  ASSERT_TRUE(substitution_map::PairFacedValues(unit.faces, unit.Board(), standing));
  EXPECT_EQ(standing[4], Values({2}));
  EXPECT_EQ(standing[3], Values({3, 4}));

  // Cells facing each value hold one value that may not stand for it: two values each, eight
  // of four.
  Unit apart({1, 2, 3, 4}, {Values({1}), Values({2}), Values({3}), Values({4})});
  for (int f = 1; f <= kWidth; ++f)
    standing[f] = static_cast<uint16_t>(kFull & ~ValueBit(f));
  EXPECT_FALSE(substitution_map::PairFacedValues(apart.faces, apart.Board(), standing));
}

TEST(SubstitutionMap, TheMapTakesFromOpenCellsWhatCannotStandForTheirFacedValue) {
  // 4 is decided facing the largest value and 2 facing 3: the open cells facing 1 and 2 share 1
  // and 3.
  Unit unit({4, 3, 1, 2}, {Values({4}), Values({2}), Values({1, 3, 4}), Values({1, 2, 3})});
  unit.faces.facedValues = Values({1, 2, 3, 4});
  std::array<int, kWidth> told{};
  const std::array<UnitCells, 1> units{unit.cells};
  ASSERT_TRUE(substitution_map::NarrowByMap(unit.faces, units, unit.Board(), NarrowedRef([&](int c) {
                                              ++told[c];
                                              return true;
                                            })));
  EXPECT_EQ(unit.cand[2], Values({1, 3}));
  EXPECT_EQ(unit.cand[3], Values({1, 3}));
  EXPECT_EQ(told, (std::array<int, kWidth>{0, 0, 1, 1}));
}

// Built from a grid whose partner is filled: every value it faces, the largest too.
TEST(SubstitutionMap, TheLinkFacesEveryValueOfThePartner) {
  test::ShapedContext s{0}; // 4 x 4
  ResetGridSet(s.Ctx, 2);
  GridRecord &mine = s.Main(0);
  mine.GridVar = kVarTwinsSubstitution;
  mine.Lists.TwinsPartner = 1;
  mine.Lists.SubstitutionOwner = 1;
  constexpr std::string_view kPartner = "1234341221434321";
  for (int c = 0; c < 16; ++c) {
    CellRecord &cell = s.Main(1).Cells[c];
    cell.Value = kPartner[c] - '0';
    cell.Status = kStatusPlaced;
    cell.ThePoss = ValueBit(cell.Value);
  }
  SubstitutionMapLink link;
  link.Build(s.Ctx, mine, {});
  ASSERT_TRUE(link.Any() && link.Mapped());
  // The first row stands 3, 4, 1, 2 for the partner's 1, 2, 3, 4: cell 5, facing a 4, holds 2.
  std::array<uint8_t, 16> value{3, 4, 1, 2};
  std::array<uint16_t, 16> cand{};
  for (int c = 4; c < 16; ++c)
    cand[c] = kFull;
  ASSERT_TRUE(link.NarrowEvery({value, cand}, NarrowedRef([](int) { return true; })));
  EXPECT_EQ(cand[5], Values({2}));
  EXPECT_EQ(cand[4], Values({1})); // facing a 3
}

} // namespace
} // namespace quorbel

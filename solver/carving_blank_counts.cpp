// The blank-count tables and their corrections for the rules. Integer divisions and
// truncated products as the tables were tuned with them.
#include "solver/carving_blank_counts.h"

#include <array>

#include "engine/engine_context.h"
#include "engine/grid_statistics.h"
#include "engine/rule_registry.h"
#include "platform/random.h"
#include "solver/generation_run.h"

namespace quorbel {

namespace {

// One row per grid width; each array holds one entry per table level.
struct BlankTableRow {
  int Width;
  std::array<int, 4> Base;
  std::array<int, 4> Range;
  std::array<int, 4> Extra;
};

// Only these widths have a row; any other width draws an empty plan.
constexpr auto kBlankTable = std::to_array<BlankTableRow>({
    {4, {5, 8, 10, 12}, {3, 2, 2, 2}, {1, 2, 3, 3}},
    {6, {13, 18, 23, 26}, {5, 5, 3, 3}, {1, 1, 1, 2}},
    {8, {23, 31, 35, 40}, {8, 4, 5, 3}, {1, 3, 4, 5}},
    {9, {32, 44, 50, 56}, {12, 6, 6, 5}, {1, 2, 4, 5}},
    {12, {54, 70, 78, 89}, {16, 8, 11, 8}, {1, 2, 4, 5}},
    {16, {98, 111, 130, 150}, {13, 19, 20, 30}, {1, 2, 3, 4}},
});

// Twins Equal: the givens kept by a set of n equal grids, (kept x a + b) x (0.11 n + 1),
// for n = 2..12.
struct TwinsEqualCoefficients {
  double A, B;
};
// The table starts at two grids, so its eleven rows cover n from 2 to 12; other counts skip the
// correction.
constexpr int kFirstTwinsEqualCount = 2;
constexpr auto kTwinsEqual = std::to_array<TwinsEqualCoefficients>({
    {0.522580622, 0.064515887},
    {0.364075240, 0.130958228},
    {0.285316744, 0.199378675},
    {0.238472346, 0.269831301},
    {0.207598061, 0.342370031},
    {0.185861296, 0.417051993},
    {0.169846053, 0.493934514},
    {0.157654853, 0.573076020},
    {0.148149567, 0.654537579},
    {0.140606179, 0.738381254},
    {0.134542282, 0.824669610},
});

// The whole-grid clue kinds give their minimum per 81 cells.
struct RuleMinimum {
  VariantWords Rule;
  int ClueKind;
};
constexpr auto kWholeGridMinimums = std::to_array<RuleMinimum>({
    {kVarTransfer, kClueTransfer},
    {kVarDan, kClueDan},
    {kVarMagicSentence, kClueMagicSentence},
    {kVarBattleShip, kClueBattleShip},
});
// A minimum of 10 on a 36-cell grid adds 10 × 36 / 81 = 4 blanks after integer division.
constexpr int kCellsPerMinimum = 81;
constexpr VariantWords kOneMoreUnitRules = kVarDiagonal | kVarTwinsSubstitution | kVarExtraRegion;

const BlankTableRow *RowOfWidth(int width) {
  for (const BlankTableRow &row : kBlankTable)
    if (row.Width == width)
      return &row;
  return nullptr;
}

} // namespace

BlankPlan DrawBlankPlan(Random15 &random, int width, int level) {
  const BlankTableRow *row = RowOfWidth(width);
  if (row == nullptr)
    return {};
  // Indexes the four level columns, so TableLevel must give 1 to 4 here.
  const int l = TableLevel(level) - 1;
  // Multiplying before dividing keeps the range whole: for width 9 at the first level, a draw of
  // half kRandomMax gives 32 + 6 = 38 blanks; the plan's second part is the row's Extra.
  return {row->Base[l] + random.Next() * row->Range[l] / kRandomMax, row->Extra[l]};
}

int CorrectBlanksForRules(const EngineContext &ctx, const GridRecord &grid, const GenerationRun &run,
                          int blanks) {
  const int cells = ctx.Geo.NCells;
  const int width = ctx.Geo.GridWidth;
  const int n = run.GridCount;
  const VariantWords words = run.CurrentWords;

  if (Meets(words, kVarTwinsEqual) && n >= kFirstTwinsEqualCount &&
      n < kFirstTwinsEqualCount + static_cast<int>(kTwinsEqual.size())) {
    const TwinsEqualCoefficients &k = kTwinsEqual[n - kFirstTwinsEqualCount];
    const int kept = cells - blanks;
    // With 81 cells, 51 blanks and n = 2: kept 30 gives (30 × 0.522580622 + 0.064515887) × 1.22 ≈
    // 19.2, truncated to 19, so blanks become 62.
    blanks = cells - static_cast<int>((kept * k.A + k.B) * (0.11 * n + 1));
  }
  // Each correction reads the blanks the earlier ones left, so their order changes the result; for
  // width 9 the divisor is 4 + 9 = 13, and 30 kept cells add 2.
  if (Meets(words, kVarTwinsDifferent))
    blanks += (cells - blanks) / (width / 2 + width);
  if (Meets(words, kVarTwinsZone))
    blanks += CountTwinsZoneCells(ctx.Grids, grid) * (width / 2);
  if (Meets(words, kVarTwinsTotal))
    blanks += static_cast<int>((cells - blanks) / (3 + 0.65 * (n - 3) - TableLevel(run.Level) / 3.0));
  for (const RuleDef &rule : RuleRegistry)
    if (rule.Generation.BlanksPerWidth != 0 && Meets(words, rule.Bit))
      blanks += static_cast<int>(rule.Generation.BlanksPerWidth * width);

  // From here the grid's own rules are read, not the run's words.
  if (Meets(grid.GridVar, kOneMoreUnitRules))
    blanks += width;
  for (const RuleMinimum &rule : kWholeGridMinimums)
    if (Meets(grid.GridVar, rule.Rule))
      blanks += run.Settings.Clues.Minimum[rule.ClueKind] * cells / kCellsPerMinimum;
  if (Meets(grid.GridVar, kVarMultTable))
    blanks += grid.Lists.MultTable.Size() * width / 9;
  return blanks;
}

} // namespace quorbel

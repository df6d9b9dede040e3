/*
 * Enforces the twins rules that tie a main grid's cells to cells of other main grids: linked
 * cells, whole grids or blocks that must match, cells that must differ, a value substitution,
 * groups holding matching values, and rows with a counted number of equal positions. Each rule
 * first resolves the other grid's slot through MainGrid and does nothing when that slot gives no
 * grid. Each Check function marks the filled cells that break its rule, and the relation, zone,
 * group and row rules also record a flag in the grid's Work arrays. Each Filter function narrows
 * candidate masks and returns the OR of its narrowing calls' results, nonzero when something
 * changed. AllowedByFilledPartners folds the filled cells of linked grids into a caller's per-cell
 * mask of allowed values.
 */
#include "engine/twins_rules.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/engine_context.h"
#include "engine/propagate.h"
#include "engine/unit_summary.h"
#include "engine/value_mask.h"

namespace quorbel {

namespace {

// The main grid in a slot, none when the slot holds no grid in use.
GridRecord *MainGrid(EngineContext &ctx, int slot) {
  // Negative slots and slots at or past UsedMainCount give null before the array is indexed.
  if (slot < 0 || slot >= UsedMainCount(ctx.Grids))
    return nullptr;
  GridRecord &grid = ctx.Grids.Main[static_cast<size_t>(slot)];
  return FitsGeometry(ctx.Geo, grid) ? &grid : nullptr;
}

// The result may be the grid itself, which callers reject by comparing pointers.
GridRecord *Partner(EngineContext &ctx, const GridRecord &grid) {
  return MainGrid(ctx, grid.Lists.TwinsPartner);
}

void Mark(CellRecord &cell) { cell.Check = kCheckConflict; }

// Open cells never differ: only two filled cells with unequal values count.
bool Differ(const CellRecord &a, const CellRecord &b) {
  return IsFilled(a) && IsFilled(b) && a.Value != b.Value;
}

// Both open cells keep the candidates they share.
int ShareCandidates(CellRecord &a, CellRecord &b) {
  // Example: a with candidates {1,2,3} and b with {2,3,4} both end with {2,3}; the OR of the two
  // AndPoss results is nonzero if either cell changed.
  const uint32_t both = a.ThePoss & b.ThePoss;
  return AndPoss(a, both) | AndPoss(b, both);
}

} // namespace

// One main grid in use can't be linked. Otherwise one grid with the linked-grid variant or a
// nonempty relation or zone list is enough. The Main slots are read directly, without the
// FitsGeometry test that MainGrid applies.
bool MainGridsLinked(const GridSet &set) {
  const int count = UsedMainCount(set);
  if (count < 2)
    return false;
  for (int slot = 0; slot < count; ++slot) {
    const GridRecord &grid = set.Main[static_cast<size_t>(slot)];
    if (Meets(grid.GridVar, kVarLinkedGridRules) || grid.Lists.TwinsRelation.Size() > 0 ||
        grid.Lists.TwinsZone.Size() > 0)
      return true;
  }
  return false;
}

// The two linked cells must hold the same value once both are filled. A filled difference sets
// this item's flag, puts the whole grid in kGridContradiction and marks both cells through
// MarkUnlessFixed. A link whose grid or cells don't resolve returns without touching anything.
void CheckTwinsRelation(EngineContext &ctx, GridRecord &grid, int item) {
  const GridGeometry &geo = ctx.Geo;
  if (item < 0 || item >= grid.Lists.TwinsRelation.Size())
    return;
  const TwinsRelationLink &link = grid.Lists.TwinsRelation.Items[static_cast<size_t>(item)];
  GridRecord *other = MainGrid(ctx, link.OtherGrid);
  if (!other || !IsPlayingCell(geo, link.Cell) || !IsPlayingCell(geo, link.OtherCell))
    return;
  CellRecord &a = grid.Cells[static_cast<size_t>(link.Cell)];
  CellRecord &b = other->Cells[static_cast<size_t>(link.OtherCell)];
  if (!Differ(a, b))
    return;
  grid.Work.TwinsRelationConflict[static_cast<size_t>(item)] = 1;
  grid.State = kGridContradiction;
  MarkUnlessFixed(a);
  MarkUnlessFixed(b);
}

// Narrows both linked cells to their common candidates with RestrictPoss, which also takes the
// geometry; the result is nonzero when either call reports a change.
int FilterTwinsRelationCell(EngineContext &ctx, GridRecord &grid, int item) {
  const GridGeometry &geo = ctx.Geo;
  if (item < 0 || item >= grid.Lists.TwinsRelation.Size())
    return 0;
  const TwinsRelationLink &link = grid.Lists.TwinsRelation.Items[static_cast<size_t>(item)];
  GridRecord *other = MainGrid(ctx, link.OtherGrid);
  if (!other || !IsPlayingCell(geo, link.Cell) || !IsPlayingCell(geo, link.OtherCell))
    return 0;
  CellRecord &a = grid.Cells[static_cast<size_t>(link.Cell)];
  CellRecord &b = other->Cells[static_cast<size_t>(link.OtherCell)];
  const uint32_t both = a.ThePoss & b.ThePoss;
  return RestrictPoss(geo, a, both) | RestrictPoss(geo, b, both);
}

// With kVarTwinsEqual on this grid, each position must hold the same value in both grids. Each
// position filled with different values has both cells marked; no flag is recorded for this rule.
void CheckTwinsEqual(EngineContext &ctx, GridRecord &grid) {
  GridRecord *other = Partner(ctx, grid);
  if (!other || other == &grid || !Meets(grid.GridVar, kVarTwinsEqual))
    return;
  for (int c = 0; c < ctx.Geo.NCells; ++c)
    if (Differ(grid.Cells[static_cast<size_t>(c)], other->Cells[static_cast<size_t>(c)])) {
      Mark(grid.Cells[static_cast<size_t>(c)]);
      Mark(other->Cells[static_cast<size_t>(c)]);
    }
}

// Pairs cells as CheckTwinsEqual does, cutting each pair to its shared candidates over all NCells.
int FilterTwinsEqual(EngineContext &ctx, GridRecord &grid) {
  GridRecord *other = Partner(ctx, grid);
  if (!other || other == &grid || !Meets(grid.GridVar, kVarTwinsEqual))
    return 0;
  int changed = 0;
  for (int c = 0; c < ctx.Geo.NCells; ++c)
    changed |= ShareCandidates(grid.Cells[static_cast<size_t>(c)], other->Cells[static_cast<size_t>(c)]);
  return changed;
}

// Block Block here and block OtherBlock of the other grid must match cell for cell, pairing the
// k-th entry of each BlockCells row. Both block indices, like k, are bounded by GridWidth.
void CheckTwinsZone(EngineContext &ctx, GridRecord &grid, int item) {
  if (item < 0 || item >= grid.Lists.TwinsZone.Size())
    return;
  const TwinsZoneLink &link = grid.Lists.TwinsZone.Items[static_cast<size_t>(item)];
  // Cleared before the link is validated, so a link that no longer resolves reads as no conflict.
  grid.Work.TwinsZoneConflict[static_cast<size_t>(item)] = 0;
  GridRecord *other = MainGrid(ctx, link.OtherGrid);
  const int w = ctx.Geo.GridWidth;
  if (!other || link.Block < 0 || link.Block >= w || link.OtherBlock < 0 || link.OtherBlock >= w)
    return;
  for (int k = 0; k < w; ++k) {
    CellRecord &a = grid.Cells[static_cast<size_t>(grid.BlockCells[link.Block][k])];
    CellRecord &b = other->Cells[static_cast<size_t>(other->BlockCells[link.OtherBlock][k])];
    if (Differ(a, b)) {
      Mark(a);
      Mark(b);
      grid.Work.TwinsZoneConflict[static_cast<size_t>(item)] = 1;
    }
  }
}

// Pairs cells as CheckTwinsZone does; each k-th pair keeps only the candidates both cells share.
int FilterTwinsZone(EngineContext &ctx, GridRecord &grid, int item) {
  if (item < 0 || item >= grid.Lists.TwinsZone.Size())
    return 0;
  const TwinsZoneLink &link = grid.Lists.TwinsZone.Items[static_cast<size_t>(item)];
  GridRecord *other = MainGrid(ctx, link.OtherGrid);
  const int w = ctx.Geo.GridWidth;
  if (!other || link.Block < 0 || link.Block >= w || link.OtherBlock < 0 || link.OtherBlock >= w)
    return 0;
  int changed = 0;
  for (int k = 0; k < w; ++k)
    changed |= ShareCandidates(grid.Cells[static_cast<size_t>(grid.BlockCells[link.Block][k])],
                               other->Cells[static_cast<size_t>(other->BlockCells[link.OtherBlock][k])]);
  return changed;
}

namespace {

// A few grids or cells, on the stack: the filters run at every node of a search.
template <typename T, size_t N> struct SmallList {
  std::array<T, N> Items{};
  size_t Count = 0;
  // Nothing compares Count with N, so each caller must push at most N items; begin and end span
  // only the items pushed.
  void push_back(T item) { Items[Count++] = item; }
  size_t size() const { return Count; }
  T operator[](size_t k) const { return Items[k]; }
  const T *begin() const { return Items.data(); }
  const T *end() const { return Items.data() + Count; }
};

// The grids Differents compares with: the partner, or with All Indicated every main grid from
// the partner to the last.
template <typename Take> void ForEachComparedGrid(EngineContext &ctx, GridRecord &grid, Take take) {
  if (!Meets(grid.GridVar, kVarTwinsDifferent))
    return;
  const int partner = grid.Lists.TwinsPartner;
  // Example: partner 1, four main grids in use and All Indicated set give slots 1, 2 and 3, minus
  // this grid's own. A negative partner gives none, since the loop needs slot >= 0.
  const int last = Meets(grid.GridVar, kVarAllIndicated) ? UsedMainCount(ctx.Grids) - 1 : partner;
  for (int slot = partner; slot >= 0 && slot <= last; ++slot)
    if (GridRecord *other = MainGrid(ctx, slot); other && other != &grid)
      take(slot, other);
}

SmallList<GridRecord *, kMaxGrids> ComparedGrids(EngineContext &ctx, GridRecord &grid) {
  SmallList<GridRecord *, kMaxGrids> grids;
  ForEachComparedGrid(ctx, grid, [&](int, GridRecord *other) { grids.push_back(other); });
  return grids;
}

} // namespace

// Example: compared slots 1 and 3 give 0b1010, that is 10; the shift needs every slot below 32.
uint32_t TwinsDifferentSlots(EngineContext &ctx, GridRecord &grid) {
  uint32_t slots = 0;
  ForEachComparedGrid(ctx, grid, [&](int slot, GridRecord *) { slots |= uint32_t{1} << slot; });
  return slots;
}

// Under Differents each position must hold different values in this grid and each compared grid.
// Equal filled pairs are marked, and no flag is recorded.
void CheckTwinsDifferent(EngineContext &ctx, GridRecord &grid) {
  for (GridRecord *other : ComparedGrids(ctx, grid))
    for (int c = 0; c < ctx.Geo.NCells; ++c) {
      CellRecord &a = grid.Cells[static_cast<size_t>(c)];
      CellRecord &b = other->Cells[static_cast<size_t>(c)];
      if (IsFilled(a) && IsFilled(b) && a.Value == b.Value) {
        Mark(a);
        Mark(b);
      }
    }
}

// A filled value on either side leaves the candidates of the same position on the other side, so
// one pass narrows both directions.
int FilterTwinsDifferent(EngineContext &ctx, GridRecord &grid) {
  int changed = 0;
  for (GridRecord *other : ComparedGrids(ctx, grid))
    for (int c = 0; c < ctx.Geo.NCells; ++c) {
      CellRecord &a = grid.Cells[static_cast<size_t>(c)];
      CellRecord &b = other->Cells[static_cast<size_t>(c)];
      if (IsFilled(a))
        changed |= AndPoss(b, ~ValueBit(a.Value));
      if (IsFilled(b))
        changed |= AndPoss(a, ~ValueBit(b.Value));
    }
  return changed;
}

// Only a grid whose SubstitutionOwner is 1 gets a partner here; a missing partner, or the grid
// itself, gives null.
GridRecord *SubstitutionPartner(EngineContext &ctx, GridRecord &grid) {
  if (!Meets(grid.GridVar, kVarTwinsSubstitution) || grid.Lists.SubstitutionOwner != 1)
    return nullptr;
  GridRecord *other = Partner(ctx, grid);
  return other == &grid ? nullptr : other;
}

namespace {

using SubstitutionValues = std::array<int8_t, kMaxWidth>;

// Inverse lookup on 0-based values: the first u whose entry is v, or -1 when no value of this grid
// maps to v.
int FindSubstitute(const SubstitutionValues &map, int v) {
  for (int u = 0; u < kMaxWidth; ++u)
    if (map[static_cast<size_t>(u)] == v)
      return u;
  return -1;
}

// The map as the two grids stand: for each value of this grid, the partner's value (0-based) it
// first faces in cell order. `clash` gets each later pair that faces another value.
template <typename Clash>
SubstitutionValues MapOfFilledCells(const GridGeometry &geo, GridRecord &grid, GridRecord &other,
                                    Clash clash) {
  SubstitutionValues map;
  // -1 marks a value not yet seen in a filled pair.
  map.fill(-1);
  for (int c = 0; c < geo.NCells; ++c) {
    CellRecord &a = grid.Cells[static_cast<size_t>(c)];
    CellRecord &b = other.Cells[static_cast<size_t>(c)];
    // Only this grid's value is range-checked before indexing; the other grid's value is stored as
    // is.
    if (!IsFilled(a) || !IsFilled(b) || a.Value < 1 || a.Value > geo.GridWidth)
      continue;
    // Example: a cell holding 3 here and 5 in the partner sets map[2] to 4; a later cell pairing 3
    // with 6 finds 4, not 5, and goes to clash.
    int8_t &entry = map[static_cast<size_t>(a.Value - 1)];
    if (entry == -1)
      entry = static_cast<int8_t>(b.Value - 1);
    else if (entry != b.Value - 1)
      clash(a, b);
  }
  return map;
}

} // namespace

// Reads the map last stored by CheckTwinsSubstitution, so it reflects the cells as they stood at
// that check.
int FindSubstitute(const GridRecord &grid, int v) { return FindSubstitute(grid.Work.SubstitutionMap, v); }

// A value paired with two different partner values breaks the substitution, so each later clashing
// pair is marked and no flag is recorded. The new map is stored for FindSubstitute.
void CheckTwinsSubstitution(EngineContext &ctx, GridRecord &grid) {
  GridRecord *other = SubstitutionPartner(ctx, grid);
  if (!other)
    return;
  const SubstitutionValues map = MapOfFilledCells(ctx.Geo, grid, *other, [](CellRecord &a, CellRecord &b) {
    Mark(a);
    Mark(b);
  });
  // The entries past the width are kept as they were.
  std::copy_n(map.begin(), std::clamp(ctx.Geo.GridWidth, 0, kMaxWidth), grid.Work.SubstitutionMap.begin());
}

// All cells facing the same value on the other side end with one shared set of candidates. Once
// the map ties that value to a substitute, the set becomes that single value.
int FilterTwinsSubstitution(EngineContext &ctx, GridRecord &grid) {
  GridRecord *other = SubstitutionPartner(ctx, grid);
  if (!other)
    return 0;
  const GridGeometry &geo = ctx.Geo;
  // The map of the cells as they stand now: a search reaches this filter before the check of
  // its node, and a map left by another branch would hold values that are no longer there.
  const SubstitutionValues map = MapOfFilledCells(geo, grid, *other, [](CellRecord &, CellRecord &) {});
  // Each value's cells on either side are read before any is narrowed, and no cell faces two
  // values, so one pass reads what every value needs and a second narrows.
  const int width = std::clamp(geo.GridWidth, 0, kMaxWidth);
  auto inRange = [&](const CellRecord &cell) {
    return IsFilled(cell) && cell.Value >= 1 && cell.Value <= width;
  };
  std::array<uint32_t, kMaxWidth + 1> mine, theirs; // by the value faced on the other side
  // Every bit from 0 to 15 set, so a value no cell faces limits nothing; the loop below only
  // intersects.
  mine.fill(0xFFFF);
  theirs.fill(0xFFFF);
  for (int cell = 0; cell < geo.NCells; ++cell) {
    const CellRecord &a = grid.Cells[static_cast<size_t>(cell)];
    const CellRecord &b = other->Cells[static_cast<size_t>(cell)];
    if (inRange(b))
      mine[static_cast<size_t>(b.Value)] &= a.ThePoss;
    if (inRange(a))
      theirs[static_cast<size_t>(a.Value)] &= b.ThePoss;
  }
  for (int c = 1; c <= width; ++c) {
    // This grid's cells facing a partner c take the value that stands for c, and the partner's
    // cells facing this grid's c what c stands for.
    if (const int u = FindSubstitute(map, c - 1); u >= 0)
      mine[static_cast<size_t>(c)] = ValueBit(u + 1);
    // In the same example theirs[3] becomes ValueBit(5); a value without a map entry keeps its
    // intersection.
    if (const int s = map[static_cast<size_t>(c - 1)]; s >= 0)
      theirs[static_cast<size_t>(c)] = ValueBit(s + 1);
  }
  int changed = 0;
  // A cell takes the mask of the in-range filled value facing it; a cell facing an open cell is
  // left alone.
  for (int cell = 0; cell < geo.NCells; ++cell) {
    CellRecord &a = grid.Cells[static_cast<size_t>(cell)];
    CellRecord &b = other->Cells[static_cast<size_t>(cell)];
    if (inRange(b))
      changed |= AndPoss(a, mine[static_cast<size_t>(b.Value)]);
    if (inRange(a))
      changed |= AndPoss(b, theirs[static_cast<size_t>(a.Value)]);
  }
  return changed;
}

namespace {

// Matches the clamp in GroupCells, so both sides' lists and the arrays sized by it hold a whole
// group.
constexpr size_t kMaxGroupCells = 16;

struct GroupSides {
  SmallList<CellRecord *, kMaxGroupCells> Mine;
  SmallList<CellRecord *, kMaxGroupCells> Theirs;
};

// The k-th cell of this grid faces the k-th cell of the other grid. False comes from a bad group
// index, an unresolved grid or any non-playing cell; sides may then be partly filled, and callers
// return at once.
bool GroupCells(EngineContext &ctx, GridRecord &grid, int group, GroupSides &sides) {
  if (group < 0 || group >= grid.Lists.TwinsMultiple.Size())
    return false;
  const TwinsMultipleGroup &g = grid.Lists.TwinsMultiple.Items[static_cast<size_t>(group)];
  GridRecord *other = MainGrid(ctx, g.OtherGrid);
  if (!other)
    return false;
  for (int k = 0; k < std::clamp<int>(g.NCells, 0, 16); ++k) {
    if (!IsPlayingCell(ctx.Geo, g.Cells[static_cast<size_t>(k)]) ||
        !IsPlayingCell(ctx.Geo, g.OtherCells[static_cast<size_t>(k)]))
      return false;
    sides.Mine.push_back(&grid.Cells[static_cast<size_t>(g.Cells[static_cast<size_t>(k)])]);
    sides.Theirs.push_back(&other->Cells[static_cast<size_t>(g.OtherCells[static_cast<size_t>(k)])]);
  }
  return true;
}

// The OR of the masks of `from`, leaving out each filled cell that pairs, one to one and in
// order, with a filled cell of `with` holding its value.
uint32_t UnpairedMasks(std::span<const uint32_t> from, std::span<const int> fromValues,
                       std::span<const int> withValues) {
  // taken lets each cell of `with` pair once, so duplicates pair one to one. Example: values {2,
  // 0, 5} against {5, 2, 0}: the 2 pairs index 1, the open cell never pairs, the 5 pairs index 0,
  // so only from[1] is ORed.
  std::array<bool, kMaxGroupCells> taken{};
  uint32_t mask = 0;
  for (size_t k = 0; k < from.size(); ++k) {
    bool paired = false;
    if (fromValues[k] > 0)
      for (size_t j = 0; j < withValues.size() && !paired; ++j)
        if (!taken[j] && withValues[j] == fromValues[k])
          taken[j] = paired = true;
    if (!paired)
      mask |= from[k];
  }
  return mask;
}

} // namespace

// The check fails when both sides' filled values, matched one to one, need more values than the
// group has cells. needed counts each filled value here plus each filled value there left
// unmatched. Example: three cells with 1 and 2 here and 3 and 4 there need four values, so the
// flag is set and every filled cell on both sides is marked.
void CheckTwinsRelationMultiple(EngineContext &ctx, GridRecord &grid, int group) {
  GroupSides sides;
  if (!GroupCells(ctx, grid, group, sides))
    return;
  SmallList<int, kMaxGroupCells> mine;
  for (const CellRecord *cell : sides.Mine)
    if (IsFilled(*cell))
      mine.push_back(cell->Value);
  std::array<bool, kMaxGroupCells> consumed{};
  int needed = static_cast<int>(mine.size());
  for (const CellRecord *cell : sides.Theirs) {
    if (!IsFilled(*cell))
      continue;
    bool found = false;
    for (size_t k = 0; k < mine.size() && !found; ++k)
      if (!consumed[k] && mine[k] == cell->Value)
        consumed[k] = found = true;
    needed += found ? 0 : 1;
  }
  int8_t &conflict = grid.Work.TwinsMultipleConflict[static_cast<size_t>(group)];
  // Reset only once the group resolves; a group GroupCells rejects keeps its old flag.
  conflict = 0;
  if (needed <= static_cast<int>(sides.Mine.size()))
    return;
  conflict = 1;
  for (auto *side : {&sides.Mine, &sides.Theirs})
    for (CellRecord *cell : *side)
      if (IsFilled(*cell))
        Mark(*cell);
}

// Each partner cell may only take a value that some cell here, not already paired by an equal
// filled value, could hold, and the reverse. A paired cell adds nothing, as its value is matched
// on both sides.
int FilterTwinsRelationMultiple(EngineContext &ctx, GridRecord &grid, int group) {
  GroupSides sides;
  if (!GroupCells(ctx, grid, group, sides))
    return 0;
  const size_t n = sides.Mine.size();
  std::array<uint32_t, kMaxGroupCells> mineMasks{}, theirMasks{};
  std::array<int, kMaxGroupCells> mineValues{}, theirValues{};
  for (size_t k = 0; k < n; ++k) {
    mineMasks[k] = sides.Mine[k]->ThePoss;
    theirMasks[k] = sides.Theirs[k]->ThePoss;
    // 0 stands for an open cell, which UnpairedMasks never pairs.
    mineValues[k] = IsFilled(*sides.Mine[k]) ? sides.Mine[k]->Value : 0;
    theirValues[k] = IsFilled(*sides.Theirs[k]) ? sides.Theirs[k]->Value : 0;
  }
  const uint32_t toTheirs = UnpairedMasks(std::span(mineMasks).first(n), std::span(mineValues).first(n),
                                          std::span(theirValues).first(n));
  const uint32_t toMine = UnpairedMasks(std::span(theirMasks).first(n), std::span(theirValues).first(n),
                                        std::span(mineValues).first(n));
  int changed = 0;
  for (size_t k = 0; k < n; ++k) {
    changed |= AndPoss(*sides.Theirs[k], toTheirs);
    changed |= AndPoss(*sides.Mine[k], toMine);
  }
  return changed;
}

namespace {

struct RowCount {
  int Filled = 0; // positions filled in both grids
  int Equal = 0;  // of those, holding the same value
};

// Cells are row-major, so position (row, col) is row * NCols + col; a position open in either grid
// counts toward neither field.
RowCount CountRow(const GridGeometry &geo, const GridRecord &a, const GridRecord &b, int row) {
  RowCount count;
  for (int col = 0; col < geo.NCols; ++col) {
    const CellRecord &x = a.Cells[static_cast<size_t>(row * geo.NCols + col)];
    const CellRecord &y = b.Cells[static_cast<size_t>(row * geo.NCols + col)];
    if (IsFilled(x) && IsFilled(y)) {
      ++count.Filled;
      count.Equal += x.Value == y.Value ? 1 : 0;
    }
  }
  return count;
}

// Unlike SameInLinePartnerSlot, this does not test kVarTwinsSameInLine.
GridRecord *SameInLinePartner(EngineContext &ctx, GridRecord &grid) {
  GridRecord *other = MainGrid(ctx, grid.Lists.SameInLine.PartnerGrid);
  return other == &grid ? nullptr : other;
}

} // namespace

// A row with a clue of zero or more needs that many positions holding equal values in both grids.
// A negative clue means no rule for the row, and its flag stays as it was.
void CheckTwinsSameInLine(EngineContext &ctx, GridRecord &grid) {
  GridRecord *other = SameInLinePartner(ctx, grid);
  if (!other)
    return;
  const GridGeometry &geo = ctx.Geo;
  for (int row = 0; row < std::min(geo.NRows, kMaxWidth); ++row) {
    const int clue = grid.Lists.SameInLine.RowClue[static_cast<size_t>(row)];
    if (clue < 0)
      continue;
    const RowCount count = CountRow(geo, grid, *other, row);
    int8_t &conflict = grid.Work.SameInLineConflict[static_cast<size_t>(row)];
    conflict = 0;
    // Fails when the equal count already exceeds the clue, or when the row is filled in both grids
    // and the count differs. Example: clue 2 fails at once with three equal pairs, but with one
    // pair only once the row is full. Every filled pair is marked, as no single pair is to blame.
    if ((count.Filled == geo.GridWidth && count.Equal != clue) || count.Equal > clue) {
      conflict = 1;
      for (int col = 0; col < geo.NCols; ++col) {
        CellRecord &x = grid.Cells[static_cast<size_t>(row * geo.NCols + col)];
        CellRecord &y = other->Cells[static_cast<size_t>(row * geo.NCols + col)];
        if (IsFilled(x) && IsFilled(y)) {
          Mark(x);
          Mark(y);
        }
      }
    }
  }
}

// -1 when the variant is off or the partner does not resolve.
int SameInLinePartnerSlot(EngineContext &ctx, GridRecord &grid) {
  return Meets(grid.GridVar, kVarTwinsSameInLine) && SameInLinePartner(ctx, grid) != nullptr
             ? grid.Lists.SameInLine.PartnerGrid
             : -1;
}

int FilterTwinsSameInLine(EngineContext &ctx, GridRecord &grid) {
  GridRecord *other = SameInLinePartner(ctx, grid);
  if (!other)
    return 0;
  const GridGeometry &geo = ctx.Geo;
  int changed = 0;
  for (int row = 0; row < std::min(geo.NRows, kMaxWidth); ++row) {
    const int clue = grid.Lists.SameInLine.RowClue[static_cast<size_t>(row)];
    // Rows short of their clue, or past it, are left to the check.
    if (clue < 0 || CountRow(geo, grid, *other, row).Equal != clue)
      continue;
    // The count is reached: no other position of the row may hold the same value in both.
    for (auto [from, to] : {std::pair{&grid, other}, std::pair{other, &grid}})
      for (int col = 0; col < geo.NCols; ++col) {
        const CellRecord &x = from->Cells[static_cast<size_t>(row * geo.NCols + col)];
        CellRecord &y = to->Cells[static_cast<size_t>(row * geo.NCols + col)];
        // Positions already equal keep their values, as they make up the count. Example: clue 1
        // with the equal pair in column 0; a 4 in column 2 here removes 4 from the partner's
        // column 2.
        if (IsFilled(x) && !(IsFilled(y) && x.Value == y.Value))
          changed |= AndPoss(y, ~ValueBit(x.Value));
      }
  }
  return changed;
}

// Covers the shorter of NCells and the span, and entries only lose bits. A relation link, the
// Equal partner and a zone link each cut the cell to the bit of the filled value it faces. Each
// grid compared under Differents removes its filled value.
void AllowedByFilledPartners(EngineContext &ctx, GridRecord &grid, std::span<uint32_t> allowed) {
  const GridGeometry &geo = ctx.Geo;
  const int n = std::min(geo.NCells, static_cast<int>(allowed.size()));
  // What a cell may hold to equal a filled cell: a value out of range equals nothing.
  auto keepEqual = [&](int c, const CellRecord &b) {
    // Indices past n are skipped and open cells impose nothing. Example: a facing 3 leaves only
    // ValueBit(3); a value outside 1..GridWidth clears the entry.
    if (c >= 0 && c < n && IsFilled(b))
      allowed[static_cast<size_t>(c)] &= b.Value >= 1 && b.Value <= geo.GridWidth ? ValueBit(b.Value) : 0;
  };
  // Unlike CheckTwinsRelation, the links are read only when kVarTwinsRelation is set.
  if (Meets(grid.GridVar, kVarTwinsRelation))
    for (const TwinsRelationLink &link : grid.Lists.TwinsRelation.Used())
      if (const GridRecord *other = MainGrid(ctx, link.OtherGrid);
          other && IsPlayingCell(geo, link.Cell) && IsPlayingCell(geo, link.OtherCell))
        keepEqual(link.Cell, other->Cells[static_cast<size_t>(link.OtherCell)]);
  if (const GridRecord *other = Partner(ctx, grid);
      other && other != &grid && Meets(grid.GridVar, kVarTwinsEqual))
    for (int c = 0; c < n; ++c)
      keepEqual(c, other->Cells[static_cast<size_t>(c)]);
  const int w = geo.GridWidth;
  if (Meets(grid.GridVar, kVarTwinsZone))
    for (const TwinsZoneLink &link : grid.Lists.TwinsZone.Used())
      if (const GridRecord *other = MainGrid(ctx, link.OtherGrid);
          other && link.Block >= 0 && link.Block < w && link.OtherBlock >= 0 && link.OtherBlock < w)
        for (int k = 0; k < w; ++k)
          keepEqual(grid.BlockCells[link.Block][k],
                    other->Cells[static_cast<size_t>(other->BlockCells[link.OtherBlock][k])]);
  for (const GridRecord *other : ComparedGrids(ctx, grid))
    for (int c = 0; c < n; ++c)
      if (const CellRecord &b = other->Cells[static_cast<size_t>(c)];
          IsFilled(b) && b.Value >= 1 && b.Value <= geo.GridWidth)
        allowed[static_cast<size_t>(c)] &= ~ValueBit(b.Value);
}

} // namespace quorbel

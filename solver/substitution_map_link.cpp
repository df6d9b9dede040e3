// The Twins Substitution map as the fast search reads it under carving.
#include "solver/substitution_map_link.h"

#include <algorithm>
#include <bit>

#include "engine/engine_context.h"
#include "engine/twins_rules.h"
#include "engine/unit_summary.h"
#include "engine/value_mask.h"

namespace quorbel {

namespace substitution_map {

namespace {

uint16_t FullOf(int width) { return static_cast<uint16_t>(WidthMask(width)); }

// What a cell may still hold: its value once decided.
uint16_t Holds(LinkBoard board, int c) {
  return static_cast<uint16_t>(board.value[c] != 0 ? ValueBit(board.value[c]) : board.cand[c]);
}

} // namespace

// Each value starts at the full mask, and each decided cell on a faced place cuts its value to the
// one value it faces. Example: a 3 on cells facing 5 and 7 leaves images[3] empty, which
// NarrowByMap turns into false.
ValueSets StandForDecided(const MapFaces &faces, LinkBoard board) {
  ValueSets images;
  images.fill(FullOf(faces.width));
  for (int c = 0; c < faces.nCells; ++c)
    if (const int v = board.value[c]; v != 0 && faces.faced[c] != 0)
      images[v] &= static_cast<uint16_t>(ValueBit(faces.faced[c]));
  return images;
}

void StandWithinUnit(const MapFaces &faces, LinkBoard board, const UnitCells &unit, ValueSets &images) {
  const int w = faces.width;
  uint16_t unfaced = 0; // the values with a place facing an open cell
  ValueSets placed{};   // by faced value, the values with a place facing it
  for (int k = 0; k < w; ++k) {
    const int c = unit[k];
    if (faces.faced[c] == 0)
      unfaced |= Holds(board, c);
    else
      placed[faces.faced[c]] |= Holds(board, c);
  }
  ValueSets facedHere{};
  for (int f = 1; f <= w; ++f)
    for (uint32_t values = placed[f] & ~unfaced; values != 0; values &= values - 1)
      facedHere[std::countr_zero(values) + 1] |= static_cast<uint16_t>(ValueBit(f));
  for (int v = 1; v <= w; ++v)
    if ((unfaced & ValueBit(v)) == 0)
      images[v] &= facedHere[v];
}

bool PairFacedValues(const MapFaces &faces, LinkBoard board, ValueSets &standing) {
  const int w = faces.width;
  const uint16_t full = FullOf(w);
  ValueSets shared;
  shared.fill(full);
  // shared[f] ends as the values every cell facing f could hold; nonzero means one value may fill
  // them all.
  for (int c = 0; c < faces.nCells; ++c)
    if (const int f = faces.faced[c]; f != 0)
      shared[f] &= Holds(board, c);
  uint32_t alone = 0; // the faced values whose one value was taken from the others
  for (bool again = true; again;) {
    again = false;
    int least = 0;
    for (int f = 1; f <= w; ++f) {
      const uint16_t values = standing[f];
      if ((faces.facedValues & ValueBit(f)) == 0)
        continue;
      if (values == 0)
        return false;
      least += (values & shared[f]) != 0 ? 1 : 2;
      // A faced value left with one value claims it: that value is struck from every other set,
      // once per faced value, as alone records.
      if ((values & (values - 1)) != 0 || (alone & ValueBit(f)) != 0)
        continue;
      alone |= ValueBit(f);
      for (int g = 1; g <= w; ++g)
        if (g != f && (standing[g] & values) != 0) {
          standing[g] &= static_cast<uint16_t>(~values);
          again = true;
        }
    }
    if (least > w)
      return false;
    // With counts below the width nothing more follows; the steps below hold only when the counts
    // use every value.
    if (again || least < w)
      continue;
    uint32_t once = 0;
    uint32_t twice = 0;
    for (int f = 1; f <= w; ++f) {
      if ((faces.facedValues & ValueBit(f)) == 0)
        continue;
      // In the tight case a faced value counted once must take a value that all its cells share.
      if (const uint16_t one = standing[f] & shared[f]; one != 0 && one != standing[f]) {
        standing[f] = one;
        again = true;
      }
      twice |= once & standing[f];
      once |= standing[f];
    }
    // In the tight case, a value standing for no faced value cannot be placed.
    if (once != full)
      return false;
    // A value found in one set only must go to that faced value, and a faced value counted once
    // then takes it alone. Example: 8 only in standing[3] = {1, 8} makes standing[3] = {8}.
    for (uint32_t hidden = once & ~twice; hidden != 0; hidden &= hidden - 1) {
      const auto bit = static_cast<uint16_t>(hidden & (~hidden + 1));
      for (int f = 1; f <= w; ++f)
        if ((standing[f] & bit) != 0 && (standing[f] & shared[f]) != 0 && standing[f] != bit) {
          standing[f] = bit;
          again = true;
        }
    }
  }
  return true;
}

bool NarrowByMap(const MapFaces &faces, std::span<const UnitCells> units, LinkBoard board,
                 NarrowedRef narrowed) {
  const int w = faces.width;
  // Steps 1 and 2 build images by this grid's value; the loop below inverts them into standing, by
  // faced value, for step 3.
  ValueSets images = StandForDecided(faces, board);
  for (const UnitCells &unit : units)
    StandWithinUnit(faces, board, unit, images);
  ValueSets standing{};
  for (int v = 1; v <= w; ++v) {
    if (images[v] == 0)
      return false;
    for (uint32_t image = images[v]; image != 0; image &= image - 1)
      standing[std::countr_zero(image) + 1] |= static_cast<uint16_t>(ValueBit(v));
  }
  if (!PairFacedValues(faces, board, standing))
    return false;
  // A false from narrowed(c) returns at once, leaving the cells already written narrowed.
  for (int c = 0; c < faces.nCells; ++c) {
    const int faced = faces.faced[c];
    if (faced == 0 || board.value[c] != 0)
      continue;
    const uint16_t allowed = board.cand[c] & standing[faced];
    if (allowed == 0)
      return false;
    if (allowed != board.cand[c]) {
      board.cand[c] = allowed;
      if (!narrowed(c))
        return false;
    }
  }
  return true;
}

} // namespace substitution_map

void SubstitutionMapLink::Build(EngineContext &ctx, GridRecord &grid,
                                std::span<const substitution_map::UnitCells> wholeUnits) {
  Clear();
  const int n = ctx.Geo.NCells;
  const int width = ctx.Geo.GridWidth;
  full_ = ctx.Geo.FullMask;
  faces_.width = width;
  faces_.nCells = n;
  std::fill_n(allowed_.begin(), n, full_);
  AllowedByFilledPartners(ctx, grid, std::span(allowed_).first(static_cast<size_t>(n)));
  // active_ turns on only when the filled partners take something from some cell, or when a filled
  // partner cell enters the map below.
  active_ = std::any_of(allowed_.begin(), allowed_.begin() + n, [&](uint32_t mask) { return mask != full_; });
  // Only partner cells filled with a value in 1..width enter the map.
  if (const GridRecord *partner = SubstitutionPartner(ctx, grid))
    for (int c = 0; c < n; ++c)
      if (const CellRecord &b = partner->Cells[c]; IsFilled(b) && b.Value >= 1 && b.Value <= width) {
        faces_.faced[c] = static_cast<uint8_t>(b.Value);
        faces_.facedValues |= ValueBit(b.Value);
        mapped_ = active_ = true;
      }
  // Units past the capacity of units_ are dropped.
  unitCount_ = std::min(wholeUnits.size(), units_.size());
  std::copy_n(wholeUnits.begin(), unitCount_, units_.begin());
}

// Stops at the first failing cell, leaving the cells before it already cut.
bool SubstitutionMapLink::KeepAllowed(LinkBoard board) const {
  for (int c = 0; c < faces_.nCells; ++c) {
    const uint32_t allowed = allowed_[c];
    if (board.value[c] != 0) {
      if ((allowed & ValueBit(board.value[c])) == 0)
        return false;
    } else if ((board.cand[c] &= static_cast<uint16_t>(allowed)) == 0) {
      return false;
    }
  }
  return true;
}

} // namespace quorbel

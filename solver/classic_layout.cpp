// The compact board's units, built from a grid.
#include "solver/classic_layout.h"

#include "engine/unit_summary.h"

namespace quorbel::classic {

namespace {

// The slot of `unit` among the block's lines, added when new.
uint8_t LineSlot(BlockLines &lines, int unit) {
  // A new `unit` is stored at the old count, so `found`, which then equals the old end, is already
  // its slot; each block's count is reset before its cells are walked.
  const auto end = lines.unit.begin() + lines.count;
  const auto found = std::find(lines.unit.begin(), end, unit);
  if (found == end)
    lines.unit[lines.count++] = static_cast<uint8_t>(unit);
  return static_cast<uint8_t>(found - lines.unit.begin());
}

// Cell references outside the grid are skipped, which leaves the unit shorter than the width.
bool OnGrid(const GridGeometry &geo, int cell) { return cell >= 0 && cell < geo.NCells; }

void AddUnit(Layout &layout, const GridGeometry &geo, std::span<const CellRef> cells) {
  // Units are numbered in the order added; the header's static_assert keeps each number below 64
  // for the bit masks.
  const int unit = layout.nUnits++;
  int size = 0;
  for (const CellRef cell : cells)
    if (OnGrid(geo, cell)) {
      layout.unitCells[unit][size++] = static_cast<uint8_t>(cell);
      layout.cellUnits[cell][layout.cellUnitCount[cell]++] = static_cast<uint8_t>(unit);
    }
  layout.unitSize[unit] = static_cast<uint8_t>(size);
  // Only a unit with all width cells on the grid holds every value.
  layout.wholeUnit[unit] = size == geo.GridWidth;
  for (int k = 0; k < size; ++k)
    layout.cellUnitMask[layout.unitCells[unit][k]] |= uint64_t{1} << unit;
  if (layout.wholeUnit[unit])
    layout.wholeUnitMask |= uint64_t{1} << unit;
}

} // namespace

// A cell listed twice, off the grid, or whose BlockOfCell names another block fails the check.
bool BlockTablesAgree(const GridGeometry &geo, const GridRecord &grid) {
  std::array<bool, kMaxCells> seen{};
  for (int b = 0; b < geo.GridWidth; ++b) {
    for (int k = 0; k < geo.GridWidth; ++k) {
      const int cell = grid.BlockCells[b][k];
      if (cell < 0 || cell >= geo.NCells || seen[cell] || grid.BlockOfCell[cell] != b)
        return false;
      seen[cell] = true;
    }
  }
  return true;
}

// The regions the propagating route reads as units: each in use lists distinct cells, and
// exactly those are marked as its own.
bool RegionTablesAgree(const GridGeometry &geo, const GridRecord &grid) {
  for (int region = 0; region < kRegions; ++region) {
    if (!RegionUnitInUse(grid, region))
      continue;
    std::array<bool, kMaxCells> listed{};
    for (int k = 0; k < geo.GridWidth; ++k) {
      const int cell = grid.RegionCells[region][k];
      if (!OnGrid(geo, cell))
        continue;
      if (listed[cell])
        return false;
      listed[cell] = true;
    }
    // Both directions count: each listed cell must be marked, and no cell may be marked without
    // being listed.
    for (int c = 0; c < geo.NCells; ++c)
      if (listed[c] != (grid.RegionMark[region][c] >= 0))
        return false;
  }
  return true;
}

bool BuildLayout(const GridGeometry &geo, const GridRecord &grid, Layout &layout) {
  const int w = geo.GridWidth;
  std::array<bool, kRegions> inUse{};
  for (int region = 0; region < kRegions; ++region)
    inUse[region] = RegionUnitInUse(grid, region);
  // Compared against what the last build saved, so an unchanged grid returns true without touching
  // the layout.
  if (layout.width == w && layout.nCells == geo.NCells && layout.blockOfCell == grid.BlockOfCell &&
      layout.regionInUse == inUse && layout.regionCells == grid.RegionCells)
    return true;
  layout.nCells = geo.NCells;
  layout.width = w;
  layout.full = geo.FullMask;
  layout.nUnits = 0;
  layout.wholeUnitMask = 0;
  // AddUnit increments these counts and ORs into these masks, so they must start at zero.
  std::fill_n(layout.cellUnitCount.begin(), geo.NCells, uint8_t{0});
  std::fill_n(layout.cellUnitMask.begin(), geo.NCells, uint64_t{0});
  // Rows, columns and blocks first, so that a cell's block is its third unit.
  for (int u = 0; u < w; ++u)
    AddUnit(layout, geo, std::span(geo.RowCells[u]).first(w));
  for (int u = 0; u < w; ++u)
    AddUnit(layout, geo, std::span(geo.ColCells[u]).first(w));
  for (int u = 0; u < w; ++u)
    AddUnit(layout, geo, std::span(grid.BlockCells[u]).first(w));
  for (int region = 0; region < kRegions; ++region)
    if (inUse[region])
      AddUnit(layout, geo, std::span(grid.RegionCells[region]).first(w));
  // A cell's units overlap, so each peer is added once: on a 9-wide grid with regular blocks, 8
  // row, 8 column and 8 block cells less the 4 the block shares with row and column give 20 peers.
  for (int c = 0; c < geo.NCells; ++c) {
    int count = 0;
    for (int u = 0; u < layout.cellUnitCount[c]; ++u) {
      const uint8_t unit = layout.cellUnits[c][u];
      for (int k = 0; k < layout.unitSize[unit]; ++k) {
        const uint8_t peer = layout.unitCells[unit][k];
        const auto listed = layout.peers[c].begin() + count;
        if (peer != c && std::find(layout.peers[c].begin(), listed, peer) == listed)
          layout.peers[c][count++] = peer;
      }
    }
    layout.peerCount[c] = static_cast<uint8_t>(count);
  }
  for (int b = 0; b < w; ++b) {
    layout.blockRows[b].count = layout.blockCols[b].count = 0;
    for (int k = 0; k < w; ++k) {
      const int c = grid.BlockCells[b][k];
      // A cell's first unit is its row and its second its column, since rows and columns were
      // added before anything else.
      layout.rowSlot[c] = LineSlot(layout.blockRows[b], layout.cellUnits[c][0]);
      layout.colSlot[c] = LineSlot(layout.blockCols[b], layout.cellUnits[c][1]);
    }
  }
  // Saved only after a full rebuild, so the check at the top compares against a complete layout;
  // false tells the caller the units changed.
  layout.blockOfCell = grid.BlockOfCell;
  layout.regionCells = grid.RegionCells;
  layout.regionInUse = inUse;
  return false;
}

} // namespace quorbel::classic

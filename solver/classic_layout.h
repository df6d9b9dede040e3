// The compact board of the plain-unit route of the search: a grid's units as lists of cells
// (rows, columns, blocks regular or irregular, and the diagonals or extra regions in use), each
// cell's units and peers, and the boards a search fills, a candidate mask and a value per cell.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/geometry.h"
#include "engine/grid_record.h"
#include "solver/search_link.h"
#include "solver/search_links.h"

namespace quorbel::classic {

// Each cell's units: its row, column and block, then the regions in use that hold it.
constexpr int kPlainUnits = 3;
constexpr int kRegions = 4;
constexpr int kMaxUnitsPerCell = kPlainUnits + kRegions;
constexpr int kMaxUnits = kPlainUnits * kMaxWidth + kRegions;
static_assert(kMaxUnits <= 64, "a unit set fits in 64 bits");
constexpr int kBlockOfCell = 2; // the block's place among a cell's units

// A cell's peers: the other cells of all its units.
constexpr int kMaxPeers = kMaxUnitsPerCell * (kMaxWidth - 1);

struct BlockLines {
  int count = 0;
  std::array<uint8_t, kMaxWidth> unit{}; // the line's unit
};

struct Layout {
  int nCells = 0;
  int width = 0;
  uint32_t full = 0;
  int nUnits = 0;
  std::array<std::array<uint8_t, kMaxWidth>, kMaxUnits> unitCells{};
  std::array<uint8_t, kMaxUnits> unitSize{};
  // A unit of every value (all but a region with holes): a value with no place left in it is
  // a contradiction, and a value with one place goes there.
  std::array<bool, kMaxUnits> wholeUnit{};
  std::array<std::array<uint8_t, kMaxUnitsPerCell>, kMaxCells> cellUnits{};
  std::array<uint8_t, kMaxCells> cellUnitCount{};
  std::array<uint64_t, kMaxCells> cellUnitMask{}; // a bit per unit of the cell
  uint64_t wholeUnitMask = 0;
  std::array<std::array<uint8_t, kMaxPeers>, kMaxCells> peers{};
  std::array<uint8_t, kMaxCells> peerCount{};
  // The rows and the columns each block spans, and each cell's among its block's: the
  // Probables rule reads a block line by line.
  std::array<BlockLines, kMaxWidth> blockRows{}, blockCols{};
  std::array<uint8_t, kMaxCells> rowSlot{}, colSlot{};
  // What the layout was built from, to know when to rebuild it.
  CellTable blockOfCell{};
  std::array<std::array<CellRef, kMaxWidth>, kRegions> regionCells{};
  std::array<bool, kRegions> regionInUse{};
  // The rules a count for uniqueness reads here in their own way (none otherwise), and what the
  // node loop asks of them all, known once they are built: whether any is in play, whether one
  // asks an order-free settle to read again, and whether one asks it for the Probables rule too.
  SearchLinks links;
  bool anyLink = false;
  bool settlesAgain = false;
  bool settlesWithProbables = false;
  // A count that reads only whether a second solution exists walks a tree of its own.
  bool orderFree = false;
  // There each cell tries first the value of the grid's reference solution (0: none). A second
  // solution mostly differs from it in a few cells, so it comes soon after the first.
  std::array<uint8_t, kMaxCells> preferred{};
  int knownCell = -1; // the cell whose known value the root leaves out (-1 none)
};

// An open cell has value 0 and its candidates; a decided cell its value and no candidate.
// A level's board holds the candidates its units leave; a node's narrowed copy, fewer. The
// marks say what the links have still to read of it.
struct Board {
  std::array<uint16_t, kMaxCells> cand;
  std::array<uint8_t, kMaxCells> value;
  int open;
  LinkMarks marks;
};

inline LinkBoard LinksView(Board &board) { return {board.value, board.cand}; }
// Whether the grid's block tables, and the regions it reads as units, list each cell once.
bool BlockTablesAgree(const GridGeometry &geo, const GridRecord &grid);
bool RegionTablesAgree(const GridGeometry &geo, const GridRecord &grid);
// The units, rebuilt only when the shape, the blocks or the regions differ from the last
// search's. False when they were rebuilt.
bool BuildLayout(const GridGeometry &geo, const GridRecord &grid, Layout &layout);

// The links built from the grid, reading it where `read(kind)` says. False when one changed.
template <typename Read>
bool BuildLayoutLinks(const GridGeometry &geo, const GridRecord &grid, Read read, Layout &layout) {
  const bool same = BuildLinks(layout.links, geo, grid, read);
  layout.anyLink = AnyLink(layout.links);
  layout.settlesAgain = AnyLinkIn(layout.links, [](const auto &link) { return link.kSettlesAgain; });
  layout.settlesWithProbables =
      AnyLinkIn(layout.links, [](const auto &link) { return link.kSettlesWithProbables; });
  return same;
}

inline void CopyBoard(const Layout &layout, Board &dst, const Board &src) {
  std::memcpy(dst.cand.data(), src.cand.data(), static_cast<size_t>(layout.nCells) * sizeof(uint16_t));
  std::memcpy(dst.value.data(), src.value.data(), static_cast<size_t>(layout.nCells));
  dst.open = src.open;
  dst.marks = src.marks;
}
} // namespace quorbel::classic

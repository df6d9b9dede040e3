// What the linked grids, as they stand, let a grid under carving hold, read on the fast search's
// board: the values the checks of Relation, Equal, Zone and Differents allow each cell, and the
// Twins Substitution map that pairs this grid's values with the partner's filled cells.
//
// It keeps the link protocol (solver/search_link.h) where it can: built from the grid, it narrows
// a `LinkBoard`, tells each cell it narrowed through `narrowed(c)` and answers false on a
// contradiction. It is not one of the walked links: it reads the linked grids (the context, not
// the grid alone), and those grids' checks hold only full boards, so the search reads it only to
// leave a node that can no longer pass them, never to narrow a node it goes on with.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/geometry.h"
#include "solver/search_link.h"

namespace quorbel {

struct EngineContext;

namespace substitution_map {

// The cells of a unit that holds every value once.
using UnitCells = std::array<uint8_t, kMaxWidth>;
// By value (1..width), a set of values.
using ValueSets = std::array<uint16_t, kMaxWidth + 1>;

// The partner's filled values each cell of this grid faces (0: an open cell there).
struct MapFaces {
  int width = 0;
  int nCells = 0;
  std::array<uint8_t, kMaxCells> faced{};
  uint32_t facedValues = 0;
};

// The steps of the map's argument, in order.
// 1. By this grid's value, the faced values it may stand for: what its decided cells face.
ValueSets StandForDecided(const MapFaces &faces, LinkBoard board);
// 2. In a whole unit, a value with no place facing an open cell takes one of its places, so it
//    stands for one of the values they face.
void StandWithinUnit(const MapFaces &faces, LinkBoard board, const UnitCells &unit, ValueSets &images);
// 3. By faced value, the values that may stand for it (`standing`), narrowed as they share the
//    values out: a value standing alone for one is no other's, and the cells facing a value share
//    one value or hold two at least; when those least counts add up to the width, each faced value
//    takes exactly its count. False when a faced value is left nothing or the counts need more
//    values than there are.
bool PairFacedValues(const MapFaces &faces, LinkBoard board, ValueSets &standing);
// The three in turn: takes from each open cell facing a value what cannot stand for it. False
// when a value is left nothing to stand for, or a cell no candidate.
bool NarrowByMap(const MapFaces &faces, std::span<const UnitCells> units, LinkBoard board,
                 NarrowedRef narrowed);

} // namespace substitution_map

class SubstitutionMapLink {
public:
  // Built from `grid` and the grids linked to it as they stand; `wholeUnits` are the board's
  // units that hold every value.
  void Build(EngineContext &ctx, GridRecord &grid, std::span<const substitution_map::UnitCells> wholeUnits);
  void Clear() { *this = {}; }
  // Whether the linked grids hold any cell, and whether a map is in play.
  bool Any() const { return active_; }
  bool Mapped() const { return mapped_; }

  // Keeps each cell to what the links allow it: false when a cell holds, or is left, nothing
  // they allow.
  bool KeepAllowed(LinkBoard board) const;
  // The map's narrowing over the whole board.
  bool NarrowEvery(LinkBoard board, NarrowedRef narrowed) const {
    return substitution_map::NarrowByMap(faces_, std::span(units_).first(unitCount_), board, narrowed);
  }

private:
  bool active_ = false;
  bool mapped_ = false;
  uint32_t full_ = 0;
  std::array<uint32_t, kMaxCells> allowed_{};
  substitution_map::MapFaces faces_;
  std::array<substitution_map::UnitCells, 3 * kMaxWidth + 4> units_{};
  size_t unitCount_ = 0;
};

} // namespace quorbel

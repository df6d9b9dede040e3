/*
 * Keeps the view's selection list and the grid set's focus in step: every change to the pairs ends
 * by setting FocusCell and FocusGrid and counting the change in FocusSets. Toggling and range
 * adding both go through RemoveFromSelection and AddCellToSelection, which keep Count, Multi and
 * Anchor. The two sorts reorder the used pairs in place and leave the focus as it was.
 */
#include "view/selection_list.h"

#include <algorithm>
#include <utility>

#include "engine/geometry.h"
#include "engine/grid_set.h"

namespace quorbel {

namespace {

// Clamping to 0..256 keeps every loop over Pairs inside the array, even if Count was set out of
// range.
int UsedCount(const SelectionList &selection) { return std::clamp(selection.Count, 0, kMaxSelection); }

// The focus is the first pair, or no cell when the selection is empty.
void FollowFirstPair(SelectionList &selection, GridSet &set) {
  ++selection.FocusSets;
  // An empty selection gives the default pair, so the focus becomes cell -1 in grid 0.
  const SelectionPair first = selection.Count > 0 ? selection.Pairs[0] : SelectionPair{kNoFocusCell, 0};
  set.FocusCell = first.Cell;
  set.FocusGrid = first.Grid;
}

} // namespace

void ClearSelection(SelectionList &selection, GridSet &set) {
  selection.Multi = 0;
  selection.Count = 0;
  selection.Anchor = {};
  ++selection.FocusSets;
  set.FocusCell = kNoFocusCell;
  set.FocusGrid = 0;
}

void SetFocusCell(SelectionList &selection, GridSet &set, const GridGeometry &geo, int cell, int grid) {
  selection.Multi = 0;
  ++selection.FocusSets;
  // Only indices below the geometry's cell limit can be selected; any other value, -2 included,
  // empties the list.
  if (cell >= 0 && cell < geo.CellLimit) {
    selection.Count = 1;
    selection.Pairs[0] = selection.Anchor = {cell, grid};
    set.FocusCell = cell;
    set.FocusGrid = grid;
    return;
  }
  selection.Count = 0;
  selection.Anchor = {};
  set.FocusCell = cell == kFocusMessagePanel ? kFocusMessagePanel : kNoFocusCell;
  set.FocusGrid = 0;
}

int FindSelection(const SelectionList &selection, int cell, int grid) {
  const int count = UsedCount(selection);
  for (int i = 0; i < count; ++i)
    if (selection.Pairs[i].Cell == cell && selection.Pairs[i].Grid == grid)
      return i;
  return -1;
}

int RemoveFromSelection(SelectionList &selection, GridSet &set, int cell, int grid) {
  const int at = FindSelection(selection, cell, grid);
  if (at < 0)
    return 0;
  const int count = UsedCount(selection);
  // Shifts the later pairs down one place over the removed one; the old last slot keeps a stale
  // copy beyond Count.
  std::move(selection.Pairs.begin() + at + 1, selection.Pairs.begin() + count, selection.Pairs.begin() + at);
  selection.Count = count - 1;
  selection.Multi = selection.Count > 1 ? 1 : 0;
  if (selection.Anchor == SelectionPair{cell, grid})
    selection.Anchor = {};
  FollowFirstPair(selection, set);
  return 1;
}

int AddCellToSelection(SelectionList &selection, GridSet &set, int cell, int grid) {
  if (RemoveFromSelection(selection, set, cell, grid) == 0) {
    selection.Anchor = {cell, grid};
    const int count = UsedCount(selection);
    // With 256 pairs already selected the new pair is not stored, but it still becomes the anchor.
    if (count < kMaxSelection) {
      selection.Pairs[static_cast<size_t>(count)] = {cell, grid};
      selection.Count = count + 1;
    }
    // Only a first pair moves the focus; later additions leave it on the first.
    if (count == 0)
      FollowFirstPair(selection, set);
  }
  selection.Multi = selection.Count > 1 ? 1 : 0;
  return selection.Count;
}

void AddRangeToSelection(SelectionList &selection, GridSet &set, const GridGeometry &geo, int cell,
                         int grid) {
  const SelectionPair anchor = selection.Anchor;
  if (anchor.Cell < 0 || anchor == SelectionPair{cell, grid} || !IsPlayingCell(geo, anchor.Cell) ||
      !IsPlayingCell(geo, cell)) {
    AddCellToSelection(selection, set, cell, grid);
    return;
  }
  const int fromRow = geo.RowOfCell[anchor.Cell];
  const int fromCol = geo.ColOfCell[anchor.Cell];
  const int toRow = geo.RowOfCell[cell];
  const int toCol = geo.ColOfCell[cell];
  const int rowStep = toRow >= fromRow ? 1 : -1;
  const int colStep = toCol >= fromCol ? 1 : -1;
  // Both loops step toward the target and break after handling it, so both ends are included
  // either way. For example, anchor row 2 col 3 to row 1 col 1 visits rows 2,1 and cols 3,2,1, six
  // cells.
  for (int row = fromRow;; row += rowStep) {
    for (int col = fromCol;; col += colStep) {
      const int rangeCell = geo.RowCells[row][col];
      // Already-selected cells are skipped, because AddCellToSelection would toggle them off.
      if (FindSelection(selection, rangeCell, grid) < 0)
        AddCellToSelection(selection, set, rangeCell, grid);
      if (col == toCol)
        break;
    }
    if (row == toRow)
      break;
  }
  // Each added cell became the anchor in turn, so the clicked cell is set again as the anchor.
  selection.Anchor = {cell, grid};
}

void SortSelection(SelectionList &selection) {
  const int count = UsedCount(selection);
  for (int i = 0; i + 1 < count; ++i) {
    // Cell 256 and grid 12 lie beyond every pair, so the first pair compared becomes the best.
    SelectionPair best{kMaxSelection, kMaxGrids};
    int bestAt = i;
    for (int j = i; j < count; ++j) {
      const SelectionPair &pair = selection.Pairs[static_cast<size_t>(j)];
      // A pair replaces the best only when its grid is no later and its cell is lower. For
      // example, from (cell 5, grid 1) and (cell 3, grid 0), the second wins and is swapped to the
      // front.
      if (pair.Grid <= best.Grid && pair.Cell < best.Cell) {
        best = pair;
        bestAt = j;
      }
    }
    std::swap(selection.Pairs[static_cast<size_t>(i)], selection.Pairs[static_cast<size_t>(bestAt)]);
  }
}

void SortSelectionByReference(SelectionList &selection, const GridSet &set) {
  auto referenceValue = [&](const SelectionPair &pair) {
    // A pair outside the grid slots or the reference's cells counts as value 0.
    if (pair.Grid < 0 || pair.Grid >= kMaxGrids)
      return 0;
    const GridRecord &reference = set.RefTab[static_cast<size_t>(pair.Grid)];
    return pair.Cell >= 0 && static_cast<size_t>(pair.Cell) < reference.Cells.size()
               ? reference.Cells[static_cast<size_t>(pair.Cell)].Value
               : 0;
  };
  const int count = UsedCount(selection);
  std::stable_sort(
      selection.Pairs.begin(), selection.Pairs.begin() + count,
      [&](const SelectionPair &a, const SelectionPair &b) { return referenceValue(a) < referenceValue(b); });
}

} // namespace quorbel

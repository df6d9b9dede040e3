/*
 * Turns the player's keys, mouse actions, selections and edit commands into changes on the
 * engine's grids held in ctx_, reading settings_ and keeping selection_ and Entry as shared state.
 * A change to a main grid mostly runs in a fixed order: refusal checks (OutOfTurn, Refused),
 * ResetTransientState, an undo snapshot, the change itself, RecomputeAllCandidates, a redraw, and
 * last a macro step through Record, so that a replayed macro reproduces the session. ChangeCell
 * holds that order for single-cell changes. Reference grids are edited only by the expert, digit
 * by digit, with no undo snapshot and no macro step. Focus moves made by keys go through
 * StepFocus, which records them as clicks.
 */
#include "view/board_input.h"

#include "engine/boat_marks.h"

#include "engine/puzzle_pieces.h"

#include <algorithm>

#include "engine/cell_actions.h"
#include "engine/engine_context.h"
#include "engine/grid_services.h"
#include "engine/group_rules.h"
#include "engine/irregular_blocks.h"
#include "engine/magic_sentence.h"
#include "engine/search_history.h"
#include "engine/undo_services.h"
#include "engine/update_possibles.h"
#include "files/script_words.h"
#include "view/clue_definitions.h"
#include "view/hit_test.h"
#include "view/symbol_modes.h"

namespace quorbel {

namespace {

// The probType setting under which every typed symbol places a value: TypeValue then forces
// ValueEntry back to 1 on each key.
constexpr int kProbTypeSingleValue = 0;

// Clues are fixed or given cells; every input path refuses to change them unless Expert() holds.
bool IsClue(const CellRecord &cell) { return cell.Status == kStatusFixed || cell.Status == kStatusGiven; }

} // namespace

// Clears the cell, then reports the move to the host only for one of the main grids and an
// in-range cell, so a reference grid is cleared without being reported.
void ClearCellMove(EngineContext &ctx, GridRecord &grid, int cell) {
  SetCellValue(ctx, grid, cell, 0, kActionClear);
  if (MainGridSlot(ctx.Grids, grid) >= 0 && cell >= 0 && static_cast<size_t>(cell) < grid.Cells.size())
    ctx.Host->DefiSendMove(cell, 0, kActionClear);
}

BoardInput::BoardInput(EngineContext &ctx, AppSettings &settings, SelectionList &selection,
                       BoardFeedback &feedback)
    : ctx_(ctx), settings_(settings), selection_(selection), feedback_(feedback) {}

// A gridCurrDisp outside the digits..pictures range falls back to digits, so no unknown mode
// reaches the symbol lookups.
SymbolMode BoardInput::Symbols() const {
  const int32_t mode = settings_.general.gridCurrDisp;
  return mode >= kSymbolDigits && mode <= kSymbolPictures ? static_cast<SymbolMode>(mode) : kSymbolDigits;
}

// Expert mode holds only when qrbDebug is exactly 1; any other value counts as off.
bool BoardInput::Expert() const { return settings_.parameter.qrbDebug == 1; }

// The bound that Backspace, Tab, the arrows and Clear use for the focus cell; it depends on the
// clue-navigation setting as well as the geometry.
int BoardInput::NavigableRecords() const {
  return quorbel::NavigableRecords(ctx_.Geo, ClueNavigation(settings_.general));
}

// Slots from 0 up to the used main count are playing grids; any other slot is treated as a
// reference grid or rejected.
bool BoardInput::IsMainGrid(int slot) const { return slot >= 0 && slot < UsedMainCount(ctx_.Grids); }

bool BoardInput::HasGrid() const { return ctx_.Geo.NCells > 0; }

// The slot is clamped to 0..kMaxGrids-1, so even -1 yields a record; callers that must reject a
// bad slot check IsMainGrid or use Cell first.
GridRecord &BoardInput::Grid(int slot) {
  return ctx_.Grids.Main[static_cast<size_t>(std::clamp(slot, 0, kMaxGrids - 1))];
}

// Returns null for a slot outside 0..kMaxGrids-1 or a cell outside the grid's Cells, which makes
// it the one check needed before dereferencing a cell.
CellRecord *BoardInput::Cell(int slot, int cell) {
  if (slot < 0 || slot >= kMaxGrids)
    return nullptr;
  GridRecord &grid = Grid(slot);
  return cell >= 0 && static_cast<size_t>(cell) < grid.Cells.size() ? &grid.Cells[static_cast<size_t>(cell)]
                                                                    : nullptr;
}

// The text goes into Strings[0] and the ints into Ints in order; ints beyond Ints' size are
// dropped, and nullopt entries stay unset, as in Record(kStepSetCell, {cell, nullopt, 0, slot})
// where Ints[1] is left empty.
void BoardInput::Record(int32_t code, std::initializer_list<std::optional<int32_t>> ints,
                        std::string_view text) {
  RecordedAction step;
  step.Code = code;
  step.Strings[0] = std::string(text);
  size_t i = 0;
  for (const std::optional<int32_t> &value : ints)
    if (i < step.Ints.size())
      step.Ints[i++] = value;
  ctx_.Host->RecordMacroStep(step);
}

// Same layout as Record(kStepSetCell, {cell, nullopt, value, slot}): Ints[1] stays unset, and
// Ints[4] is free for WheelStep's same-undo marker.
RecordedAction BoardInput::SetCellStep(int slot, int cell, int value) const {
  RecordedAction step;
  step.Code = kStepSetCell;
  step.Ints[0] = cell;
  step.Ints[2] = value;
  step.Ints[3] = slot;
  return step;
}

// Returns true, after the refused sound, when feedback will not let the player act now; callers
// stop at once without touching undo.
bool BoardInput::OutOfTurn() {
  if (!feedback_.RefuseOutOfTurn())
    return false;
  feedback_.PlaySoundEffect(kSoundRefused);
  return true;
}

// Out-of-turn is tested for every cell, the settled-cell refusal only for a main grid's cell below
// NCells; any other cell passes that second check.
bool BoardInput::Refused(int slot, int cell) {
  if (OutOfTurn())
    return true;
  if (!IsMainGrid(slot) || cell < 0 || cell >= ctx_.Geo.NCells || !feedback_.RefuseSettledCell(cell))
    return false;
  feedback_.PlaySoundEffect(kSoundRefused);
  return true;
}

// Guards undo and redo: true, after the refused sound, when feedback refuses a change that would
// not be shared.
bool BoardInput::Unshared() {
  if (!feedback_.RefuseUnsharedChange())
    return false;
  feedback_.PlaySoundEffect(kSoundRefused);
  return true;
}

// The snapshot, when asked for, is taken before change() runs, so undo returns to the state before
// it. Candidates are recomputed before the placement signal and redraw so these show them, and the
// step change() returns is recorded last, after the end-of-game check.
void BoardInput::ChangeCell(int slot, int cell, bool snapshot,
                            const std::function<RecordedAction()> &change) {
  ResetTransientState(ctx_);
  if (snapshot)
    SaveUndoState(ctx_);
  const RecordedAction step = change();
  RecomputeAllCandidates(ctx_);
  feedback_.SignalPlacement(slot, cell);
  feedback_.RedrawViewNow();
  AnimateMagicSentences(ctx_);
  feedback_.CheckEndOfGame();
  ctx_.Host->RecordMacroStep(step);
}

// ---- Keys ----

bool BoardInput::TypeSymbol(char key) {
  GridSet &set = ctx_.Grids;
  const int cell = set.FocusCell;
  const int slot = set.FocusGrid;
  // A focus cell outside 0..CellLimit-1 returns false: the key was not handled here.
  if (!HasGrid() || cell < 0 || cell >= ctx_.Geo.CellLimit)
    return false;
  if (!IsMainGrid(slot)) {
    // The expert edits a reference grid's numbers digit by digit.
    if (!Expert() || key < '0' || key > '9')
      return false;
    GridRecord &grid = Grid(slot);
    if (CellRecord *record = Cell(slot, cell)) {
      // The digit is appended to the stored number: 4 then '7' gives 47; the clamp keeps the
      // number that gets shifted within 0..kMaxWidth. No undo snapshot or macro step is made.
      const int value = std::clamp(record->Value, 0, kMaxWidth) * 10 + (key - '0');
      SetCellValue(ctx_, grid, cell, value, kActionGive);
      RecomputeAllCandidates(ctx_);
      feedback_.RedrawViewNow();
    }
    return true;
  }
  // In numeral entry the key goes to ClueDefinitions, which returns the new focus cell; the undo
  // snapshot is taken before it. For cells at or past NCells the key is consumed without effect.
  if (Entry.Mode == EntryMode::Numeral) {
    if (cell < ctx_.Geo.NCells) {
      ResetTransientState(ctx_);
      SaveUndoState(ctx_);
      set.FocusCell = ClueDefinitions(ctx_, selection_, feedback_, true).TypeNumeral(cell, key);
    }
    return true;
  }
  // A Magic Sentence grid's letters stand for its values.
  const std::string magic =
      Symbols() == kSymbolLetters ? MagicSentenceLetters(ctx_.Grids, ctx_.Geo.GridWidth) : "";
  // With letters shown on a Magic Sentence grid the key is looked up in the sentence's letters;
  // otherwise as a symbol of the current mode. Zero means the key places nothing.
  const int value =
      magic.empty() ? PlaceableValue(key, Symbols(), ctx_.Geo.GridWidth) : MagicLetterValue(magic, key);
  // A key that is a symbol of the mode but places nothing here still counts as handled; any other
  // key returns false for the caller to use.
  if (value == 0)
    return ValueOfSymbolKey(key, Symbols()) != 0;
  TypeValue(slot, cell, value);
  return true;
}

void BoardInput::TypeValue(int slot, int cell, int value) {
  const CellRecord *record = Cell(slot, cell);
  if (!record)
    return;
  // Cells at or past NCells are not playing cells: a first symbol there toggles a pencil mark
  // instead of placing a value.
  const bool playing = cell < ctx_.Geo.NCells;
  // The cell after the last playing cell wraps to 0, for sequential entry.
  const int next = cell + 1 < ctx_.Geo.NCells ? cell + 1 : 0;
  // In sequential entry a clue is skipped by moving on without change; otherwise only the expert
  // may overwrite it.
  if (IsClue(*record)) {
    if (Entry.Mode == EntryMode::Sequential) {
      StepFocus(slot, next);
      return;
    }
    if (!Expert())
      return;
  }
  if (Refused(slot, cell))
    return;
  GridRecord &grid = Grid(slot);
  // Single-value problems force value entry on every key, so no second symbol turns into a
  // candidate.
  if (settings_.general.probType == kProbTypeSingleValue)
    Entry.ValueEntry = 1;
  const bool sequential = Entry.Mode == EntryMode::Sequential;
  ChangeCell(slot, cell, true, [&]() -> RecordedAction {
    if (sequential) {
      SetCellValue(ctx_, grid, cell, value, kActionPlace);
      return SetCellStep(slot, cell, value);
    }
    // The first symbol typed into a cell places it as the value.
    if (Entry.ValueEntry == 1) {
      RecordedAction step = SetCellStep(slot, cell, value);
      if (playing) {
        SetCellValue(ctx_, grid, cell, value, kActionPlace);
      } else {
        SetCellValue(ctx_, grid, cell, value, kActionTogglePencil);
        // A pencil toggle is recorded in place of the set-cell step, with the same cell, value and
        // slot.
        step = RecordedAction{kStepSetPencil, {}, {cell, value, kMarkToggleArg, slot}};
      }
      // A second symbol in the same cell marks candidates beside the value.
      if (settings_.general.probType != kProbTypeSingleValue)
        Entry.ValueEntry = 0;
      return step;
    }
    // Candidate entry: the symbol toggles a pencil mark, and the marks that remain decide what is
    // done and recorded.
    SetCellValue(ctx_, grid, cell, value, kActionTogglePencil);
    const CellRecord &marked = grid.Cells[static_cast<size_t>(cell)];
    const int marks = CountMarks(ctx_.Geo, marked);
    // The last mark removed leaves the cell empty: it is cleared and recorded as set to 0.
    if (marks == 0) {
      ClearCellMove(ctx_, grid, cell);
      return SetCellStep(slot, cell, 0);
    }
    // A single mark left in a playing cell becomes its value, e.g. marks {3} place 3, recorded as
    // setting 3.
    if (marks == 1 && playing) {
      const int last = FirstPossValue(ctx_.Geo, marked);
      SetCellValue(ctx_, grid, cell, last, kActionPlace);
      return SetCellStep(slot, cell, last);
    }
    return RecordedAction{kStepSetPencil, {}, {cell, value, kMarkToggleArg, slot}};
  });
  // After the value's step, so that a replay places it before it moves on.
  if (sequential)
    StepFocus(slot, next);
}

// The first switch clears ProbableMarkClicked for the editing and navigation keys, so
// ChangeFontSize no longer sees a probable-mark click made before them; Escape, Home, Insert and
// End keep it.
void BoardInput::Key(BoardKey key) {
  if (!HasGrid())
    return;
  switch (key) {
  case BoardKey::Backspace:
  case BoardKey::Tab:
  case BoardKey::Enter:
  case BoardKey::PageUp:
  case BoardKey::PageDown:
  case BoardKey::Left:
  case BoardKey::Up:
  case BoardKey::Right:
  case BoardKey::Down:
    Entry.ProbableMarkClicked = false;
    break;
  default:
    break;
  }
  switch (key) {
  case BoardKey::Backspace:
    KeyBackspace();
    return;
  case BoardKey::Tab:
    KeyTab();
    return;
  case BoardKey::Enter:
    // Enter returns to normal entry with the next symbol placing a value, and is recorded as an
    // input reset.
    ResetTransientState(ctx_);
    Entry.Mode = EntryMode::Normal;
    Entry.ValueEntry = 1;
    RecomputeAllCandidates(ctx_);
    feedback_.RedrawViewNow();
    Record(kStepResetInput, {kResetInputArg});
    return;
  case BoardKey::Escape:
    // Read by a search the player starts later only as its own stop; harmless when idle.
    Grid(ctx_.Grids.FocusGrid).SearchStop = 1;
    return;
  case BoardKey::PageUp:
    // PageUp shows the earlier search level, PageDown the next one.
    ShowSearchLevel(ctx_.Solutions.ShownLevel - 1);
    return;
  case BoardKey::PageDown:
    ShowSearchLevel(ctx_.Solutions.ShownLevel + 1);
    return;
  case BoardKey::Home:
    feedback_.ReferenceGridKey(0);
    return;
  case BoardKey::Insert:
    feedback_.ReferenceGridKey(1);
    return;
  case BoardKey::End:
    feedback_.ReferenceGridKey(2);
    return;
  case BoardKey::Left:
  case BoardKey::Up:
  case BoardKey::Right:
  case BoardKey::Down:
    MoveFocusBy(key);
    return;
  }
}

// Returns false when not in expert mode or for an unknown key, so the caller may use the key
// otherwise. Each flag flips between 0 and 1, any value other than 1 becoming 1, and the change is
// announced.
bool BoardInput::ExpertKey(char key) {
  if (!Expert())
    return false;
  auto toggle = [&](int32_t &flag, std::string_view name) {
    flag = flag == 1 ? 0 : 1;
    ctx_.Host->AddInfoMessage(std::string(flag == 1 ? "Enable " : "Disable ") + std::string(name));
  };
  switch (key) {
  case 'E':
    toggle(Entry.StepFile, "StepFile");
    return true;
  case 'U':
    toggle(Entry.TimerOn, "Timer");
    return true;
  case 'V':
    toggle(Entry.PrintFile, "PrintFile");
    return true;
  default:
    return false;
  }
}

void BoardInput::KeyBackspace() {
  GridSet &set = ctx_.Grids;
  if (!IsMainGrid(set.FocusGrid)) {
    // The expert takes the last digit off a reference grid's number.
    const CellRecord *record = Cell(set.FocusGrid, set.FocusCell);
    if (!Expert() || !record)
      return;
    // The last digit is dropped: 47 becomes 4, and 4 becomes 0, which clears the cell instead of
    // giving 0.
    const int value = record->Value / 10;
    SetCellValue(ctx_, Grid(set.FocusGrid), set.FocusCell, value, value == 0 ? kActionClear : kActionGive);
    RecomputeAllCandidates(ctx_);
    feedback_.RedrawViewNow();
    return;
  }
  // The input reset is recorded even when the focus check below stops here, so a replay resets
  // input the same way.
  ResetTransientState(ctx_);
  Record(kStepResetInput, {kResetInputArg});
  const int cell = set.FocusCell;
  // A focus outside the navigable records is moved to cell 0 instead of clearing anything.
  if (cell < 0 || cell >= NavigableRecords()) {
    StepFocus(set.FocusGrid, 0);
    return;
  }
  const CellRecord *record = Cell(set.FocusGrid, cell);
  if (!record || (IsClue(*record) && !Expert()) || Refused(set.FocusGrid, cell))
    return;
  // One undo snapshot covers the clear; value entry is restored so the next symbol places a value.
  SaveUndoState(ctx_);
  ClearCellMove(ctx_, Grid(set.FocusGrid), cell);
  Entry.ValueEntry = 1;
  RecomputeAllCandidates(ctx_);
  feedback_.RedrawViewNow();
  Record(kStepSetCell, {cell, std::nullopt, 0, set.FocusGrid});
}

// With two or more main grids shown and normal entry, Tab keeps the cell and moves to the next
// grid in Order, wrapping to Order[0] after the last one or when the next slot is not a main grid;
// a focus of -1 lands on cell 0. Otherwise it steps to the next navigable record, wrapping to 0.
void BoardInput::KeyTab() {
  GridSet &set = ctx_.Grids;
  const int cell = set.FocusCell;
  if (CountShownMainGrids(set) >= 2 && Entry.Mode == EntryMode::Normal) {
    const int pos = FindInGridOrder(set, set.FocusGrid);
    int next = pos >= 0 && pos + 1 < UsedOrderCount(set) ? set.Order[static_cast<size_t>(pos + 1)] : -1;
    if (!IsMainGrid(next))
      next = set.Order[0];
    Entry.ValueEntry = 1;
    StepFocus(next, std::max(cell, 0));
    return;
  }
  StepFocus(set.FocusGrid, cell >= 0 && cell + 1 < NavigableRecords() ? cell + 1 : 0);
}

void BoardInput::MoveFocusBy(BoardKey arrow) {
  const GridGeometry &geo = ctx_.Geo;
  const int limit = NavigableRecords();
  const int width = geo.GridWidth;
  const int lastRowStart = (geo.NRows - 1) * width;
  int cell = ctx_.Grids.FocusCell;
  // A focus outside the navigable records goes to cell 0 whatever the arrow.
  if (cell < 0 || cell >= limit) {
    cell = 0;
  } else {
    switch (arrow) {
    case BoardKey::Left:
      // Left from cell 0 wraps to the last cell of the last row: 80 on a 9 x 9 grid.
      cell = cell == 0 ? geo.NRows * width - 1 : cell - 1;
      break;
    case BoardKey::Right:
      cell = cell + 1 < limit ? cell + 1 : 0;
      break;
    case BoardKey::Up:
      // Up from the top row goes to the same column in the last row: cell 2 on a 9-wide grid goes
      // to 74.
      cell = cell < width ? cell + lastRowStart : cell - width;
      break;
    case BoardKey::Down:
      // Down from the last row wraps to the top row, 74 to 2; cells at or past NCells always move
      // down by one row width.
      cell = cell >= lastRowStart && cell < geo.NCells ? cell - lastRowStart : cell + width;
      break;
    default:
      break;
    }
    // A result outside the navigable records falls back to cell 0.
    if (cell < 0 || cell >= limit)
      cell = 0;
  }
  Entry.ValueEntry = 1;
  StepFocus(ctx_.Grids.FocusGrid, cell);
}

// ---- Mouse ----

int BoardInput::PlaceValue(int slot, int cell, int value) {
  const CellRecord *record = Cell(slot, cell);
  if (!IsMainGrid(slot) || !record || cell >= ctx_.Geo.NCells || value < 1 || value > ctx_.Geo.GridWidth ||
      value > kMaxWidth || (IsClue(*record) && !Expert()) || Refused(slot, cell))
    return 0;
  ChangeCell(slot, cell, true, [&] {
    SetCellValue(ctx_, Grid(slot), cell, value, kActionPlace);
    return SetCellStep(slot, cell, value);
  });
  return 1;
}

int BoardInput::DropPiece(int slot, int piece, int grabbed, int cell) {
  const GridGeometry &geo = ctx_.Geo;
  if (!IsMainGrid(slot) || cell < 0 || cell >= geo.NCells)
    return 0;
  GridRecord &grid = Grid(slot);
  if (piece < 0 || piece >= grid.Lists.Pieces.Size())
    return 0;
  PuzzlePiece &p = grid.Lists.Pieces.Items[static_cast<size_t>(piece)];
  // The cell count is clamped to kMaxPieceDigits so that Digits is never indexed past its end.
  const int n = std::clamp<int>(p.NCells, 0, kMaxPieceDigits);
  if (grabbed < 0 || grabbed >= n)
    return 0;
  const bool mirror = p.Mirror != 0;
  // The grabbed piece cell lands on the dropped-on cell; every other piece cell keeps its offset
  // from it.
  const auto [grabX, grabY] = PieceCellOffset(geo, p, grabbed, p.Rotation, mirror);
  // The grid cell under piece cell k, -1 when it falls off the grid or on a given of another digit.
  // The grab offsets are copied in: clang 14 cannot capture a structured binding.
  auto target = [&, grabX = grabX, grabY = grabY](int k) {
    const auto [x, y] = PieceCellOffset(geo, p, k, p.Rotation, mirror);
    const int col = cell % geo.NCols + x - grabX;
    const int row = cell / geo.NCols + y - grabY;
    if (col < 0 || row < 0 || col >= geo.NCols || row >= geo.NRows)
      return -1;
    const CellRecord &at = grid.Cells[static_cast<size_t>(row * geo.NCols + col)];
    const int digit = TurnedDigit(grid, p.Digits[static_cast<size_t>(k)], p.Rotation, mirror);
    return at.Status == kStatusFixed && digit > 0 && at.Value != digit ? -1 : row * geo.NCols + col;
  };
  // Only the first piece cell is tested before the undo snapshot.
  if (target(0) < 0 || OutOfTurn())
    return 0; // nothing would be laid: no undo step either
  int laid = 0;
  ResetTransientState(ctx_);
  SaveUndoState(ctx_);
  // Laying stops at the first piece cell that falls off the grid or meets a given of another
  // digit; the cells before it stay laid, and the piece counts as placed only when all n were
  // laid.
  for (int k = 0; k < n; ++k) {
    const int at = target(k);
    if (at < 0)
      break;
    CellRecord &cellRecord = grid.Cells[static_cast<size_t>(at)];
    const int digit = TurnedDigit(grid, p.Digits[static_cast<size_t>(k)], p.Rotation, mirror);
    // Under piece parity a digit sets only the cell's OddEven (digit % 2) and no value; otherwise
    // the digit is placed, but fixed cells keep their value.
    if (digit > 0 && grid.Lists.PieceParity == 1)
      cellRecord.OddEven = static_cast<int8_t>(digit % 2);
    else if (digit > 0 && cellRecord.Status != kStatusFixed)
      SetCellValue(ctx_, grid, at, digit, kActionPlace);
    // On Battleship grids every covered cell is also marked as a boat part.
    if (Meets(grid.GridVar, kVarBattleShip))
      SetBoatMark(geo, grid, at, kBoatPart, settings_.general.autoNoBoat == 1);
    ++laid;
  }
  if (laid == n)
    p.Placed = 1;
  // The placement sequence, but no macro step: a drop has none of its own.
  RecomputeAllCandidates(ctx_);
  feedback_.SignalPlacement(slot, cell);
  feedback_.RedrawViewNow();
  AnimateMagicSentences(ctx_);
  feedback_.CheckEndOfGame();
  // Returns 1 when at least one cell was laid.
  return laid > 0 ? 1 : 0;
}

// On tiled grids a turn mirrors the piece when mirroring is allowed, else turns it half round when
// bit 0b100 of the allowed rotations is set; other grids turn a quarter only when all four
// rotations are allowed. Rotation stays in 0..3, e.g. 3 + 1 gives 0.
void BoardInput::TurnPiece(int slot, int piece) {
  if (!IsMainGrid(slot))
    return;
  GridRecord &grid = Grid(slot);
  if (piece < 0 || piece >= grid.Lists.Pieces.Size())
    return;
  PuzzlePiece &p = grid.Lists.Pieces.Items[static_cast<size_t>(piece)];
  const PieceTurns turns = AllowedPieceTurns(grid, p);
  if (Meets(grid.GridVar, kVarTiled)) {
    if (turns.Mirror)
      p.Mirror = static_cast<int16_t>(p.Mirror == 0 ? 1 : 0);
    else if ((turns.Rotations & 0b100u) != 0)
      p.Rotation = static_cast<int16_t>((p.Rotation + 2) % 4);
  } else if (turns.Rotations == 0b1111u) {
    p.Rotation = static_cast<int16_t>((p.Rotation + 1) % 4);
  }
  ShowPuzzlePieces(ctx_, grid); // a turned tile reads its digits turned
}

void BoardInput::MarkBoats(int slot, int cell, int mark) {
  const GridGeometry &geo = ctx_.Geo;
  if (!IsMainGrid(slot) || cell < 0 || cell >= geo.NCells)
    return;
  GridRecord &grid = Grid(slot);
  ResetTransientState(ctx_);
  SaveUndoState(ctx_);
  const bool autoWater = settings_.general.autoNoBoat == 1;
  bool first = true;
  auto mark1 = [&](int at) {
    SetBoatMark(geo, grid, at, mark, autoWater);
    // Only the first step lacks kSameUndoStepArg, so a replay groups all the marks under the one
    // undo snapshot taken above.
    Record(kStepSetBoat, {at, mark, slot, first ? std::nullopt : std::optional<int32_t>(kSameUndoStepArg)});
    first = false;
  };
  // A click on a selected cell marks every selected cell of this grid; otherwise only that cell is
  // marked and focused.
  if (FindSelection(selection_, cell, slot) >= 0) {
    for (int k = 0; k < selection_.Count; ++k) {
      const SelectionPair &pair = selection_.Pairs[static_cast<size_t>(k)];
      if (pair.Grid == slot)
        mark1(pair.Cell);
    }
  } else {
    mark1(cell);
    StepFocus(slot, cell);
  }
  RecomputeAllCandidates(ctx_);
  feedback_.RedrawViewNow();
}

void BoardInput::ClearGridBoats(int slot) {
  if (!IsMainGrid(slot))
    return;
  ResetTransientState(ctx_);
  SaveUndoState(ctx_);
  for (CellRecord &cell : Grid(slot).PlayingCells(ctx_.Geo))
    cell.Boat = kBoatNone;
  RecomputeAllCandidates(ctx_);
  feedback_.RedrawViewNow();
  // The whole clear is recorded as one step over kEveryCellArg.
  Record(kStepSetBoat, {kEveryCellArg, kBoatNone, slot});
}

// A negative piece marks every piece of the grid; no candidates are recomputed and no macro step
// is recorded.
void BoardInput::MarkPieceFound(int slot, int piece, bool found) {
  if (!IsMainGrid(slot))
    return;
  GridRecord &grid = Grid(slot);
  ResetTransientState(ctx_);
  SaveUndoState(ctx_);
  for (int i = 0; i < grid.Lists.Pieces.Size(); ++i)
    if (piece < 0 || piece == i)
      grid.Lists.Pieces.Items[static_cast<size_t>(i)].Found = static_cast<int16_t>(found ? 1 : 0);
  feedback_.RedrawViewNow();
}

void BoardInput::TogglePencilMark(int slot, int cell, int value) {
  const CellRecord *record = Cell(slot, cell);
  // Cells whose Status is at or below kStatusFixed are refused, as are values outside 1..GridWidth
  // and kMaxWidth.
  if (!IsMainGrid(slot) || !record || value < 1 || value > ctx_.Geo.GridWidth || value > kMaxWidth ||
      record->Status <= kStatusFixed || Refused(slot, cell))
    return;
  ResetTransientState(ctx_);
  SaveUndoState(ctx_);
  SetCellValue(ctx_, Grid(slot), cell, value, kActionTogglePencil);
  // Removing the last mark clears the cell, as a move.
  if (CountMarks(ctx_.Geo, Grid(slot).Cells[static_cast<size_t>(cell)]) == 0)
    ClearCellMove(ctx_, Grid(slot), cell);
  RecomputeAllCandidates(ctx_);
  feedback_.RedrawViewNow();
  Record(kStepSetPencil, {cell, value, kMarkToggleArg, slot});
}

// Flips the bit straight in Marks: no refusal checks, no undo snapshot, no candidate update, only
// the one cell repainted. Any slot Cell accepts may be changed, reference grids included.
void BoardInput::ToggleProbableMark(int slot, int cell, int value) {
  CellRecord *record = Cell(slot, cell);
  if (!record || value < 1 || value > ctx_.Geo.GridWidth || value > kMaxWidth ||
      record->Status <= kStatusFixed)
    return;
  record->Marks ^= ValueBit(value);
  // Read by ChangeFontSize when it chooses which font to change.
  Entry.ProbableMarkClicked = true;
  feedback_.RepaintCell(slot, cell);
  Record(kStepSetProbable, {cell, value, kMarkToggleArg, slot});
}

void BoardInput::WheelStep(int away) {
  GridSet &set = ctx_.Grids;
  if (!HasGrid() || away == 0 || set.FocusCell == kFocusMessagePanel)
    return; // the view scrolls its message panel itself
  const int slot = set.FocusGrid;
  const int cell = set.FocusCell;
  const CellRecord *record = Cell(slot, cell);
  // Away from a main grid's playing cell the wheel browses search levels instead of values.
  if (cell < 0 || cell >= ctx_.Geo.NCells || !IsMainGrid(slot) || !record) {
    // Away from the player the earlier solution, towards him the next one.
    ShowSearchLevel(ctx_.Solutions.ShownLevel + (away > 0 ? -1 : 1));
    return;
  }
  if (IsClue(*record) && !Expert()) {
    feedback_.PlaySoundEffect(kSoundRefused);
    return;
  }
  if (Refused(slot, cell))
    return;
  // Away from the player the value falls (empty, W, ..., 1, empty); towards him it climbs.
  const int width = ctx_.Geo.GridWidth;
  // A cell in conflict or beyond counts as empty. With width 9, turning away goes empty, 9, 8,
  // ..., 1, empty; turning towards goes empty, 1, ..., 9, empty.
  const int current = record->Status < kStatusConflict ? std::clamp(record->Value, 0, width) : 0;
  int value = 0;
  if (away > 0)
    value = current == 0 ? width : current - 1;
  else
    value = current >= width ? 0 : current + 1;
  // Only the first wheel step on a grid takes an undo snapshot; later steps carry kSameUndoStepArg
  // in Ints[4], so a run of turns undoes as one step. ChangeFontSize clears the flag for the
  // current grid.
  const bool snapshot = !Entry.WheelSnapshot[static_cast<size_t>(slot)];
  Entry.WheelSnapshot[static_cast<size_t>(slot)] = true;
  ChangeCell(slot, cell, snapshot, [&] {
    if (value == 0)
      ClearCellMove(ctx_, Grid(slot), cell);
    else
      SetCellValue(ctx_, Grid(slot), cell, value, kActionPlace);
    RecordedAction step = SetCellStep(slot, cell, value);
    if (!snapshot)
      step.Ints[4] = kSameUndoStepArg;
    return step;
  });
}

// ---- Selection ----

void BoardInput::MoveFocus(int slot, int cell) {
  // The selection before the change is kept so that feedback can tell what changed; nothing is
  // recorded here.
  const SelectionList before = selection_;
  SetFocusCell(selection_, ctx_.Grids, ctx_.Geo, cell, slot);
  feedback_.SelectionChanged(before);
}

void BoardInput::StepFocus(int slot, int cell) {
  MoveFocus(slot, cell);
  // Recorded as a single-select click, the cell offset by kClickCellBase.
  Record(kStepClick, {kClickCellBase + cell, slot, static_cast<int32_t>(SelectMode::Single)});
}

void BoardInput::SelectCell(int slot, int cell, SelectMode mode) {
  const SelectionList before = selection_;
  switch (mode) {
  case SelectMode::Single:
    SetFocusCell(selection_, ctx_.Grids, ctx_.Geo, cell, slot);
    break;
  case SelectMode::Range:
    AddRangeToSelection(selection_, ctx_.Grids, ctx_.Geo, cell, slot);
    break;
  case SelectMode::Add:
    AddCellToSelection(selection_, ctx_.Grids, cell, slot);
    break;
  }
  feedback_.SelectionChanged(before);
  // The message panel is clicked as itself (-2), a cell as 100 + its index.
  Record(kStepClick, {cell >= 0 ? kClickCellBase + cell : cell, slot, static_cast<int32_t>(mode)});
}

void BoardInput::SelectNumberBarValue(int value) {
  // Values outside 1..GridWidth are ignored, with no sound either.
  if (value < 1 || value > ctx_.Geo.GridWidth)
    return;
  // Every cell showing the value plays: its picture once, or a pulse round its symbol.
  const bool pictures = Symbols() == kSymbolPictures;
  // Animations run only with pictures shown or displayBarAreaIdem on, and the click is recorded
  // only for the latter; cells in conflict or beyond are skipped, and the pick sound always plays.
  if (pictures || settings_.general.displayBarAreaIdem == 1) {
    if (settings_.general.displayBarAreaIdem == 1)
      Record(kStepClick, {value});
    const int mode = pictures ? kAnimOnce : kAnimPulse;
    const GridSet &set = ctx_.Grids;
    for (int pos = 0; pos < UsedOrderCount(set); ++pos) {
      const int slot = set.Order[static_cast<size_t>(pos)];
      if (!IsMainGrid(slot))
        continue;
      const std::span<CellRecord> cells = Grid(slot).PlayingCells(ctx_.Geo);
      for (size_t cell = 0; cell < cells.size(); ++cell)
        if (cells[cell].Status < kStatusConflict && cells[cell].Value == value)
          ctx_.Host->StartCellAnimation(Grid(slot), static_cast<int>(cell), kValuePicture, mode, 1);
    }
    feedback_.StartBarAnimation(value, mode);
  }
  feedback_.PlaySoundEffect(kSoundPickOrDrop);
}

void BoardInput::ToggleGridRule(VariantWords bits) {
  GridRecord &grid = ctx_.Grids.Main[static_cast<size_t>(CurrentGridSlot(ctx_.Grids))];
  // XOR flips exactly the requested rule bits. Switching diagonals also sets both diagonal regions
  // on or off and rebuilds the regions; there is no undo snapshot and no macro step.
  grid.GridVar = grid.GridVar ^ bits;
  if (Meets(bits, kVarDiagonal)) {
    const int16_t on = Meets(grid.GridVar, kVarDiagonal) ? 1 : 0;
    grid.Lists.RegionOn[0] = grid.Lists.RegionOn[1] = on;
    RebuildGridRegions(ctx_, grid);
  }
  UpdatePossibles(ctx_, -1, -1, -1, 1);
  feedback_.RedrawViewNow();
}

void BoardInput::ClickGridTab(int tab, bool add) {
  GridSet &set = ctx_.Grids;
  const int grids = UsedAllCount(set);
  if (tab < 0 || tab > grids)
    return;
  // Tab 0 shows every grid in identity order; tab k stands for grid k - 1.
  const int grid = tab - 1;
  const int shown = UsedOrderCount(set);
  // Without add only that grid is shown. With add, a grid not shown is appended and Order sorted,
  // e.g. {0, 2} plus grid 1 gives {0, 1, 2}; a shown grid is removed by shifting the later entries
  // left, but never the last one shown.
  if (tab == 0) {
    set.Order = GridSet::IdentityOrder();
    set.OrderCount = grids;
  } else if (!add) {
    set.Order[0] = grid;
    set.OrderCount = 1;
  } else if (const int pos = FindInGridOrder(set, grid); pos < 0) {
    set.Order[static_cast<size_t>(shown)] = grid;
    set.OrderCount = shown + 1;
    std::sort(set.Order.begin(), set.Order.begin() + set.OrderCount);
  } else if (shown >= 2) {
    std::move(set.Order.begin() + pos + 1, set.Order.begin() + shown, set.Order.begin() + pos);
    set.OrderCount = shown - 1;
  }
  // Focus moves to the first shown grid when its own grid is no longer shown.
  if (FindInGridOrder(set, set.FocusGrid) < 0)
    MoveFocus(set.Order[0], set.FocusCell);
  feedback_.RedrawViewNow();
  Record(kStepClick, {kClickGridTab, tab, add ? static_cast<int32_t>(SelectMode::Add) : 0});
}

void BoardInput::ShowSearchLevel(int level) {
  // The search history records its own step, only when the level is shown.
  ReinitGrids(ctx_, 0, 1, 1, 1);
  // Candidates are recomputed only when ShowSearchSolution returns 1.
  if (ShowSearchSolution(ctx_, level) == 1)
    RecomputeAllCandidates(ctx_);
  feedback_.RedrawViewNow();
}

// ---- Edit commands ----

bool BoardInput::CanUndo() const { return HasGrid() && quorbel::CanUndo(ctx_.Undo); }

bool BoardInput::CanRedo() const { return HasGrid() && quorbel::CanRedo(ctx_.Undo); }

void BoardInput::EditUndo() {
  // Refused when there is nothing to undo or the change is refused as unshared. After the restore
  // the grids are reinitialised and candidates recomputed before the redraw.
  if (!CanUndo() || Unshared())
    return;
  UndoLastState(ctx_);
  ReinitGrids(ctx_, 1, 1, 1, 0);
  RecomputeAllCandidates(ctx_);
  feedback_.RedrawViewNow();
  Record(kStepUndo, {1});
}

void BoardInput::EditRedo() {
  // Same order as undo, applied to the redo state.
  if (!CanRedo() || Unshared())
    return;
  ReDo(ctx_);
  ReinitGrids(ctx_, 1, 1, 1, 0);
  RecomputeAllCandidates(ctx_);
  feedback_.RedrawViewNow();
  Record(kStepRedo, {1});
}

void BoardInput::EditClear() {
  GridSet &set = ctx_.Grids;
  // A reference grid may be cleared only by the expert, and not out of turn.
  if (!HasGrid() || (!IsMainGrid(set.FocusGrid) && !Expert()) || OutOfTurn())
    return;
  ResetTransientState(ctx_);
  // With two or more cells selected, one undo snapshot covers every clear. Each selected cell must
  // be on a main grid, not a clue unless Expert() holds, and not refused as settled; a refused
  // cell is skipped silently and the rest are cleared.
  if (selection_.Count >= 2) {
    SaveUndoState(ctx_);
    for (int i = 0; i < std::min(selection_.Count, kMaxSelection); ++i) {
      const SelectionPair pair = selection_.Pairs[static_cast<size_t>(i)];
      const CellRecord *record = Cell(pair.Grid, pair.Cell);
      if (IsMainGrid(pair.Grid) && record && (Expert() || !IsClue(*record)) &&
          !feedback_.RefuseSettledCell(pair.Cell))
        ClearCellMove(ctx_, Grid(pair.Grid), pair.Cell);
    }
    RecomputeAllCandidates(ctx_);
    feedback_.RedrawViewNow();
    Record(kStepResetInput, {kResetInputArg});
    // Recorded as an input reset, then one set-cell step over the selected cells.
    Record(kStepSetCell, {kSelectedCellsArg, std::nullopt, 0});
    return;
  }
  const int cell = set.FocusCell;
  // One cell: the same checks and steps as Backspace, but the focus does not move.
  const CellRecord *record = Cell(set.FocusGrid, cell);
  if (cell < 0 || cell >= NavigableRecords() || !record || (IsClue(*record) && !Expert()) ||
      Refused(set.FocusGrid, cell))
    return;
  SaveUndoState(ctx_);
  ClearCellMove(ctx_, Grid(set.FocusGrid), cell);
  RecomputeAllCandidates(ctx_);
  feedback_.RedrawViewNow();
  Record(kStepSetCell, {cell, std::nullopt, 0, set.FocusGrid});
}

void BoardInput::EditSelectAll() {
  if (!HasGrid())
    return;
  const SelectionList before = selection_;
  const int slot = CurrentGridSlot(ctx_.Grids);
  ClearSelection(selection_, ctx_.Grids);
  // At most kMaxSelection cells are selected, counting from cell 0.
  const int last = std::min(ctx_.Geo.NCells, kMaxSelection) - 1;
  for (int cell = 0; cell <= last; ++cell)
    AddCellToSelection(selection_, ctx_.Grids, cell, slot);
  feedback_.SelectionChanged(before);
  // Recorded as the clicks that select the same: the first cell, then Shift on the last (the
  // grids are square, so the rectangle is every cell, added in the same order).
  Record(kStepClick, {kClickCellBase, slot, static_cast<int32_t>(SelectMode::Single)});
  Record(kStepClick, {kClickCellBase + last, slot, static_cast<int32_t>(SelectMode::Range)});
}

void BoardInput::ChangeFontSize(int delta, bool reset) {
  // The next wheel step on the current grid takes a fresh undo snapshot.
  Entry.WheelSnapshot[static_cast<size_t>(CurrentGridSlot(ctx_.Grids))] = false;
  const GridSet &set = ctx_.Grids;
  const CellRecord *focus = Cell(set.FocusGrid, set.FocusCell);
  // The target is chosen from the focus cell, its status, the probable-mark click flag and the
  // problem type; without a focused cell the status counts as empty.
  const FontTarget target = ChooseFontTarget({
      .FocusCell = set.FocusCell,
      .ProbableMarkClicked = Entry.ProbableMarkClicked,
      .NCells = ctx_.Geo.NCells,
      .ProbType = settings_.general.probType,
      .FocusStatus = focus ? focus->Status : kStatusEmpty,
  });
  auto change = [&](FontTarget single) {
    int32_t &offset = FontOffset(settings_.general, single);
    // Reset sets the offset to 0; otherwise the sum is taken in 64 bits and clamped to
    // -kMaxFontOffset..kMaxFontOffset, so a large delta cannot overflow. Each changed target
    // records its own step with its word.
    offset = reset ? 0
                   : static_cast<int32_t>(
                         std::clamp<int64_t>(int64_t{offset} + delta, -kMaxFontOffset, kMaxFontOffset));
    Record(kStepCharSize, {offset}, FontTargetWord(single));
  };
  if (target == FontTarget::All)
    for (FontTarget single : kEveryFontTarget)
      change(single);
  else
    change(target);
  feedback_.SaveSettings();
  feedback_.RedrawViewNow();
}

void BoardInput::SetSymbolMode(int requested, int record) {
  // The mode is chosen from the request, the current mode and the grid width, and applied at once.
  const SymbolMode mode = ChooseSymbolMode(requested, settings_.general.gridCurrDisp, ctx_.Geo.GridWidth);
  settings_.general.gridCurrDisp = mode;
  // Only with record == 1 are settings saved, the view redrawn and the step recorded;
  // SymbolModeChanged is called either way.
  if (record == 1) {
    feedback_.SaveSettings();
    feedback_.RedrawViewNow();
    Record(kStepSymbolMode, {}, SymbolModeWord(mode));
  }
  feedback_.SymbolModeChanged();
}

} // namespace quorbel

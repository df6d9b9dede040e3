/*
 * Runs the player's solving commands on the grid set: a one-value hint, one solving pass, a full
 * solve, a solution search and a walk back through undo to a solvable grid. Hint and solve
 * commands start the same way: they refuse when the set has no cells, is finished or is in
 * contradiction, then reset transient state, save an undo step, read the method mask and update
 * candidates. They then call SolveWithMethods per grid and read its counts from the shared
 * ctx.Methods record. Each command reports through the host's report lines, redraws, and records a
 * macro step so that a replay repeats it.
 */
#include "solver/solve_commands.h"

#include <array>
#include <bit>
#include <string>

#include "engine/engine_context.h"
#include "engine/grid_services.h"
#include "engine/group_rules.h"
#include "engine/message_numbers.h"
#include "engine/propagate.h"
#include "engine/undo_services.h"
#include "engine/update_possibles.h"
#include "platform/clock.h"
#include "solver/search.h"
#include "solver/solution_count.h"
#include "solver/solve_with_methods.h"

namespace quorbel {

namespace {

// Message table entries of the commands (French numbering).

// Command keywords of the script language (their indexes are the macro step codes).
constexpr int32_t kStepSearch = 11;
constexpr int32_t kStepPropose = 16;
constexpr int32_t kStepSolve = 17;
// Integer argument of the SOLVE macro step that marks a single loop, telling a replay apart from a
// full solve, which is recorded with no argument.
constexpr int32_t kOneLoopArg = 1;

constexpr uint32_t kMillisPerSecond = 1000;
// Method names are indexed 1 to 8, matching bits 0 to 7 of MethodRecord::MethodsUsed.
constexpr int kMethodNameCount = 8;

ReportPiece Message(int32_t number, std::vector<int32_t> args = {}) {
  return ReportPiece{ReportPiece::Kind::Message, number, std::move(args)};
}
ReportPiece Piece(ReportPiece::Kind kind) { return ReportPiece{kind, 0, {}}; }
// The group size rides as the piece's only argument, beside the method index.
ReportPiece MethodName(int index, int size) {
  return ReportPiece{ReportPiece::Kind::MethodName, index, {size}};
}

// Integer division truncates, so 2999 ms elapsed reports 2 seconds.
int32_t SecondsSince(uint32_t start) {
  return static_cast<int32_t>(ElapsedMillis(start, TimeGetTime()) / kMillisPerSecond);
}

// The candidate update after a command, with the default modes.
void RefreshAllGrids(EngineContext &ctx) { UpdatePossibles(ctx, -1, kFilterDefault, -1, 1); }

void ReinitAll(EngineContext &ctx) { ResetTransientState(ctx); }

bool HasCells(const EngineContext &ctx) { return ctx.Geo.NCells > 0; }

// A finished grid set and a set in contradiction have nothing to solve.
bool Refused(EngineContext &ctx, SolveCommandHost &host) {
  // The finished check comes first, so a set with no open cells reports finalised whatever its
  // combined state is.
  int32_t message = 0;
  if (ctx.TotalOpenCells == 0)
    message = kMsgGridAlreadyFinalised;
  else if (CombinedGridState(ctx, -1) == kGridContradiction)
    message = kMsgGridInError;
  else
    return false;
  host.AddReport({Message(message)});
  ctx.Host->RedrawViewNow();
  return true;
}

// Slot -1 asks for the combined state of every grid in the set, not one grid.
bool GridSetSolved(EngineContext &ctx) { return CombinedGridState(ctx, -1) == kGridConsistent; }

// A cancelled command keeps its undo step only for the values it had already placed, so that
// the player can still take them back.
// `overLastLine`: the command's own progress line is there to be written over.
int Cancelled(EngineContext &ctx, SolveCommandHost &host, int placed, int32_t link, bool overLastLine) {
  // With nothing placed, the undo step saved at the command's start is dropped, so no empty step
  // is left to undo.
  if (placed == 0)
    CleanLastDo(ctx);
  host.AddHelpValues(placed);
  const SolveReport text = {Message(kMsgSolveAborted, {link})};
  if (overLastLine)
    host.ReplaceReport(text);
  else
    host.AddReport(text);
  ctx.Host->RedrawViewNow();
  return kSolveCancelled;
}

void RecordStep(EngineContext &ctx, int32_t code) { ctx.Host->RecordMacroStep(RecordedAction{.Code = code}); }

} // namespace

// Returns the 1-based index of the lowest set bit, or 0 for an empty mask: 0b1000 gives
// countr_zero 3, so index 4, matching the MethodName indexes.
int LowestBitIndex(uint32_t mask) { return mask == 0 ? 0 : std::countr_zero(mask) + 1; }

int ProposeAtCurrentCell(EngineContext &ctx, SolveCommandHost &host) {
  const GridSet &set = ctx.Grids;
  int cell = set.FocusCell;
  // A focus cell only counts when its grid is among the used main grids, it is in range and its
  // status is at least kStatusEmpty; otherwise -1 asks for a hint anywhere in the set.
  const bool focusGridInUse = set.FocusGrid >= 0 && set.FocusGrid < UsedMainCount(set);
  if (!focusGridInUse || cell < 0 || cell >= ctx.Geo.NCells ||
      set.Main[set.FocusGrid].Cells[cell].Status < kStatusEmpty)
    cell = -1;
  ProposeHint(ctx, host, cell);
  // Returns 1 whatever ProposeHint returned.
  return 1;
}

int ProposeHint(EngineContext &ctx, SolveCommandHost &host, int cell) {
  if (!HasCells(ctx) || Refused(ctx, host))
    return 0;
  const int current = CurrentGridSlot(ctx.Grids);
  const bool oneCell = cell >= 0 && cell < ctx.Geo.NCells;
  // This check runs before SaveUndoState, so a cell already found leaves no undo step behind.
  if (oneCell && ctx.Grids.Main[current].Cells[cell].Status < kStatusConflict) {
    host.AddReport({Message(kMsgCellAlreadyFound)});
    ctx.Host->RedrawViewNow();
    return 0;
  }

  // Transient state is reset before the undo snapshot, so undoing the hint restores a clean grid.
  ReinitAll(ctx);
  SaveUndoState(ctx);
  const MethodMask mask = host.ReadMethodMask();
  MethodRecord &record = ctx.Methods;
  // Reset to -1 so this run's highest method level is measured from scratch.
  record.MaxMethodLevel = -1;
  host.AddReport({Piece(ReportPiece::Kind::StartSolve)});
  UpdatePossibles(ctx, -1, MaskFilterMode(mask), 0, 1);

  // A hint for one cell looks in the grid that cell belongs to, and nowhere else.
  const int first = oneCell ? current : 0;
  const int last = oneCell ? current : UsedMainCount(ctx.Grids) - 1;
  SolveReport text;
  // The loop stops at the first grid whose search placed exactly one value, since text is then no
  // longer empty.
  for (int slot = first; slot <= last && text.empty(); ++slot) {
    if (SolveWithMethods(ctx, mask, ctx.Grids.Main[slot], 1, 1, cell, 1) == kSolveCancelled)
      return Cancelled(ctx, host, record.MethodPlacements, kHelpPropose, true);
    // Only a single placement makes a hint; its method is named from LastMethodBit, and candidates
    // are refreshed so every grid sees the new value.
    if (record.MethodPlacements == 1) {
      text = {Message(kMsgCellFoundWith, {kHelpPropose}),
              MethodName(LowestBitIndex(static_cast<uint32_t>(record.LastMethodBit)), record.LastMethodSize)};
      RefreshAllGrids(ctx);
    }
  }
  const bool placed = !text.empty();
  // With no value placed, the saved undo step is removed and the wording depends on whether one
  // cell was asked about.
  if (!placed) {
    CleanLastDo(ctx);
    text = {Message(oneCell ? kMsgNoProposalInCell : kMsgNoProposal, {kHelpPropose})};
  }
  // Each method bit set in MethodsUsed is named in bit order, with separators between names:
  // MethodsUsed 0b101 gives names 1 and 3, each with MaxGroupSize.
  if (record.MethodsUsed != 0) {
    text.push_back(Piece(ReportPiece::Kind::FiltersActivated));
    bool firstName = true;
    for (int index = 1; index <= kMethodNameCount; ++index) {
      if ((record.MethodsUsed & (1 << (index - 1))) == 0)
        continue;
      if (!firstName)
        text.push_back(Piece(ReportPiece::Kind::Separator));
      text.push_back(MethodName(index, record.MaxGroupSize));
      firstName = false;
    }
  }
  // Replaces the StartSolve line added before solving.
  host.ReplaceReport(text);
  ctx.Host->RedrawViewNow();
  if (placed)
    host.AddHelpValues(1);
  AnimateMagicSentences(ctx);
  if (GridSetSolved(ctx))
    host.GridSetSolved();
  RecordStep(ctx, kStepPropose);
  return 1;
}

int SolveOneLoop(EngineContext &ctx, SolveCommandHost &host) {
  if (!HasCells(ctx) || Refused(ctx, host))
    return 0;
  ReinitAll(ctx);
  SaveUndoState(ctx);
  const MethodMask mask = host.ReadMethodMask();
  MethodRecord &record = ctx.Methods;
  record.MaxMethodLevel = -1;
  // Only this command passes the mask's probable mode to the candidate update; the others pass 0.
  UpdatePossibles(ctx, -1, MaskFilterMode(mask), MaskProbableMode(mask), 1);

  // The values every grid took: the step stays when any grid took one.
  int total = 0;
  for (int slot = 0; slot < UsedMainCount(ctx.Grids); ++slot) {
    // Cleared per grid so each grid's count is added once to the total; a cancel hands over the
    // total so far, so earlier placements keep their undo step.
    record.MethodPlacements = 0;
    const int r = SolveWithMethods(ctx, mask, ctx.Grids.Main[slot], 0, 0, -1, 0);
    total += record.MethodPlacements;
    if (r == kSolveCancelled)
      return Cancelled(ctx, host, total, kHelpOneLoop, false);
  }
  RefreshAllGrids(ctx);
  host.AddReport({Message(kMsgNextIteration, {kHelpOneLoop, total})});
  // A pass that placed nothing leaves no undo step, yet the report still shows the count 0.
  if (total == 0)
    CleanLastDo(ctx);
  ctx.Host->RedrawViewNow();
  host.AddHelpValues(total);
  AnimateMagicSentences(ctx);
  if (GridSetSolved(ctx))
    host.GridSetSolved();
  // SOLVE with 1: one loop, so that a replay takes the same step.
  ctx.Host->RecordMacroStep(RecordedAction{.Code = kStepSolve, .Ints = {kOneLoopArg}});
  return 1;
}

int SolveFull(EngineContext &ctx, SolveCommandHost &host) {
  if (!HasCells(ctx) || Refused(ctx, host))
    return 0;
  host.AddReport({Message(kMsgSolveLaunched, {kHelpFullSolve})});
  ctx.Host->RedrawViewNow();
  ReinitAll(ctx);
  SaveUndoState(ctx);
  const MethodMask mask = host.ReadMethodMask();
  MethodRecord &record = ctx.Methods;
  record.MaxMethodLevel = -1;
  const int filterMode = MaskFilterMode(mask);
  UpdatePossibles(ctx, -1, filterMode, 0, 1);

  const int grids = UsedMainCount(ctx.Grids);
  // done marks grids that reached kGridConsistent; they are skipped, and a skipped turn keeps r at
  // kSolveStopped and counts as a miss.
  std::array<bool, kMaxGrids> done{};
  int total = 0;
  // misses counts turns in a row without a placement and is reset by any placement; with 3 grids,
  // slots 0, 1 and 2 failing in turn bring it to 3 and end the loop.
  int misses = 0;
  int slot = 0;
  for (;;) {
    int r = kSolveStopped;
    if (!done[slot]) {
      GridRecord &grid = ctx.Grids.Main[slot];
      record.MethodPlacements = 0;
      r = SolveWithMethods(ctx, mask, grid, 1, 0, -1, 0);
      total += record.MethodPlacements;
      if (r == kSolveCancelled)
        return Cancelled(ctx, host, total, kHelpFullSolve, true);
      if (r == kSolvePlaced)
        misses = 0;
      // Candidates are updated after every turn so the other grids see the value just placed.
      UpdatePossibles(ctx, -1, filterMode, 0, 1);
      done[slot] = grid.State == kGridConsistent;
    }
    // A grid that took a value goes on; the others pass the turn.
    if (r != kSolvePlaced) {
      ++misses;
      // Only a grid that did not place moves the turn on, so a grid keeps solving while it places.
      slot = (slot + 1) % grids;
    }
    ctx.Host->RedrawViewNow();
    // Once no cell is open, every grid gets one last SolveWithMethods call, its placements added
    // to the total, before leaving the loop.
    if (ctx.TotalOpenCells == 0) {
      for (int s = 0; s < grids; ++s) {
        record.MethodPlacements = 0;
        const int last = SolveWithMethods(ctx, mask, ctx.Grids.Main[s], 0, 0, -1, 0);
        total += record.MethodPlacements;
        if (last == kSolveCancelled)
          return Cancelled(ctx, host, total, kHelpFullSolve, true);
      }
      break;
    }
    if (misses >= grids)
      break;
  }

  // Success when no open cell remains; otherwise jammed, with the count of cells still open.
  SolveReport text = {ctx.TotalOpenCells == 0
                          ? Message(kMsgSolveSucceeded, {kHelpFullSolve, total})
                          : Message(kMsgSolveJammed, {kHelpFullSolve, total, ctx.TotalOpenCells})};
  if (total == 0)
    CleanLastDo(ctx);
  host.ReplaceReport(text);
  ctx.Host->RedrawViewNow();
  host.AddHelpValues(total);
  AnimateMagicSentences(ctx);
  if (GridSetSolved(ctx))
    host.GridSetSolved();
  RecordStep(ctx, kStepSolve);
  return 1;
}

int SearchSolutions(EngineContext &ctx, SolveCommandHost &host) {
  // No Refused check here: only a finished set stops the search, tested after candidates are
  // refreshed.
  if (!HasCells(ctx))
    return 0;
  const int current = CurrentGridSlot(ctx.Grids);
  ReinitAll(ctx);
  RefreshAllGrids(ctx);
  if (ctx.TotalOpenCells == 0) {
    host.AddReport({Message(kMsgGridAlreadyFinalised)});
    return 0;
  }
  host.ReadMethodMask();
  host.AddReport({Message(kMsgSearchLaunched, {kHelpSearchLaunch})});
  host.StartSearchProgress();
  const uint32_t start = TimeGetTime();
  const int limit = ctx.Settings.MaxSearchGrid;
  // The result is the number of solutions found, or kSolveCancelled or kSolveTimeOut; the progress
  // display is stopped whatever the outcome.
  const int r = SearchLinkedSolutions(ctx, -1, 1, limit, 1);
  ctx.Host->StopWaitProgress();
  if (r == kSolveCancelled) {
    host.ReplaceReport({Message(kMsgSearchCancelled, {kHelpSearch})});
    return kSolveCancelled;
  }
  const int32_t seconds = SecondsSince(start);
  ReportPiece text;
  // The limit test runs before the others, so reaching the limit is reported ahead of every other
  // count.
  if (r >= limit) {
    text = Message(kMsgSearchLimitReached,
                   {ctx.SolutionCount, kHelpSearch, kHelpSearchLaunch, kHelpSolutionPages});
  } else if (r == 0) {
    text = Message(kMsgNoGridFound, {kHelpSearch});
    // With no solution found, EndGridSearch is called on the grid that was current when the
    // command started.
    EndGridSearch(ctx, ctx.Grids.Main[current]);
  } else if (r == kSolveTimeOut) {
    text = Message(kMsgSearchTimedOut, {kHelpSearchLaunch});
  } else if (r == 1) {
    text = Message(kMsgOneGridFound, {kHelpSearch, seconds});
  } else {
    text = Message(kMsgGridsFound, {ctx.SolutionCount, kHelpSearch, seconds});
  }
  host.ReplaceReport({text});
  // Only the first ones are kept to be stepped through: the walk numbers those.
  if (r >= limit && ctx.Solutions.StoredCount < ctx.SolutionCount) {
    const std::string kept = std::to_string(ctx.Solutions.StoredCount);
    ctx.Host->AddInfoMessage(ctx.Settings.Language == kLanguageFrench
                                 ? "Les " + kept + " premières sont gardées pour être vues."
                                 : "The first " + kept + " are kept to be seen.");
  }
  ctx.Host->RedrawViewNow();
  // The limit used is recorded so a replay searches with the same bound.
  ctx.Host->RecordMacroStep(RecordedAction{.Code = kStepSearch, .Strings = {"", "Y"}, .Ints = {limit}});
  return 1;
}

// Undoes saved states one at a time, asking each time whether at least one solution exists (limit
// 1), until one does or undo runs out. Cancel and time-out also end the walk, since the loop only
// goes on while the result is 0.
int BackToGoodSolution(EngineContext &ctx, SolveCommandHost &host) {
  if (!HasCells(ctx))
    return 0;
  ReinitAll(ctx);
  host.ReadMethodMask();
  if (!CanUndo(ctx.Undo)) {
    host.AddReport({Message(kMsgNothingToUndo)});
    return 0;
  }
  host.AddReport({Message(kMsgBackSearchLaunched, {kHelpBackToGood})});
  ctx.Host->RedrawViewNow();
  const uint32_t start = TimeGetTime();

  const auto hasSolution = [&] { return SearchLinkedSolutions(ctx, -1, 0, 1, 0); };
  int r = hasSolution();
  // Records whether the grid already had a solution before any undo, which picks the "grid OK"
  // report over "good grid found".
  const bool fineAsItWas = r > 0;
  bool outOfSteps = false;
  while (r == 0) {
    if (!CanUndo(ctx.Undo)) {
      outOfSteps = true;
      break;
    }
    UndoLastState(ctx);
    // Candidates are refreshed after each undo so the search works on the restored grid.
    RefreshAllGrids(ctx);
    r = hasSolution();
  }

  ReportPiece text;
  // A cancel or time-out is reported ahead of running out of steps or having found a grid.
  if (r == kSolveCancelled)
    text = Message(kMsgSearchCancelled, {kHelpBackToGood});
  else if (r == kSolveTimeOut)
    text = Message(kMsgSearchTimedOut, {kHelpBackToGood});
  else if (outOfSteps)
    text = Message(kMsgNoGoodGrid, {kHelpBackToGood});
  else if (fineAsItWas)
    text = Message(kMsgGridOk, {kHelpBackToGood});
  else
    text = Message(kMsgGoodGridFound, {kHelpBackToGood, SecondsSince(start)});
  host.ReplaceReport({text});
  // A final reset and refresh leave transient state and candidates matching whichever grid the
  // walk stopped on.
  ReinitAll(ctx);
  RefreshAllGrids(ctx);
  ctx.Host->RedrawViewNow();
  return r == kSolveCancelled ? kSolveCancelled : 1;
}

} // namespace quorbel

// The script's solving commands: search, hint, full solve and optimisation, the reference grid,
// and the stored search solutions shown.
#include <algorithm>

#include "app/macro_commands.h"
#include "app/message_format.h"
#include "app/message_table.h"
#include "engine/grid_copy.h"
#include "engine/grid_services.h"
#include "engine/reference_grids.h"
#include "engine/search_history.h"
#include "engine/undo_services.h"
#include "engine/update_possibles.h"

namespace quorbel {

namespace {

// Message number passed to MessageFormat for the panel line that gets the 1-based grid number.
constexpr int kMsgReferenceShown = 1;

int Search(MacroCommandContext &c, const MacroCall &call) {
  // The first number caps the solutions counted and is raised to at least 1, so a missing, zero or
  // negative one still searches for one. The second argument's IsY decides whether they are kept
  // for display.
  const int found = c.Services.Solver.Search(std::max(1, call.Number(1)), call.IsY(2));
  // A stopped search ends the step with no message and no redraw.
  if (found == kComputationStopped)
    return kMacroStepStopped;
  c.Services.Messages.Show(FormatPanelText(OwnText("Search Done with result: %d"), {found}));
  c.Services.Board.Redraw();
  return kMacroStepDone;
}

int Prop1(MacroCommandContext &c, const MacroCall &) {
  // Only a stop matters here; any other result of the proposal counts as done.
  return c.Services.Solver.Propose() == kComputationStopped ? kMacroStepStopped : kMacroStepDone;
}

// SOLVE: the full solve; with 1, the menu's one loop (older scripts write no number).
int Solve(MacroCommandContext &c, const MacroCall &call) {
  constexpr int kOneLoop = 1;
  // Only a number of exactly 1 picks the one loop. No argument, a non-number or any other number
  // runs the full solve.
  const bool oneLoop = call.IsNumber(1) && call.Number(1) == kOneLoop;
  const int result = oneLoop ? c.Services.Solver.SolveOneLoop() : c.Services.Solver.SolveFull();
  return result == kComputationStopped ? kMacroStepStopped : kMacroStepDone;
}

int Optimise(MacroCommandContext &c, const MacroCall &) {
  const int result = c.Services.Solver.Optimise();
  UpdatePossibles(c.Engine(), -1, -1, -1, 1);
  c.Services.Board.Redraw();
  // Only -1 together with the player's stop request counts as stopped; -1 without one, and every
  // other result, is done.
  return result == -1 && c.Services.Playback.AbortRequested() ? kMacroStepStopped : kMacroStepDone;
}

int DispRef(MacroCommandContext &c, const MacroCall &) {
  EngineContext &ctx = c.Engine();
  // The same slot picks both the main grid and its reference grid for the copy.
  const auto slot = static_cast<size_t>(c.CurrentGrid());
  ResetTransientState(ctx);
  // The undo state is saved before the copy, so showing the reference can be undone.
  SaveUndoState(ctx);
  CopyGrid(ctx, ctx.Grids.Main[slot], &ctx.Grids.RefTab[slot], 0);
  UpdatePossibles(ctx, -1, -1, -1, 1);
  // The panel counts grids from 1: slot 0 is shown as grid 1.
  c.Services.Messages.Show(
      FormatPanelText(MessageFormat(kMsgReferenceShown, c.Services.Messages.CurrentLanguage()),
                      {static_cast<int>(slot) + 1}));
  c.Services.Board.Redraw();
  c.Say("Display Reference Grid");
  return kMacroStepDone;
}

int RefGrid(MacroCommandContext &c, const MacroCall &call) {
  // The argument "I" takes the reference from the current grid without a search; anything else
  // asks the solver for the first search solution.
  if (call.Text(1) == "I") {
    SetRefTabFromCurrent(c.Engine());
    c.Say("Reference Grid updated with current");
    return kMacroStepDone;
  }
  // Results 1 and 0 are both done and differ only in the message. Only a stop is stopped, and any
  // other value is done silently.
  switch (c.Services.Solver.SolveToReference()) {
  case 1:
    c.Say("Generate Reference Grid with first solution");
    return kMacroStepDone;
  case 0:
    c.Say("No Search solution - can not update Reference Grid");
    return kMacroStepDone;
  case kComputationStopped:
    return kMacroStepStopped;
  default:
    return kMacroStepDone;
  }
}

// DISPS moves from the solution shown; DISPN shows solution n (below 0: none, and the board's
// input state back to placing values, as the Enter it records).
int DispSolution(MacroCommandContext &c, const MacroCall &call) {
  EngineContext &ctx = c.Engine();
  const int n = call.Number(1);
  // This runs before both branches, so DISPN below 0 also gets it.
  ReinitGrids(ctx, 0, 1, 1, 1); // the search's solutions stay
  if (call.Code() == kMacroDispN && n < 0) {
    c.Services.Board.ResetInputState();
    c.Services.Board.Redraw();
    return kMacroStepDone;
  }
  // DISPS 1 while level 2 is shown asks for level 3. DISPN 3 asks for level 2, since DISPN counts
  // from 1 and levels from 0.
  const int level = call.Code() == kMacroDispS ? ctx.Solutions.ShownLevel + n : n - 1;
  // A level that ShowSearchSolution refuses fails the step with no redraw.
  if (ShowSearchSolution(ctx, level) < 0)
    return kMacroStepFailed;
  UpdatePossibles(ctx, -1, -1, -1, 1);
  c.Services.Board.Redraw();
  return kMacroStepDone;
}

// DISPS and DISPN share DispSolution, which tells them apart by call.Code().
constexpr MacroCommandRow kRows[] = {
    {kMacroSearch, Search},      {kMacroProp1, Prop1},        {kMacroSolve, Solve},
    {kMacroOptimise, Optimise},  {kMacroDispRef, DispRef},    {kMacroRefGrid, RefGrid},
    {kMacroDispS, DispSolution}, {kMacroDispN, DispSolution},
};

} // namespace

std::span<const MacroCommandRow> MacroSolveCommands() { return kRows; }

} // namespace quorbel

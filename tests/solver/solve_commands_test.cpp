// The solving commands of the Sudoku menu on real puzzles: what each places, the undo step it
// keeps or drops, the panel lines it reports and the macro step it records.
#include <gtest/gtest.h>

#include "engine/undo_services.h"
#include "engine/undo_stack.h"
#include "method_test_support.h"
#include "solver/solve_commands.h"
#include "solver/solve_with_methods.h"
#include "tests/support/count_limit.h"

using namespace quorbel;
using namespace quorbel::test;

namespace {

using Kind = ReportPiece::Kind;

ReportPiece Msg(int32_t number, std::vector<int32_t> args = {}) {
  return {Kind::Message, number, std::move(args)};
}

// The engine's host: macro steps, the player's abort, and the progress dialog's Cancel.
class CommandEngineHost : public RecordingHost {
public:
  // Polls goes up only while Abort is false, because the || short-circuits. A poll returns true
  // once Polls passes AbortAfterPolls. With AbortAfterPolls 4, polls one to four return false and
  // the fifth returns true.
  bool PollUserAbort() override { return Abort || ++Polls > AbortAfterPolls; }
  // With CancelSearch set, every progress step raises SearchStop on each main grid, as the
  // dialog's Cancel would. Nothing happens until SetUp stores Ctx.
  void StepWaitProgress(int /*position*/) override {
    if (CancelSearch && Ctx)
      for (GridRecord &grid : Ctx->Grids.Main)
        grid.SearchStop = 1;
  }
  // Counts how often the progress dialog closes, so a search can be checked to close it exactly as
  // often as the command host saw it opened.
  void StopWaitProgress() override { ++ProgressStops; }
  bool Abort = false;
  int Polls = 0;
  // So large that a test never reaches it unless it lowers the value itself.
  int AbortAfterPolls = 1 << 30;
  bool CancelSearch = false;
  EngineContext *Ctx = nullptr;
  int ProgressStops = 0;
};

// Stands in for the menu's panel. It records each report a command adds or replaces and sums the
// values charged as help. It also gives every command the method mask the test sets.
class CommandHost : public SolveCommandHost {
public:
  MethodMask ReadMethodMask() override { return Mask; }
  void AddReport(const SolveReport &report) override { Added.push_back(report); }
  // A command replaces its report text as it goes. The tests read the final text through
  // LastReplaced, and the first pieces through Added.
  void ReplaceReport(const SolveReport &report) override { Replaced.push_back(report); }
  void StartSearchProgress() override { ++ProgressStarts; }
  void AddHelpValues(int count) override { HelpValues += count; }
  void GridSetSolved() override { ++Solved; }

  // The tests narrow this mask to steer which methods a command may use, such as kMaskNoMethod to
  // make a hint find nothing.
  MethodMask Mask = kMaskAllButRandom;
  std::vector<SolveReport> Added;
  std::vector<SolveReport> Replaced;
  int ProgressStarts = 0;
  int HelpValues = 0;
  int Solved = 0;
};

// Counts the cells whose status is below kStatusConflict. A hint that places one value raises this
// count by exactly one.
int CountValues(const EngineContext &ctx, const GridRecord &grid) {
  int n = 0;
  for (int cell = 0; cell < ctx.Geo.NCells; ++cell)
    n += grid.Cells[cell].Status < kStatusConflict ? 1 : 0;
  return n;
}

class SolveCommands : public ::testing::Test {
protected:
  void Load(std::string_view line, int slot = 0) {
    // An empty string from the loader means the line loaded. The candidates are then rebuilt with
    // no filter, so every command starts from the plain candidates of its givens.
    ASSERT_EQ(LoadOneLineGrid(ctx, line, slot), "");
    UpdatePossibles(ctx, -1, kFilterNone, 0, 1);
  }
  // A second main grid beside the first.
  void LoadSecond(std::string_view line) {
    // Slot 1 exists only after AddGridToSet returns 1, so Load can fill it only then.
    ASSERT_EQ(AddGridToSet(ctx), 1);
    Load(line, 1);
  }
  GridRecord &Grid(int slot = 0) { return ctx.Grids.Main[slot]; }
  // A player's move, with its undo step, as the board makes it.
  void Play(int cell, int value) {
    // The undo state is saved before the value is set, so each move leaves one undo step that
    // BackToGoodSolution can walk back.
    SaveUndoState(ctx);
    SetCellValue(ctx, Grid(), cell, value, kActionPlace);
    UpdatePossibles(ctx, -1, kFilterNone, 0, 1);
  }
  // Call this only after a command has replaced a report, since back() on an empty vector is
  // undefined.
  const SolveReport &LastReplaced() const { return host.Replaced.back(); }

  CommandEngineHost engineHost;
  // engineHost is declared before ctx, so it is built before ctx takes it.
  EngineContext ctx{engineHost};
  CommandHost host;
  // The tests index puzzles 0 to 4, so the file must hold at least five lines.
  const std::vector<std::string> puzzles = ReadPuzzleFile("puzzles-9.txt");

  void SetUp() override {
    // Links the engine host to ctx, so the Cancel in StepWaitProgress reaches the grids.
    engineHost.Ctx = &ctx;
    ctx.Settings.TimeOver = test::kTestCountLimitMs;
  }
};

} // namespace

// Bits count from one. In 4 | 64 the lowest set bit is bit 2, giving 3. 128 is bit 7, giving 8.
TEST(LowestBitIndex, CountsFromOneAndGivesNothingForZero) {
  EXPECT_EQ(LowestBitIndex(0), 0);
  EXPECT_EQ(LowestBitIndex(1), 1);
  EXPECT_EQ(LowestBitIndex(4 | 64), 3);
  EXPECT_EQ(LowestBitIndex(128), 8);
}

TEST_F(SolveCommands, AHintPlacesOneValueOfTheSolutionAndKeepsItsStep) {
  const std::string solution = SearchSolution(puzzles[0]);
  Load(puzzles[0]);
  const int before = CountValues(ctx, Grid());
  const int steps = ctx.Undo.ptUndo;
  // A cell of -1 lets the hint choose any open cell. Passing a given, as the refusal test does, is
  // turned down.
  EXPECT_EQ(ProposeHint(ctx, host, -1), 1);
  EXPECT_EQ(CountValues(ctx, Grid()), before + 1);
  EXPECT_TRUE(KeepsSolution(ctx, Grid(), solution));
  EXPECT_EQ(ctx.Undo.ptUndo, steps + 1);
  ASSERT_EQ(host.Added.size(), 1u);
  EXPECT_EQ(host.Added[0], (SolveReport{{Kind::StartSolve, 0, {}}}));
  const SolveReport &text = LastReplaced();
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text[0], Msg(29, {98315}));
  EXPECT_EQ(text[1].kind, Kind::MethodName);
  // The method named in the report is the one that placed the value, given as the 1-based index of
  // LastMethodBit.
  EXPECT_EQ(text[1].Number, LowestBitIndex(static_cast<uint32_t>(ctx.Methods.LastMethodBit)));
  EXPECT_EQ(host.HelpValues, 1);
  ASSERT_EQ(engineHost.MacroSteps.size(), 1u);
  EXPECT_EQ(engineHost.MacroSteps[0].Code, 16); // PROP1
}

TEST_F(SolveCommands, AHintThatFindsNothingLeavesTheGridAndTheUndoStackAsTheyWere) {
  Load(puzzles[0]);
  // With no method allowed, the hint still returns 1 but places nothing and leaves no undo step.
  host.Mask = kMaskNoMethod;
  const std::string before = OneLineOfGrid(ctx, Grid());
  EXPECT_EQ(ProposeHint(ctx, host, -1), 1);
  EXPECT_EQ(OneLineOfGrid(ctx, Grid()), before);
  EXPECT_EQ(ctx.Undo.ptUndo, 0);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(30, {98315})});
  EXPECT_EQ(host.HelpValues, 0);
}

TEST_F(SolveCommands, AHintNamesTheFiltersThatRemovedCandidates) {
  // Probables alone removes candidates and places nothing.
  Load(puzzles[0]);
  host.Mask = kMaskProbables;
  EXPECT_EQ(ProposeHint(ctx, host, -1), 1);
  // 64 is bit 6, whose 1-based index is 7. That matches the MethodName piece numbered 7 in the
  // expected report.
  ASSERT_EQ(ctx.Methods.MethodsUsed, 64);
  EXPECT_EQ(LastReplaced(), (SolveReport{Msg(30, {98315}),
                                         {Kind::FiltersActivated, 0, {}},
                                         {Kind::MethodName, 7, {ctx.Methods.MaxGroupSize}}}));
  EXPECT_EQ(ctx.Undo.ptUndo, 0);
}

TEST_F(SolveCommands, AnOpenFocusCellGetsItsHintOnlyInTheFocusGrid) {
  // Grid 1 holds the focus on a cell that the naked-single method cannot fill; the same cell of
  // grid 0 has one candidate left.
  Load(puzzles[0]);
  int cell = -1;
  // Finds the first empty cell of the plain puzzle with at least two candidates. The loop ends as
  // soon as one is found.
  for (int c = 0; c < ctx.Geo.NCells && cell < 0; ++c)
    if (Grid().Cells[c].Status == kStatusEmpty && Grid().Cells[c].NPoss >= 2)
      cell = c;
  ASSERT_GE(cell, 0);
  const std::string solution = SearchSolution(puzzles[0]);
  // Grid 0 becomes the solution with only that cell cleared, so the cell has one candidate there.
  Load(Cleared(solution, {cell}), 0);
  LoadSecond(puzzles[0]);
  ctx.Grids.FocusGrid = 1;
  ctx.Grids.FocusCell = cell;
  // Under this mask the focus cell in grid 1 cannot be filled. The command must report so rather
  // than fill the same cell in grid 0.
  host.Mask = kMaskLinColBlk;
  const std::string firstGrid = OneLineOfGrid(ctx, Grid(0));
  const std::string secondGrid = OneLineOfGrid(ctx, Grid(1));
  EXPECT_EQ(ProposeAtCurrentCell(ctx, host), 1);
  EXPECT_EQ(OneLineOfGrid(ctx, Grid(0)), firstGrid);
  EXPECT_EQ(OneLineOfGrid(ctx, Grid(1)), secondGrid);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(76, {98315})});
  EXPECT_EQ(ctx.Undo.ptUndo, 0);
}

TEST_F(SolveCommands, AFilledFocusCellAsksForAHintAnywhere) {
  Load(puzzles[0]);
  // A filled focus cell falls back to a hint anywhere, so the report opens with the same message
  // as ProposeHint.
  ctx.Grids.FocusCell = 0; // a given
  EXPECT_EQ(ProposeAtCurrentCell(ctx, host), 1);
  EXPECT_EQ(LastReplaced()[0], Msg(29, {98315}));
}

TEST_F(SolveCommands, AHintForAFilledCellIsRefused) {
  Load(puzzles[0]);
  EXPECT_EQ(ProposeHint(ctx, host, 0), 0);
  EXPECT_EQ(host.Added.back(), SolveReport{Msg(104)});
  EXPECT_EQ(ctx.Undo.ptUndo, 0);
}

TEST_F(SolveCommands, FinishedOrContradictoryGridsAreRefused) {
  const std::string solution = SearchSolution(puzzles[0]);
  Load(solution);
  // A finished grid is refused with its own message. The contradictory grid below is refused with
  // another message and leaves no undo step.
  EXPECT_EQ(SolveOneLoop(ctx, host), 0);
  EXPECT_EQ(host.Added.back(), SolveReport{Msg(22)});

  std::string broken = Cleared(solution, {0, 1});
  broken[2] = solution[0]; // cell 0's value twice in the row: cell 0 has no candidate
  Load(broken);
  ASSERT_EQ(CombinedGridState(ctx, -1), kGridContradiction);
  EXPECT_EQ(SolveFull(ctx, host), 0);
  EXPECT_EQ(host.Added.back(), SolveReport{Msg(23)});
  EXPECT_EQ(ctx.Undo.ptUndo, 0);
}

TEST_F(SolveCommands, ACancelledHintDropsItsStepAndSaysSo) {
  Load(puzzles[0]);
  // The first poll already aborts, so the hint returns -10 and its undo step is dropped.
  engineHost.Abort = true;
  EXPECT_EQ(ProposeHint(ctx, host, -1), -10);
  EXPECT_EQ(ctx.Undo.ptUndo, 0);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(129, {98315})});
}

TEST_F(SolveCommands, ACancelledSolveKeepsTheStepOfTheValuesItHadPlaced) {
  const std::string solution = SearchSolution(puzzles[0]);
  // Nine cells are cleared, one per row, at 0, 10 up to 80, so lines, columns and blocks alone can
  // fill them.
  Load(Cleared(solution, {0, 10, 20, 30, 40, 50, 60, 70, 80}));
  host.Mask = kMaskLinColBlk;
  // After four values are placed the fifth poll aborts. The four values stay charged and are kept
  // in one undo step.
  engineHost.AbortAfterPolls = 4; // one poll per value placed
  EXPECT_EQ(SolveFull(ctx, host), -10);
  EXPECT_EQ(host.HelpValues, 4);
  EXPECT_EQ(ctx.Undo.ptUndo, 1);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(129, {98323})});
}

TEST_F(SolveCommands, OneLoopPlacesExactlyWhatTheMethodsFind) {
  Load(puzzles[2]);
  EngineContext expected;
  ASSERT_EQ(LoadOneLineGrid(expected, puzzles[2], 0), "");
  // The reference grid's candidates are built under the same mask's filter and probable modes.
  // SolveWithMethods then shows what one loop should place.
  UpdatePossibles(expected, -1, MaskFilterMode(host.Mask), MaskProbableMode(host.Mask), 1);
  SolveWithMethods(expected, host.Mask, expected.Grids.Main[0], 0, 0, -1, 0);
  const int found = expected.Methods.MethodPlacements;
  ASSERT_GT(found, 0);

  EXPECT_EQ(SolveOneLoop(ctx, host), 1);
  // The loop must place the same values as the reference, not merely as many.
  EXPECT_EQ(OneLineOfGrid(ctx, Grid()), OneLineOfGrid(expected, expected.Grids.Main[0]));
  EXPECT_EQ(host.Added.back(), SolveReport{Msg(31, {98322, found})});
  EXPECT_EQ(host.HelpValues, found);
  EXPECT_EQ(ctx.Undo.ptUndo, 1);
  // Recorded as SOLVE with 1, the one loop a replay takes again.
  ASSERT_EQ(engineHost.MacroSteps.size(), 1u);
  EXPECT_EQ(engineHost.MacroSteps[0].Code, 17);
  EXPECT_EQ(engineHost.MacroSteps[0].Ints[0], 1);
}

TEST_F(SolveCommands, OneLoopKeepsItsStepWhenAnEarlierGridTookValues) {
  // The last grid is complete and takes nothing; the first takes three values.
  const std::string solution = SearchSolution(puzzles[0]);
  // Only grid 0 has open cells, three of them.
  Load(Cleared(solution, {3, 40, 77}));
  LoadSecond(solution);
  host.Mask = kMaskLinColBlk;
  // One undo step is kept even though the last grid placed nothing, and Solved counts grid 0
  // completing.
  EXPECT_EQ(SolveOneLoop(ctx, host), 1);
  EXPECT_EQ(OneLineOfGrid(ctx, Grid(0)), solution);
  EXPECT_EQ(host.Added.back(), SolveReport{Msg(31, {98322, 3})});
  EXPECT_EQ(ctx.Undo.ptUndo, 1);
  EXPECT_EQ(host.HelpValues, 3);
  EXPECT_EQ(host.Solved, 1);
}

TEST_F(SolveCommands, OneLoopThatPlacesNothingLeavesNoStep) {
  Load(puzzles[0]);
  host.Mask = kMaskNoMethod;
  // A loop that places nothing still returns 1 and reports 0 placed, but leaves no undo step.
  EXPECT_EQ(SolveOneLoop(ctx, host), 1);
  EXPECT_EQ(host.Added.back(), SolveReport{Msg(31, {98322, 0})});
  EXPECT_EQ(ctx.Undo.ptUndo, 0);
}

TEST_F(SolveCommands, FullSolveCompletesTheGridAndChargesEveryValue) {
  const std::string solution = SearchSolution(puzzles[3]);
  Load(puzzles[3]);
  // Read before solving, so it equals the values the full solve must place and charge.
  const int open = ctx.TotalOpenCells;
  host.Mask = kMaskAllMethods; // Random finishes what the others cannot
  EXPECT_EQ(SolveFull(ctx, host), 1);
  EXPECT_EQ(OneLineOfGrid(ctx, Grid()), solution);
  EXPECT_EQ(ctx.TotalOpenCells, 0);
  // front() holds the first report added, before the solve replaces its text with the final count.
  EXPECT_EQ(host.Added.front(), SolveReport{Msg(128, {98323})});
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(32, {98323, open})});
  EXPECT_EQ(host.HelpValues, open);
  EXPECT_EQ(host.Solved, 1);
  EXPECT_EQ(ctx.Undo.ptUndo, 1);
  ASSERT_EQ(engineHost.MacroSteps.size(), 1u);
  EXPECT_EQ(engineHost.MacroSteps[0].Code, 17); // SOLVE
}

TEST_F(SolveCommands, FullSolveStopsWhenTheMethodsAreStuck) {
  Load(puzzles[4]);
  host.Mask = kMaskLinColBlk;
  EXPECT_EQ(SolveFull(ctx, host), 1);
  ASSERT_GT(ctx.TotalOpenCells, 0);
  const int placed = host.HelpValues;
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(33, {98323, placed, ctx.TotalOpenCells})});
  EXPECT_EQ(host.Solved, 0);
  // An undo step is kept only when the methods placed at least one value before getting stuck.
  EXPECT_EQ(ctx.Undo.ptUndo, placed > 0 ? 1 : 0);
}

TEST_F(SolveCommands, SearchReportsTheOneSolutionAndKeepsIt) {
  Load(puzzles[0]);
  // The single solution is stored in slot 0. The search opens and closes the progress dialog once
  // each, and is recorded as one macro step.
  EXPECT_EQ(SearchSolutions(ctx, host), 1);
  EXPECT_EQ(host.Added.back(), SolveReport{Msg(34, {98324})});
  EXPECT_EQ(host.ProgressStarts, 1);
  EXPECT_EQ(engineHost.ProgressStops, 1);
  ASSERT_EQ(LastReplaced().size(), 1u);
  EXPECT_EQ(LastReplaced()[0].Number, 39);
  EXPECT_EQ(LastReplaced()[0].Args[0], 98325);
  EXPECT_TRUE(StoredSolution(ctx.Solutions, 0, 0));
  ASSERT_EQ(engineHost.MacroSteps.size(), 1u);
  const RecordedAction &step = engineHost.MacroSteps[0];
  EXPECT_EQ(step.Code, 11); // SEARCH;200;Y
  EXPECT_EQ(step.Ints[0], 200);
  EXPECT_EQ(step.Strings[1], "Y");
}

TEST_F(SolveCommands, ASearchThatReachesTheLimitSaysHowManyItFound) {
  // The thinned puzzle has more than five solutions, so MaxSearchGrid 5 stops the search at five.
  Load(Thinned(puzzles[0], 4));
  ctx.Settings.MaxSearchGrid = 5;
  EXPECT_EQ(SearchSolutions(ctx, host), 1);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(35, {5, 98325, 98324, 98332})});
  EXPECT_TRUE(engineHost.Messages.empty()) << "every grid found is kept";
  // Beyond MAXSEARCHSAVE the walk numbers the grids kept, and the panel says how many those are.
  ctx.Settings.MaxSearchSave = 3;
  // With only 3 kept out of the 5 found, the report stays the same. One message tells how many are
  // kept.
  EXPECT_EQ(SearchSolutions(ctx, host), 1);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(35, {5, 98325, 98324, 98332})});
  ASSERT_EQ(engineHost.Messages.size(), 1u);
  EXPECT_EQ(engineHost.Messages[0], "The first 3 are kept to be seen.");
}

TEST_F(SolveCommands, ASearchWithoutSolutionOrStoppedSaysSo) {
  const std::string solution = SearchSolution(puzzles[0]);
  std::string broken = Cleared(solution, {0, 1});
  broken[2] = solution[0];
  Load(broken);
  // The contradictory grid is searched and reported as having no solution. The search itself still
  // returns 1.
  EXPECT_EQ(SearchSolutions(ctx, host), 1);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(36, {98325})});

  Load(puzzles[0]);
  // Each progress step then raises SearchStop, and the search reports that it was stopped.
  engineHost.CancelSearch = true; // the progress dialog's Cancel
  EXPECT_EQ(SearchSolutions(ctx, host), 1);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(37, {98324})});
}

TEST_F(SolveCommands, BackToTheGoodSolutionWithoutStepsHasNothingToDo) {
  Load(puzzles[0]);
  // Without undo steps the command returns 0 and has nothing to undo.
  EXPECT_EQ(BackToGoodSolution(ctx, host), 0);
  EXPECT_EQ(host.Added.back(), SolveReport{Msg(149)});
}

TEST_F(SolveCommands, BackToTheGoodSolutionLeavesASolvableGridAlone) {
  const std::string solution = SearchSolution(puzzles[0]);
  Load(puzzles[0]);
  const int cell = static_cast<int>(std::string_view(puzzles[0]).find('0'));
  // The move places the solution's value, so the grid stays solvable and the command must not undo
  // it.
  Play(cell, solution[static_cast<size_t>(cell)] - '0');
  const std::string before = OneLineOfGrid(ctx, Grid());
  EXPECT_EQ(BackToGoodSolution(ctx, host), 1);
  EXPECT_EQ(OneLineOfGrid(ctx, Grid()), before);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(148, {98471})});
  EXPECT_EQ(ctx.Undo.ptUndo, 1);
}

TEST_F(SolveCommands, BackToTheGoodSolutionUndoesTheWrongMoves) {
  const std::string solution = SearchSolution(puzzles[0]);
  Load(puzzles[0]);
  std::vector<int> open;
  for (int c = 0; c < ctx.Geo.NCells; ++c)
    if (puzzles[0][static_cast<size_t>(c)] == '0')
      open.push_back(c);
  // A right move, then two wrong ones (candidates, but not the solution's values).
  Play(open[0], solution[static_cast<size_t>(open[0])] - '0');
  // k moves on even when a cell's only candidate is its solution value. The loop ends once two
  // wrong values are placed.
  for (int k = 1, wrong = 0; wrong < 2; ++k) {
    const int c = open[static_cast<size_t>(k)];
    for (int v = 1; v <= 9; ++v)
      if (v != solution[static_cast<size_t>(c)] - '0' && (Grid().Cells[c].ThePoss & ValueBit(v))) {
        Play(c, v);
        ++wrong;
        break;
      }
  }
  // The two wrong moves leave the grid without a solution.
  ASSERT_EQ(SearchLinkedSolutions(ctx, -1, 0, 1, 0), 0);
  EXPECT_EQ(BackToGoodSolution(ctx, host), 1);
  ASSERT_EQ(LastReplaced().size(), 1u);
  EXPECT_EQ(LastReplaced()[0].Number, 69);
  EXPECT_TRUE(KeepsSolution(ctx, Grid(), solution));
  EXPECT_EQ(SearchLinkedSolutions(ctx, -1, 0, 1, 0), 1);
  // After going back, the grid has a solution again, and fewer than three undo steps remain, so at
  // least one move was undone.
  EXPECT_LT(ctx.Undo.ptUndo, 3);
}

TEST_F(SolveCommands, BackToTheGoodSolutionOutOfStepsDoesNotClaimSuccess) {
  // The grid had no solution before the player's one move.
  const std::string solution = SearchSolution(puzzles[0]);
  std::string broken = puzzles[0];
  const size_t open = broken.find('0');
  // The first open cell gets the next digit after its solution value, for example 4 becomes 5, and
  // 9 wraps to 1. This leaves the puzzle unsolvable, which the next line confirms.
  broken[open] = static_cast<char>(solution[open] == '9' ? '1' : solution[open] + 1);
  ASSERT_EQ(SearchSolution(broken), "");
  Load(broken);
  // The first '0' is gone, so find() now returns the second open cell, and the player's move goes
  // there.
  Play(static_cast<int>(broken.find('0')), 1);
  EXPECT_EQ(BackToGoodSolution(ctx, host), 1);
  // Undoing the one move cannot reach a solvable grid, so the command reports a different message
  // from the success message.
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(70, {98471})});
}

TEST_F(SolveCommands, BackToTheGoodSolutionReportsATimeOutAsOne) {
  const std::string solution = SearchSolution(puzzles[0]);
  Load(puzzles[0]);
  const int cell = static_cast<int>(std::string_view(puzzles[0]).find('0'));
  Play(cell, solution[static_cast<size_t>(cell)] - '0');
  // The search behind the command is stopped. The command reports this as the stopped-search
  // message and keeps the player's move.
  engineHost.CancelSearch = true;
  EXPECT_EQ(BackToGoodSolution(ctx, host), 1);
  EXPECT_EQ(LastReplaced(), SolveReport{Msg(37, {98471})});
  EXPECT_EQ(ctx.Undo.ptUndo, 1);
}

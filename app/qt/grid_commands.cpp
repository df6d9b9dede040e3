/*
 * Runs the Grid and Help menu commands that act on the engine's grid set, and registers them with
 * their enabled states in RegisterGridCommands. Making the current grid the start grid, going back
 * to it, and starting a game on a new grid all change the cells or the tally, recompute
 * candidates, then end in RestartGame. RestartGame clears the session's finished and time-over
 * counters, may restart the clock, and resets the score. The single-grid commands act on
 * CommandGrid's choice among the grids shown. Boat marks and the carving count keep an undo state
 * first, while the start-grid commands clear the undo history.
 */
#include "app/qt/grid_commands.h"

#include <array>
#include <string>

#include "app/game_start.h"
#include "app/generation_settings.h"
#include "app/message_format.h"
#include "app/own_text.h"
#include "app/panel_text.h"
#include "app/qt/board_window.h"
#include "app/qt/command_host.h"
#include "app/qt/frame_command_support.h"
#include "app/qt/variant_dialogs.h"
#include "app/time_limit.h"
#include "engine/boat_marks.h"
#include "engine/cell_actions.h"
#include "engine/grid_copy.h"
#include "engine/grid_removal.h"
#include "engine/grid_services.h"
#include "engine/grid_set.h"
#include "engine/undo_services.h"
#include "engine/update_possibles.h"
#include "files/macro_recorder.h"
#include "files/quorbel_doc.h"
#include "files/script_words.h"
#include "platform/paths.h"
#include "solver/generation_run.h"
#include "solver/search.h"
#include "solver/solution_count.h"
#include "solver/statistics_carving.h"

namespace quorbel {

namespace {

// This comment text is written on the grid made the start grid.
constexpr std::string_view kStartGridName = "Sud";
// ComputeTimeLimit gives seconds, while the game clock is started in milliseconds.
constexpr int32_t kMillisecondsPerSecond = 1000;

// The grid the single-grid commands act on: the focus grid, or the first shown when the set
// shows one grid.
GridRecord &CommandGrid(CommandHost &app) {
  GridSet &set = app.Engine().Grids;
  // When the set shows exactly one grid, that grid wins over the focus. A set showing only slot 3
  // acts on slot 3 wherever the focus is.
  const int slot = set.OrderCount == 1 ? set.Order[0] : set.FocusGrid;
  return set.Main[static_cast<size_t>(slot)];
}

bool FocusOnPlayingCell(CommandHost &app) {
  const GridSet &set = app.Engine().Grids;
  // The focus cell must be a playing cell (below NCells, not merely below NRecords), and the focus
  // grid must be a main grid.
  return set.FocusCell >= 0 && set.FocusCell < app.Engine().Geo.NCells && set.FocusGrid >= 0 &&
         set.FocusGrid < set.MainCount;
}

template <typename Visit> void ForEachShownMainGrid(CommandHost &app, Visit visit) {
  GridSet &set = app.Engine().Grids;
  for (int k = 0; k < set.OrderCount; ++k) {
    const int slot = set.Order[static_cast<size_t>(k)];
    // Order entries outside 0..MainCount-1 are skipped, not visited.
    if (slot >= 0 && slot < set.MainCount)
      visit(set.Main[static_cast<size_t>(slot)]);
  }
}

void SetBoatMarks(CommandHost &app, int mark) {
  // The battleship rule is checked on the command grid only. The marks then go to every selected
  // pair, whichever grid it names.
  if (!FocusOnPlayingCell(app) || !(CommandGrid(app).GridVar & kVarBattleShip).Any())
    return;
  BoardWindow *view = app.Board();
  if (!view)
    return;
  EngineContext &ctx = app.Engine();
  ReinitGrids(ctx, 0, 0, 0, 1);
  // The undo state is kept once, before any mark, so a single undo takes back the whole selection.
  SaveUndoState(ctx);
  const SelectionList &selection = view->Selection();
  // One undo step: the cells after the first say that they carry it on.
  MacroInt sameStep;
  for (int k = 0; k < selection.Count; ++k) {
    const SelectionPair &pair = selection.Pairs[static_cast<size_t>(k)];
    if (pair.Grid < 0 || pair.Grid >= ctx.Grids.MainCount || pair.Cell < 0 || pair.Cell >= ctx.Geo.NCells)
      continue;
    SetBoatMark(ctx.Geo, ctx.Grids.Main[static_cast<size_t>(pair.Grid)], pair.Cell, mark,
                app.Settings().general.autoNoBoat == 1);
    RecordMacroStep(kMacroSetBoat, {}, pair.Cell, {}, mark, {}, pair.Grid, {}, sameStep);
    sameStep = kSameUndoStepArg;
  }
  // The candidates are updated once, after every mark has been placed.
  UpdatePossibles(ctx, -1, -1, -1, 0);
  app.RedrawViewNow();
}

void ShowCellPossibles(CommandHost &app) {
  // A probType of 0 turns the command off.
  if (!FocusOnPlayingCell(app) || app.Settings().general.probType == 0)
    return;
  EngineContext &ctx = app.Engine();
  // The transient state is reset before exactly one cell, the focus cell, gets its highlight.
  ResetTransientState(ctx);
  const int slot = ctx.Grids.FocusGrid;
  const int cell = ctx.Grids.FocusCell;
  ctx.Grids.Main[static_cast<size_t>(slot)].Cells[static_cast<size_t>(cell)].CellHighlight = 1;
  if (BoardWindow *view = app.Board())
    view->MoveFocusToCell(slot, cell);
  app.RedrawViewNow();
}

// Plays a macro of the start directory's "SudGrid" folder, in the language's version.
// Unsaved changes saved or given up by the player: false when he cancels.
bool ChangesSettled(CommandHost &app) {
  CQuorbelDoc *document = app.GetCurrentDocument();
  // With no document there is nothing to settle, so the result is true.
  return !document || document->SaveModified();
}

// A play asks nothing about unsaved changes while it runs, and its first grid would take the
// game's place unasked: the player is asked once, before it starts.
void RunHelpMacro(CommandHost &app, std::string_view baseName) {
  // English adds "_en" before the extension: the base name "Demo" gives "SudGrid/Demo_en.macro" in
  // English and "SudGrid/Demo.macro" otherwise. The path is then made absolute.
  const std::string file = "SudGrid/" + std::string(baseName) +
                           (app.CurrentLanguage() == Language::English ? "_en" : "") + ".macro";
  // The macro service is checked first, so the player is not asked about changes when no macro can
  // run.
  if (app.Services().runMacroFile && ChangesSettled(app))
    app.Services().runMacroFile(MakeAbsolutePath(file));
}

// A new object comes as a macro in the "Custom" folder: the dialog says how, then the chosen
// macro plays.
void AddNewObjects(CommandHost &app) {
  CDialogAddObject dialog(French(app), app.DialogParent());
  // Rejecting the explanation dialog ends the command before any file is asked for.
  if (app.Dialogs().Exec(dialog) == QDialog::Rejected)
    return;
  const QString path = app.Dialogs().OpenFileName(
      app.DialogParent(),
      {French(app) ? QStringLiteral("Ajout Nouvel Objet") : QStringLiteral("Add New Object"),
       QString::fromStdString(MakeAbsolutePath("Custom")), QStringLiteral("Macro (*.macro);;All Files (*)")});
  // An empty path means the file dialog was cancelled.
  if (!path.isEmpty() && app.Services().runMacroFile && ChangesSettled(app))
    app.Services().runMacroFile(path.toStdString());
}

// Expert: the current grid carved into a puzzle as the generator carves, then its solutions
// counted. A grid with open cells is carved from its reference solution. The count, or -10
// when the player stopped it.
int CountCarvedSolutions(CommandHost &app) {
  // Outside expert mode the command returns 0 and nothing changes.
  if (!app.ExpertMode())
    return 0;
  EngineContext &ctx = app.Engine();
  const int slot = CurrentGridSlot(ctx.Grids);
  GridRecord &grid = ctx.Grids.Main[static_cast<size_t>(slot)];
  // A grid with open cells is replaced by its reference grid, but only when every playing cell of
  // the reference has a value. Otherwise a message is posted and the grid is left untouched.
  if (TotalSudMissing(ctx.Grids) > 0) {
    const GridRecord &reference = ctx.Grids.RefTab[static_cast<size_t>(slot)];
    const auto cells = reference.PlayingCells(ctx.Geo);
    if (std::any_of(cells.begin(), cells.end(), [](const CellRecord &cell) { return cell.Value == 0; })) {
      app.PostMessage(French(app) ? PanelText(OwnText("Pas de solution de référence à découper."))
                                  : PanelText(OwnText("No reference solution to carve.")));
      return 0;
    }
    // The undo state is kept before the reference is copied in, so undo restores the grid as the
    // player had it.
    SaveUndoState(ctx);
    CopyGrid(ctx, grid, &reference, 0);
  } else {
    SaveUndoState(ctx);
  }
  GenerationRun run;
  run.Settings = GeneratorSettingsOf(app.Settings());
  run.Level = app.Game().GameLevel;
  run.CurrentWords = grid.GridVar;
  const CarvingOutcome carved = FindGridWithStatistics(
      ctx, grid, run, CarvingRequest{.Steps = 0, .Blanks = -1, .Extra = -1, .Messages = 1});
  // A stop during carving returns -10 and leaves the grid as the carving left it. The undo state
  // above can take it back.
  if (carved.Status == -10)
    return -10;
  BeginGridSearch(ctx, grid, 1);
  // The search is capped by maxSearchGrid, so the count shown is at most that many solutions.
  const int count = SearchLinkedSolutions(ctx, slot, 0, app.Settings().parameter.maxSearchGrid, 0);
  if (count == -10)
    return -10;
  app.Messages().AddInfoMessage(FormatPanelText(
      French(app) ? OwnText("Grille avec %d solutions") : OwnText("Grid with %d solutions"), {count}));
  UpdatePossibles(ctx, -1, -1, -1, 1);
  // TotalOpenCells is refreshed because carving has opened cells.
  ctx.TotalOpenCells = TotalSudMissing(ctx.Grids);
  app.RedrawViewNow();
  if (CQuorbelDoc *document = app.GetCurrentDocument())
    document->MarkDocumentModified(grid.Comment);
  return count;
}

CommandState GridExists(CommandHost &app) {
  // Commands need a grid, which means at least one cell.
  return app.Engine().Geo.CellLimit > 0 ? CommandState{} : CommandState::Disabled();
}

} // namespace

void RestartGame(CommandHost &app, bool restartClock) {
  BoardWindow *view = app.Board();
  // Without a board nothing is reset: neither the counters, the clock nor the score.
  if (!view)
    return;
  app.Session().Counters.GameFinished = 0;
  app.Session().Counters.TimeOverFlag = 0;
  if (restartClock) {
    const AppSettings &settings = app.Settings();
    view->StartGameClock(ComputeTimeLimit(settings.gameDuration, app.Engine().Geo.GridWidth,
                                          app.Game().GameLevel, settings.game.mode) *
                         kMillisecondsPerSecond);
  }
  app.ResetGameScore();
}

void StartNewGridGame(CommandHost &app, int level) {
  EngineContext &ctx = app.Engine();
  RecomputeAllCandidates(ctx);
  app.State().ShowGrid();
  app.State().StartGame(true);
  GameTally &game = app.Game();
  game.GameLevel = level;
  // A negative open-cell total is clamped to 0 in both start counts.
  game.StartMissing = game.StartSudMissing = std::max(0, TotalSudMissing(ctx.Grids));
  RestartGame(app, true);
}

bool DeleteGridOfSet(CommandHost &app, int slot) {
  EngineContext &ctx = app.Engine();
  ResetTransientState(ctx);
  // A negative result from RemoveGridFromSet means nothing was removed, so the rest is skipped.
  if (RemoveGridFromSet(ctx, slot) < 0)
    return false;
  // The selection is cleared, so no pair still names a slot the removal changed.
  if (BoardWindow *board = app.Board())
    ClearSelection(board->Selection(), ctx.Grids);
  RecomputeAllCandidates(ctx);
  app.MarkDocumentModified("");
  app.RedrawViewNow();
  return true;
}

void DefineStartupGrid(CommandHost &app) {
  EngineContext &ctx = app.Engine();
  // Only the command grid gets the start-grid comment, though the cells of every main grid are
  // changed below.
  CommandGrid(app).Comment = std::string(kStartGridName);
  app.MarkDocumentModified("NULL");
  ResetTransientState(ctx);
  for (int g = 0; g < ctx.Grids.MainCount; ++g) {
    GridRecord &grid = ctx.Grids.Main[static_cast<size_t>(g)];
    // Every record is visited, including those past NCells. A record at or above kStatusHypothesis
    // is cleared whatever its value. A playing cell with value 0 is also cleared. Every other
    // record becomes kStatusFixed, so a value the player placed turns into a clue.
    for (int c = 0; c < grid.NRecords; ++c) {
      CellRecord &cell = grid.Cells[static_cast<size_t>(c)];
      // A playing cell left without a value (a trial taken back) is open, not a clue.
      if (cell.Status >= kStatusHypothesis || (c < ctx.Geo.NCells && cell.Value == 0))
        SetCellValue(ctx, grid, c, 0, kActionClear);
      else
        cell.Status = kStatusFixed;
      cell.WorkWord = 0;
    }
  }
  RecomputeAllCandidates(ctx);
  app.State().StartNewGrid();
  // The game now starts from this grid: its open cells are the ones to find.
  GameTally &game = app.Game();
  const int open = std::max(0, TotalSudMissing(ctx.Grids));
  // A level of 0 is derived from the open cells out of all playing cells: with 81 cells in each of
  // 2 grids, the total passed is 162. A set with no main grid counts as one grid.
  if (game.GameLevel == 0)
    game.GameLevel = StartGridLevel(open, ctx.Geo.NCells * std::max(1, ctx.Grids.MainCount));
  game.StartMissing = game.StartSudMissing = open;
  // The undo history is cleared, so undo cannot reach back past the new start.
  ClearUndoHistory(ctx);
  app.RedrawViewNow();
  // The clock is not restarted here, unlike in BackToStartupGrid.
  RestartGame(app, false);
  RecordMacroStep(kMacroInit);
}

bool BackToStartupGrid(CommandHost &app) {
  // A Quick grid under way is dealt again as it came, from its file.
  if (QuickMode(app.Settings()) && app.Engine().TotalOpenCells != 0) {
    // A Quick grid returns true from this branch without the question below.
    app.ClearDocumentModified();
    --app.Settings().game.quickGrid;
    app.DealNewGrid();
    return true;
  }
  CQuorbelDoc *document = app.GetCurrentDocument();
  // The question is asked only for a modified document, in Player mode, with askToBeSaved set to
  // 1. Cancel returns false with nothing reset.
  if (document && document->IsModified() && app.State().Mode() == RunMode::Player &&
      app.Settings().general.askToBeSaved == 1) {
    const QMessageBox::StandardButton answer = app.Dialogs().MessageBox(
        app.DialogParent(),
        MessageBoxRequest{
            .title = QStringLiteral("Quorbel"),
            .text = French(app) ? QStringLiteral("Etes vous sur de vouloir Revenir à la Grille de "
                                                 "démarrage ?")
                                : QStringLiteral("Are you sure you want to come back to StartUp Grid ?"),
            .icon = QMessageBox::Question,
            .buttons = QMessageBox::Ok | QMessageBox::Cancel,
            .defaultButton = QMessageBox::Ok});
    if (answer != QMessageBox::Ok)
      return false;
  }
  EngineContext &ctx = app.Engine();
  app.ClearDocumentModified();
  ResetTransientState(ctx);
  app.State().StartNewGrid();
  // Only the grids shown are reset, each up to the smaller of CellLimit and its record count.
  // Fixed cells have their value placed again and their boat mark removed. Given cells keep
  // everything but the work word. Any other cell is reset.
  ForEachShownMainGrid(app, [&](GridRecord &grid) {
    const int limit = std::min(ctx.Geo.CellLimit, grid.NRecords);
    for (int c = 0; c < limit; ++c) {
      CellRecord &cell = grid.Cells[static_cast<size_t>(c)];
      if (cell.Status == kStatusFixed) {
        SetCellValue(ctx, grid, c, cell.Value, kActionPlaceFixed);
        cell.Boat = kBoatNone;
      } else if (cell.Status != kStatusGiven) {
        // Givens are part of the start grid as much as the clues are.
        ResetCellState(ctx.Geo, cell);
      }
      cell.WorkWord = 0;
    }
    // Every used puzzle piece goes back to neither placed nor found.
    for (PuzzlePiece &piece : grid.Lists.Pieces.Used())
      piece.Placed = piece.Found = 0;
  });
  RecomputeAllCandidates(ctx);
  ClearUndoHistory(ctx);
  app.RedrawViewNow();
  RestartGame(app, true);
  RecordMacroStep(kMacroReset);
  return true;
}

void RegisterGridCommands(CommandHost &app) {
  CommandDispatcher &commands = app.Commands();
  const auto gridExists = [&app] { return GridExists(app); };
  commands.SetHandler(
      Cmd::DefineStartupGrid, [&app](CommandId) { DefineStartupGrid(app); }, gridExists);
  commands.SetHandler(
      Cmd::BackToStartupGrid, [&app](CommandId) { BackToStartupGrid(app); }, gridExists);
  commands.SetHandler(
      Cmd::Pause,
      [&app](CommandId) {
        // With no grid the toggle is ignored. The state below shows the tick and enables the item
        // only when a grid exists.
        if (app.Engine().Geo.CellLimit <= 0)
          return;
        app.State().TogglePause();
        app.RedrawViewNow();
      },
      [&app] { return CommandState::Ticked(app.State().Paused(), app.Engine().Geo.CellLimit > 0); });
  commands.SetHandler(Cmd::MarkBoat, [&app](CommandId) { SetBoatMarks(app, kBoatPart); });
  commands.SetHandler(Cmd::MarkWater, [&app](CommandId) { SetBoatMarks(app, kBoatWater); });
  commands.SetHandler(Cmd::ClearBoatMark, [&app](CommandId) { SetBoatMarks(app, kBoatNone); });
  commands.SetHandler(Cmd::ShowCellPossibles, [&app](CommandId) { ShowCellPossibles(app); });

  struct HelpMacro {
    Cmd cmd;
    std::string_view baseName;
  };
  // These base names are file names: RunHelpMacro adds "_en" for English and the ".macro"
  // extension.
  constexpr std::array<HelpMacro, 7> helpMacros{{
      {Cmd::Demo, "Demo"},
      {Cmd::ExampleLineColBlock, "ExempleLigne"},
      {Cmd::ExampleProbable, "ExempleProbable"},
      {Cmd::ExampleSingle, "ExempleSingle"},
      {Cmd::ExampleGroup, "ExempleGroup"},
      {Cmd::ExampleColorChain, "ExempleColor"},
      {Cmd::ExampleBurma, "ExempleBurma"},
  }};
  for (const HelpMacro &macro : helpMacros)
    commands.SetHandler(macro.cmd, [&app, macro](CommandId) { RunHelpMacro(app, macro.baseName); });
  commands.SetHandler(Cmd::AddNewObjects, [&app](CommandId) { AddNewObjects(app); });
  commands.SetHandler(
      Cmd::CountCarvedSolutions,
      [&app](CommandId) { app.Pump().RunCommand([&app] { CountCarvedSolutions(app); }); },
      [&app] { return app.ExpertMode() ? GridExists(app) : CommandState::Disabled(); });
  commands.SetHandler(
      Cmd::Kaleidoscope,
      [&app](CommandId) {
        if (BoardWindow *board = app.Board())
          app.Pump().RunCommand([board] { board->RunKaleidoscope(); });
      },
      [&app] { return app.Board() ? GridExists(app) : CommandState::Disabled(); });
}

} // namespace quorbel

/*
 * Connects the macro player to the running application. Each AppMacro class implements one macro
 * interface by forwarding to CQuorbelApp, its board window, command table, engine or settings.
 * InstallMacroPlayer builds all of them once in an InstalledPlayer and stores a runMacroFile
 * service that plays a chosen or picked file through that player. The gSignalled flag is shared by
 * every wait and abort poll: a stop signal during a headless run turns into the pump's abort
 * request. Script steps that load cell pictures wait for them while the window keeps answering, so
 * a windowed play goes on as a headless one does.
 */
#include "app/qt/macro_host.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/macro_command_host.h"
#include "app/picture_order.h"
#include "app/qt/board_window.h"
#include "app/qt/candidate_display.h"
#include "app/qt/defi_dialog.h"
#include "app/qt/display_toggles.h"
#include "app/qt/file_commands.h"
#include "app/qt/frame_command_support.h"
#include "app/qt/generate_commands.h"
#include "app/qt/grid_commands.h"
#include "app/qt/grid_list_dialog.h"
#include "app/qt/magic_profile_dialog.h"
#include "app/qt/main_frame.h"
#include "app/qt/music_dialog.h"
#include "app/qt/quorbel_app.h"
#include "app/qt/solve_command_handlers.h"
#include "app/qt/start_routines.h"
#include "app/qt/usage_timers.h"
#include "engine/irregular_blocks.h"
#include "engine/update_possibles.h"
#include "files/grid_catalog.h"
#include "files/macro_recorder.h"
#include "platform/paths.h"
#include "solver/optimise_grid.h"
#include "solver/solution_count.h"
#include "view/chain_colouring.h"
#include "view/selection_list.h"

using namespace quorbel;

namespace {

// Set only by OnStopSignal and cleared at the start of each headless play. It is atomic so that
// the write made inside the signal handler is seen by the waiting loops.
std::atomic<bool> gSignalled{false};

// The handler only stores the flag; the waits and polls that read it then request the abort.
extern "C" void OnStopSignal(int) { gSignalled = true; }

// Between steps the window handles its events, and the abort and signal checks run again, so a
// stop is noticed within about 50 ms.
constexpr uint32_t kPictureWaitStepMs = 50;

// A script played in the window waits for the cell pictures it asked for, the window answering
// meanwhile, so that it goes on as a headless run (which reads them in place) does. Escape, a
// stop signal or the program closing ends the wait.
void WaitForCellPictures(CQuorbelApp &app, const std::function<bool()> &answered) {
  // The loop ends when the caller's condition holds, when no cell pictures are pending, or when
  // the program is closing. A true from PumpMessagesFor or a raised signal requests an abort, so
  // that the script stops and not only this wait.
  while (!answered() && app.CellPicturesPending() && !app.State().Closing())
    if (app.Pump().PumpMessagesFor(kPictureWaitStepMs) || gSignalled) {
      app.Pump().RequestAbort();
      return;
    }
}

// The number of pictures the list gave; a list another choice took the place of counts as
// loaded, as it was not refused, and one whose wait was stopped as none.
int LoadCellPicturesForScript(CQuorbelApp &app, PictureOrderMode mode, const std::string &list = {}) {
  // The count lives in shared storage because the callback may run after an interrupted wait has
  // returned. It then writes into this shared optional rather than into a local that no longer
  // exists.
  auto loaded = std::make_shared<std::optional<int>>();
  app.LoadCellPicturesApart(mode, list, [loaded](int count) { *loaded = count; });
  WaitForCellPictures(app, [&] { return loaded->has_value(); });
  if (!loaded->has_value())
    return 0;
  // A refused list reports 0 and stays 0, so ShufflePictures and LoadPictureSet fail. Overtaken
  // becomes 1, counting as success, and a count of 12 stays 12.
  return **loaded == ViewHost::kCellPicturesOvertaken ? 1 : **loaded;
}

// Passes macro messages to the app's message panel. evenMuted uses the forcing call instead of the
// ordinary one.
class AppMacroMessages final : public MacroMessages {
public:
  explicit AppMacroMessages(CQuorbelApp &app) : app_(app) {}
  Language CurrentLanguage() const override { return app_.CurrentLanguage(); }
  void Show(const PanelText &text, bool evenMuted) override {
    if (evenMuted)
      app_.Messages().ForceInfoMessage(text);
    else
      app_.Messages().AddInfoMessage(text);
  }
  void Clear() override { app_.Messages().ClearMessagePanel(); }
  void SetMuted(bool muted) override { app_.Messages().SetMessagesMuted(muted); }

private:
  CQuorbelApp &app_;
};

// The waits pump events on a screen; a headless play has no one to wait for.
class AppMacroPlayback final : public MacroPlayback {
public:
  explicit AppMacroPlayback(CQuorbelApp &app) : app_(app) {}
  // A signal is first turned into the pump's abort request, so the application's own poll reports
  // it too.
  bool PollUserAbort() override {
    if (gSignalled)
      app_.Pump().RequestAbort();
    return app_.PollUserAbort();
  }
  bool AbortRequested() override { return app_.Pump().AbortRequested(); }
  // Headless, nothing waits and the result only reflects whether an abort is pending. In a window,
  // a WaitForKeyOrClick result of 1 or a raised signal makes the wait return false.
  bool WaitForKey() override {
    if (app_.Headless())
      return !PollUserAbort();
    return app_.Pump().WaitForKeyOrClick() != 1 && !gSignalled;
  }
  bool WaitMs(int ms) override {
    if (app_.Headless())
      return !PollUserAbort();
    // The wait runs in slices of at most 100 ms, so ms = 250 pumps 100, 100 and 50. A zero or
    // negative ms returns true without pumping.
    for (int left = ms; left > 0; left -= 100)
      if (app_.Pump().PumpMessagesFor(static_cast<uint32_t>(std::min(left, 100))) || gSignalled) {
        app_.Pump().RequestAbort();
        return false;
      }
    return true;
  }
  bool GamePaused() const override { return app_.State().Paused(); }
  // Marks in the app state that a macro is or is not playing.
  void SetPlaying(bool playing) override { playing ? app_.State().StartMacro() : app_.State().EndMacro(); }
  void StopRecording() override { StopMacroRecording(false); }

private:
  CQuorbelApp &app_;
};

class AppMacroDocument final : public MacroDocument {
public:
  explicit AppMacroDocument(CQuorbelApp &app) : app_(app) {}
  EngineContext &Engine() override { return app_.Engine(); }
  // The wait's own condition is never true, so only the end of pending pictures, the program
  // closing or an abort ends it.
  bool Open(const std::string &path) override {
    // A grid may bring its own profile, whose pictures the next line finds in, as a headless run does.
    const bool opened = app_.OpenDocumentFile(path);
    WaitForCellPictures(app_, [] { return false; });
    return opened;
  }
  bool HasDocument() const override { return app_.GetCurrentDocument() != nullptr; }
  std::string Name() const override {
    const CQuorbelDoc *document = app_.GetCurrentDocument();
    if (!document)
      return {};
    // An unsaved document with no path is named by its title instead.
    return document->PathName().empty() ? document->Title() : document->PathName();
  }
  bool SaveAs(const std::string &path) override {
    CQuorbelDoc *document = app_.GetCurrentDocument();
    return document && document->SaveDocumentAs(path, false);
  }
  bool SaveText(const std::string &path) override { return SaveTextGrids(app_, path); }
  void RestartGame() override { ::RestartGame(app_, false); }
  bool StartGameMode(int32_t mode) override { return StartModeOnOpenedGrid(app_, mode); }
  void NewEmptyGrid(int shape, SymbolMode display) override { StartEmptyGrid(app_, shape, display); }
  int GameLevel() const override { return app_.Game().GameLevel; }
  void SetGameLevel(int level) override { app_.Game().GameLevel = level; }
  bool DeleteGrid(int slot) override { return DeleteGridOfSet(app_, slot); }

private:
  CQuorbelApp &app_;
};

class AppMacroGenerator final : public MacroGenerator {
public:
  explicit AppMacroGenerator(CQuorbelApp &app) : app_(app) {}
  int Generate(int level) override { return GenerateAtLevel(app_, level); }

private:
  CQuorbelApp &app_;
};

class AppMacroSolver final : public MacroSolver {
public:
  explicit AppMacroSolver(CQuorbelApp &app) : app_(app) {}
  // The script's "show" becomes 1 or 0; the upper bound of solutions is passed through as `most`.
  int Search(int most, bool show) override {
    return SearchLinkedSolutions(app_.Engine(), -1, show ? 1 : 0, most, 1);
  }
  int Propose() override { return RunPropose(app_); }
  int SolveFull() override { return RunFullSolve(app_); }
  int SolveOneLoop() override { return RunSolveOneLoop(app_); }
  int SolveToReference() override { return SolveToRefTab(app_.Engine()); }
  int Optimise() override { return OptimiseGrid(app_.Engine(), 1, 1, 1, -1, 0); }
  int MaxDoubleTriple() override { return RunComputeMaxDoubleTriple(app_); }

private:
  CQuorbelApp &app_;
};

class AppMacroFiles final : public MacroFiles {
public:
  explicit AppMacroFiles(CQuorbelApp &app) : app_(app) {}
  bool MakeDirectories(const std::string &folder) override {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
  }
  bool CopyFile(const std::string &from, const std::string &to) override {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
  }
  int AddIrregularDefinitions(const std::string &file) override {
    return quorbel::AddIrregularDefinitions(app_.Engine(), file);
  }
  // Returns -1 when the merged file could not be read, after posting why. Otherwise it returns 1
  // if "GridList.dat" was rewritten and 0 if not, after TellCatalogSave has reported the failure.
  int MergeCatalog(const std::string &file) override {
    const CatalogMerge merge = MergeCatalogFile(StartDirectory(), file, app_.CurrentLanguage());
    if (!merge.Read) {
      app_.PostMessage(PanelText::Plain(FileFailureMessage(
          merge.ReadFailure.Failure, file, merge.ReadFailure.Message, app_.CurrentLanguage())));
      return -1;
    }
    TellCatalogSave(app_, merge.Saved);
    return merge.Saved.Ok() ? 1 : 0;
  }
  bool CleanCatalogStatus() override {
    const FileWriteResult saved = quorbel::CleanCatalogStatus(StartDirectory(), app_.CurrentLanguage());
    TellCatalogSave(app_, saved);
    return saved.Ok();
  }

private:
  CQuorbelApp &app_;
};

class AppMacroSettings final : public MacroSettings {
public:
  explicit AppMacroSettings(CQuorbelApp &app) : app_(app) {}
  AppSettings &Values() override { return app_.Settings(); }
  void Apply() override { app_.SyncEngineSettings(); }
  // Waits for the profile's cell pictures the same way Open does, since a profile can bring its
  // own pictures.
  bool ApplyMagicProfile(const std::string &path) override {
    const bool applied = ::ApplyMagicProfile(app_, path);
    WaitForCellPictures(app_, [] { return false; });
    return applied;
  }
  void ApplyMusicVolume() override {
    // The music services may be unset, and then these calls do nothing.
    if (app_.Services().applyMusicVolume)
      app_.Services().applyMusicVolume();
  }
  void PlayMusic(const std::string &path) override {
    if (app_.Services().playMusic)
      app_.Services().playMusic(path, MusicPlayerVolume(app_.Settings().music));
  }
  void CloseMusic() override {
    if (app_.Services().closeMusic)
      app_.Services().closeMusic();
  }

private:
  CQuorbelApp &app_;
};

class AppMacroBoard final : public MacroBoard {
public:
  explicit AppMacroBoard(CQuorbelApp &app) : app_(app) {}
  void Redraw() override { app_.RedrawViewNow(); }
  void ResetInputState(int mode) override {
    if (BoardWindow *board = app_.Board())
      board->ResetInputState(mode);
  }
  void NoteValueTyped() override {
    if (BoardWindow *board = app_.Board())
      board->NoteValueTyped();
  }
  void CheckEndOfGame() override {
    if (BoardWindow *board = app_.Board())
      board->CheckEndOfGame();
  }
  // Returns whether a board exists; without one, nothing is focused.
  bool FocusMessagePanel() override {
    BoardWindow *board = app_.Board();
    if (board)
      SetFocusCell(board->Selection(), app_.Engine().Grids, app_.Engine().Geo, -2, 0);
    return board != nullptr;
  }
  bool ClearSelection() override {
    BoardWindow *board = app_.Board();
    if (board)
      quorbel::ClearSelection(board->Selection(), app_.Engine().Grids);
    return board != nullptr;
  }
  // A mode below 1 only moves the focus, 1 extends the selection as a range to the cell, and
  // anything above 1 adds just that cell.
  bool SelectCell(int grid, int cell, int mode) override {
    BoardWindow *board = app_.Board();
    if (!board)
      return false;
    EngineContext &ctx = app_.Engine();
    if (mode < 1)
      board->MoveFocusToCell(grid, cell);
    else if (mode == 1)
      AddRangeToSelection(board->Selection(), ctx.Grids, ctx.Geo, cell, grid);
    else
      AddCellToSelection(board->Selection(), ctx.Grids, cell, grid);
    return true;
  }
  // The upper bound is inclusive: with UsedAllCount of 3, tabs 0 to 3 are clicked and 4 is
  // refused.
  bool ClickGridTab(int tab, bool add) override {
    BoardWindow *board = app_.Board();
    if (!board || tab < 0 || tab > UsedAllCount(app_.Engine().Grids))
      return false;
    board->ClickGridTab(tab, add);
    return true;
  }
  // Copies the first Count pairs of the board's selection in their stored order. It is empty
  // without a board.
  std::vector<MacroCellRef> SelectedCells() override {
    std::vector<MacroCellRef> cells;
    if (BoardWindow *board = app_.Board())
      for (int i = 0; i < board->Selection().Count; ++i) {
        const SelectionPair &pair = board->Selection().Pairs[static_cast<size_t>(i)];
        cells.push_back({pair.Grid, pair.Cell});
      }
    return cells;
  }
  bool RefuseOutOfTurn() override {
    CDialogDefi *challenge = app_.Challenge();
    return challenge && challenge->RefuseOutOfTurn();
  }
  // Without a board the chains are coloured from an empty selection, and the coloured value is not
  // remembered anywhere.
  void ColourValueChains(int value) override {
    BoardWindow *board = app_.Board();
    const SelectionList none;
    quorbel::ColourValueChains(app_.Engine(), board ? board->Selection() : none, value,
                               static_cast<MethodMask>(app_.Settings().method.method));
    if (board)
      board->Switches().ColouredValue = value;
  }
  bool ShufflePictures() override { return LoadCellPicturesForScript(app_, PictureOrderMode::Shuffle) != 0; }
  bool LoadPictureSet(const std::string &path) override {
    return LoadCellPicturesForScript(app_, PictureOrderMode::Keep, path) != 0;
  }
  void RebuildValueCursors() override {
    if (app_.Services().buildValueCursors)
      app_.Services().buildValueCursors();
  }
  void ReloadBackground() override {
    if (BoardWindow *board = app_.Board())
      board->ReloadBackground();
  }
  void RotateBackground() override {
    if (BoardWindow *board = app_.Board())
      board->RotateBackgroundImage();
  }
  bool RunKaleidoscope() override {
    BoardWindow *board = app_.Board();
    if (board)
      board->RunKaleidoscope();
    return board != nullptr;
  }
  bool Print() override {
    BoardWindow *board = app_.Board();
    return board && board->PrintBoard() == 1;
  }

private:
  CQuorbelApp &app_;
};

class AppMacroMenus final : public MacroMenus {
public:
  explicit AppMacroMenus(CQuorbelApp &app) : app_(app) {}
  bool Undo() override { return app_.Commands().ExecuteCommand(Cmd::EditUndo); }
  bool Redo() override { return app_.Commands().ExecuteCommand(Cmd::EditRedo); }
  void BackToStartupGrid() override { app_.Commands().ExecuteCommand(Cmd::BackToStartupGrid); }
  void DefineStartupGrid() override { app_.Commands().ExecuteCommand(Cmd::DefineStartupGrid); }
  void SetPossLevel(int level) override { quorbel::SetPossLevel(app_, level); }
  // The help's enum value indexes this table, so the order of MacroHelp must match these six
  // entries.
  bool SetHelp(MacroHelp help, bool on) override {
    static constexpr Cmd commands[] = {Cmd::DisplayPossLineCol, Cmd::DisplayProbable, Cmd::DisplayFound,
                                       Cmd::FilterVariant,      Cmd::DisplayColoring, Cmd::DisplayWarning};
    return SetHelpSwitch(app_, commands[static_cast<size_t>(help)], on);
  }
  // The area commands toggle, so one runs only when its checked state differs from `on`. The
  // English id is used when non-zero, else the French one. A command with no rows leaves the area
  // as it is.
  void ShowArea(MacroArea area, bool on) override {
    static constexpr Cmd commands[] = {
        Cmd::DisplayLineColArea, Cmd::DisplayCommentZone, Cmd::DisplayImageBar, Cmd::DisplayMethods,
        Cmd::DisplayPreference,  Cmd::DisplayMagicSelect, Cmd::DisplayMusic};
    const auto &rows = app_.Commands().RowsOf(commands[static_cast<size_t>(area)]);
    if (rows.empty())
      return;
    const CommandId id = rows.front()->idEn != 0 ? rows.front()->idEn : rows.front()->idFr;
    if (app_.Commands().State(id).checked.value_or(false) != on)
      app_.Commands().Execute(id);
  }
  // The mode indexes the table directly: 0 is digits and 3 is pictures.
  bool SetSymbolMode(int mode) override {
    static constexpr Cmd commands[] = {Cmd::SymbolDigits, Cmd::SymbolLetters, Cmd::SymbolMixed,
                                       Cmd::SymbolPictures};
    return app_.Commands().ExecuteCommand(commands[static_cast<size_t>(mode)]);
  }
  bool SetCellDisplay(int display) override {
    static constexpr Cmd commands[] = {Cmd::CellDisplaySingle, Cmd::CellDisplayLine, Cmd::CellDisplayMatrix,
                                       Cmd::CellDisplayProbable};
    return app_.Commands().ExecuteCommand(commands[static_cast<size_t>(display)]);
  }
  // Only positive ids that the command table marks as replayable run. The result is what Execute
  // returns.
  bool RunBoardCommand(int id) override {
    const auto command = static_cast<CommandId>(id);
    return id > 0 && app_.Commands().IsReplayable(command) && app_.Commands().Execute(command);
  }
  // Snapshots the display switches and the variant filter so that RestoreHelps can put them back
  // after the script.
  void SaveHelps() override {
    savedSwitches_ = FrameSwitches(app_.Board());
    savedFilter_ = app_.Engine().Settings.VariantFilterSwitch;
  }
  // The usage stopwatches follow the helps back, so that the game is charged only for its own.
  void RestoreHelps() override {
    DisplaySwitches &now = FrameSwitches(app_.Board());
    now.PossDisplayOn = savedSwitches_.PossDisplayOn;
    now.PossDisplayLevel = savedSwitches_.PossDisplayLevel;
    now.ShowPossLineCol = savedSwitches_.ShowPossLineCol;
    now.ShowProbables = savedSwitches_.ShowProbables;
    now.ShowFound = savedSwitches_.ShowFound;
    now.ShowWarning = savedSwitches_.ShowWarning;
    now.ShowColouring = savedSwitches_.ShowColouring;
    app_.Engine().Settings.VariantFilterSwitch = savedFilter_;
    // Exactly one level timer runs, and only while possibilities are shown. With PossDisplayOn 1
    // and level 2, only kTimerPossLevel1 + 2 is on; with PossDisplayOn 0, none is.
    const bool levelShown = now.PossDisplayOn == 1;
    for (int k = 0; k < kPossLevelTimers; ++k)
      TimeUsage(app_.Game(), kTimerPossLevel1 + k, levelShown && now.PossDisplayLevel == k);
    TimeUsage(app_.Game(), kTimerLineColumn, now.ShowPossLineCol == 1);
    TimeUsage(app_.Game(), kTimerProbables, now.ShowProbables == 1);
    TimeUsage(app_.Game(), kTimerFound, now.ShowFound == 1);
    TimeUsage(app_.Game(), kTimerVariantFilter, savedFilter_ == 1);
    TimeUsage(app_.Game(), kTimerColouring, now.ShowColouring == 1);
    TimeUsage(app_.Game(), kTimerWarning, now.ShowWarning == 1);
    // The restored switches and filter change what the candidates show, so all of them are
    // recomputed.
    RecomputeAllCandidates(app_.Engine());
  }

private:
  CQuorbelApp &app_;
  DisplaySwitches savedSwitches_;
  int32_t savedFilter_ = 0;
};

// Every adapter over the one application, and the host and player over them.
struct InstalledPlayer {
  // Members are built in declaration order, so the nine adapters exist before the host takes
  // references to them. The host exists before the player receives it along with the messages,
  // playback and board adapters.
  explicit InstalledPlayer(CQuorbelApp &app)
      : messages(app), playback(app), document(app), generator(app), solver(app), files(app), settings(app),
        board(app), menus(app),
        host({messages, playback, document, generator, solver, files, settings, board, menus}),
        player(messages, playback, board, host) {}

  AppMacroMessages messages;
  AppMacroPlayback playback;
  AppMacroDocument document;
  AppMacroGenerator generator;
  AppMacroSolver solver;
  AppMacroFiles files;
  AppMacroSettings settings;
  AppMacroBoard board;
  AppMacroMenus menus;
  MacroCommandHost host;
  MacroPlayer player;
};

} // namespace

// Installs the runMacroFile service. It returns the player's outcome, kMacroAllDone when the file
// choice is cancelled, or kMacroUnreadable when a macro is already playing.
void InstallMacroPlayer(CQuorbelApp &app) {
  // The closure owns the shared adapters, so they and the player live as long as the stored
  // service.
  auto installed = std::make_shared<InstalledPlayer>(app);
  app.Services().runMacroFile = [&app, installed](const std::string &chosen) -> int {
    MacroPlayer &player = installed->player;
    // Playing again while a macro runs is refused with a message in the interface language.
    if (player.Playing()) {
      app.Messages().AddInfoMessage(app.CurrentLanguage() == Language::English
                                        ? OwnText("A macro is already playing.")
                                        : OwnText("Une macro est déjà en cours."));
      return kMacroUnreadable;
    }
    std::string path = chosen;
    // An empty path asks the player for a file. When standarDir is 0, the chosen folder is also
    // saved, relative, as the new macro folder.
    if (path.empty()) {
      const QString picked = app.Dialogs().OpenFileName(
          app.MainFrame(),
          {QStringLiteral("Macro"), QString::fromStdString(MakeAbsolutePath(app.Settings().directory.macro)),
           QStringLiteral("Macro for Sudoku (*.macro)")});
      if (picked.isEmpty())
        return kMacroAllDone;
      path = picked.toStdString();
      if (app.Settings().general.standarDir == 0)
        app.Settings().directory.macro = MakeRelativePath(DirectoryOfPath(path)) + "/";
    }
    // The path is made absolute before the host takes its folder, and the player also gets the
    // relative form of the path.
    path = MakeAbsolutePath(path);
    installed->host.SetMacroFolder(DirectoryOfPath(path));
    const bool headless = app.Headless();
    // Handlers are installed only for a headless run. The flag is cleared first so that a signal
    // from an earlier play cannot stop this one.
    if (headless) {
      gSignalled = false;
      std::signal(SIGINT, OnStopSignal);
      std::signal(SIGTERM, OnStopSignal);
    }
    int outcome = kMacroAllDone;
    // Plays inside the pump's RunCommand. The outcome is written through the reference capture
    // before RunCommand returns.
    app.Pump().RunCommand([&] { outcome = player.PlayFile(path, MakeRelativePath(path)); });
    if (headless) {
      // Default handling comes back after the play, so a later interrupt or termination signal
      // acts as usual.
      std::signal(SIGINT, SIG_DFL);
      std::signal(SIGTERM, SIG_DFL);
    }
    return outcome;
  };
}

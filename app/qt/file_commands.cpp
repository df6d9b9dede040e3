// The document commands of the File menu and their enabled states.
#include "app/qt/file_commands.h"
#include "engine/message_numbers.h"

#include "app/message_table.h"
#include "app/qt/board_window.h"
#include "app/qt/document_host.h"
#include "app/qt/empty_grid_dialog.h"
#include "app/qt/grid_commands.h"
#include "app/qt/main_frame.h"
#include "app/qt/quorbel_app.h"
#include "engine/cell_set_rules.h"
#include "engine/grid_cells.h"
#include "engine/grid_set.h"
#include "engine/grid_shape.h"
#include "files/file_bytes.h"
#include "files/file_failure.h"
#include "files/macro_recorder.h"
#include "files/script_words.h"
#include "files/text_grid_writer.h"
#include "platform/paths.h"

using namespace quorbel;

namespace {

// Gives the localized label for a filter that shows every file; each dialog here appends it after
// its own filters, so it is always the last choice.
QString AllFilesFilter(const CQuorbelApp &app) {
  return French(app) ? QStringLiteral("Tous les fichiers (*)") : QStringLiteral("All Files (*)");
}

// Opening the file whose name the document bears asks whether to reload it; OK (or no
// asking) starts a new document first, after the usual question about its changes.
// False when the player cancelled that question.
bool PrepareReopening(CQuorbelApp &app, const std::string &path) {
  // Only a document whose title equals the file-name part of `path` counts as reopened. With no
  // document, or any other name, the open goes ahead with no question here.
  CQuorbelDoc *document = app.GetCurrentDocument();
  if (!document || FileNameOfPath(path) != document->Title())
    return true;
  // The reload question is asked only when askToBeSaved is 1; any other value goes straight on to
  // the save question.
  if (app.Settings().general.askToBeSaved == 1) {
    const QMessageBox::StandardButton answer = app.Dialogs().MessageBox(
        app.MainFrame(),
        MessageBoxRequest{.title = QStringLiteral("Open File"),
                          .text = QString::fromUtf8(LookupMessage(kMsgReloadQuestion, app.CurrentLanguage())),
                          .icon = QMessageBox::Question,
                          .buttons = QMessageBox::Ok | QMessageBox::Cancel,
                          .defaultButton = QMessageBox::Ok});
    // Cancel leaves the open grid as it is; OK reopens the file.
    if (answer != QMessageBox::Ok)
      return false;
  }
  // This is reached both after OK and when no reload question was asked, so unsaved changes are
  // still settled before the file is read again.
  if (!document->SaveModified())
    return false;
  // This is the same pair of calls StartEmptyGrid uses to begin a new document. It runs only after
  // the changes are settled, so nothing unsaved is lost by it.
  document->MarkDocumentModified("NULL");
  document->ForgetCarriedWords();
  return true;
}

// The reopening question comes before the file is read, and the script step only after a
// successful open. A cancelled question or a failed open therefore leaves no LOAD step. A gameMode
// of -1 means none.
bool OpenChosen(CQuorbelApp &app, const std::string &path, int32_t gameMode = -1) {
  if (!PrepareReopening(app, path) || !app.OpenDocumentFile(path))
    return false;
  RecordOpenedGrid(path, gameMode);
  return true;
}

CommandState EnabledWhen(bool enabled) { return enabled ? CommandState{} : CommandState::Disabled(); }

constexpr int kFirstLevel = 1;

} // namespace

// Callers outside this file, such as the catalogue dialog, get the same reload question and script
// step as File > Open.
bool OpenGridFile(CQuorbelApp &app, const std::string &path, int32_t gameMode) {
  return OpenChosen(app, path, gameMode);
}

void RecordOpenedGrid(const std::string &path, int32_t gameMode) {
  // Only the extension "sud", as FileExtensionOfPath returns it, records LOAD; any other extension
  // records LOADT. For example, "grid.txt" gives LOADT. A negative game mode becomes std::nullopt,
  // so no mode argument is written.
  RecordOpenStep(FileExtensionOfPath(path) == "sud" ? kMacroLoad : kMacroLoadT, path,
                 gameMode >= 0 ? MacroInt(gameMode) : std::nullopt);
}

void RegisterFileCommands(CQuorbelApp &app) {
  CommandDispatcher &commands = app.Commands();
  commands.SetHandler(Cmd::FileOpen, [&app](CommandId) { OpenGridFileDialog(app); });
  // The save commands share this state: they are disabled until the engine has at least one cell.
  const auto gridExists = [&app] { return EnabledWhen(app.Engine().Geo.CellLimit >= 1); };
  // Builds a handler around a CQuorbelDoc member function, so Save and Save As differ only in the
  // pointer. With no current document the command does nothing.
  const auto saving = [&app](bool (CQuorbelDoc::*save)()) {
    return [&app, save](CommandId) {
      if (CQuorbelDoc *document = app.GetCurrentDocument())
        (document->*save)();
    };
  };
  commands.SetHandler(Cmd::FileSave, saving(&CQuorbelDoc::OnFileSave), gridExists);
  commands.SetHandler(Cmd::FileSaveAs, saving(&CQuorbelDoc::OnFileSaveAs), gridExists);
  commands.SetHandler(
      Cmd::SaveTextGrids, [&app](CommandId) { SaveTextGrids(app); }, gridExists);
  commands.SetHandler(
      Cmd::OpenRecentFile,
      [&app](CommandId id) { OpenRecentFile(app, static_cast<int>(id - kIdFirstRecentFile)); },
      [&app] {
        CQuorbelDoc *document = app.GetCurrentDocument();
        // Enabled only while the current document has at least one recent path.
        return EnabledWhen(document && !document->RecentFiles().Paths().empty());
      });
}

bool OpenGridFileDialog(CQuorbelApp &app) {
  // The dialog opens in the myGrids folder, which EnsureDirectory provides. The .sud filter comes
  // first, so it is the initial choice.
  const QString path = app.Dialogs().OpenFileName(
      app.MainFrame(),
      FileDialogRequest{.caption = French(app) ? QStringLiteral("Ouvrir") : QStringLiteral("Open"),
                        .directory =
                            QString::fromStdString(EnsureDirectory(app.Settings().directory.myGrids)),
                        .filter = QStringLiteral("Quorbel Files (*.sud);;Sudoku Text File (*.txt);;") +
                                  AllFilesFilter(app)});
  // An empty path means the dialog was cancelled; nothing is opened and the result is false.
  return !path.isEmpty() && OpenChosen(app, path.toStdString());
}

bool OpenRecentFile(CQuorbelApp &app, int index) {
  CQuorbelDoc *document = app.GetCurrentDocument();
  // A negative index, or one at or past the list size, opens nothing.
  if (!document || index < 0 || index >= static_cast<int>(document->RecentFiles().Paths().size()))
    return false;
  // The path is held as a copy, so it stays valid when the same entry is removed from the list
  // below.
  const std::string path = document->RecentFiles().Paths()[static_cast<size_t>(index)];
  // The count of reported errors is taken before the open. A count that grew tells a failed read
  // apart from a cancelled question, which reports nothing.
  const int reported = app.DocumentHost().ErrorsReported();
  if (OpenChosen(app, path))
    return true;
  // A file that could not be opened goes; a question the player cancelled leaves it.
  if (app.DocumentHost().ErrorsReported() != reported && app.Profile()) {
    document->RecentFiles().Remove(path);
    // The shortened list is written to the profile at once, so the next session does not offer the
    // entry again.
    document->RecentFiles().Save(*app.Profile());
  }
  return false;
}

bool ImportTextGridDialog(CQuorbelApp &app) {
  CQuorbelDoc *document = app.GetCurrentDocument();
  // Without a document there is nothing to add grids to, so no dialog is shown.
  if (!document)
    return false;
  const QString path = app.Dialogs().OpenFileName(
      app.MainFrame(),
      FileDialogRequest{.caption = QStringLiteral("Add Grid using File"),
                        .directory =
                            QString::fromStdString(EnsureDirectory(app.Settings().directory.txtGrids)),
                        .filter = QStringLiteral("Sudoku Text File (*.txt);;") + AllFilesFilter(app)});
  if (path.isEmpty() || !document->ImportTextGridFile(path.toStdString()))
    return false;
  // The title is refreshed only after a successful import, and only when a main frame exists.
  if (CMainFrame *frame = app.MainFrame())
    frame->UpdateTitle();
  return true;
}

bool SaveTextGrids(CQuorbelApp &app, const std::string &path) {
  EngineContext &ctx = app.Engine();
  // With no cells there is no grid set to write.
  if (ctx.Geo.CellLimit < 1)
    return false;
  std::string target = path;
  if (target.empty()) {
    const GeneralSettings &general = app.Settings().general;
    // A standarDir of 1 starts the dialog in the txtGrids folder; any other value starts it in the
    // start directory.
    const std::string folder = general.standarDir == 1 ? EnsureDirectory(app.Settings().directory.txtGrids)
                                                       : std::string(StartDirectory());
    const QString chosen = app.Dialogs().SaveFileName(
        app.MainFrame(),
        FileDialogRequest{.caption = French(app) ? QStringLiteral("Enregistrer en texte")
                                                 : QStringLiteral("Save Text"),
                          .directory = QString::fromStdString(folder),
                          .filter = QStringLiteral("Sudoku Text File (*.txt);;") + AllFilesFilter(app)});
    if (chosen.isEmpty())
      return false;
    target = chosen.toStdString();
    // A name with no extension gets ".txt" appended: "grids" is written as "grids.txt", while
    // "grids.dat" stays as it is.
    if (FileExtensionOfPath(target).empty())
      target += ".txt";
  }
  TextGridInfo info;
  info.CommentFrench = ctx.GridComments[kLanguageFrench];
  info.CommentEnglish = ctx.GridComments[kLanguageEnglish];
  // The engine holds the tables as the game changed them (a generated Trio grid draws its classes).
  std::copy(ctx.NumeralStrings.begin(), ctx.NumeralStrings.end(), info.NumeralStrings.begin());
  std::copy(ctx.Points.begin(), ctx.Points.end(), info.NumeralTable1.begin());
  // The value classes are settled for the current grid width before they are copied, so the file
  // receives them in that form.
  SettleValueClasses(ctx.Geo.GridWidth, ctx.ValueClasses);
  std::copy(ctx.ValueClasses.begin(), ctx.ValueClasses.end(), info.NumeralTable2.begin());
  info.Level = app.Game().GameLevel;
  // WriteFileReplacing receives the whole text built by WriteTextGrid in one call.
  const FileWriteResult written = WriteFileReplacing(target, WriteTextGrid(ctx, info));
  if (!written.Ok()) {
    // The player sees a localized message; the second argument carries the same failure with the
    // path, prefixed "Save Text: ".
    app.DocumentHost().ReportFileError(
        FileFailureMessage(written.Failure, target, written.Message, app.CurrentLanguage()),
        "Save Text: " + target + ": " + written.Message);
    return false;
  }
  // The SAVET step is recorded only after the file is written, with the path given relative to the
  // txtGrids setting.
  RecordSaveStep(kMacroSaveT, target, app.Settings().directory.txtGrids);
  return true;
}

void StartEmptyGrid(CQuorbelApp &app, int shape, SymbolMode display) {
  EngineContext &ctx = app.Engine();
  // The set is cut down to a single grid before the new shape is applied to it.
  ResetGridSet(ctx, 1);
  AppSettings &settings = app.Settings();
  // Size, display, level and variant 0 become the current settings and are saved, so the next New
  // Empty Grid dialog opens on them.
  settings.general.gridCurrSize = shape;
  settings.general.gridCurrDisp = display;
  settings.general.gridCurrDifficulty = kFirstLevel;
  settings.general.gridCurrVariant = 0;
  app.SyncEngineSettings();
  app.SaveSettings();
  SetGridShape(ctx, shape, 1, 0);
  GridRecord &grid = ctx.Grids.Main[0];
  // The grid gets no rule words.
  grid.GridVar = {};
  ClearGrid(ctx, grid, kResetAll);
  ResetGridState(grid);
  // The reference grid of slot 0 is cleared as well, so no solution of the previous grid remains
  // beside the empty one.
  ClearGrid(ctx, ctx.Grids.RefTab[0], kResetAll);
  ctx.Methods.GameMaxMethodLevel = -1;
  // The comments went with the grid they were about.
  ctx.GridComments = {};
  // A new document, and a new game on the empty grid at the first level.
  if (CQuorbelDoc *document = app.GetCurrentDocument()) {
    document->MarkDocumentModified("NULL");
    document->ForgetCarriedWords();
  }
  // StartNewGridGame recomputes the candidates, sets the first level, counts the open cells and
  // restarts the clock and score.
  StartNewGridGame(app, kFirstLevel);
  // The values typed go into the cells in turn, from the first.
  if (BoardWindow *board = app.Board())
    board->StartSequentialEntry(0, 0);
  app.RedrawViewNow();
  // The cursor builder is an optional service, so it is checked before being called.
  if (app.Services().buildValueCursors)
    app.Services().buildValueCursors();
  // The script word index is kArgNumber plus the display value; a display of 2, for example,
  // records the word at kArgNumber + 2. The width is taken after SetGridShape, so it is the new
  // grid's width.
  RecordMacroStep(kMacroNew, {}, ctx.Geo.GridWidth,
                  ScriptArgWords[static_cast<size_t>(kArgNumber) + static_cast<size_t>(display)]);
}

bool NewEmptyGrid(CQuorbelApp &app) {
  const AppSettings &settings = app.Settings();
  // The dialog asks the save question while it stands; kept, nothing changes.
  CEmptyGrid dialog(
      app,
      [&app](int shape, SymbolMode display) {
        // The save question is asked only when the dialog's callback runs. A false return keeps
        // the current document, and the dialog stays open.
        if (!app.QuerySaveDocument())
          return false;
        StartEmptyGrid(app, shape, display);
        return true;
      },
      app.CurrentLanguage(), settings.general.gridCurrSize,
      static_cast<SymbolMode>(settings.general.gridCurrDisp), app.DialogParent());
  // The result is true only when the dialog was accepted.
  return app.Dialogs().Exec(dialog) == QDialog::Accepted;
}

void RegisterEmptyGridCommand(CQuorbelApp &app) {
  // No state function is given here, unlike the save commands, which depend on a grid existing.
  app.Commands().SetHandler(Cmd::NewEmptyGrid, [&app](CommandId) { NewEmptyGrid(app); });
}

// File > Import and Edit > Scan: a grid read from a picture on the clipboard, in a file or in
// every picture of a folder, and strips read into the current grid from the selected cell.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <memory>

#include "app/message_format.h"
#include "app/qt/dialog_service.h"
#include "app/qt/main_frame.h"
#include "app/qt/quorbel_app.h"
#include "app/qt/value_dialog.h"
#include "engine/cell_actions.h"
#include "engine/engine_context.h"
#include "engine/grid_set.h"
#include "engine/grid_shape.h"
#include "engine/undo_services.h"
#include "engine/update_possibles.h"
#include "files/file_bytes.h"
#include "files/file_failure.h"
#include "files/quorbel_doc.h"
#include "files/text_grid_reader.h"
#include "media/grid_scan.h"
#include "media/picture.h"
#include "media/picture_job.h"
#include "media/picture_set.h"
#include "media/qt/picture_from_image.h"
#include "platform/paths.h"
#include "platform/qt/image_file.h"
#include "view/qt/quorbel_view.h"

using namespace quorbel;

namespace {

// The scanner's dictionary file, made absolute by MakeAbsolutePath at each load and save, so every
// command reads and writes the same file.
constexpr std::string_view kDicoFile = "RefSkel.txt";
// The text grid a whole-grid scan writes: the clipboard import opens it as the document, and
// ScanClipboardGrid writes it for its callers.
constexpr std::string_view kScanGridFile = "ScanGrid.txt";

// Every command starts from the dictionary as saved.
std::unique_ptr<ScanState> ResetScanState() {
  // A fresh state per command, so nothing a cancelled or failed scan learnt stays in memory; only
  // what SaveDictionary wrote survives to the next command.
  auto state = std::make_unique<ScanState>();
  LoadDico(state->Dictionary, MakeAbsolutePath(kDicoFile));
  return state;
}

ScanOptions OptionsOf(DialogHost &app) {
  // Read from the settings at each command, so a change of the automatic-scan switch or grid level
  // takes effect on the next scan.
  return ScanOptions{app.Settings().scan.autoScan, app.Settings().scan.gridLevel};
}

bool ClipboardPicture(CPicture &picture) {
  // An empty clipboard or one without an image gives a null image, and the conversion is then not
  // tried.
  const QImage image = QGuiApplication::clipboard()->image();
  return !image.isNull() && PictureFromImage(image, picture);
}

// Our codecs first; pictures they do not read (PNG, JPEG) through Qt's.
bool ReadFilePicture(const std::string &path, CPicture &made) {
  // The type is guessed from the extension; a load that succeeds but leaves an invalid picture
  // also falls through to Qt's reader.
  if (made.Load(path, PictureTypeOfExtension(path)) && made.IsValid())
    return true;
  const QImage image = ReadImageFile(path);
  return !image.isNull() && PictureFromImage(image, made);
}

// Read apart from the window, bounded: a picture that outlives its bound is abandoned.
bool FilePicture(const std::string &path, CPicture &picture) {
  // ReadFilePicture runs apart from the window under a bound; on false the picture keeps its
  // reader's error for SayUnread.
  return ReadPictureApart(picture, path, ReadFilePicture);
}

// A picture that could not be read, said with its reader's reason.
void SayUnread(CQuorbelApp &app, const std::string &path, const CPicture &picture) {
  // The language picks the French or English sentence, and the reader's error is put into words in
  // that same language.
  const Language language = app.CurrentLanguage();
  app.PostMessage(
      FormatPanelText(IsFrench(language) ? OwnText("L'image %s n'a pas pu être lue (%s).")
                                         : OwnText("The picture %s could not be read (%s)."),
                      {FormatArg(path), FormatArg(LocalisedFileDetail(picture.LastError(), language))}));
}

bool Detected(const ScanState &state) {
  // A whole grid counts as found only when square with a side from 4 to 16: 9x9 passes, 9x6 and
  // 3x3 fail, and so does 17x17.
  return state.Across >= 4 && state.Across <= 16 && state.Across == state.Down;
}

// Only a text our own reader takes is written: a scan may read what makes no grid.
bool WriteScanGrid(const ScanState &state, const std::string &path) {
  // The scan's text is first read back into a scratch engine set to the default shape, so the
  // check never touches the application's grids.
  const std::string text = ScanTextGrid(state);
  auto scratch = std::make_unique<EngineContext>();
  SetGridShape(*scratch, kDefaultShape, 1, 0);
  TextGridInfo info;
  const std::span bytes(reinterpret_cast<const uint8_t *>(text.data()), text.size());
  // The && order means the file is written only after the reader accepted the text; a refused text
  // leaves any earlier file as it was.
  return OpenTextGrid(bytes, *scratch, info).Ok && WriteFileReplacing(path, text).Ok();
}

// ScanGrid.txt opened as the document, every cell drawn.
bool OpenScanGrid(CQuorbelApp &app, const ScanState &state) {
  // Failing either the write or the open returns false with nothing posted here; the caller then
  // posts no success message.
  const std::string path = MakeAbsolutePath(kScanGridFile);
  if (!WriteScanGrid(state, path) || !app.OpenDocumentFile(path))
    return false;
  EngineContext &ctx = app.Engine();
  // Only the current grid slot of the newly opened document is changed, so its cells show at once
  // instead of waiting to be uncovered.
  for (CellRecord &cell : ctx.Grids.Main[static_cast<size_t>(CurrentGridSlot(ctx.Grids))].Cells)
    cell.NotDrawn = 0;
  app.RedrawViewNow();
  return true;
}

void SaveDictionary(ViewHost &app, const ScanState &state) {
  const std::string path = MakeAbsolutePath(kDicoFile);
  // Called after every scan attempt, successful or not, because a scan may have added entries to
  // the dictionary.
  const AtomicWriteResult saved = SaveDico(state.Dictionary, path);
  // A read-only target gets the localised file sentence; any other failure gets a fixed English
  // line naming the file.
  if (saved.Failure == AtomicWriteFailure::ReadOnly)
    app.PostMessage(
        PanelText::Plain(FileFailureSentence(FileFailure::ReadOnly, path, app.CurrentLanguage())));
  else if (!saved.Ok())
    app.PostMessage(PanelText(OwnText("File RefSkel.txt not accessible")));
}

// The grid picture on the clipboard, scanned; none when the clipboard holds no picture, or
// (with the error shown) when no grid was read.
std::unique_ptr<ScanState> ScanClipboardPicture(ViewHost &app) {
  CPicture picture;
  // No picture on the clipboard returns null with no message, unlike a failed scan below.
  if (!ClipboardPicture(picture))
    return nullptr;
  std::unique_ptr<ScanState> state = ResetScanState();
  ScanOptions options = OptionsOf(app);
  DialogValueAsker asker(app);
  const ScanResult result = ScanWholeGrid(*state, picture, options, asker);
  // Saved before the result is judged, so what was learnt is kept even when no grid comes out.
  SaveDictionary(app, *state);
  // Both a NotAGrid result and a grid outside the 4 to 16 square range count as failure, each with
  // the same message.
  if (result == ScanResult::NotAGrid || !Detected(*state)) {
    app.PostMessage(IsFrench(app.CurrentLanguage())
                        ? PanelText(OwnText("Erreur scan Presse Papier. Vérifier le contenu image ou "
                                            "améliorer la résolution."))
                        : PanelText(OwnText("Error scan Grid from Clipboard. Please verify if image or "
                                            "increase resolution")));
    return nullptr;
  }
  return state;
}

void ImportClipboard(CQuorbelApp &app) {
  // A null state already posted its own reason or had no picture; a failed open posts nothing
  // more.
  const std::unique_ptr<ScanState> state = ScanClipboardPicture(app);
  if (!state || !OpenScanGrid(app, *state))
    return;
  app.PostMessage(FormatPanelText(French(app) ? OwnText("Nouvelle grille %dx%d scannée du Presse Papier.")
                                              : OwnText("New Grid %dx%d scanned from Clipboard."),
                                  {state->Across, state->Down}));
}

QString PickPicture(CQuorbelApp &app) {
  // The dialog starts in the last picture folder, stored relative in the settings and made
  // absolute here.
  const std::string start = MakeAbsolutePath(app.Settings().directory.image);
  return app.Dialogs().OpenFileName(
      app.MainFrame(),
      FileDialogRequest{
          .caption = French(app) ? QStringLiteral("Ouvrir une image") : QStringLiteral("Open a picture"),
          .directory = QString::fromStdString(start),
          .filter =
              QStringLiteral("Supported Images (*.bmp *.gif *.jpg *.jpeg *.ppm *.pgm *.pnm *.png *.ico *.tif "
                             "*.tiff *.tga *.pcx *.wbmp *.wmf *.emf *.j2k *.jp2 *.jbg);;Jpeg (*.jpg);;Tiff "
                             "(*.tif);;Ppm (*.ppm);;All Files (*)")});
}

void ImportFile(CQuorbelApp &app) {
  // Made before the dialog, so a cancel simply discards it.
  std::unique_ptr<ScanState> state = ResetScanState();
  const QString chosen = PickPicture(app);
  if (chosen.isEmpty())
    return;
  const std::string path = chosen.toStdString();
  // The chosen picture's path is kept relative and saved at once, even if the scan then fails.
  app.Settings().directory.image = MakeRelativePath(path);
  app.SaveSettings();
  CPicture picture;
  ScanResult result = ScanResult::NotAGrid;
  ScanOptions options = OptionsOf(app);
  DialogValueAsker asker(app);
  // An unreadable file leaves result at NotAGrid, so after SayUnread the scan error below is also
  // posted.
  if (FilePicture(path, picture))
    result = ScanWholeGrid(*state, picture, options, asker);
  else
    SayUnread(app, path, picture);
  SaveDictionary(app, *state);
  // A picture whose grid was not found opens nothing.
  if (result == ScanResult::NotAGrid || !Detected(*state)) {
    app.PostMessage(French(app)
                        ? PanelText(OwnText("Erreur scan Fichier. Vérifier le contenu image ou améliorer la "
                                            "résolution."))
                        : PanelText(OwnText("Error scan Grid from File. Please verify if image or increase "
                                            "resolution")));
    return;
  }
  if (!OpenScanGrid(app, *state))
    return;
  // Named after the picture, with no path: a save asks where to put it.
  app.MarkDocumentModified(FileTitleOfPath(path));
  // Runs after MarkDocumentModified has given the document the picture's title.
  app.ClearDocumentModified();
  app.PostMessage(FormatPanelText(French(app) ? OwnText("Nouvelle grille %dx%d scannée du Fichier.")
                                              : OwnText("New Grid %dx%d scanned from File."),
                                  {state->Across, state->Down}));
}

// One state serves every file of the folder, so the dictionary grows across pictures and is saved
// once at the end.
void ImportDirectory(CQuorbelApp &app) {
  std::unique_ptr<ScanState> state = ResetScanState();
  // Posted before the picker, so it shows even when the dialog is cancelled.
  app.PostMessage(French(app) ? PanelText(OwnText("Démarrage scan du répertoire..."))
                              : PanelText(OwnText("Start of directory scan...")));
  const QString chosen = PickPicture(app);
  if (chosen.isEmpty())
    return;
  const QFileInfo picked(chosen);
  app.Settings().directory.image = MakeRelativePath(chosen.toStdString());
  const QDir folder = picked.absoluteDir();
  // The picked picture's kind, whatever the case of its extension, in name order.
  const QStringList names =
      folder.entryList({QStringLiteral("*.") + picked.suffix()}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  ScanOptions options = OptionsOf(app);
  DialogValueAsker asker(app);
  for (const QString &name : names) {
    // Polled before each file so the user can stop a long folder between pictures; files already
    // written stay.
    if (app.Pump().PollUserAbortNow())
      break;
    app.Messages().ReplaceInfoMessageFormat(
        French(app) ? OwnText("Scan en cours: %s") : OwnText("Scanning: %s"), name.toStdString(), 0);
    const std::string path = folder.filePath(name).toStdString();
    CPicture picture;
    // An unreadable picture is reported and skipped; the loop goes on with the next name.
    if (!FilePicture(path, picture)) {
      SayUnread(app, path, picture);
      continue;
    }
    const ScanResult result = ScanWholeGrid(*state, picture, options, asker);
    // Cancelled stops the whole folder, while NotAGrid only skips this file.
    if (result == ScanResult::Cancelled)
      break;
    // The text goes beside the picture under its complete base name: board.v2.png gives
    // board.v2.txt.
    const std::string text = (folder.filePath(QFileInfo(name).completeBaseName()) + ".txt").toStdString();
    // Scanned counts only texts our reader accepted and that were written, not pictures merely
    // read.
    if (result == ScanResult::Read && WriteScanGrid(*state, text))
      ++state->Scanned;
  }
  SaveDictionary(app, *state);
  const std::string shown = folder.absolutePath().toStdString();
  // Replaces the running Scanning line with the total and a link to the folder.
  app.Messages().ReplaceInfoMessage(
      FormatPanelText(French(app) ? OwnText("%d Nouvelles grilles scannées du Répertoire ")
                                  : OwnText("%d New Grids scanned from Directory "),
                      {state->Scanned}) +
          PanelText::FileLink(shown, -4) + PanelText(OwnText(".")),
      0);
}

void ResetDictionary(CQuorbelApp &app) {
  std::unique_ptr<ScanState> state = ResetScanState();
  // The emptied dictionary and the grid level are both saved, so the next command starts from
  // scratch.
  ClearDico(state->Dictionary);
  app.Settings().scan.gridLevel = 50;
  app.SaveSettings();
  SaveDictionary(app, *state);
}

// The cell strips start from: the selection's first cell, else the focus cell.
bool AnchorCell(CQuorbelApp &app, int &slot, int &cell) {
  // The selection wins over the focus cell whenever it holds any pair.
  const GridSet &set = app.Engine().Grids;
  CQuorbelView *view = GetCurrentView(app);
  if (view && view->Selection().Count > 0) {
    slot = view->Selection().Pairs[0].Grid;
    cell = view->Selection().Pairs[0].Cell;
  } else {
    slot = set.FocusGrid;
    cell = set.FocusCell;
  }
  // Rejects a slot outside the used main grids or a cell beyond NCells, so the strip placement
  // below can index the grid directly.
  return slot >= 0 && slot < UsedMainCount(set) && cell >= 0 && cell < app.Engine().Geo.NCells;
}

void ScanStripCommand(CQuorbelApp &app, StripMode mode) {
  EngineContext &ctx = app.Engine();
  int slot = 0;
  int cell = 0;
  CPicture picture;
  if (!AnchorCell(app, slot, cell) || !ClipboardPicture(picture))
    return;
  std::unique_ptr<ScanState> state = ResetScanState();
  ScanOptions options = OptionsOf(app);
  DialogValueAsker asker(app);
  const ScanResult result = ScanStrip(*state, picture, mode, options, asker);
  SaveDictionary(app, *state);
  // Unlike a whole grid, a strip need not be square: any size from 1x1 to 16x16 is taken, such as
  // a 1x9 line.
  const bool read = result != ScanResult::NotAGrid && state->Across >= 1 && state->Across <= 16 &&
                    state->Down >= 1 && state->Down <= 16;
  if (read) {
    const int width = ctx.Geo.GridWidth;
    // Taken once before all placements, so a single undo takes back the whole strip.
    SaveUndoState(ctx);
    GridRecord &grid = ctx.Grids.Main[static_cast<size_t>(slot)];
    // The anchor is split into row and column: with width 9, cell 20 gives row 2, column 2.
    for (const StripPlacement &place : PlaceStrip(*state, mode, cell / width, cell % width, width))
      SetCellValue(ctx, grid, place.Row * width + place.Column, place.Value, kActionPlaceFixed);
    UpdatePossibles(ctx, -1, -1, -1, 1);
  }
  // The board is redrawn whether or not anything was placed.
  app.RedrawViewNow();
  const bool french = French(app);
  if (!read) {
    static constexpr OwnText kErrors[2][3] = {
        {"Error scan Ligne from Clipboard. Please verify if image or increase resolution",
         "Error scan Column from Clipboard. Please verify if image or increase resolution",
         "Error scan Area from Clipboard. Please verify if image or increase resolution"},
        {"Erreur scan Line Presse Papier. Vérifier le contenu image ou améliorer la résolution.",
         "Erreur scan Colonne Presse Papier. Vérifier le contenu image ou améliorer la résolution.",
         "Erreur scan Zone Presse Papier. Vérifier le contenu image ou améliorer la résolution."}};
    // Indexed by language (false English, true French) and then by the mode's integer value.
    app.PostMessage(PanelText(kErrors[french][static_cast<int>(mode)]));
    return;
  }
  static constexpr OwnText kDone[2][3] = {
      {"Line %dx%d scanned from Clipboard.", "Column %dx%d scanned from Clipboard.",
       "Grid area %dx%d scanned from Clipboard."},
      {"Ligne %dx%d scannée du Presse Papier.", "Colonne %dx%d scannée du Presse Papier.",
       "Zone grille %dx%d scannée du Presse Papier."}};
  app.PostMessage(FormatPanelText(kDone[french][static_cast<int>(mode)], {state->Across, state->Down}));
}

// The expert's forwarders (D menu items and Alt+Shift+1 to 3) are for the expert alone.
constexpr bool IsExpertForwarder(CommandId id) {
  // Handlers receive their command id, so one handler can tell the expert's shortcuts apart from
  // the ordinary menu items.
  return id == 33311 || id == 33312 || id == 33313 || id == 33236 || id == 33237 || id == 33238;
}

} // namespace

bool ScanClipboardGrid(ViewHost &app, std::string &text) {
  const std::unique_ptr<ScanState> state = ScanClipboardPicture(app);
  if (!state)
    return false;
  // The text is returned without WriteScanGrid's check; its result is ignored, so the file may not
  // be written while the text is still given back.
  text = ScanTextGrid(*state);
  WriteScanGrid(*state, MakeAbsolutePath(kScanGridFile));
  return true;
}

void BindScanCommands(CQuorbelApp &app) {
  CommandDispatcher &commands = app.Commands();
  // The lambdas hold app by reference, so app must outlive the dispatcher's handlers.
  const auto onView = [&app] { return GetCurrentView(app) ? CommandState{} : CommandState::Disabled(); };
  const auto onGrid = [&app] {
    // Strip scans need a grid with cells, beyond just an open view.
    return GetCurrentView(app) && app.Engine().Geo.CellLimit > 0 ? CommandState{} : CommandState::Disabled();
  };
  commands.SetHandler(
      Cmd::ImportClipboard, [&app](CommandId) { ImportClipboard(app); }, onView);
  commands.SetHandler(
      Cmd::ImportFile, [&app](CommandId) { ImportFile(app); }, onView);
  commands.SetHandler(
      Cmd::ImportDirectory, [&app](CommandId) { ImportDirectory(app); }, onView);
  commands.SetHandler(Cmd::ResetDico, [&app](CommandId) { ResetDictionary(app); });
  const auto strip = [&app](StripMode mode) {
    return [&app, mode](CommandId id) {
      // Ordinary ids always scan; an expert forwarder scans only while expert mode is on.
      if (!IsExpertForwarder(id) || app.ExpertMode())
        ScanStripCommand(app, mode);
    };
  };
  commands.SetHandler(Cmd::ScanLine, strip(StripMode::Line), onGrid);
  commands.SetHandler(Cmd::ScanColumn, strip(StripMode::Column), onGrid);
  commands.SetHandler(Cmd::ScanGridArea, strip(StripMode::Area), onGrid);
}

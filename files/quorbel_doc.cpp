// The document's open, save and modified-state logic, and the current-document services.
#include "files/quorbel_doc.h"

#include <algorithm>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine_context.h"
#include "files/file_bytes.h"
#include "files/macro_recorder.h"
#include "files/one_line_catalog.h"
#include "files/script_words.h"
#include "files/sud_file_format.h"
#include "files/sud_file_reader.h"
#include "files/sud_file_writer.h"
#include "files/text_grid_reader.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "solver/one_line_grid.h"

namespace quorbel {

namespace {

// The title of a document that has no name yet. The constructor starts with it, and the untitled
// mark restores it.
constexpr std::string_view kUntitled = "SudDoc";
// The name that MarkDocumentModified takes as a request to go back to an untitled, unmodified
// document rather than as a title.
constexpr std::string_view kUntitledMark = "NULL";
constexpr std::string_view kGridExtension = ".sud";
constexpr std::string_view kTextExtension = "txt";
// A suggested save name keeps only the title text before the first of these characters. The title
// "Grid: hard" gives "Grid" plus the grid extension, "Grid.sud". A title with none of them is kept
// whole.
constexpr std::string_view kNotInFileNames = "\\/:*?\"<>|";
// At most this many leading bytes form the header that is compared with each format's header. The
// same count goes to ReadFileBytes along with GridFileLimit.
constexpr size_t kHeaderBytes = 18;
// The error detail in the log line is cut to this many characters. A shorter detail is kept whole.
constexpr size_t kLoggedErrorChars = 254;
// The prompt each failure names in its log line.
constexpr int kPromptOpenFailed = 1;
// These numbers fill the IPdef field of the log line that Report builds: 1 for an open, 2 for a
// save.
constexpr int kPromptSaveFailed = 2;

// True when the path names anything at all, whatever its permissions.
bool Exists(const std::string &path) { return ::access(path.c_str(), F_OK) == 0; }
// As the writer judges it, so that a read-only file asks for another name rather than being
// refused by the writer.
bool ReadOnly(const std::string &path) {
  // When stat fails, as for a file that does not exist yet, the file counts as not read-only, so a
  // new name goes straight to the writer.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && IsReadOnlyFile(path, info.st_mode);
}

std::string_view HeaderOf(std::span<const uint8_t> bytes) {
  // A file shorter than the header size gives the whole file as its header view.
  return {reinterpret_cast<const char *>(bytes.data()), std::min(bytes.size(), kHeaderBytes)};
}

// A text grid's header tells at once that the file must be far smaller than a grid file, the
// largest of the formats opened here, can be.
uint64_t GridFileLimit(std::span<const uint8_t> head) {
  // A file whose first bytes equal the text-grid header gets the text-grid size limit. Any other
  // header keeps the grid-file limit.
  return HeaderOf(head) == kTextGridHeader ? kMaxTextGridFileBytes : kMaxSudFileBytes;
}

} // namespace

// The recent-file list is loaded from the profile here, so that Opened and SaveDocumentAs can add
// to it.
CQuorbelDoc::CQuorbelDoc(EngineContext &ctx, DocumentHost &host, AbstractProfileStore &profile)
    : ctx_(ctx), host_(host), profile_(profile), title_(kUntitled) {
  recent_.Load(profile_);
}

// Three cases by name. The untitled mark resets to an unnamed, unmodified document. An empty name
// only sets the modified flag and keeps the path and title. Any other name becomes the title, with
// a trailing ".txt" cut, so "puzzle.txt" gives the title "puzzle".
void CQuorbelDoc::MarkDocumentModified(std::string_view name) {
  if (name == kUntitledMark) {
    modified_ = false;
    path_.clear();
    title_ = kUntitled;
    return;
  }
  modified_ = true;
  if (name.empty())
    return;
  // With the path cleared, the next save finds no path and asks for a file name.
  path_.clear();
  constexpr std::string_view kTextEnding = ".txt";
  if (name.ends_with(kTextEnding))
    name.remove_suffix(kTextEnding.size());
  title_ = name;
}

// Returns whether the caller may go on and drop the current content. No question is asked when
// nothing changed, the game is paused, asking is turned off or a macro is playing. A Save answer
// returns whether the save worked, Discard returns true, and any other answer returns false.
bool CQuorbelDoc::SaveModified() {
  const SaveQuestionRules rules = host_.QuestionRules();
  if (!modified_ || rules.Paused || !rules.AskToBeSaved || rules.MacroPlaying)
    return true;
  switch (host_.AskSaveChanges(title_)) {
  case DocumentHost::SaveAnswer::Save:
    return SaveDocumentAs(path_, false);
  case DocumentHost::SaveAnswer::Discard:
    return true;
  default:
    return false;
  }
}

bool CQuorbelDoc::OpenDocumentFile(const std::string &path) {
  // A cancelled or failed save of the current document stops the open.
  if (!SaveModified())
    return false;
  // The grid-file limit applies until the header is known. GridFileLimit can then lower it for a
  // text grid.
  const FileBytesResult file = ReadFileBytes(path, kMaxSudFileBytes, kHeaderBytes, GridFileLimit);
  if (!file.Ok) {
    Report(path, false, file.Failure, file.Message);
    return false;
  }
  const std::string_view header = HeaderOf(file.Bytes);
  // A one-line catalogue's first line is only its header. The lines after it go to the import, and
  // a file with no newline imports an empty text.
  if (IsOneLineHeader(header)) {
    const std::string_view text(reinterpret_cast<const char *>(file.Bytes.data()), file.Bytes.size());
    const size_t firstLineEnd = text.find('\n');
    return ImportOneLineFile(path,
                             firstLineEnd == std::string_view::npos ? "" : text.substr(firstLineEnd + 1));
  }
  if (header == kTextGridHeader) {
    TextGridInfo info;
    const TextGridResult result = OpenTextGrid(file.Bytes, ctx_, info);
    if (!result.Ok) {
      Report(path, false, result.Failure, result.Message);
      return false;
    }
    ForgetCarriedWords();
    host_.TextGridLoaded(info, false);
    Opened(path, result.Warnings);
    return true;
  }
  SudFileContent content;
  const SudReadResult result = ReadSudFile(file.Bytes, ctx_, content);
  if (!result.Ok) {
    Report(path, false, result.Failure, result.Message);
    return false;
  }
  // The carried words are kept so that the next save writes them back. SaveDocumentAs copies
  // carried_ into what it writes.
  carried_ = std::move(content.Carried);
  host_.GameStateLoaded(content.Game, content.Undo, result.Version);
  Opened(path, result.Warnings);
  return true;
}

bool CQuorbelDoc::ImportOneLineFile(const std::string &path, std::string_view text) {
  // The user confirms once when the import would write more than kManyImportFiles files. The user
  // is then asked once more, with the whole list, about the files that already exist.
  const std::vector<std::string> targets = OneLineImportTargets(path, text);
  if (targets.size() > kManyImportFiles && !host_.ConfirmManyFiles(targets.size(), DirectoryOfPath(path)))
    return false;
  std::vector<std::string> existing;
  for (const std::string &target : targets)
    if (Exists(target))
      existing.push_back(target);
  if (!existing.empty() && !host_.ConfirmReplaceFiles(existing))
    return false;
  const OneLineImport result = ImportOneLineCatalog(ctx_, path, text);
  // An import that made no grid fails. It reports Catalogue when it had written files and
  // CannotCreate when it wrote none.
  if (result.GridNames.empty()) {
    Report(path, false, result.WroteFiles ? FileFailure::Catalogue : FileFailure::CannotCreate,
           result.Stopped);
    return false;
  }
  // The board holds the last grid made; a save must not write over the catalogue file.
  ForgetCarriedWords();
  path_.clear();
  title_ = result.GridNames.back();
  modified_ = false;
  host_.TextGridLoaded(TextGridInfo{}, false);
  host_.OneLineCatalogImported(result.GridNames, result.Stopped);
  return true;
}

// Both opening paths end here. The path becomes current, the title comes from the file name, the
// document counts as unmodified, and the file joins the recent list as opened (false) rather than
// saved.
void CQuorbelDoc::Opened(const std::string &path, const std::vector<std::string> &warnings) {
  path_ = path;
  title_ = FileNameOfPath(path);
  modified_ = false;
  RememberGridFile(profile_, recent_, path, false);
  if (!warnings.empty())
    host_.ReportWarnings(path, warnings);
}

// Saving needs a board with at least one cell. Save reuses the current path, while Save As always
// shows the dialog.
bool CQuorbelDoc::OnFileSave() { return ctx_.Geo.CellLimit >= 1 && SaveDocumentAs(path_, false); }

bool CQuorbelDoc::OnFileSaveAs() { return ctx_.Geo.CellLimit >= 1 && SaveDocumentAs(path_, true); }

bool CQuorbelDoc::SaveDocumentAs(std::string path, bool replace) {
  // A text grid is saved as a grid file of the same title among the player's grids.
  if (FileExtensionOfPath(path_) == kTextExtension)
    path = MakeFilePath(FileTitleOfPath(path_), host_.GridDirectory(), kGridExtension);
  // The dialog is shown when there is no path, when the file is read-only, or when Save As asked
  // for it. It suggests the current path when there is one, otherwise a name made from the title.
  if (path.empty() || ReadOnly(path) || replace) {
    std::string suggested = path;
    if (suggested.empty())
      suggested = title_.substr(0, title_.find_first_of(kNotInFileNames)) + std::string(kGridExtension);
    const std::optional<std::string> chosen = host_.AskSaveFileName(suggested, host_.GridDirectory());
    // A cancelled dialog or an empty name writes nothing and leaves the document state as it was.
    if (!chosen || chosen->empty())
      return false;
    path = *chosen;
    // The dialog asked about the name it was given, not about the one we make of it.
    if (!path.ends_with(kGridExtension)) {
      path += kGridExtension;
      if (Exists(path) && !host_.ConfirmReplace(path))
        return false;
    }
  }

  // The game and undo state come from the host, the save tick is stamped now, and the carried
  // words are those of the last grid file opened.
  SudFileContent content;
  host_.GatherGameState(content.Game, content.Undo);
  content.Game.SaveTick = TimeGetTime();
  content.Carried = carried_;
  const FileWriteResult written = WriteFileReplacing(path, WriteSudFile(ctx_, content));
  // On a failed write, the path, title and modified flag stay unchanged.
  if (!written.Ok()) {
    Report(path, true, written.Failure, written.Message);
    return false;
  }
  // Only a write that succeeded changes the current path and title. It also records the file as
  // saved in the recent list and offers the save step to the macro recorder.
  path_ = path;
  title_ = FileNameOfPath(path);
  modified_ = false;
  RememberGridFile(profile_, recent_, path, true);
  RecordSaveStep(kMacroSave, path, host_.GridDirectory());
  host_.DocumentSaved(path);
  return true;
}

// Unlike OpenDocumentFile, this asks nothing about unsaved changes and keeps the path and title.
// It marks the document modified and tells the host the grid was imported (true).
bool CQuorbelDoc::ImportTextGridFile(const std::string &path) {
  const FileBytesResult file = ReadFileBytes(path, kMaxTextGridFileBytes);
  if (!file.Ok) {
    Report(path, false, file.Failure, file.Message);
    return false;
  }
  TextGridInfo info;
  const TextGridResult result = ImportTextGrid(file.Bytes, ctx_, info);
  if (!result.Ok) {
    Report(path, false, result.Failure, result.Message);
    return false;
  }
  modified_ = true;
  host_.TextGridLoaded(info, true);
  if (!result.Warnings.empty())
    host_.ReportWarnings(path, result.Warnings);
  return true;
}

void CQuorbelDoc::Report(const std::string &path, bool saving, FileFailure failure,
                         const std::string &detail) {
  const std::string message =
      FileFailureMessage(failure, path, detail, LanguageFromStored(ctx_.Settings.Language));
  // An example line is "Report Save-Load Exception: Error=<detail> bSave=1 IPdef=2 File=<path> "
  // for a failed save.
  const std::string logLine = "Report Save-Load Exception: Error=" + detail.substr(0, kLoggedErrorChars) +
                              " bSave=" + std::to_string(saving ? 1 : 0) +
                              " IPdef=" + std::to_string(saving ? kPromptSaveFailed : kPromptOpenFailed) +
                              " File=" + path + " ";
  host_.ReportFileError(message, logLine);
}

} // namespace quorbel

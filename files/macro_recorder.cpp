/*
 * Records user actions into a macro file through one program-wide MacroRecorder that the free
 * functions forward to. Start opens an AtomicFile and Stop commits it, so steps reach the target
 * file only when recording ends; Pause and Resume only switch the state. Record turns a script
 * code and its argument texts into one Latin-1 line ending in CR LF, and writes it as a ';'
 * comment when a replay would read it differently. RecordSave and RecordOpen first look for a name
 * that a play resolves back to the same file, comparing paths through LexicalPath; failing that,
 * they write a note and tell the sink.
 */
#include "files/macro_recorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <vector>

#include "files/latin1_text.h"
#include "files/macro_line.h"
#include "files/script_words.h"
#include "platform/paths.h"

namespace quorbel {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A text the line format cannot carry: it would split or end the argument list.
bool BreaksMacroLine(std::string_view text) {
  // Each of these characters would split an argument or end the line early.
  return text.find_first_of(";\t\r\n") != std::string_view::npos;
}

// A name the macro line carries as it is: Latin-1, no separator of the line.
bool WritableName(const std::string &name) {
  bool lossless = false;
  // Only the lossless flag is used; the converted bytes are discarded.
  Utf8ToLatin1(name, &lossless);
  return lossless && !BreaksMacroLine(name);
}

// Absolute, with "." and ".." worked out and no end slash: one spelling per file.
std::string LexicalPath(std::string_view path) {
  // lexically_normal works on the text alone, without touching the disk, so "/a/./b/../c/" becomes
  // "/a/c/" and the loop then trims it to "/a/c"; the size check keeps a lone "/" for the root.
  std::string p = std::filesystem::path(MakeAbsolutePath(path)).lexically_normal().generic_string();
  while (p.size() > 1 && p.back() == '/')
    p.pop_back();
  return p;
}

// The file a play's SAVE writes for the name argument `name`; nothing when the play reads that
// argument as something else (a variable, a folder after "-", the document's own name).
std::optional<std::string> PlayedSaveFile(std::string_view name, std::string_view folder,
                                          std::string_view extension) {
  const int32_t word = FindScriptArgWord(name);
  if (name.empty() || name.front() == '-' || (word >= kArgVar1 && word <= kArgVar10))
    return std::nullopt;
  // Resolved the way a play resolves it, and normalised so that ScriptSaveName can compare the
  // result with == against the target.
  return LexicalPath(MakeFilePath(name, folder, extension));
}

} // namespace

MacroRecorder::~MacroRecorder() { Stop(false); }

MacroFileResult MacroRecorder::Start(std::string_view name) {
  // A recording that is already open is stopped with its report; if that save fails, no new
  // recording starts and the failure is returned.
  if (state_ != MacroState::Idle) {
    MacroFileResult stopped = Stop(true);
    if (!stopped.ok)
      return stopped;
  }
  const std::string title = FileTitleOfPath(name);
  // An empty title is refused before anything is opened.
  if (title.empty())
    return {false, "No macro file name given"};
  const std::string path = MakeFilePath(title, "", ".macro");
  // Written beside the file while recording, put in its place when the recording stops.
  if (!file_.Open(path).Ok())
    return {false, "Cannot create the macro file " + path};
  // The path is set only after the open succeeds, so a failed Start leaves no path behind.
  path_ = path;
  state_ = MacroState::Recording;
  const std::array<MessageArg, 1> args{kMacroHelpLink};
  Post(kMsgMacroStarted, args);
  return {};
}

void MacroRecorder::Pause() {
  state_ = MacroState::Paused;
  const std::array<MessageArg, 1> args{kMacroHelpLink};
  Post(kMsgMacroPaused, args);
}

void MacroRecorder::Resume() {
  // Without a file there is nothing to record into: a pause taken while idle ends idle.
  state_ = path_.empty() ? MacroState::Idle : MacroState::Recording;
  const std::array<MessageArg, 1> args{kMacroHelpLink};
  Post(kMsgMacroResumed, args);
}

MacroFileResult MacroRecorder::Stop(bool report) {
  if (state_ == MacroState::Idle)
    return {};
  if (path_.empty()) { // a pause taken while idle: no file, nothing to save or report
    state_ = MacroState::Idle;
    return {};
  }
  // Commit puts the buffered steps in place of the file; the error text carries the detail only
  // when the replace step failed.
  const AtomicWriteResult saved = file_.Commit();
  MacroFileResult result;
  if (!saved.Ok())
    result = {false, "Cannot save the macro file " + path_ +
                         (saved.Failure == AtomicWriteFailure::CannotReplace ? ": " + saved.Message : "")};
  // The recording ends even when the save failed, and the error goes back in the result.
  state_ = MacroState::Idle;
  path_.clear();
  if (result.ok && report) {
    const std::array<MessageArg, 2> args{kMacroHelpLink, kOpenFileLink};
    Post(kMsgMacroSaved, args);
  }
  return result;
}

void MacroRecorder::Record(int32_t code, std::span<const std::string> args) {
  // Steps taken while paused or idle are dropped, and so are codes outside the script word table.
  if (state_ != MacroState::Recording || code < 0 || code >= kScriptWordCount)
    return;
  bool lossless = true;
  std::string bytes = Utf8ToLatin1(FormatMacroLine(code, args), &lossless);
  const bool faithful = lossless && std::none_of(args.begin(), args.end(), BreaksMacroLine) &&
                        bytes.find(kMacroHelpMarker) <= kMacroLineLimit;
  if (!faithful) {
    // Replaying it would do something else: keep the action as a comment the player skips.
    std::replace(bytes.begin(), bytes.end(), '\r', ' ');
    std::replace(bytes.begin(), bytes.end(), '\n', ' ');
    bytes.insert(bytes.begin(), ';');
  }
  // This writes to the atomic file only; the target changes at Commit.
  file_.Write(bytes);
  file_.Write(kLineEnd);
}

void MacroRecorder::Note(std::string_view text) {
  if (state_ != MacroState::Recording)
    return;
  // A comment is never replayed, so any loss in the Latin-1 conversion is accepted here.
  std::string bytes = Utf8ToLatin1(text);
  bytes.insert(bytes.begin(), ';');
  std::replace(bytes.begin(), bytes.end(), '\r', ' ');
  std::replace(bytes.begin(), bytes.end(), '\n', ' ');
  file_.Write(bytes);
  file_.Write(kLineEnd);
}

void MacroRecorder::RecordSave(int32_t code, std::string_view path, std::string_view folder) {
  if (state_ != MacroState::Recording)
    return;
  // Any code other than kMacroSaveT is taken as SAVE and gets ".sud".
  const std::string_view extension = code == kMacroSaveT ? ".txt" : ".sud";
  const std::optional<std::string> name = ScriptSaveName(path, folder, extension);
  std::optional<FileStepNotRecorded> refusal;
  // The name is checked first and the location second, so the first refusal found is the one
  // reported. A path inside the start directory passes; otherwise it must lie inside a non-empty
  // `folder`.
  if (!name || !WritableName(*name))
    refusal = FileStepNotRecorded::SaveNameNotWritable;
  else if (!LiesInFolder(path, StartDirectory()) && (folder.empty() || !LiesInFolder(path, folder)))
    refusal = FileStepNotRecorded::SaveOutsideGameFolders;
  if (!refusal) {
    const std::array<std::string, 1> args{*name};
    Record(code, args);
    return;
  }
  // The note holds the normalised path, so it names one spelling of the file.
  Note("Not replayable: the next save wrote " + LexicalPath(path));
  if (sink_)
    sink_->PostFileStepNotRecorded(*refusal, path);
}

void MacroRecorder::RecordOpen(int32_t code, std::string_view path, MacroInt gameMode) {
  if (state_ != MacroState::Recording)
    return;
  const std::optional<std::string> name = ScriptLoadName(path, code == kMacroLoadT ? ".txt" : ".sud");
  if (name && WritableName(*name)) {
    std::vector<std::string> args{*name};
    // The game mode goes in as a second argument only when one is present.
    if (gameMode)
      args.push_back(std::to_string(*gameMode));
    Record(code, args);
    return;
  }
  Note("Not replayable: the next step opened " + LexicalPath(path));
  if (sink_)
    sink_->PostFileStepNotRecorded(FileStepNotRecorded::OpenNameNotWritable, path);
}

void MacroRecorder::Post(int32_t messageNumber, std::span<const MessageArg> args) {
  if (sink_)
    sink_->Post(messageNumber, args);
}

MacroRecorder &TheMacroRecorder() {
  // Built on first use without a sink, so messages are posted only after SetMessageSink.
  static MacroRecorder recorder;
  return recorder;
}

void RecordMacroStep(int32_t code, std::string_view str1, MacroInt int1, std::string_view str2, MacroInt int2,
                     std::string_view str3, MacroInt int3, std::string_view str4, MacroInt int4,
                     std::string_view str5, MacroInt int5, std::string_view str6, MacroInt int6) {
  MacroRecorder &recorder = TheMacroRecorder();
  // Checked early so that no argument strings are built when nothing will be recorded.
  if (recorder.State() != MacroState::Recording)
    return;
  const std::array<std::string_view, kMacroArgCount> texts{str1, str2, str3, str4, str5, str6};
  const std::array<MacroInt, kMacroArgCount> numbers{int1, int2, int3, int4, int5, int6};
  std::vector<std::string> args;
  // Each slot gives its text and then its number, skipping an empty text or an absent number: str1
  // "A", int1 3, int2 -1 gives "A", "3", "-1". Sixteen chars hold any int32, the longest being
  // "-2147483648" at 11.
  for (int i = 0; i < kMacroArgCount; ++i) {
    if (!texts[i].empty())
      args.emplace_back(texts[i]);
    if (numbers[i]) {
      std::array<char, 16> digits{};
      const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), *numbers[i]).ptr;
      args.emplace_back(digits.data(), end);
    }
  }
  recorder.Record(code, args);
}

std::optional<std::string> ScriptSaveName(std::string_view path, std::string_view folder,
                                          std::string_view extension) {
  const std::string file = LexicalPath(path);
  std::vector<std::string> names;
  // Candidates are tried from shortest to longest. With folder "/g" and path "/g/sub/x.sud", the
  // title is skipped because "sub/x.sud" holds a '/', so "sub/x.sud" is tried and then
  // "/g/sub/x.sud".
  if (!folder.empty()) {
    const std::string base = LexicalPath(folder);
    // Keeps the root folder from becoming "//".
    const std::string prefix = base == "/" ? base : base + "/";
    if (file.starts_with(prefix)) {
      const std::string inside = file.substr(prefix.size());
      if (inside.find('/') == std::string::npos)
        names.push_back(FileTitleOfPath(inside));
      names.push_back(inside);
    }
  }
  names.push_back(file);
  for (const std::string &name : names)
    if (PlayedSaveFile(name, folder, extension) == file)
      return name;
  return std::nullopt;
}

std::optional<std::string> ScriptLoadName(std::string_view path, std::string_view extension) {
  const std::string file = LexicalPath(path);
  const std::string relative = MakeRelativePath(file);
  // A play reads a name that holds a folder from the start directory; "-" would start a folder.
  std::vector<std::string> names;
  // With relative "x.sud" the candidates are "./x.sud" and then the absolute path; with "-d/x.sud"
  // only "./-d/x.sud" is tried before the absolute path.
  if (relative != file) {
    if (relative.find('/') != std::string::npos && relative.front() != '-')
      names.push_back(relative);
    names.push_back("./" + relative);
  }
  names.push_back(file);
  for (const std::string &name : names)
    if (LexicalPath(MakeFilePath(name, StartDirectory(), extension)) == file)
      return name;
  return std::nullopt;
}

void RecordOpenStep(int32_t code, std::string_view path, MacroInt gameMode) {
  TheMacroRecorder().RecordOpen(code, path, gameMode);
}

void RecordSaveStep(int32_t code, std::string_view path, std::string_view folder) {
  TheMacroRecorder().RecordSave(code, path, folder);
}

void RecordMacroNote(std::string_view text) { TheMacroRecorder().Note(text); }

MacroFileResult StartMacroRecording(std::string_view name) { return TheMacroRecorder().Start(name); }

void PauseMacroRecording() { TheMacroRecorder().Pause(); }

void ResumeMacroRecording() { TheMacroRecorder().Resume(); }

MacroFileResult StopMacroRecording(bool report) { return TheMacroRecorder().Stop(report); }

MacroState CurrentMacroState() { return TheMacroRecorder().State(); }

} // namespace quorbel

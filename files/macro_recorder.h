// The macro recorder: while recording, every user action that has a script command is
// appended to a macro file as one line (Latin-1, CR LF). Owns the recording state, the
// file being written and the panel messages that start, pause, resume and stop report.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/message_numbers.h"
#include "files/message_sink.h"
#include "platform/atomic_file.h"
#include "platform/help_contexts.h"

namespace quorbel {

// Only Recording writes; Paused keeps the file open (a pause taken while idle has none).
// Recording is always backed by a file.
enum class MacroState : int32_t { Recording = 0, Idle = 1, Paused = 2 };

// Panel messages of the recorder, and the link codes they carry.
inline constexpr int32_t kMacroHelpLink = HelpContext("scripts"); // help topic of the "Macro" link
inline constexpr int32_t kOpenFileLink = -2;                      // the link opens the named file

struct MacroFileResult {
  bool ok = true;
  std::string message; // what went wrong, for the panel; empty when ok
};

class MacroRecorder {
public:
  explicit MacroRecorder(MessageSink *sink = nullptr) : sink_(sink) {}
  // A recording still open at the end is kept, as if stopped without report.
  ~MacroRecorder();
  MacroRecorder(const MacroRecorder &) = delete;
  MacroRecorder &operator=(const MacroRecorder &) = delete;

  void SetMessageSink(MessageSink *sink) { sink_ = sink; }
  MacroState State() const { return state_; }
  // The file of the open recording; empty when idle.
  const std::string &FilePath() const { return path_; }

  // Stops an open recording (with its report), then records into the file titled like
  // `name` with the extension ".macro" in the start directory. The file only takes the
  // new steps when the recording stops; until then it keeps what it held.
  MacroFileResult Start(std::string_view name);
  // Both post their message whatever the state. Pausing always pauses; resuming records again
  // when a file is open, and otherwise goes back to idle.
  void Pause();
  void Resume();
  // Closes an open recording and saves its file; `report` posts the end message when the
  // file was saved. When idle there is nothing to stop and nothing is reported.
  MacroFileResult Stop(bool report);

  // Appends one step while recording: `args` are the argument texts in written order.
  void Record(int32_t code, std::span<const std::string> args);
  // Appends a comment line, which a play skips, while recording.
  void Note(std::string_view text);
  // SAVE or SAVET of `path`, or a comment and a word to the player when a play would not write
  // that file again.
  void RecordSave(int32_t code, std::string_view path, std::string_view folder);
  // LOAD or LOADT of `path` (with the game mode it started, if any), or a comment and a word to
  // the player when no line opens that file again.
  void RecordOpen(int32_t code, std::string_view path, std::optional<int32_t> gameMode);

private:
  void Post(int32_t messageNumber, std::span<const MessageArg> args);

  MacroState state_ = MacroState::Idle;
  MessageSink *sink_;
  AtomicFile file_;
  std::string path_;
};

// The program's one recorder, behind the free functions below.
MacroRecorder &TheMacroRecorder();

// An integer argument; std::nullopt (or {}) when absent. Every present value is written,
// -1 included.
using MacroInt = std::optional<int32_t>;

// Records action `code` (an index of ScriptWords) with its arguments, written in the order
// str1, int1, ..., str6, int6; an empty string or an absent integer writes nothing. Does
// nothing unless recording. A step that could not be read back as recorded (an argument
// holding ";", a TAB or a line end, a character beyond Latin-1, arguments longer than a
// line) is kept in the file as a comment line instead.
void RecordMacroStep(int32_t code, std::string_view str1 = {}, MacroInt int1 = {}, std::string_view str2 = {},
                     MacroInt int2 = {}, std::string_view str3 = {}, MacroInt int3 = {},
                     std::string_view str4 = {}, MacroInt int4 = {}, std::string_view str5 = {},
                     MacroInt int5 = {}, std::string_view str6 = {}, MacroInt int6 = {});

// The name SAVE or SAVET carries so that a play writes `path` again: a play puts `folder` (the
// grid or text grid folder) in front of a plain name and `extension` behind it, so a file there
// goes by its title, one below it by its path from there, and any other by its absolute path.
// Nothing when no name does (a play would read it as a variable, a folder or another file).
std::optional<std::string> ScriptSaveName(std::string_view path, std::string_view folder,
                                          std::string_view extension);

// The name LOAD or LOADT carries so that a play opens `path` again: a play reads a name that
// holds a folder from the start directory, so a file below it goes by its path from there
// (after "./" where it would begin with "-" or hold no folder) and any other by its absolute path.
std::optional<std::string> ScriptLoadName(std::string_view path, std::string_view extension);

// Records LOAD (".sud") or LOADT (".txt") of `path`, with the game mode it started when there is
// one. A file no line can name is left out: a comment stands in its place and the player is told.
void RecordOpenStep(int32_t code, std::string_view path, MacroInt gameMode);

// Records SAVE (".sud") or SAVET (".txt") of `path`. A save that a play would not write again
// (no line can name it, or it lies outside the start directory and `folder`) is left out:
// a comment line stands in its place and the player is told why.
void RecordSaveStep(int32_t code, std::string_view path, std::string_view folder);

// A comment line in the recording, for what the steps cannot say (a play skips it).
void RecordMacroNote(std::string_view text);

MacroFileResult StartMacroRecording(std::string_view name);
void PauseMacroRecording();
void ResumeMacroRecording();
MacroFileResult StopMacroRecording(bool report);
MacroState CurrentMacroState();

} // namespace quorbel

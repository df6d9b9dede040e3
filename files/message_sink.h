// Where the file and automation code posts its numbered panel messages. The application
// fills the numbered text of the message table with the typed arguments, in order.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/message_arg.h"

namespace quorbel {

// Why a step naming a file was left out of the recording.
enum class FileStepNotRecorded {
  SaveNameNotWritable,    // no macro line holds a name that writes that file again
  SaveOutsideGameFolders, // a play writes only inside the start directory and the game's folders
  OpenNameNotWritable     // no macro line holds a name that opens that file again
};

class MessageSink {
public:
  virtual ~MessageSink() = default;
  virtual void Post(int32_t messageNumber, std::span<const MessageArg> args) = 0;
  // Says that the save or the opening of `path` is not in the recording, and why.
  virtual void PostFileStepNotRecorded(FileStepNotRecorded why, std::string_view path) = 0;
};

} // namespace quorbel

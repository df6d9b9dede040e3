/*
 * Takes a path for music by its extension alone, compared in ASCII lower case.
 */
#include "media/music_file_name.h"

#include "platform/ascii_text.h"
#include "platform/paths.h"

namespace quorbel {

bool IsMusicFileName(std::string_view path) {
  const std::string extension = AsciiLowered(FileExtensionOfPath(path));
  return extension == "mp3" || extension == "wav";
}

} // namespace quorbel

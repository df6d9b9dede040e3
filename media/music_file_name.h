// Which files the music player and the music bar take for music: by the name's extension, so
// that neither opens nor walks onto the program or a document lying in the music's folder.
#pragma once

#include <string_view>

namespace quorbel {

// ".mp3" or ".wav", in any case.
bool IsMusicFileName(std::string_view path);

} // namespace quorbel

// Which lines of a settings file the INI reader can take: a hand edit, an editor's byte-order mark
// or a file cut short by a full disk must cost only the lines that do not read, never the rest.
// `CleanIniText` keeps the lines that read and counts the ones it leaves out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorbel {

struct CleanedIni {
  std::string Text;     // the lines that read, in their order, each ended by '\n'
  size_t LostLines = 0; // lines that held something but could not be read
};

// Blank lines and comments (';' or '#') read and hold nothing; '#' comments and a leading UTF-8
// byte-order mark are left out of the text, as the INI reader would take them for faults. A
// section or key name that is empty or has an empty part between slashes is lost with its line,
// since it could not be written back so that it reads again; so are the keys under a section
// header that is cut or lost, which would otherwise fall into the section before it. A section
// "General" in any case is written "%General", the one spelling whose keys the reader keeps in it.
CleanedIni CleanIniText(std::string_view bytes);

} // namespace quorbel

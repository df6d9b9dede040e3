#include "platform/ini_text.h"

#include <cctype>

namespace quorbel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kGeneral = "general";

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size())
    return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
      return false;
  return true;
}

// The reader turns '\' and the escapes of '/' and '\' into the separator of a name's parts.
std::string WithSeparators(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const std::string_view rest = name.substr(i);
    if (StartsWithIgnoringCase(rest, "%u002f") || StartsWithIgnoringCase(rest, "%u005c")) {
      out += '/';
      i += 6;
    } else if (StartsWithIgnoringCase(rest, "%2f") || StartsWithIgnoringCase(rest, "%5c")) {
      out += '/';
      i += 3;
    } else {
      out += name[i] == '\\' ? '/' : name[i];
      ++i;
    }
  }
  return out;
}

bool NameReadsBack(std::string_view name) {
  const std::string parts = WithSeparators(Trimmed(name));
  return !parts.empty() && parts.front() != '/' && parts.back() != '/' &&
         parts.find("//") == std::string::npos;
}

} // namespace

CleanedIni CleanIniText(std::string_view bytes) {
  CleanedIni cleaned;
  if (bytes.starts_with(kByteOrderMark))
    bytes.remove_prefix(kByteOrderMark.size());
  cleaned.Text.reserve(bytes.size());
  bool inLostSection = false;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view raw = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    const std::string_view line = Trimmed(raw);
    bool keep = false;
    if (line.empty() || line.front() == ';') {
      keep = true;
    } else if (line.front() == '#') {
      continue;
    } else if (line.front() == '[') {
      const size_t close = line.find(']');
      inLostSection = close == std::string_view::npos || !NameReadsBack(line.substr(1, close - 1));
      keep = !inLostSection;
      // The reader puts the keys of a "General" section, in any case, outside every section,
      // where no name finds them; its own spelling of that section is "%General".
      if (const std::string_view name = Trimmed(line.substr(1, close - 1));
          keep && name.size() == kGeneral.size() && StartsWithIgnoringCase(name, kGeneral)) {
        cleaned.Text.append("[%General]\n");
        continue;
      }
    } else if (const size_t equals = line.find('='); equals != std::string_view::npos) {
      keep = !inLostSection && NameReadsBack(line.substr(0, equals));
    }
    if (!keep) {
      ++cleaned.LostLines;
      continue;
    }
    cleaned.Text.append(line);
    cleaned.Text += '\n';
  }
  return cleaned;
}

} // namespace quorbel

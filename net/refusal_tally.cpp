#include "net/refusal_tally.h"

namespace quorbel {

bool RefusalTally::Refused(const std::string &from, const std::string &what, const std::string &why) {
  const auto [at, first] = more_.try_emplace(Kind{from, what, why}, 0);
  if (!first)
    ++at->second;
  return first;
}

std::vector<std::string> RefusalTally::Tick(int elapsedMs) {
  sinceMs_ += elapsedMs > 0 ? elapsedMs : 0;
  if (sinceMs_ < kRefusalTallyMs)
    return {};
  return Flush();
}

std::vector<std::string> RefusalTally::Flush() {
  sinceMs_ = 0;
  std::vector<std::string> lines;
  for (const auto &[key, more] : more_)
    if (more > 0)
      lines.push_back("Defi: " + std::to_string(more) + " more " + key.What + " of " + key.From +
                      " refused: " + key.Why);
  more_.clear();
  return lines;
}

} // namespace quorbel

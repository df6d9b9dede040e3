/*
 * Counts connections per address. Arrived says whether to report one, and Paused, called as time
 * passes, turns finished runs into summary lines and forgets them, so the next connection from
 * that address is reported again.
 */
#include "net/caller_tally.h"

namespace quorbel {

bool CallerTally::Arrived(const std::string &address, int64_t nowMs) {
  if (const auto at = runs_.find(address); at != runs_.end()) {
    at->second.LastMs = nowMs;
    ++at->second.More;
    return false;
  }
  // Once four addresses have runs, a new address's first connection is only counted, and its later
  // ones join the shared count until Paused clears it.
  if (runs_.size() >= kMostToldAddresses || otherAddresses_.contains(address)) {
    others_.LastMs = nowMs;
    ++others_.More;
    ++otherAddresses_[address];
    return false;
  }
  runs_.emplace(address, Run{nowMs, 0});
  return true;
}

std::vector<std::string> CallerTally::Paused(int64_t nowMs) {
  std::vector<std::string> lines;
  for (auto at = runs_.begin(); at != runs_.end();) {
    if (nowMs - at->second.LastMs < kCallerRunPauseMs) {
      ++at;
      continue;
    }
    if (at->second.More > 0)
      lines.push_back(std::to_string(at->second.More) + " more connections from " + at->first);
    at = runs_.erase(at);
  }
  if (others_.More > 0 && nowMs - others_.LastMs >= kCallerRunPauseMs) {
    lines.push_back(std::to_string(others_.More) + " more connections from " +
                    std::to_string(otherAddresses_.size()) + " other addresses");
    others_ = Run{};
    otherAddresses_.clear();
  }
  return lines;
}

} // namespace quorbel

// Callers told apart by address, so that a run of connections from one address is said once: the
// first in full, the others counted, and the count said once the run has paused. Runs from many
// addresses at once are said as one: past a few, a new address's callers are counted together.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorbel {

// A run of connections from one address ends after this long without one.
inline constexpr int64_t kCallerRunPauseMs = 2000;
// Addresses whose runs are said each on its own while they last; the others are counted together.
inline constexpr size_t kMostToldAddresses = 4;

class CallerTally {
public:
  // A connection from `address` at `nowMs`: true when it is the first of its run, to be said.
  bool Arrived(const std::string &address, int64_t nowMs);
  // The runs paused at `nowMs` with more than their first connection, each said once:
  // "<n> more connections from <address>", and "<n> more connections from <m> other addresses".
  std::vector<std::string> Paused(int64_t nowMs);
  bool Waiting() const { return !runs_.empty() || others_.More > 0; }

private:
  struct Run {
    int64_t LastMs = 0;
    int More = 0; // connections after the first
  };
  std::map<std::string, Run> runs_;
  Run others_;                                // the callers of addresses beyond the told ones
  std::map<std::string, int> otherAddresses_; // their addresses, so each is counted once
};

} // namespace quorbel

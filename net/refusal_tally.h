// Refusals told apart by sender and by what was refused, so that a peer repeating a refused
// message fills one line of the panel, not thousands: the first said in full, the others counted
// and their count said once a while.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quorbel {

// How often the counts of repeated refusals are said.
inline constexpr int kRefusalTallyMs = 1000;

class RefusalTally {
public:
  // A refusal of `what` ("moves", "grids") sent by `from`, for the reason `why`: true when it is
  // the first of its kind since the last count was said, to be said in full.
  bool Refused(const std::string &from, const std::string &what, const std::string &why);
  // The time gone; once a while, the refusals counted since:
  // "<n> more <what> of <from> refused: <why>".
  std::vector<std::string> Tick(int elapsedMs);
  // Every count, whatever the time.
  std::vector<std::string> Flush();

private:
  struct Kind {
    std::string From, What, Why;
    auto operator<=>(const Kind &) const = default;
  };
  std::map<Kind, int> more_; // refusals after the first
  int sinceMs_ = 0;
};

} // namespace quorbel

#include "net/defi_rules.h"

#include <array>

namespace quorbel {

namespace {

using enum DefiAction;

struct Row {
  DefiPhase Phase;
  DefiMessageKind Kind;
  // By sender: launcher, seated, other, self.
  std::array<DefiRule, 4> Rules;
};

constexpr DefiRule kTake{Take, ""};
constexpr DefiRule kOwnName{Refuse, "sent in your own name"};
constexpr DefiRule kNoChallenge{Refuse, "no challenge is in play"};
constexpr DefiRule kNoGridWaits{Refuse, "no grid of his waits for it"};
constexpr DefiRule kNotStarted{Refuse, "his challenge has not started"};
constexpr DefiRule kNotAPlayer{Refuse, "not a player of this challenge"};
constexpr DefiRule kYouRunIt{Refuse, "you run the challenge"};
constexpr DefiRule kHeRunsIt{Refuse, "@ runs the challenge"};
constexpr DefiRule kOver{Refuse, "the challenge is over"};
constexpr DefiRule kLeadingGoesOn{HangUp, "the challenge in play goes on"};
constexpr DefiRule kFollowingGoesOn{HangUp, "the challenge in play is @'s"};
constexpr DefiRule kAfterEnd{AfterEnd, ""};

using enum DefiPhase;
using enum DefiMessageKind;

// No launcher and no seated player before a challenge is in play: their columns repeat the
// others'. A grid is taken whenever none is in play, so a grid that never started is replaced.
// After the end the next challenge may come from anyone, and its launcher's last standings may
// still be on their way.
constexpr std::array kRules = {
    // phase, kind, then by sender: the launcher, a seated player, another, the own name
    Row{None, Grid, {{kTake, kTake, kTake, kOwnName}}},
    Row{None, Start, {{kNoGridWaits, kNoGridWaits, kNoGridWaits, kOwnName}}},
    Row{None, Move, {{kNoChallenge, kNoChallenge, kNoChallenge, kOwnName}}},
    Row{None, Standings, {{kNoChallenge, kNoChallenge, kNoChallenge, kOwnName}}},
    Row{None, Ready, {{kNoChallenge, kNoChallenge, kNoChallenge, kOwnName}}},

    Row{GridWaiting, Grid, {{kTake, kTake, kTake, kOwnName}}},
    Row{GridWaiting, Start, {{kTake, kNoGridWaits, kNoGridWaits, kOwnName}}},
    Row{GridWaiting, Move, {{kNotStarted, kNoChallenge, kNoChallenge, kOwnName}}},
    Row{GridWaiting, Standings, {{kNotStarted, kNoChallenge, kNoChallenge, kOwnName}}},
    Row{GridWaiting, Ready, {{kTake, kNoChallenge, kNoChallenge, kOwnName}}},

    Row{Leading, Grid, {{kLeadingGoesOn, kLeadingGoesOn, kLeadingGoesOn, kOwnName}}},
    Row{Leading, Start, {{kLeadingGoesOn, kLeadingGoesOn, kLeadingGoesOn, kOwnName}}},
    Row{Leading, Move, {{kNotAPlayer, kTake, kNotAPlayer, kOwnName}}},
    Row{Leading, Standings, {{kYouRunIt, kYouRunIt, kYouRunIt, kOwnName}}},
    Row{Leading, Ready, {{kNotAPlayer, kTake, kNotAPlayer, kOwnName}}},

    Row{Following, Grid, {{kTake, kFollowingGoesOn, kFollowingGoesOn, kOwnName}}},
    Row{Following, Start, {{kTake, kFollowingGoesOn, kFollowingGoesOn, kOwnName}}},
    Row{Following, Move, {{kTake, kHeRunsIt, kHeRunsIt, kOwnName}}},
    Row{Following, Standings, {{kTake, kHeRunsIt, kHeRunsIt, kOwnName}}},
    Row{Following, Ready, {{kTake, kTake, kNotAPlayer, kOwnName}}},

    Row{Ended, Grid, {{kTake, kTake, kTake, kOwnName}}},
    Row{Ended, Start, {{kNoGridWaits, kNoGridWaits, kNoGridWaits, kOwnName}}},
    Row{Ended, Move, {{kAfterEnd, kAfterEnd, kAfterEnd, kOwnName}}},
    Row{Ended, Standings, {{kTake, kOver, kOver, kOwnName}}},
    Row{Ended, Ready, {{kTake, kTake, kNotAPlayer, kOwnName}}},
};

} // namespace

DefiRule DefiRuleFor(DefiPhase phase, DefiMessageKind kind, DefiSender sender) {
  for (const Row &row : kRules)
    if (row.Phase == phase && row.Kind == kind)
      return row.Rules[static_cast<size_t>(sender)];
  return {Refuse, "not a message of the challenge"};
}

} // namespace quorbel

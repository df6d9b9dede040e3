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

constexpr DefiRule kOwnName{Refuse, "sent in your own name"};
constexpr DefiRule kNoChallenge{Refuse, "no challenge is in play"};
constexpr DefiRule kNoGridWaits{Refuse, "no grid of his waits for it"};
constexpr DefiRule kLeadingGoesOn{HangUp, "the challenge in play goes on"};
constexpr DefiRule kFollowingGoesOn{HangUp, "the challenge in play is @'s"};
constexpr DefiRule kAfterEnd{AfterEnd, ""};

// No launcher and no seated player before a challenge is in play: their columns repeat the
// others'. A grid is taken whenever none is in play, so a grid that never started is replaced.
constexpr std::array kRules = {
    Row{DefiPhase::None, DefiMessageKind::Grid, {{{Take, ""}, {Take, ""}, {Take, ""}, kOwnName}}},
    Row{DefiPhase::None, DefiMessageKind::Start, {{kNoGridWaits, kNoGridWaits, kNoGridWaits, kOwnName}}},
    Row{DefiPhase::None, DefiMessageKind::Move, {{kNoChallenge, kNoChallenge, kNoChallenge, kOwnName}}},
    Row{DefiPhase::None, DefiMessageKind::Standings, {{kNoChallenge, kNoChallenge, kNoChallenge, kOwnName}}},

    Row{DefiPhase::GridWaiting, DefiMessageKind::Grid, {{{Take, ""}, {Take, ""}, {Take, ""}, kOwnName}}},
    Row{DefiPhase::GridWaiting, DefiMessageKind::Start, {{{Take, ""}, kNoGridWaits, kNoGridWaits, kOwnName}}},
    Row{DefiPhase::GridWaiting,
        DefiMessageKind::Move,
        {{{Refuse, "his challenge has not started"}, kNoChallenge, kNoChallenge, kOwnName}}},
    Row{DefiPhase::GridWaiting,
        DefiMessageKind::Standings,
        {{{Refuse, "his challenge has not started"}, kNoChallenge, kNoChallenge, kOwnName}}},

    Row{DefiPhase::Leading,
        DefiMessageKind::Grid,
        {{kLeadingGoesOn, kLeadingGoesOn, kLeadingGoesOn, kOwnName}}},
    Row{DefiPhase::Leading,
        DefiMessageKind::Start,
        {{kLeadingGoesOn, kLeadingGoesOn, kLeadingGoesOn, kOwnName}}},
    Row{DefiPhase::Leading,
        DefiMessageKind::Move,
        {{{Refuse, "not a player of this challenge"},
          {Take, ""},
          {Refuse, "not a player of this challenge"},
          kOwnName}}},
    Row{DefiPhase::Leading,
        DefiMessageKind::Standings,
        {{{Refuse, "you run the challenge"},
          {Refuse, "you run the challenge"},
          {Refuse, "you run the challenge"},
          kOwnName}}},

    Row{DefiPhase::Following,
        DefiMessageKind::Grid,
        {{{Take, ""}, kFollowingGoesOn, kFollowingGoesOn, kOwnName}}},
    Row{DefiPhase::Following,
        DefiMessageKind::Start,
        {{{Take, ""}, kFollowingGoesOn, kFollowingGoesOn, kOwnName}}},
    Row{DefiPhase::Following,
        DefiMessageKind::Move,
        {{{Take, ""}, {Refuse, "@ runs the challenge"}, {Refuse, "@ runs the challenge"}, kOwnName}}},
    Row{DefiPhase::Following,
        DefiMessageKind::Standings,
        {{{Take, ""}, {Refuse, "@ runs the challenge"}, {Refuse, "@ runs the challenge"}, kOwnName}}},

    // After the end the next challenge may come from anyone; its launcher's last standings may
    // still be on their way.
    Row{DefiPhase::Ended, DefiMessageKind::Grid, {{{Take, ""}, {Take, ""}, {Take, ""}, kOwnName}}},
    Row{DefiPhase::Ended, DefiMessageKind::Start, {{kNoGridWaits, kNoGridWaits, kNoGridWaits, kOwnName}}},
    Row{DefiPhase::Ended, DefiMessageKind::Move, {{kAfterEnd, kAfterEnd, kAfterEnd, kOwnName}}},
    Row{DefiPhase::Ended,
        DefiMessageKind::Standings,
        {{{Take, ""}, {Refuse, "the challenge is over"}, {Refuse, "the challenge is over"}, kOwnName}}},
};

} // namespace

DefiRule DefiRuleFor(DefiPhase phase, DefiMessageKind kind, DefiSender sender) {
  for (const Row &row : kRules)
    if (row.Phase == phase && row.Kind == kind)
      return row.Rules[static_cast<size_t>(sender)];
  return {Refuse, "not a message of the challenge"};
}

} // namespace quorbel

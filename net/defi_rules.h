// What a challenge does with a peer's grid, start, move, standings or ready, by where it stands
// and who sends it: one table, every cell an action or a refusal in words. A move taken is then
// checked as a move (its player, cell, turn and owner); the turn plays no part here.
#pragma once

#include <string_view>

#include "net/defi_protocol.h"

namespace quorbel {

// Where this program's challenge stands.
enum class DefiPhase {
  None,        // no challenge, or one forgotten
  GridWaiting, // a launcher's grid on the board, his start yet to come
  Leading,     // launched here, in play
  Following,   // another's, in play
  Ended,       // solved, here or at its launcher
};

// Who sends it, as this program knows him.
enum class DefiSender {
  Launcher, // the launcher followed, or whose grid waits for its start
  Seated,   // another player of the challenge in play
  Other,    // anybody else: listed, unknown, or a launcher of another challenge
  Self,     // the player at this computer, whom no peer may speak for
};

enum class DefiAction {
  Take,
  Refuse,   // said, counted when repeated
  HangUp,   // refused, and the link closed: the sender plays another challenge than this one
  AfterEnd, // said once for the whole end
};

struct DefiRule {
  DefiAction Action = DefiAction::Refuse;
  // The refusal in words; "@" stands for the launcher's name.
  std::string_view Why;
};

// The rule of that cell; a message of a kind the table does not hold is refused.
DefiRule DefiRuleFor(DefiPhase phase, DefiMessageKind kind, DefiSender sender);

} // namespace quorbel

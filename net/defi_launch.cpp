// A challenge begun: the launcher's grid made on the shape chosen and sent with its blocks to the
// players drawn into the turns, and a peer's grid and start taken only where no challenge in play
// forbids them.
#include <algorithm>

#include "net/defi_game.h"

namespace quorbel {

bool DefiGame::Launch(const DefiPlayerList &list, const std::string &ownName, const DefiLaunch &launch,
                      const std::function<int(int)> &random) {
  if (const std::string problem = DefiNameProblem(ownName); !problem.empty()) {
    host_.Inform(ownName.empty() ? std::string("Defi: enter your player name first")
                                 : "Defi: your player name " + problem);
    return false;
  }
  if (!host_.MakeGrid(launch.Blocks, launch.Level))
    return false;
  Begin(list, DefiTurnOrder(list, list.Find(ownName), false, random), ownName, launch.Rules);
  if (launch.Rules.Surprises)
    PlaceSurprises(random);
  const std::optional<std::string> file = host_.GridText();
  const std::optional<std::string> grid = file ? DefiGridMessage(*file, launch.Blocks) : std::nullopt;
  if (!grid) {
    host_.Inform(file ? "Defi: the grid is larger than a message may carry: the challenge does not start"
                      : "Defi: the grid could not be written: the challenge does not start");
    Forget();
    return false;
  }
  // A "|" would cut the start's fields.
  std::string name = launch.Name;
  std::replace(name.begin(), name.end(), '|', ' ');
  // Only the players linked here get the grid; the others are left out once it is out.
  for (int i = 0; i < standings_.Count(); ++i) {
    const DefiPlayerRecord &player = standings_.At(i);
    if (player.Remote == 1 && player.Name != own_ && host_.Present(player.Name))
      host_.SendTo(player.Name, *grid);
  }
  SendToPlayers(DefiStart(name), {});
  Launched();
  return true;
}

bool DefiGame::TakeGrid(const std::string &from, const std::string &file, const std::string &ownName) {
  if (from == ownName) {
    Refused(from, "grids", "sent in your own name", "Defi: grids in your own name refused");
    return false;
  }
  // In play, the launcher's grid is the game: another's would set this board apart from the others.
  if (InPlay() && !(turns_.Mirror && from == launcher_)) {
    RefuseOtherChallenge(from, "grids");
    return false;
  }
  // The board that opens the grid reports no move of the player.
  const bool applying = turns_.ApplyingPeerMove;
  turns_.ApplyingPeerMove = true;
  const std::string problem = host_.OpenGrid(file, DefiGridBlocks(file));
  turns_.ApplyingPeerMove = applying;
  if (!problem.empty()) {
    Refused(from, "grids", "not a grid", "Defi: grid from " + from + " refused: " + problem);
    return false;
  }
  Follow(from, ownName);
  return true;
}

bool DefiGame::TakeStart(const std::string &from) {
  if (InOwnName(from, "starts"))
    return false;
  // Only the launcher whose grid waits here starts it.
  if (turns_.Mirror && from == launcher_ && !turns_.Over) {
    turns_.Running = true;
    return true;
  }
  if (InPlay())
    RefuseOtherChallenge(from, "starts");
  else
    Refused(from, "starts", "no grid of his waits for it",
            "Defi: start from " + from + " refused: no grid of his waits for it");
  return false;
}

// He runs a challenge of his own, or follows another: linked to him, this program would take his
// moves and send him its own, a cell refused on each side going back and forth. The link closes,
// which his program takes as this one leaving his challenge; he leaves this one.
void DefiGame::RefuseOtherChallenge(const std::string &from, const std::string &what) {
  const std::string kind = what == "grids" ? "grid" : "start";
  const std::string why = turns_.Mirror ? "the challenge in play is " + launcher_ + "'s"
                                        : std::string("the challenge in play goes on");
  Refused(from, what, why, "Defi: " + kind + " from " + from + " refused: " + why);
  if (from == own_ || (turns_.Mirror && from == launcher_))
    return;
  host_.HangUp(from);
  CheckDepartures();
}

} // namespace quorbel

#include "net/defi_game.h"

#include <algorithm>
#include <array>

namespace quorbel {

namespace {

// Placed values, clears, pencil marks and value steps: what a board sends in a challenge.
constexpr std::array<int, 7> kPlayerActions = {kDefiPlace,        kDefiPlaceNth,     kDefiClear,
                                               kDefiTogglePencil, kDefiRemovePencil, kDefiNextValue,
                                               kDefiPreviousValue};
// The actions that change a cell's value; a refused one is undone on its sender's board.
constexpr std::array<int, 5> kValueActions = {kDefiPlace, kDefiPlaceNth, kDefiClear, kDefiNextValue,
                                              kDefiPreviousValue};

// How long a player's moves are counted against the budget of a turn when turns are not timed.
constexpr int kDefiMoveBudgetMs = 30000;

bool OneOf(const auto &table, int kind) { return std::find(table.begin(), table.end(), kind) != table.end(); }

} // namespace

bool IsDefiPlayerAction(int kind) { return OneOf(kPlayerActions, kind); }

DefiGame::DefiGame(DefiGameHost &host) : host_(host) { Forget(); }

void DefiGame::Adapter::RevealCell(int cell) {
  const int value = game_.host_.SolutionValue(cell);
  game_.Place(cell, value, kDefiPlaceFixed);
  game_.SendToPlayers(DefiMoveMessage(game_.own_, cell, value, kDefiPlaceFixed), {});
}

void DefiGame::Forget() {
  for (const std::string &line : refusals_.Flush())
    host_.Inform(line);
  turnMoves_.clear();
  budgetTurn_ = -1;
  budgetMs_ = 0;
  turns_ = DefiTurns{};
  turns_.Banner.Countdown = -2;
  standings_ = DefiPlayerList{};
  launcher_.clear();
  told_ = DefiStandings{};
  settled_.clear();
  departed_.clear();
  toldBack_.clear();
  hungUp_.clear();
  saidAfterTheEnd_ = false;
}

void DefiGame::Begin(const DefiPlayerList &list, const std::vector<int> &order, const std::string &ownName,
                     const DefiTurnRules &rules) {
  Forget();
  own_ = ownName;
  std::vector<int> positions;
  int own = -1;
  for (const int index : order) {
    if (index < 0 || index >= list.Count())
      continue;
    DefiPlayerRecord player = list.At(index);
    player.Slot = -1;
    // The own player plays at this computer, whatever the connect service's list says of him.
    if (player.Name == own_)
      player.Remote = 0;
    const std::optional<int> at = standings_.Add(std::move(player));
    if (!at)
      break;
    positions.push_back(*at);
    if (standings_.At(*at).Name == own_ && own < 0)
      own = *at;
  }
  if (own < 0) {
    DefiPlayerRecord player;
    player.Name = own_;
    if (const std::optional<int> at = standings_.Add(std::move(player))) {
      own = *at;
      positions.insert(positions.begin(), own);
    }
  }
  StartDefiTurns(turns_, standings_, positions, own, rules);
  turns_.Running = false; // until the grid is out
}

void DefiGame::Launched() {
  turns_.Running = true;
  told_ = DefiStandings{};
  // A player checked but out of reach got no grid: he would hold up every round.
  const std::vector<std::string> unreachable = Absent();
  for (const std::string &name : unreachable)
    host_.Inform("Defi: " + name + " cannot be reached: he does not play this challenge");
  LeaveOrder(unreachable);
  TellStandings();
}

void DefiGame::Follow(const std::string &launcher, const std::string &ownName) {
  Forget();
  own_ = ownName;
  launcher_ = launcher;
  turns_.Mirror = true;
}

void DefiGame::Place(int cell, int value, int kind) {
  const bool applying = turns_.ApplyingPeerMove;
  turns_.ApplyingPeerMove = true;
  host_.PlaceMove(cell, value, kind);
  turns_.ApplyingPeerMove = applying;
}

void DefiGame::SendToPlayers(const std::string &message, const std::string &except) {
  for (int i = 0; i < standings_.Count(); ++i) {
    const DefiPlayerRecord &player = standings_.At(i);
    // A player who left the challenge gets nothing more of it, were he to link again.
    if (player.Remote == 1 && player.Name != own_ && player.Name != except &&
        DefiPositionOf(turns_, standings_, player.Name) >= 0)
      host_.SendTo(player.Name, message);
  }
}

DefiPhase DefiGame::Phase() const {
  if (!turns_.Running)
    return turns_.Mirror ? DefiPhase::GridWaiting : DefiPhase::None;
  if (turns_.Over)
    return DefiPhase::Ended;
  return turns_.Mirror ? DefiPhase::Following : DefiPhase::Leading;
}

DefiSender DefiGame::SenderOf(const std::string &from, const std::string &ownName) const {
  if (!ownName.empty() && from == ownName)
    return DefiSender::Self;
  if (turns_.Mirror && from == launcher_)
    return DefiSender::Launcher;
  if (DefiPositionOf(turns_, standings_, from) >= 0)
    return DefiSender::Seated;
  return DefiSender::Other;
}

bool DefiGame::Unheard(const std::string &from) {
  if (!hungUp_.contains(from))
    return false;
  if (!host_.Present(from))
    return true;
  hungUp_.erase(from);
  return false;
}

bool DefiGame::Admit(const std::string &from, DefiMessageKind kind, const std::string &ownName) {
  if (Unheard(from))
    return false;
  const DefiRule rule = DefiRuleFor(Phase(), kind, SenderOf(from, ownName));
  if (rule.Action == DefiAction::Take)
    return true;
  if (rule.Action == DefiAction::AfterEnd) {
    AfterTheEnd(from);
    return false;
  }
  std::string why(rule.Why);
  if (const size_t at = why.find('@'); at != std::string::npos)
    why.replace(at, 1, launcher_);
  const auto [what, said] = [&]() -> std::pair<std::string, std::string> {
    switch (kind) {
    case DefiMessageKind::Grid:
      return {"grids", "grid from "};
    case DefiMessageKind::Start:
      return {"starts", "start from "};
    case DefiMessageKind::Move:
      return {"moves", "move of "};
    case DefiMessageKind::Ready:
      return {"readies", "ready of "};
    default:
      return {"standings", "standings of "};
    }
  }();
  Refused(from, what, why, "Defi: " + said + from + " refused: " + why);
  if (rule.Action == DefiAction::HangUp) {
    // Linked to him, this program would take his moves and send him its own, a cell refused on
    // each side going back and forth. His program takes the closed link as this one leaving his
    // challenge; he leaves this one.
    // `from` may be the closed link's own name: nothing reads it after.
    hungUp_.insert(from);
    host_.HangUp(from);
    CheckDepartures();
  }
  return false;
}

void DefiGame::TakeMalformed(const std::string &from, DefiMessageKind kind) {
  if (Unheard(from))
    return;
  const bool move = kind == DefiMessageKind::Move;
  Refused(
      from, move ? "moves" : "standings", "not whole",
      "Defi: " + std::string(move ? "move" : "standings") + " of " + from + " refused: " +
          (move ? "its cell, value and action are not three whole numbers" : "its fields are not standings"));
}

void DefiGame::TakeMove(const std::string &from, const DefiMove &move) {
  if (!Admit(from, DefiMessageKind::Move, own_))
    return;
  // The launcher passes on every player's moves; a player may send only his own.
  const bool passedOn = turns_.Mirror;
  if (!passedOn && move.Player != from) {
    Refused(from, "moves", "another player's",
            "Defi: move refused: " + from + " sent a move of " + move.Player);
    return;
  }
  const int position = DefiPositionOf(turns_, standings_, move.Player);
  if (position < 0 && !(passedOn && standings_.Count() == 0)) {
    Refused(from, "moves", "not a player's of this challenge",
            "Defi: move refused: " + move.Player + " is not a player of this challenge");
    return;
  }
  if (!passedOn && !WithinMoveBudget(from)) {
    const std::string why = "more than " + std::to_string(MoveBudget()) + " in one turn";
    Refused(from, "moves", why, "Defi: move of " + from + " refused: " + why);
    return;
  }
  // Only the launcher reveals a surprise's cell as a given.
  const bool action = IsDefiPlayerAction(move.Kind) || (passedOn && move.Kind == kDefiPlaceFixed);
  if (move.Cell < 0 || move.Cell >= host_.CellCount() || move.Value < 0 || move.Value > host_.GridWidth() ||
      !action) {
    Refused(from, "moves", "no such cell, value or action",
            "Defi: move of " + move.Player + " refused: no such cell, value or action");
    return;
  }
  if (host_.IsGiven(move.Cell)) {
    Refused(from, "moves", "on a given",
            "Defi: move of " + move.Player + " refused: cell " + std::to_string(move.Cell) + " is a given");
    return;
  }
  if (!turns_.Mirror && turns_.Rules.Type == 1 && position != turns_.Current) {
    Refuse(from, move, "it is not his turn", "it is not his turn");
    return;
  }
  if (const std::optional<std::string> owner = SettledBy(move.Cell); owner && !passedOn) {
    Refuse(from, move, "on a cell filled right",
           "cell " + std::to_string(move.Cell) + " is " + *owner + "'s: filled right, it stays");
    return;
  }
  Place(move.Cell, move.Value, move.Kind);
  if (turns_.Mirror) {
    // What the launcher passes on is what every board holds, its owner too; a surprise's cell
    // revealed is a given, nobody's.
    if (move.Kind != kDefiPlaceFixed)
      Settle(move.Cell, move.Player, true);
    return;
  }
  Settle(move.Cell, move.Player, false);
  SendToPlayers(DefiMoveMessage(move.Player, move.Cell, move.Value, move.Kind), from);
  Adapter adapter(*this);
  DefiScoreMove(turns_, standings_, position, move.Cell, move.Kind, host_.CellCount(), adapter);
  EndIfSolved();
  TellStandings();
}

int DefiGame::MoveBudget() const { return host_.CellCount() * (host_.GridWidth() + 1); }

// Every value and every pencil mark of the grid once: more than an honest player makes in a turn.
bool DefiGame::WithinMoveBudget(const std::string &from) {
  if (budgetTurn_ != turns_.Current) {
    turnMoves_.clear();
    budgetTurn_ = turns_.Current;
    budgetMs_ = 0;
  }
  return ++turnMoves_[from] <= MoveBudget();
}

void DefiGame::Refused(const std::string &from, const std::string &what, const std::string &why,
                       const std::string &line) {
  if (refusals_.Refused(from, what, why))
    host_.Inform(line);
}

// Said here; the sender's board, which took the value already, gets the cell back as it stands,
// in the name of the player it is settled for. A mark in a cell that holds a value turned that
// value into marks on his board: it gets the value back too.
void DefiGame::Refuse(const std::string &from, const DefiMove &move, const std::string &kind,
                      const std::string &why) {
  Refused(from, "moves", kind, "Defi: move of " + move.Player + " refused: " + why);
  const int value = host_.CellValue(move.Cell);
  if (!OneOf(kValueActions, move.Kind) && value == 0)
    return;
  host_.SendTo(from, DefiMoveMessage(SettledBy(move.Cell).value_or(own_), move.Cell, value,
                                     value == 0 ? kDefiClear : kDefiPlace));
}

bool DefiGame::Seated(const std::string &name) const {
  if (name.empty() || name == own_ || turns_.Over)
    return false;
  // The launcher whose grid waits here holds his link already: his start is to come on it.
  if (turns_.Mirror && name == launcher_)
    return true;
  return turns_.Running && DefiPositionOf(turns_, standings_, name) >= 0;
}

std::optional<std::string> DefiGame::SettledBy(int cell) const {
  if (cell < 0 || cell >= static_cast<int>(settled_.size()) || settled_[static_cast<size_t>(cell)].empty())
    return std::nullopt;
  return settled_[static_cast<size_t>(cell)];
}

std::optional<std::string> DefiGame::SettledRefusal(int cell) const {
  if (!InPlay())
    return std::nullopt;
  const std::optional<std::string> owner = SettledBy(cell);
  if (!owner)
    return std::nullopt;
  return "Defi: cell " + std::to_string(cell) + " is " +
         (*owner == own_ ? std::string("yours") : *owner + "'s") + ": filled right, it stays";
}

void DefiGame::Settle(int cell, const std::string &player, bool passedOn) {
  const int cells = host_.CellCount();
  if (cell < 0 || cell >= cells)
    return;
  settled_.resize(static_cast<size_t>(cells));
  std::string &owner = settled_[static_cast<size_t>(cell)];
  const int solution = host_.SolutionValue(cell);
  if (solution == 0 || host_.CellValue(cell) != solution)
    owner.clear();
  else if (owner.empty() || passedOn)
    owner = player;
}

void DefiGame::AfterTheEnd(const std::string &from) {
  if (!saidAfterTheEnd_)
    host_.Inform("Defi: the challenge is over: what " + from + " sent after its end is not played");
  saidAfterTheEnd_ = true;
}

void DefiGame::TakeStandings(const std::string &from, const DefiStandings &standings) {
  if (!Admit(from, DefiMessageKind::Standings, own_))
    return;
  for (int i = 0; i < standings_.Count(); ++i) {
    const std::string &name = standings_.At(i).Name;
    if (std::none_of(standings.Players.begin(), standings.Players.end(),
                     [&](const DefiStanding &player) { return player.Name == name; })) {
      host_.Inform("Defi: " + name + " has left the challenge");
      departed_.push_back({name, standings_.At(i).Score, {}});
    }
  }
  const bool wasOver = turns_.Over;
  Adapter adapter(*this);
  TakeDefiStandings(turns_, standings_, standings, own_, adapter);
  if (turns_.Over && !wasOver) {
    ListDeparted();
    AnnounceEnd();
  }
  host_.Redraw();
}

void DefiGame::CheckDepartures() {
  if (!turns_.Running || turns_.Over)
    return;
  if (turns_.Mirror) {
    if (!launcher_.empty() && !host_.Present(launcher_)) {
      host_.Inform("Defi: " + launcher_ + ", who runs the challenge, has left it: you play on alone");
      PlayAlone();
    }
    return;
  }
  TellReturned();
  const std::vector<std::string> gone = Absent();
  if (gone.empty())
    return;
  for (const std::string &name : gone)
    host_.Inform("Defi: " + name + " has left the challenge");
  LeaveOrder(gone);
  TellStandings();
  host_.Redraw();
}

std::vector<std::string> DefiGame::Absent() {
  std::vector<std::string> absent;
  for (const int index : turns_.Order)
    if (index >= 0 && index < standings_.Count()) {
      const DefiPlayerRecord &player = standings_.At(index);
      if (player.Remote == 1 && player.Name != own_ && !host_.Present(player.Name))
        absent.push_back(player.Name);
    }
  return absent;
}

void DefiGame::LeaveOrder(const std::vector<std::string> &names) {
  Adapter adapter(*this);
  for (const std::string &name : names) {
    if (const int at = standings_.Find(name); at >= 0 && DefiPositionOf(turns_, standings_, name) >= 0)
      departed_.push_back({name, standings_.At(at).Score, {}});
    DefiRemoveFromOrder(turns_, standings_, DefiPositionOf(turns_, standings_, name), adapter);
  }
}

// A player who left and links again is told, once, that the challenge goes on without him: his
// program holds no grid of it any more, and the turns have passed him by.
void DefiGame::TellReturned() {
  for (const DefiStanding &gone : departed_) {
    const bool present = host_.Present(gone.Name);
    if (present && !toldBack_.contains(gone.Name)) {
      host_.SendTo(gone.Name, DefiChat("the challenge you left goes on without you"));
      host_.Inform("Defi: " + gone.Name + " is back: the challenge goes on without him");
      toldBack_.insert(gone.Name);
    } else if (!present) {
      toldBack_.erase(gone.Name);
    }
  }
}

// Who left with points keeps them in the end's list, after the players who finished.
void DefiGame::ListDeparted() {
  std::string &line = turns_.Banner.Lines[3];
  for (const DefiStanding &gone : departed_)
    if (gone.Score != 0)
      line += (line.empty() ? "" : "  ") + gone.Name + " " + std::to_string(gone.Score);
}

// Without its launcher a follower has nobody to wait for: its player fills the grid on his own,
// keeping his score.
void DefiGame::PlayAlone() {
  launcher_.clear();
  DefiPlayerRecord own;
  if (const int at = standings_.Find(own_); at >= 0)
    own = standings_.At(at);
  own.Name = own_;
  own.Remote = 0;
  own.Moves.clear();
  standings_ = DefiPlayerList{};
  standings_.Add(std::move(own));
  turns_.Order = {0};
  turns_.OwnPosition = 0;
  turns_.Current = 0;
  turns_.Previous = -1;
  turns_.Mirror = false;
  turns_.Rules.Type = 0; // no turns, and no turn's time left to show
  turns_.RemainingMs = 0;
  turns_.Banner = DefiBanner{};
  turns_.Banner.Countdown = -2;
  told_ = DefiStandings{};
  host_.Redraw();
}

void DefiGame::OwnMove(int cell, int value, int kind) {
  if (!turns_.Running || turns_.Over || turns_.ApplyingPeerMove)
    return;
  // However the board came to change a settled cell, it gets its value back.
  if (const std::optional<std::string> refusal = SettledRefusal(cell); refusal && IsDefiPlayerAction(kind)) {
    host_.Inform(*refusal);
    host_.PutBack(cell, host_.SolutionValue(cell));
    return;
  }
  if (turns_.Mirror) {
    // Its launcher places it for the others and scores it.
    if (!host_.SendTo(launcher_, DefiMoveMessage(own_, cell, value, kind)))
      host_.Inform("Defi: nobody runs the challenge any more: the move stays here");
    Settle(cell, own_, false);
    return;
  }
  const DefiPlayerRecord *mover = nullptr;
  if (const int position = DefiLocalMover(turns_, standings_);
      position >= 0 && position < static_cast<int>(turns_.Order.size()))
    mover = &standings_.At(turns_.Order[static_cast<size_t>(position)]);
  const std::string moverName = mover ? mover->Name : own_;
  Adapter adapter(*this);
  DefiSendMove(turns_, standings_, own_, cell, value, kind, host_.CellCount(), adapter);
  Settle(cell, moverName, false);
  EndIfSolved();
  TellStandings();
}

void DefiGame::Tick(int elapsedMs) {
  for (const std::string &line : refusals_.Tick(elapsedMs))
    host_.Inform(line);
  // Without turns, the moves are counted afresh as often as a turn would have been.
  budgetMs_ += std::max(elapsedMs, 0);
  if (budgetMs_ >= kDefiMoveBudgetMs) {
    turnMoves_.clear();
    budgetMs_ = 0;
  }
  if (!turns_.Running)
    return;
  Adapter adapter(*this);
  DefiTurnTick(turns_, standings_, elapsedMs, adapter);
  TellStandings();
}

// The launcher tells the standings when more than its clock changed.
void DefiGame::TellStandings() {
  if (!turns_.Running || turns_.Mirror)
    return;
  const DefiStandings now = DefiStandingsOf(turns_, standings_);
  DefiStandings compared = now;
  compared.RemainingMs = told_.RemainingMs;
  if (compared == told_ && !told_.Players.empty())
    return;
  told_ = now;
  SendToPlayers(DefiStandingsMessage(now), {});
}

void DefiGame::EndIfSolved() {
  if (turns_.Over || !host_.Solved())
    return;
  EndDefiChallenge(turns_, standings_);
  ListDeparted();
  AnnounceEnd();
  host_.Redraw();
}

void DefiGame::AnnounceEnd() {
  for (const std::string &line : turns_.Banner.Lines)
    if (!line.empty())
      host_.Inform(line);
  host_.ChallengeOver();
}

} // namespace quorbel

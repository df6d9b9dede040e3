// Three honest programs and a hostile one, walked from fixed seeds through every state of a
// challenge (none yet, a grid waiting for its start, running, ended, launched again, two
// launchers at once). The hostile program sends every kind of message in every name it may
// hold (a listed player dealt in, one listed only, a stranger, the receiver's own) and replays
// what it saw. After every step: the boards of one challenge agree on values, owners, turn order
// and scores; a cell filled right keeps its value and owner; no board is in play without its
// launcher's start; each step costs a bounded number of messages and panel lines.
#include <random>

#include "tests/net/defi_wire.h"

namespace quorbel::defi_wire {
namespace {

const std::vector<std::string> kHonest = {"Ann", "Bob", "Cy"};
const std::vector<std::string> kHostile = {"Dave", "Fay", "Eve"}; // dealt in, listed only, unknown

class Walk {
public:
  explicit Walk(uint32_t seed) : random_(seed) {
    wire_.others = {kHostile.begin(), kHostile.end()};
    for (const std::string &name : kHonest)
      endpoints_.push_back(std::make_unique<Endpoint>(wire_, name));
    for (const std::string name : {"Ann", "Bob", "Cy", "Dave", "Fay"}) {
      DefiPlayerRecord player = Listed(name);
      player.Connected = name != "Fay";
      list_.Add(player);
    }
  }

  void Step() {
    const std::map<std::string, size_t> lines = Lines();
    const size_t sent = Act();
    for (const auto &[from, to, bytes] : wire_.sent)
      if (!bytes.empty() && !wire_.others.contains(from))
        Capture(bytes);
    const size_t before = wire_.delivered;
    // The launcher passes on at most a turn's budget of one player's moves to each other player.
    const size_t most = 60 + sent + 2 * 80;
    wire_.Deliver(most);
    ASSERT_TRUE(wire_.sent.empty()) << "more than " << most << " messages after " << what_;
    ASSERT_LE(wire_.delivered - before, most) << what_;
    for (const auto &endpoint : endpoints_)
      ASSERT_LE(endpoint->said.size() - lines.at(endpoint->name), size_t{16})
          << endpoint->name << " after " << what_ << ": " << endpoint->said.back();
    Check();
  }

private:
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
  template <typename T> const T &Any(const std::vector<T> &from) {
    return from[Below(static_cast<uint32_t>(from.size()))];
  }
  Endpoint &Honest() { return *endpoints_[Below(3)]; }

  std::map<std::string, size_t> Lines() const {
    std::map<std::string, size_t> lines;
    for (const auto &endpoint : endpoints_)
      lines[endpoint->name] = endpoint->said.size();
    return lines;
  }
  void Capture(const std::string &bytes) {
    if (captured_.size() < 256)
      captured_.push_back(bytes);
    else
      captured_[Below(256)] = bytes;
  }

  // One step, what it sent counted.
  size_t Act() {
    const uint32_t roll = Below(100);
    if (roll < 4)
      return Launch(roll == 0 ? Honest() : *endpoints_[0]);
    if (roll < 36)
      return Play(Honest());
    if (roll < 48) {
      const int elapsed = static_cast<int>(Below(4000));
      what_ = "a tick of " + std::to_string(elapsed) + " ms";
      for (const auto &endpoint : endpoints_)
        endpoint->game.Tick(elapsed);
      return wire_.sent.size();
    }
    if (roll < 50) {
      what_ = "the honest programs linked again";
      std::erase_if(wire_.cut, [](const auto &link) {
        return !std::count(kHostile.begin(), kHostile.end(), link.first) &&
               !std::count(kHostile.begin(), kHostile.end(), link.second);
      });
      return 0;
    }
    return Hostile();
  }

  size_t Launch(Endpoint &launcher) {
    DefiLaunch launch;
    launch.Rules.Type = Below(4) == 0 ? 0 : 1;
    launch.Rules.CellsPerTurn = 1 + static_cast<int>(Below(3));
    launch.Rules.SecondsPerTurn = 5 + static_cast<int>(Below(26));
    launch.Rules.Bonus = Below(2) == 0;
    launch.Rules.Surprises = Below(3) == 0;
    launch.Blocks = {2, 2};
    what_ = launcher.name + "'s launch";
    EXPECT_TRUE(launcher.game.Launch(list_, launcher.name, launch, [this](int n) {
      return n > 0 ? static_cast<int>(Below(static_cast<uint32_t>(n))) : 0;
    }));
    kept_[launcher.name].clear();
    return wire_.sent.size();
  }

  // A player of a challenge in play types at his board: mostly right, sometimes wrong, or a mark.
  size_t Play(Endpoint &player) {
    what_ = player.name + "'s move";
    if (!player.game.InPlay())
      return 0;
    std::vector<int> open;
    for (int cell = 0; cell < 16; ++cell)
      if (!player.given[static_cast<size_t>(cell)] && !player.game.SettledBy(cell))
        open.push_back(cell);
    if (open.empty())
      return 0;
    const int cell = Any(open);
    const uint32_t roll = Below(10);
    if (roll == 0) {
      if (!player.game.TurnElsewhere())
        player.game.OwnMove(cell, 1 + static_cast<int>(Below(4)), kDefiTogglePencil);
    } else {
      const int right = kSolution[static_cast<size_t>(cell)];
      player.Type(cell, roll < 8 ? right : 1 + right % 4);
    }
    return wire_.sent.size();
  }

  // The hostile program writes one message, a burst, a replay, or links and hangs up.
  size_t Hostile() {
    const uint32_t kind = Below(12);
    // A burst goes to the program that passes moves on, when one does.
    Endpoint &to = kind == 6 ? *endpoints_[0] : Honest();
    const uint32_t who = Below(4);
    const std::string from = who < 3 ? kHostile[who] : to.name;
    what_ = from + "'s message " + std::to_string(kind) + " to " + to.name;
    const auto send = [&](const std::string &bytes) {
      // A message in the receiver's own name reaches it as if its link let it through.
      if (from == to.name)
        wire_.sent.push_back({from, to.name, bytes});
      else
        wire_.Send(from, to.name, bytes);
    };
    const std::vector<std::string> names = {"Ann", "Bob", "Cy", "Dave", "Fay", "Eve", ""};
    switch (kind) {
    case 0: // a hello: linked again
      wire_.cut.erase({from, to.name});
      wire_.cut.erase({to.name, from});
      return 0;
    case 1: // its farewell
      if (from != to.name)
        wire_.HangUp(from, to.name);
      return 1;
    case 2:
      send(Below(4) == 0 ? "Gx" : *DefiGridMessage("Quorbel Mode Texte\r\n4\r\n", DefiBlocks{2, 2}));
      break;
    case 3:
      send(DefiStart("Evil"));
      break;
    case 4:
    case 5: {
      static const std::vector<int> kinds = {
          kDefiPlace,        kDefiPlaceNth,  kDefiPlaceFixed,    kDefiClear, kDefiTogglePencil,
          kDefiRemovePencil, kDefiNextValue, kDefiPreviousValue, 0,          99};
      const std::string &player = Below(2) == 0 ? from : Any(names);
      const std::string move = DefiMoveMessage(player, static_cast<int>(Below(19)) - 1,
                                               static_cast<int>(Below(7)) - 1, Any(kinds));
      // Now and then one that does not read: a sixth field, a cell of 21 digits.
      static const std::vector<std::string> unread = {"", "|9", "123456789012345678901"};
      send(move + Any(unread));
      break;
    }
    case 6: { // a burst of marks in its own name
      const int count = 100 + static_cast<int>(Below(300));
      for (int i = 0; i < count; ++i)
        send(DefiMoveMessage(from, static_cast<int>(Below(16)), 1 + static_cast<int>(Below(4)),
                             kDefiTogglePencil));
      return static_cast<size_t>(count);
    }
    case 7: {
      DefiStandings standings;
      standings.Over = Below(4) == 0;
      standings.Current = static_cast<int>(Below(5));
      standings.Previous = static_cast<int>(Below(5)) - 1;
      standings.RemainingMs = static_cast<int>(Below(30000));
      for (uint32_t n = Below(5); n > 0; --n)
        standings.Players.push_back({Any(names), static_cast<int>(Below(200)) - 50, {}});
      std::string message = DefiStandingsMessage(standings);
      if (Below(4) == 0)
        message.insert(message.size() - 1, "|extra");
      send(message);
      break;
    }
    case 8:
      send("Y");
      break;
    case 9:
      send(DefiChat(std::string(Below(300), 'x')));
      break;
    default: // a replay
      if (captured_.empty())
        return 0;
      send(Any(captured_));
      break;
    }
    return 1;
  }

  // The invariants, for every challenge an honest program runs.
  void Check() {
    for (const auto &endpoint : endpoints_) {
      const DefiGame &game = endpoint->game;
      if (game.InPlay() && game.Turns().Mirror) {
        ASSERT_EQ(wire_.gridOf[endpoint->name], game.Launcher()) << endpoint->name << " after " << what_;
        ASSERT_EQ(wire_.startOf[endpoint->name], game.Launcher())
            << endpoint->name << " plays a grid nobody started, after " << what_;
      }
    }
    for (const auto &launcher : endpoints_) {
      const DefiGame &game = launcher->game;
      if (game.Turns().Mirror)
        kept_[launcher->name].clear(); // what it launched before is over
      if (!game.Running() || game.Turns().Mirror)
        continue;
      std::map<int, std::pair<std::string, int>> &kept = kept_[launcher->name];
      for (int cell = 0; cell < 16; ++cell) {
        const std::optional<std::string> owner = game.SettledBy(cell);
        const auto at = kept.find(cell);
        if (at != kept.end()) {
          ASSERT_EQ(owner, at->second.first) << "cell " << cell << " after " << what_;
          ASSERT_EQ(launcher->values[static_cast<size_t>(cell)], at->second.second) << what_;
        } else if (owner) {
          kept[cell] = {*owner, launcher->values[static_cast<size_t>(cell)]};
        }
      }
      if (!game.InPlay())
        continue;
      for (const auto &follower : endpoints_) {
        const DefiGame &other = follower->game;
        if (!other.InPlay() || !other.Turns().Mirror || other.Launcher() != launcher->name)
          continue;
        ASSERT_EQ(follower->values, launcher->values) << follower->name << " after " << what_;
        ASSERT_EQ(follower->Scores(), launcher->Scores()) << follower->name << " after " << what_;
        ASSERT_EQ(follower->Turn(), launcher->Turn()) << follower->name << " after " << what_;
        for (int cell = 0; cell < 16; ++cell)
          ASSERT_EQ(other.SettledBy(cell), game.SettledBy(cell))
              << follower->name << " cell " << cell << " after " << what_;
      }
    }
  }

  std::mt19937 random_;
  Wire wire_;
  std::vector<std::unique_ptr<Endpoint>> endpoints_;
  DefiPlayerList list_;
  std::vector<std::string> captured_;
  std::map<std::string, std::map<int, std::pair<std::string, int>>> kept_; // by launcher: cell, owner, value
  std::string what_;
};

TEST(DefiWalk, AHostilePeerInEveryStateLeavesTheChallengeWhole) {
  for (const uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
    Walk walk(seed);
    for (int step = 0; step < 1500; ++step) {
      ASSERT_NO_FATAL_FAILURE(walk.Step()) << "seed " << seed << " step " << step;
    }
  }
}

} // namespace
} // namespace quorbel::defi_wire

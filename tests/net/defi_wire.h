// Players of one challenge in one process: each a DefiGame on a 4 x 4 board of its own, their
// messages framed and parsed as the wire carries them, links that close as sockets do. Other
// senders (a hostile program) write to the wire in any name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "net/defi_framer.h"
#include "net/defi_game.h"

namespace quorbel::defi_wire {

// A 4 x 4 grid and the cells given at the start.
constexpr std::array<int, 16> kSolution = {1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};
constexpr std::array<int, 4> kGivens = {0, 5, 10, 15};

class Endpoint;

class Wire {
public:
  std::map<std::string, Endpoint *> players;
  std::set<std::string> gone;
  std::set<std::string> others;                      // programs without a game here: what they get is lost
  std::set<std::pair<std::string, std::string>> cut; // links closed, both ways
  std::deque<std::array<std::string, 3>> sent;       // from, to, bytes ("" the link closed)
  size_t delivered = 0;
  // By receiver: whose grid he took last, and whose start he took since.
  std::map<std::string, std::string> gridOf, startOf;

  bool Linked(const std::string &a, const std::string &b) const {
    return !gone.contains(a) && !gone.contains(b) && (players.contains(b) || others.contains(b)) &&
           !cut.contains({a, b}) && !cut.contains({b, a});
  }
  bool Send(const std::string &from, const std::string &to, const std::string &bytes) {
    if (!Linked(from, to))
      return false;
    sent.push_back({from, to, bytes});
    return true;
  }
  // `from` closes his link to `to`, who sees it close once what was sent before has come.
  void HangUp(const std::string &from, const std::string &to) {
    cut.insert({from, to});
    sent.push_back({from, to, ""});
  }
  // What was sent, in order, as the receivers read it; at most `most` messages.
  void Deliver(size_t most = 100000);
  // The player's program ends: every other one sees his link close.
  void Leave(const std::string &name);
};

class Endpoint : public DefiGameHost {
public:
  Endpoint(Wire &wire, std::string name) : wire_(wire), name(std::move(name)) {
    wire_.players[this->name] = this;
  }

  int CellCount() override { return 16; }
  int GridWidth() override { return 4; }
  int SolutionValue(int cell) override { return kSolution[static_cast<size_t>(cell)]; }
  int CellValue(int cell) override { return values[static_cast<size_t>(cell)]; }
  bool IsGiven(int cell) override { return given[static_cast<size_t>(cell)]; }
  bool InContradiction() override { return false; }
  bool Solved() override { return values == kSolution; }
  void PlaceMove(int cell, int value, int kind) override {
    if (kind == kDefiClear)
      values[static_cast<size_t>(cell)] = 0;
    else if (kind == kDefiPlace || kind == kDefiPlaceFixed)
      values[static_cast<size_t>(cell)] = value;
    given[static_cast<size_t>(cell)] = given[static_cast<size_t>(cell)] || kind == kDefiPlaceFixed;
    game.OwnMove(cell, value, kind); // the board reports every value it sets
  }
  void PlaySound(int) override {}
  void Redraw() override {}
  bool Fade(bool) override { return true; }
  void Inform(const std::string &line) override { said.push_back(line); }
  bool SendTo(const std::string &to, const std::string &message) override {
    return wire_.Send(name, to, message);
  }
  bool Present(const std::string &other) override { return wire_.Linked(name, other); }
  void HangUp(const std::string &other) override { wire_.HangUp(name, other); }
  bool MakeGrid(DefiBlocks made, int) override {
    Deal();
    blocks = made;
    return true;
  }
  std::optional<std::string> GridText() override { return "Quorbel Mode Texte\r\n4\r\n"; }
  std::string OpenGrid(const std::string &file, std::optional<DefiBlocks> named) override {
    if (!file.starts_with("Quorbel Mode Texte"))
      return "no grid";
    Deal();
    blocks = named.value_or(DefiBlocks{});
    return {};
  }
  void PutBack(int cell, int value) override { values[static_cast<size_t>(cell)] = value; }
  void ChallengeOver() override {}
  void Deal() {
    values = {};
    given = {};
    for (const int cell : kGivens) {
      values[cell] = kSolution[cell];
      given[cell] = true;
    }
  }

  // The player types a value as the board takes it: refused in another's turn, or on a cell
  // filled right.
  bool Type(int cell, int value) {
    if (game.TurnElsewhere() || given[static_cast<size_t>(cell)] || game.SettledBy(cell))
      return false;
    Force(cell, value, kDefiPlace);
    return true;
  }
  // A change the board makes however it came to (a script, a board of another kind), reported.
  void Force(int cell, int value, int kind) {
    values[static_cast<size_t>(cell)] = kind == kDefiClear ? 0 : value;
    game.OwnMove(cell, value, kind);
  }
  bool Said(std::string_view part) const {
    return std::any_of(said.begin(), said.end(),
                       [&](const std::string &line) { return line.find(part) != std::string::npos; });
  }
  std::vector<std::pair<std::string, int>> Scores() const {
    std::vector<std::pair<std::string, int>> scores;
    for (const int index : game.Turns().Order)
      scores.emplace_back(game.Standings().At(index).Name, game.Standings().At(index).Score);
    return scores;
  }
  std::string Turn() const {
    const DefiTurns &turns = game.Turns();
    return turns.Current >= 0 && turns.Current < static_cast<int>(turns.Order.size())
               ? game.Standings().At(turns.Order[static_cast<size_t>(turns.Current)]).Name
               : std::string();
  }

  Wire &wire_;
  std::string name;
  std::array<int, 16> values{};
  std::array<bool, 16> given{};
  DefiBlocks blocks;
  std::vector<std::string> said;
  DefiGame game{*this};
};

inline void Wire::Deliver(size_t most) {
  for (size_t count = 0; !sent.empty() && count < most; ++count) {
    const auto [from, to, bytes] = sent.front();
    sent.pop_front();
    if (gone.contains(to) || !players.contains(to))
      continue;
    ++delivered;
    if (bytes.empty()) {
      players[to]->game.CheckDepartures();
      continue;
    }
    // A link closed at the receiver's end reads nothing more.
    if (cut.contains({to, from}))
      continue;
    DefiFramer framer;
    framer.Append(bytes);
    while (const std::optional<std::string> message = framer.Next(to, true)) {
      const DefiMessage parsed = ParseDefiMessage(*message);
      if (parsed.Kind == DefiMessageKind::Grid && players[to]->game.TakeGrid(from, parsed.Body, to)) {
        gridOf[to] = from;
        startOf[to].clear();
      }
      if (parsed.Kind == DefiMessageKind::Start && players[to]->game.TakeStart(from))
        startOf[to] = from;
      if (parsed.Move)
        players[to]->game.TakeMove(from, *parsed.Move);
      if (parsed.Standings)
        players[to]->game.TakeStandings(from, *parsed.Standings);
      if ((parsed.Kind == DefiMessageKind::Move && !parsed.Move) ||
          (parsed.Kind == DefiMessageKind::Standings && !parsed.Standings))
        players[to]->game.TakeMalformed(from, parsed.Kind);
      if (parsed.Kind == DefiMessageKind::Ready)
        players[to]->game.TakeReady(from);
    }
  }
}

inline void Wire::Leave(const std::string &name) {
  gone.insert(name);
  for (auto &[other, endpoint] : players)
    if (!gone.contains(other))
      endpoint->game.CheckDepartures();
  Deliver();
}

inline DefiPlayerRecord Listed(std::string name) {
  DefiPlayerRecord player;
  player.Name = std::move(name);
  player.Remote = 1; // as the connect service lists every player, the own one too
  player.Connected = 1;
  return player;
}

// Ann launches for the others on 2 x 2 blocks, one cell a turn; the first tick gives her the
// turn. The players `unreachable` are checked in her list, but their programs cannot be reached.
struct Challenge {
  // `before`: what the wire carries before Ann launches.
  explicit Challenge(std::vector<std::string> names, const std::set<std::string> &unreachable = {},
                     const std::function<void(Challenge &)> &before = {}) {
    DefiPlayerList list;
    for (const std::string &name : names) {
      endpoints.push_back(std::make_unique<Endpoint>(wire, name));
      list.Add(Listed(name));
    }
    wire.gone = unreachable;
    if (before)
      before(*this);
    DefiLaunch launch;
    launch.Rules.CellsPerTurn = 1;
    launch.Blocks = {2, 2};
    EXPECT_TRUE(Ann().game.Launch(list, "Ann", launch, [](int) { return 0; }));
    wire.Deliver();
    Ann().game.Tick(40);
    wire.Deliver();
  }
  Endpoint &Ann() { return *endpoints[0]; }
  Endpoint &At(size_t i) { return *endpoints[i]; }
  // The player whose turn it is plays the first open cell right.
  void PlayRight() {
    Endpoint &player = *wire.players[Ann().Turn()];
    int cell = 0;
    while (player.values[static_cast<size_t>(cell)] != 0)
      ++cell;
    ASSERT_TRUE(player.Type(cell, kSolution[static_cast<size_t>(cell)])) << player.name;
    wire.Deliver();
  }

  Wire wire;
  std::vector<std::unique_ptr<Endpoint>> endpoints;
};

} // namespace quorbel::defi_wire

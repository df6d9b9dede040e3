// Two and three players of one challenge in one process: each a DefiGame on a board of its
// own, their messages framed and parsed as the wire carries them. The launcher's rules hold on
// every board: one grid on the blocks chosen, one turn order, moves refused before they are
// placed, cells filled right kept, departures said.
#include "tests/net/defi_wire.h"

namespace quorbel::defi_wire {
namespace {

TEST(DefiGame, TwoPlayersEndOnTheSameBoardTurnsScoresAndWinner) {
  Challenge c({"Ann", "Bob"});
  Endpoint &bob = c.At(1);
  EXPECT_EQ(bob.Turn(), "Ann");
  // Listed remote by the service, Ann still plays her own turn; Bob waits for his.
  EXPECT_FALSE(c.Ann().game.TurnElsewhere());
  EXPECT_EQ(bob.game.TurnElsewhere(), std::optional<std::string>("Ann"));
  EXPECT_FALSE(bob.Type(1, 2));
  while (!c.Ann().game.Turns().Over) {
    ASSERT_NO_FATAL_FAILURE(c.PlayRight());
    EXPECT_EQ(bob.Turn(), c.Ann().Turn());
  }
  EXPECT_TRUE(bob.game.Turns().Over);
  EXPECT_EQ(bob.blocks, (DefiBlocks{2, 2}));
  EXPECT_EQ(bob.values, c.Ann().values);
  EXPECT_EQ(bob.Scores(), c.Ann().Scores());
  EXPECT_EQ(bob.game.Turns().Banner.Lines, c.Ann().game.Turns().Banner.Lines);
  // Each played six of the twelve open cells, every one right: equal scores, the first wins.
  EXPECT_EQ(c.Ann().Scores(), (std::vector<std::pair<std::string, int>>{{"Ann", 15}, {"Bob", 15}}));
  EXPECT_EQ(bob.game.Turns().Banner.Lines[1], "Gagnant : Ann");
}

TEST(DefiGame, APeersMoveIsCheckedWholeBeforeItIsPlaced) {
  Challenge c({"Ann", "Bob", "Cy"});
  Endpoint &bob = c.At(1);
  Endpoint &cy = c.At(2);
  const auto send = [&](const std::string &bytes) {
    c.wire.Send("Bob", "Ann", bytes);
    c.wire.Deliver();
  };
  // In Ann's turn Bob's board, changed by hand, sends a value: refused, and his cell comes back.
  bob.values[1] = 2;
  send("V|Bob|1|2|1");
  EXPECT_EQ(c.Ann().values[1], 0);
  EXPECT_EQ(cy.values[1], 0);
  EXPECT_EQ(bob.values[1], 0);
  EXPECT_TRUE(c.Ann().Said("refused: it is not his turn"));
  c.PlayRight(); // Ann's cell 1; Bob's turn
  ASSERT_EQ(c.Ann().Turn(), "Bob");
  // A given planted, a move of seven fields, a given overwritten, a move in Cy's name: none is placed.
  send("V|Bob|2|3|3");
  EXPECT_FALSE(c.Ann().given[2]);
  send("V|Bob|2|3|1|7|8");
  send("V|Bob|0|2|1");
  send("V|Cy|2|3|1");
  for (Endpoint *board : {&c.Ann(), &cy})
    EXPECT_EQ(board->values[2], 0);
  EXPECT_EQ(c.Ann().values[0], 1);
  EXPECT_EQ(c.Ann().Turn(), "Bob");
  // His own move in his turn goes to every board, and the turn to Cy.
  send("V|Bob|2|3|1");
  for (Endpoint *board : {&c.Ann(), &cy})
    EXPECT_EQ(board->values[2], 3);
  EXPECT_EQ(cy.Turn(), "Cy");
  EXPECT_EQ(cy.Scores(), c.Ann().Scores());
}

// A clear refused at the launcher leaves the sender's board as every other board holds it.
TEST(DefiGame, ARefusedClearGivesTheSenderHisValueBack) {
  Challenge c({"Ann", "Bob", "Cy"});
  Endpoint &bob = c.At(1);
  c.PlayRight(); // Ann's cell 1; Bob's turn
  c.PlayRight(); // Bob's cell 2; Cy's turn
  ASSERT_EQ(bob.values[2], 3);
  bob.values[2] = 0; // his board cleared it, out of turn
  c.wire.Send("Bob", "Ann", DefiMoveMessage("Bob", 2, 0, kDefiClear));
  c.wire.Deliver();
  EXPECT_TRUE(c.Ann().Said("move of Bob refused: it is not his turn"));
  for (Endpoint *board : {&c.Ann(), &bob, &c.At(2)})
    EXPECT_EQ(board->values[2], 3) << board->name;
  EXPECT_EQ(bob.game.SettledBy(2), "Bob");
}

TEST(DefiGame, APlayerWhoLeavesLeavesTheTurnsAndTheLauncherLeavingFreesTheOthers) {
  Challenge c({"Ann", "Bob", "Cy"});
  Endpoint &cy = c.At(2);
  c.PlayRight(); // Bob's turn
  c.wire.Leave("Bob");
  for (Endpoint *board : {&c.Ann(), &cy}) {
    EXPECT_TRUE(board->Said("Bob has left the challenge")) << board->name;
    EXPECT_EQ(board->Turn(), "Cy") << board->name;
    EXPECT_EQ(board->game.Turns().Order.size(), size_t{2}) << board->name;
  }
  c.PlayRight(); // Cy's cell; Ann's turn again, not Bob's
  EXPECT_EQ(cy.Turn(), "Ann");
  EXPECT_EQ(cy.values, c.Ann().values);
  // Ann leaves in her own turn: Cy is said so, and plays on alone.
  c.wire.Leave("Ann");
  EXPECT_TRUE(cy.Said("Ann, who runs the challenge, has left it"));
  EXPECT_FALSE(cy.game.TurnElsewhere());
  EXPECT_EQ(cy.game.Turns().RemainingMs, 0); // no turn's clock frozen on his board
  const int score = cy.Scores().front().second;
  ASSERT_TRUE(cy.Type(3, 4));
  EXPECT_EQ(cy.Scores(), (std::vector<std::pair<std::string, int>>{{"Cy", score + 4}}));
}

// Bob scores, leaves and comes back: he is told the challenge goes on without him, and the end's
// list keeps his points on every board.
TEST(DefiGame, APlayerWhoLeftKeepsHisPointsAndIsToldOnHisReturn) {
  Challenge c({"Ann", "Bob", "Cy"});
  Endpoint &bob = c.At(1);
  Endpoint &cy = c.At(2);
  c.PlayRight(); // Ann's
  c.PlayRight(); // Bob's
  const int points = bob.Scores()[1].second;
  ASSERT_GT(points, 0);
  c.wire.Leave("Bob");
  c.wire.gone.erase("Bob"); // his program starts again
  bob.game.Forget();
  c.Ann().game.CheckDepartures();
  c.Ann().game.CheckDepartures();
  EXPECT_TRUE(c.Ann().Said("Bob is back: the challenge goes on without him"));
  const auto toldBob = [&](const std::array<std::string, 3> &sent) {
    return sent[1] == "Bob" && sent[2].starts_with("C");
  };
  EXPECT_EQ(std::count_if(c.wire.sent.begin(), c.wire.sent.end(), toldBob), 1);
  c.wire.Deliver();
  while (!c.Ann().game.Turns().Over)
    ASSERT_NO_FATAL_FAILURE(c.PlayRight());
  for (Endpoint *board : {&c.Ann(), &cy})
    EXPECT_NE(board->game.Turns().Banner.Lines[3].find("Bob " + std::to_string(points)), std::string::npos)
        << board->name << ": " << board->game.Turns().Banner.Lines[3];
  EXPECT_EQ(cy.game.Turns().Banner.Lines, c.Ann().game.Turns().Banner.Lines);
}

TEST(DefiGame, APlayerUnreachableAtTheLaunchIsLeftOutAtOnce) {
  Challenge c({"Ann", "Bob", "Cy"}, {"Bob"});
  Endpoint &cy = c.At(2);
  EXPECT_TRUE(c.Ann().Said("Bob cannot be reached"));
  for (Endpoint *board : {&c.Ann(), &cy})
    EXPECT_EQ(board->Scores(), (std::vector<std::pair<std::string, int>>{{"Ann", 0}, {"Cy", 0}}))
        << board->name;
  c.PlayRight(); // Ann's cell; Cy's turn, not Bob's
  EXPECT_EQ(cy.Turn(), "Cy");
  EXPECT_FALSE(cy.game.TurnElsewhere());
}

// Moves and standings whose fields do not read, and a stranger's ready, are each said; the same
// again from the same sender is counted.
TEST(DefiGame, MessagesThatDoNotReadAreSaidAndCounted) {
  Challenge c({"Ann", "Bob"});
  Endpoint &bob = c.At(1);
  c.wire.others.insert("Eve");
  for (const char *move :
       {"V|Bob|1|2|1|9", "V|Bob||2|1", "V|Bob|123456789012345678901|2|1", "V|Bob|1|99999999999|1"})
    c.wire.Send("Bob", "Ann", move);
  c.wire.Send("Ann", "Bob", "T|0|0|-1|0|Ann|0||Bob|0||extra\n");
  c.wire.Send("Eve", "Ann", "Y");
  c.wire.Deliver();
  EXPECT_TRUE(c.Ann().Said("move of Bob refused: its cell, value and action are not three whole numbers"));
  EXPECT_TRUE(bob.Said("standings of Ann refused: its fields are not standings"));
  EXPECT_TRUE(c.Ann().Said("ready of Eve refused: not a player of this challenge"));
  c.Ann().game.Tick(kRefusalTallyMs);
  EXPECT_TRUE(c.Ann().Said("3 more moves of Bob refused: not whole"));
  EXPECT_EQ(c.Ann().values, bob.values);
}

// Dave, listed at Bob's, sends a grid and no start: Bob's board shows it but nothing is in play,
// and Ann's launch replaces it.
TEST(DefiGame, AGridWithoutItsStartPutsNoBoardInPlay) {
  const auto loneGrid = [](Challenge &c) {
    c.wire.others.insert("Dave");
    c.wire.Send("Dave", "Bob", *DefiGridMessage("Quorbel Mode Texte\r\n4\r\n", DefiBlocks{2, 2}));
    c.wire.Deliver();
    EXPECT_FALSE(c.At(1).game.Running());
    // His link is his while his grid waits: a second hello in his name is refused.
    EXPECT_TRUE(c.At(1).game.Seated("Dave"));
    EXPECT_FALSE(c.At(1).Type(1, 2)); // nor is it played before
    c.wire.Send("Dave", "Bob", DefiMoveMessage("Dave", 1, 2, kDefiPlace));
    c.wire.Deliver();
    EXPECT_EQ(c.At(1).values[1], 0);
  };
  Challenge c({"Ann", "Bob"}, {}, loneGrid);
  Endpoint &bob = c.At(1);
  EXPECT_EQ(bob.game.Launcher(), "Ann");
  EXPECT_TRUE(bob.game.InPlay());
  EXPECT_EQ(c.Ann().Scores(), bob.Scores());
  c.wire.Leave("Dave");
  EXPECT_FALSE(bob.Said("you play on alone"));
  c.PlayRight();
  EXPECT_EQ(bob.values, c.Ann().values);
  // A start of nobody's grid is no challenge either.
  c.wire.others.insert("Eve");
  c.wire.Send("Eve", "Bob", DefiStart("Evil"));
  c.wire.Deliver();
  EXPECT_TRUE(bob.Said("start from Eve refused"));
  EXPECT_EQ(bob.game.Launcher(), "Ann");
}

// Out of his turn Bob marks a candidate in a cell that holds a value: his board turned the value
// into marks, and the refusal gives it back.
TEST(DefiGame, ARefusedMarkOnAValueGivesTheSenderTheValueBack) {
  Challenge c({"Ann", "Bob"});
  Endpoint &bob = c.At(1);
  ASSERT_TRUE(c.Ann().Type(1, 3)); // wrong: nobody's, any player may change it
  c.wire.Deliver();
  if (c.Ann().Turn() == "Bob") {
    ASSERT_TRUE(bob.Type(2, 1));
    c.wire.Deliver();
  }
  ASSERT_EQ(c.Ann().Turn(), "Ann");
  bob.Force(1, 4, kDefiTogglePencil);
  c.wire.Deliver();
  EXPECT_TRUE(c.Ann().Said("move of Bob refused: it is not his turn"));
  EXPECT_EQ(bob.values, c.Ann().values);
}

// Both launch at once, each with the other checked: each refuses the other's grid and leaves him
// out, and a cell one of them refuses is not sent back and forth.
TEST(DefiGame, TwoLaunchersLeaveEachOtherOut) {
  Wire wire;
  Endpoint ann(wire, "Ann"), bob(wire, "Bob");
  DefiPlayerList list;
  list.Add(Listed("Ann"));
  list.Add(Listed("Bob"));
  DefiLaunch launch;
  launch.Rules.CellsPerTurn = 1;
  for (Endpoint *launcher : {&ann, &bob})
    ASSERT_TRUE(launcher->game.Launch(list, launcher->name, launch, [](int) { return 0; }));
  wire.Deliver();
  for (Endpoint *launcher : {&ann, &bob}) {
    launcher->game.Tick(40);
    EXPECT_TRUE(launcher->Said("refused: the challenge in play goes on")) << launcher->name;
    EXPECT_EQ(launcher->Scores(), (std::vector<std::pair<std::string, int>>{{launcher->name, 0}}));
  }
  wire.Deliver();
  const size_t before = wire.delivered;
  ASSERT_TRUE(ann.Type(1, 2));
  ASSERT_TRUE(bob.Type(1, 3));
  wire.Deliver(1000);
  EXPECT_LE(wire.delivered - before, size_t{4});
  EXPECT_EQ(ann.values[1], 2);
  EXPECT_EQ(bob.values[1], 3);
}

// While Ann's challenge with Bob runs, Cy launches with Bob: Bob refuses, and Cy learns it.
TEST(DefiGame, ALauncherRefusedLeavesThePlayerOut) {
  Challenge c({"Ann", "Bob"});
  Endpoint &bob = c.At(1);
  Endpoint cy(c.wire, "Cy");
  DefiPlayerList list;
  list.Add(Listed("Cy"));
  list.Add(Listed("Bob"));
  ASSERT_TRUE(cy.game.Launch(list, "Cy", DefiLaunch{}, [](int) { return 0; }));
  c.wire.Deliver();
  EXPECT_TRUE(bob.Said("grid from Cy refused: the challenge in play is Ann's"));
  EXPECT_TRUE(cy.Said("Bob has left the challenge"));
  EXPECT_EQ(cy.Scores(), (std::vector<std::pair<std::string, int>>{{"Cy", 0}}));
  EXPECT_EQ(bob.game.Launcher(), "Ann");
  c.PlayRight();
  EXPECT_EQ(bob.values, c.Ann().values);
  // What a launcher hung up on wrote before the link closed is dropped after the hang-up's line.
  c.wire.others.insert("Eve");
  c.wire.Send("Eve", "Bob",
              *DefiGridMessage("Quorbel Mode Texte\r\n4\r\n", DefiBlocks{2, 2}) + DefiStart("Evil") +
                  "T|0|0|-1|0|Eve|9|\n" + DefiMoveMessage("Eve", 2, 3, kDefiPlace) + "V|Eve|1" + "Y" +
                  DefiMoveMessage("Eve", 3, 4, kDefiPlace));
  const size_t lines = bob.said.size();
  c.wire.Deliver();
  bob.game.Tick(kRefusalTallyMs);
  EXPECT_EQ(bob.said.size(), lines + 1) << bob.said.back();
  EXPECT_TRUE(bob.Said("grid from Eve refused: the challenge in play is Ann's"));
}

// Cy writes thousands of pencil marks: out of his turn they are refused in one counted line;
// in his turn the launcher passes on no more than a turn may hold. Ann's own value still
// reaches every board.
TEST(DefiGame, AFloodOfMovesIsCountedAndBounded) {
  Challenge c({"Ann", "Bob", "Cy"});
  Endpoint &bob = c.At(1);
  const auto flood = [&](int count) {
    for (int i = 0; i < count; ++i)
      c.wire.Send("Cy", "Ann",
                  DefiMoveMessage("Cy", std::array{3, 4, 6}[i % 3], 1 + i % 4, kDefiTogglePencil));
  };
  flood(5000);
  c.wire.Deliver();
  c.Ann().game.Tick(kRefusalTallyMs);
  const auto aboutCy = [&] {
    return std::count_if(c.Ann().said.begin(), c.Ann().said.end(), [](const std::string &line) {
      return line.find("of Cy refused") != std::string::npos;
    });
  };
  EXPECT_EQ(aboutCy(), 4);
  EXPECT_TRUE(c.Ann().Said("79 more moves of Cy refused: it is not his turn"));
  EXPECT_TRUE(c.Ann().Said("4919 more moves of Cy refused: more than 80 in one turn"));
  c.PlayRight(); // Ann's; Bob's turn
  c.PlayRight(); // Bob's; Cy's turn
  ASSERT_EQ(c.Ann().Turn(), "Cy");
  const size_t before = c.wire.delivered;
  flood(5000);
  c.wire.Deliver();
  // Each toggle taken goes to Bob; the rest stop at Ann.
  EXPECT_LE(c.wire.delivered - before, size_t{5000 + 80 + 10});
  c.Ann().game.Tick(31000); // Cy's turn runs out
  c.wire.Deliver();
  c.Ann().game.Tick(kDefiEndBannerMs);
  c.wire.Deliver();
  ASSERT_EQ(c.Ann().Turn(), "Ann");
  c.PlayRight();
  EXPECT_EQ(bob.values, c.Ann().values);
}

} // namespace
} // namespace quorbel::defi_wire

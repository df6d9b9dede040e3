// The connect service's requests, replies and queue.
#include "net/connect_service.h"

#include <gtest/gtest.h>

namespace quorbel {
namespace {

// Spaces in the player name become %20, but the '|' bars of the game argument pass through
// unchanged. CR, LF and '%' are escaped, and a byte above 0x7F such as 0xE9 is written as %E9. The
// challenge command follows the fixed D|C prefix with the name, a W field and the eleven
// parameters, each parted by '|'.
TEST(ConnectService, RequestsCarryEncodedNamesAndKeepTheBars) {
  EXPECT_EQ(ConnectRequest("games.example", "Ann Lee", "G|A"),
            "GET /Connect.php?Ann%20Lee|G|A HTTP/1.1\nhost: games.example\nConnection: Keep-Alive\nLanguage: "
            "FR\n\n");
  EXPECT_EQ(EncodeServiceField("a\r\nb%\xE9"), "a%0D%0Ab%25%E9");
  EXPECT_EQ(CreateChallengeCommand("Cup", {1, 0, 5, 2, 2, 0, 1, 0, 0, 0, 0}),
            "D|C|Cup|W|1|0|5|2|2|0|1|0|0|0|0");
}

// The host line keeps a port only when it differs from 80, whether given or implied. A port that
// does not read as a number falls back to 80.
TEST(ConnectService, TheHostLineKeepsAPortOtherThan80) {
  EXPECT_EQ(ParseServiceHost("127.0.0.1:8080").HostLine(), "127.0.0.1:8080");
  EXPECT_EQ(ParseServiceHost("127.0.0.1:8080").Port, 8080);
  EXPECT_EQ(ParseServiceHost("games.example").HostLine(), "games.example");
  EXPECT_EQ(ParseServiceHost("games.example:80").HostLine(), "games.example");
  EXPECT_EQ(ParseServiceHost("games.example:x").Port, 80);
}

// With Content-Length the body must reach the announced count, so 3 of 5 bytes is not whole.
// Without it, a reply is whole only once the second argument says the peer has closed.
TEST(ConnectService, RepliesAreWholeByLengthOrClose) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n";
  EXPECT_FALSE(ServiceReplyComplete(head + "abc", false));
  EXPECT_TRUE(ServiceReplyComplete(head + "abcde", false));
  EXPECT_FALSE(ServiceReplyComplete("HTTP/1.1 200 OK\r\n\r\nbody", false));
  EXPECT_TRUE(ServiceReplyComplete("HTTP/1.1 200 OK\r\n\r\nbody", true));
}

TEST(ConnectService, AReplyIsWholeAtTheSameByteHoweverItWasCut) {
  // Headers ended by LF alone, a body holding a CR LF blank line of its own.
  const std::string reply = "HTTP/1.1 200 OK\nContent-Length: 8\n\nab\r\n\r\ncd";
  EXPECT_TRUE(ServiceReplyComplete(reply, false));
  // Every split point from 1 to size-1 is tried, including cuts inside the LF LF that ends the
  // headers. The first Append must stay Partial and the second must finish, so the body's own CR
  // LF CR LF is never taken for the end of the headers.
  for (size_t cut = 1; cut < reply.size(); ++cut) {
    SCOPED_TRACE(cut);
    ServiceReplyReader reader;
    EXPECT_EQ(reader.Append(std::string_view(reply).substr(0, cut)), ServiceReplyReader::State::Partial);
    EXPECT_EQ(reader.Append(std::string_view(reply).substr(cut)), ServiceReplyReader::State::Whole);
  }
}

TEST(ConnectService, AReplyLargerThanAnyServiceSendsIsDropped) {
  ServiceReplyReader announced;
  // An announced length of 268435456 bytes is refused from the headers alone, before any body
  // arrives.
  EXPECT_EQ(announced.Append("HTTP/1.1 200 OK\r\nContent-Length: 268435456\r\n\r\n"),
            ServiceReplyReader::State::TooLarge);
  ServiceReplyReader endless;
  ServiceReplyReader::State state = endless.Append("HTTP/1.1 200 OK\r\n\r\n");
  const std::string piece(4096, 'x');
  // The loop stops once the reader leaves Partial or more than kMostServiceReplyBytes have been
  // fed. The buffered text must never grow past that limit.
  for (size_t sent = 0; sent <= kMostServiceReplyBytes && state == ServiceReplyReader::State::Partial;
       sent += piece.size())
    state = endless.Append(piece);
  EXPECT_EQ(state, ServiceReplyReader::State::TooLarge);
  EXPECT_LE(endless.Text().size(), kMostServiceReplyBytes);
}

TEST(ConnectService, RepliesGiveNamesPlayersAndChallenges) {
  const std::string ok = "HTTP/1.1 200 OK\r\n\r\n";
  EXPECT_EQ(ParseServiceReply(ok + ">>>Com:C New User Name -----Ann2-----").NewName, "Ann2");
  EXPECT_FALSE(ParseServiceReply(ok + ">>>Com:C User Name free -----Ann2-----").NewName);
  // Text before the ">>>Com:" marker, here a server error, marks the whole reply as unavailable.
  EXPECT_FALSE(ParseServiceReply(ok + "Internal Server Error >>>Com:C New User Name -----X-----").Available);
  // A name no peer could say is no name for the player either.
  const ServiceReply forged = ParseServiceReply(ok + ">>>Com:C New User Name -----Bob|7|1>>>>>Eve-----");
  EXPECT_FALSE(forged.NewName);
  // The refused name is kept whole in RefusedName, so it can be reported, instead of being cut at
  // its first bar.
  EXPECT_EQ(forged.RefusedName, "Bob|7|1>>>>>Eve");

  const std::string player = "|0|10.0.0.2|11078|Paris|fr|France|a|b|c|I|Y|x";
  const ServiceReply players =
      ParseServiceReply(ok + ">>>Com:G>>>>>>Bob" + player + "\r\n >>>>>>Cid" + player +
                        "\r\n >>>>>>Dan|0|short\r\n >>>>>>E>ve" + player + "\r\n >>>>>>Fay|0|10.0.0.3|-5" +
                        player.substr(player.find("|Paris")) + "\r\n >>>>>>Gus|0|10.0.0.4|99999" +
                        player.substr(player.find("|Paris")) + "\r\n >>>>>>");
  // Of six records only Bob and Cid remain. Dan is short of fields, E>ve's name holds a '>', and
  // Fay's and Gus's ports fall outside 1..65535. Each dropped record adds one LeftOut line, in
  // record order.
  ASSERT_EQ(players.Players.size(), 2u); // the others lack fields, a name, a port that can be called
  EXPECT_EQ(players.LeftOut,
            (std::vector<std::string>{
                "a record short of a field",
                "a player whose name holds a '|' or a '>', which part the challenge's messages",
                "Fay at port -5, not one of 1..65535", "Gus at port 99999, not one of 1..65535"}));
  EXPECT_EQ(players.Players[0].Name, "Bob");
  EXPECT_EQ(players.Players[0].Ip, 0x0A000002u);
  EXPECT_EQ(players.Players[0].Status, 4);
  EXPECT_EQ(players.Players[1].Fields[0], "Paris");

  const ServiceReply challenges =
      ParseServiceReply(ok + ">>>Com:L>>>>>>Cup|3|Ann|x|1|0|5|2|2|0|1|0|0|0|0>>>>>>");
  ASSERT_EQ(challenges.Challenges.size(), 1u);
  EXPECT_EQ(challenges.Challenges[0].Creator, "Ann");
  EXPECT_EQ(challenges.Challenges[0].Parameters[2], 5);
}

TEST(ConnectService, OneInFlightTenWaitingAndNoOverflow) {
  ServiceQueue queue;
  // Submit returns the request to send now, or nothing if it must wait. While not listening,
  // nothing is sent.
  EXPECT_FALSE(queue.Submit("G|A", false)); // not listening: it waits
  EXPECT_EQ(queue.Submit("L|A", true), "G|A");
  for (int i = 0; i < 12; ++i)
    queue.Submit(std::string("C").append(std::to_string(i)), true);
  // With G|A in flight, L|A and C0..C8 fill all kServiceQueue waiting places, and C9..C11 are
  // dropped.
  EXPECT_EQ(queue.Waiting(), kServiceQueue); // L|A and C0..C8; the rest dropped
  EXPECT_EQ(queue.ReplyHandled(), "L|A");
  // A request that fails hands on the next one waiting.
  EXPECT_EQ(queue.Failed(), "C0");
  EXPECT_EQ(queue.State(), 1);
  EXPECT_EQ(queue.Failed(), "C1");
  // Each Failed call hands on the next waiting request. Draining until it returns nothing leaves
  // the queue idle, with State 0.
  while (queue.Failed()) {
  }
  EXPECT_EQ(queue.State(), 0);
  EXPECT_EQ(queue.Waiting(), 0);
}

} // namespace
} // namespace quorbel

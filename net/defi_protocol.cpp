/*
 * The protocol's wire text: each message is built as a letter followed by "|"-separated fields,
 * and ParseDefiMessage reads a chunk back by its first letter into a DefiMessage, checking a
 * move's or standings' fields whole. A grid message carries the grid file with a ";Blocks RxC"
 * line added at its end, which DefiGridBlocks reads back from the last such line. SplitDefiChunk
 * cuts a received chunk into messages at the lengths DefiMessageLength gives.
 */
#include "net/defi_protocol.h"

#include "net/defi_framer.h"
#include "net/text_fields.h"

namespace quorbel {

namespace {

// "|name|cell|value|kind", and nothing more.
std::optional<DefiMove> ParseMove(std::string_view body) {
  // The body follows the 'V', so "|ann|12|5|0" splits into "", "ann", "12", "5", "0": exactly five
  // fields, the first empty.
  const std::vector<std::string_view> fields = SplitFields(body, '|');
  if (fields.size() != 5 || !fields[0].empty())
    return std::nullopt;
  const std::optional<int> cell = WholeNumber(fields[2]);
  const std::optional<int> value = WholeNumber(fields[3]);
  const std::optional<int> kind = WholeNumber(fields[4]);
  if (!cell || !value || !kind)
    return std::nullopt;
  return DefiMove{std::string(fields[1]), *cell, *value, *kind};
}

// The standings' fields: four numbers, then three fields a player; every number whole and in
// its range, at most 100 players of at most 16 values.
std::optional<DefiStandings> ParseStandings(std::string_view body) {
  constexpr size_t kMostPlayers = 100;
  if (body.ends_with('\n'))
    body.remove_suffix(1);
  if (!body.starts_with('|'))
    return std::nullopt;
  const std::vector<std::string_view> fields = SplitFields(body.substr(1), '|');
  // Four header numbers, then three fields a player: 10 fields are 2 players, while 9 or 11 fields
  // are refused, as are more than 100 players.
  if (fields.size() < 4 || (fields.size() - 4) % 3 != 0 || (fields.size() - 4) / 3 > kMostPlayers)
    return std::nullopt;
  DefiStandings standings;
  const std::optional<int> over = WholeNumber(fields[0]);
  const std::optional<int> current = WholeNumber(fields[1]);
  const std::optional<int> previous = WholeNumber(fields[2]);
  const std::optional<int> remaining = WholeNumber(fields[3]);
  const int count = static_cast<int>((fields.size() - 4) / 3);
  // Over must be 0 or 1, Current 0..count and Previous -1..count, where count is the number of
  // players read: with 2 players, a Current of 3 refuses the whole message.
  if (!over || *over < 0 || *over > 1 || !current || *current < 0 || *current > count || !previous ||
      *previous < -1 || *previous > count || !remaining || *remaining < 0)
    return std::nullopt;
  standings.Over = *over == 1;
  standings.Current = *current;
  standings.Previous = *previous;
  standings.RemainingMs = *remaining;
  for (size_t at = 4; at < fields.size(); at += 3) {
    DefiStanding player;
    player.Name = std::string(fields[at]);
    const std::optional<int> score = WholeNumber(fields[at + 1]);
    if (player.Name.empty() || !score)
      return std::nullopt;
    player.Score = *score;
    // An empty third field is a player with no moves; otherwise each comma-separated value must be
    // a whole number, and a value past kMostDefiStandingMoves refuses the message.
    if (!fields[at + 2].empty())
      for (const std::string_view value : SplitFields(fields[at + 2], ',')) {
        const std::optional<int> number = WholeNumber(value);
        if (!number || player.Moves.size() >= kMostDefiStandingMoves)
          return std::nullopt;
        player.Moves.push_back(*number);
      }
    standings.Players.push_back(std::move(player));
  }
  return standings;
}

} // namespace

// Written in the very order ParseStandings reads after the 'T'; the closing newline is the one the
// parse drops.
std::string DefiStandingsMessage(const DefiStandings &standings) {
  std::string message = "T|" + std::to_string(standings.Over ? 1 : 0) + "|" +
                        std::to_string(standings.Current) + "|" + std::to_string(standings.Previous) + "|" +
                        std::to_string(standings.RemainingMs);
  for (const DefiStanding &player : standings.Players) {
    message += "|" + player.Name + "|" + std::to_string(player.Score) + "|";
    for (size_t m = 0; m < player.Moves.size(); ++m) {
      if (m != 0)
        message += ',';
      message += std::to_string(player.Moves[m]);
    }
  }
  return message + "\n";
}

std::string DefiHello(std::string_view ownName, std::string_view calledName) {
  return std::string(kDefiHelloMark) + std::string(ownName) + std::string(kDefiHelloMark) +
         std::string(calledName);
}

std::string DefiChat(std::string_view text) {
  std::string message = "C";
  return message.append(text);
}

std::string DefiPanelLine(std::string_view line) {
  constexpr size_t kMostPanelBytes = 240;
  if (line.size() <= kMostPanelBytes)
    return std::string(line);
  // Cut before a character, not inside one: a UTF-8 character's bytes after its first are
  // 10xxxxxx, and one has at most three of them.
  size_t cut = kMostPanelBytes;
  // Steps back over continuation bytes to the character's first byte: a three-byte character
  // starting at byte 239 puts continuation bytes at 240 and 241, so the cut moves to 239 and bytes
  // 0..238 are kept.
  for (int back = 0; back < 3 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80; ++back)
    --cut;
  return std::string(line.substr(0, cut)) + "... (" + std::to_string(line.size()) + " bytes)";
}

std::string DefiStart(std::string_view challengeName) { return "S|" + std::string(challengeName); }

std::string DefiMoveMessage(std::string_view player, int cell, int value, int kind) {
  return "V|" + std::string(player) + "|" + std::to_string(cell) + "|" + std::to_string(value) + "|" +
         std::to_string(kind);
}

std::optional<std::string> DefiGridMessage(std::string_view fileBytes) {
  if (fileBytes.size() > kMostDefiMessage)
    return std::nullopt;
  std::string message = "G";
  return message.append(fileBytes);
}

namespace {

constexpr std::string_view kBlocksLine = ";Blocks ";
constexpr int kMostBlockSide = 16;

} // namespace

std::optional<std::string> DefiGridMessage(std::string_view fileBytes, DefiBlocks blocks) {
  std::string file(fileBytes);
  // A file not ending in a newline gets "\r\n", so the blocks line starts a line of its own, as
  // DefiGridBlocks looks for a newline before ";Blocks ".
  if (!file.empty() && !file.ends_with('\n'))
    file += "\r\n";
  file.append(kBlocksLine)
      .append(std::to_string(blocks.Rows))
      .append("x")
      .append(std::to_string(blocks.Cols))
      .append("\r\n");
  return DefiGridMessage(file);
}

std::optional<DefiBlocks> DefiGridBlocks(std::string_view fileBytes) {
  // rfind takes the last blocks line, so the one added by DefiGridMessage wins over any earlier
  // line in the file; "...\r\n;Blocks 3x2\r\n" gives 3 rows and 2 columns once the "\r" is
  // dropped.
  const size_t at = fileBytes.rfind(std::string("\n").append(kBlocksLine));
  if (at == std::string_view::npos)
    return std::nullopt;
  std::string_view line = fileBytes.substr(at + 1 + kBlocksLine.size());
  line = line.substr(0, line.find('\n'));
  if (line.ends_with('\r'))
    line.remove_suffix(1);
  const size_t cross = line.find('x');
  if (cross == std::string_view::npos)
    return std::nullopt;
  const std::optional<int> rows = WholeNumber(line.substr(0, cross));
  const std::optional<int> cols = WholeNumber(line.substr(cross + 1));
  // Each side must be 1..16; "0x3" or "17x2" gives no blocks.
  if (!rows || !cols || *rows < 1 || *cols < 1 || *rows > kMostBlockSide || *cols > kMostBlockSide)
    return std::nullopt;
  return DefiBlocks{*rows, *cols};
}

DefiMessage ParseDefiMessage(std::string_view chunk) {
  DefiMessage message;
  // A hello is the mark, the caller, the mark again, then the called name; without the second mark
  // Called is left as it was.
  if (chunk.starts_with(kDefiHelloMark)) {
    message.Kind = DefiMessageKind::Hello;
    const std::string_view rest = chunk.substr(kDefiHelloMark.size());
    const size_t mark = rest.find(kDefiHelloMark);
    message.Caller = std::string(rest.substr(0, mark));
    if (mark != std::string_view::npos)
      message.Called = std::string(rest.substr(mark + kDefiHelloMark.size()));
    return message;
  }
  if (chunk == kDefiBye) {
    message.Kind = DefiMessageKind::Bye;
    return message;
  }
  // An empty chunk keeps the message's default kind and body.
  if (chunk.empty())
    return message;
  message.Body = std::string(chunk.substr(1));
  switch (chunk.front()) {
  case 'C':
    message.Kind = DefiMessageKind::Chat;
    break;
  case 'G':
    message.Kind = DefiMessageKind::Grid;
    break;
  case 'S':
    message.Kind = DefiMessageKind::Start;
    // "S|name" gives the body "name"; a bare "S" gives an empty one.
    if (message.Body.starts_with('|'))
      message.Body.erase(0, 1);
    break;
  case 'V':
    message.Kind = DefiMessageKind::Move;
    // The kind is set even when the fields do not read, leaving Move empty, so a malformed move is
    // still known as a move.
    message.Move = ParseMove(chunk.substr(1));
    break;
  case 'Y':
    message.Kind = DefiMessageKind::Ready;
    break;
  case 'T':
    message.Kind = DefiMessageKind::Standings;
    message.Standings = ParseStandings(chunk.substr(1));
    break;
  // An unknown letter keeps the default kind, its body still copied.
  default:
    break;
  }
  return message;
}

std::vector<std::string_view> SplitDefiChunk(std::string_view chunk) {
  std::vector<std::string_view> messages;
  while (!chunk.empty()) {
    // Each message is as long as the framer says; a chunk of several messages yields them in
    // order.
    const size_t length = DefiMessageLength(chunk, {}, true);
    messages.push_back(chunk.substr(0, length));
    chunk.remove_prefix(length);
  }
  return messages;
}

} // namespace quorbel

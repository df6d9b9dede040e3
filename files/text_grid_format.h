// The text grid format's vocabulary, shared by its writer and its reader: the first
// character of each line kind (Latin-1 bytes, several of them beyond ASCII) and the
// letters inside lines that name a kind. A rule's letters are its row's (engine/rule_registry.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/rule_registry.h"

namespace quorbel {

// Extra information a text grid carries beside the grids.
struct TextGridInfo {
  std::string CommentEnglish; // UTF-8
  std::string CommentFrench;
  std::array<std::string, 16> NumeralStrings;
  std::array<int32_t, 16> NumeralTable1{}; // the Double and Triple points ("6" line)
  std::array<int32_t, 16> NumeralTable2{}; // the Trio classes of the values ("%" line)
  int32_t Level = 0;                       // 1..4; anything else is not written
  std::string ProfileName;                 // read only: a preference profile to apply ("#")
  bool operator==(const TextGridInfo &) const = default;
};

namespace text_grid {

constexpr char kNextGrid = 'S';
constexpr char kNextLinkedGrid = '@';
constexpr char kCommentLine = ';';
constexpr char kEnglishComment = '=';
constexpr char kFrenchComment = '!';
constexpr char kProfile = '#';
constexpr char kNumeralString = 'H';
constexpr char kLevel = 'N';
constexpr char kPointsTable = '6';
constexpr char kReferenceValue = 'R';

constexpr char kLittleKiller = RuleLetter(RuleRow::LittleKiller);
constexpr char kDiagonal = RuleLetter(RuleRow::Diagonal);
constexpr char kDistance = RuleLetter(RuleRow::Distance);
constexpr char kEven = RuleLetter(RuleRow::Odd, 1);
constexpr char kOdd = RuleLetter(RuleRow::Odd);
constexpr char kSharedParity = RuleLetter(RuleRow::Odd, 2);
// Comparison marks, by kind 2..9.
constexpr char kCompX = RuleLetter(RuleRow::XV);
constexpr char kCompV = RuleLetter(RuleRow::XV, 1);
constexpr char kCompConsecutive = RuleLetter(RuleRow::Dot);
constexpr char kCompRatio = RuleLetter(RuleRow::Dot, 1);
constexpr char kCompSumN = RuleLetter(RuleRow::Dot, 2);
constexpr char kCompDiffN = RuleLetter(RuleRow::Dot, 3);
constexpr char kCompGreater = RuleLetter(RuleRow::Less, 1);
constexpr char kCompLess = RuleLetter(RuleRow::Less);
constexpr char kAllIndicated = RuleLetter(RuleRow::AllIndicated);
constexpr char kSumCage = RuleLetter(RuleRow::KillerSum);
constexpr char kProductCage = RuleLetter(RuleRow::KillerProduct);
constexpr char kZeroCages = '\xB0'; // °
// Our region lines: "B" row index, then the row's cells.
constexpr char kRegionRow = RuleLetter(RuleRow::Irregular);
constexpr char kTiled = RuleLetter(RuleRow::Tiled);
constexpr char kPiece = RuleLetter(RuleRow::Puzzle);
constexpr char kPieceRotation = '9';
constexpr char kPieceOption = '(';
// Our piece turns: each piece's quarter turns and mirror flag, in piece order.
constexpr char kPieceTurns = '|';
constexpr char kBoatCounts = RuleLetter(RuleRow::BattleShip);
constexpr char kClassTable = '%';
constexpr char kCellClass = RuleLetter(RuleRow::Trio);
constexpr char kRegionCount = RuleLetter(RuleRow::ExtraRegion);
constexpr char kOutsideClue = RuleLetter(RuleRow::Outside);
constexpr char kTransfer = RuleLetter(RuleRow::Transfer);
constexpr char kFrameClue = RuleLetter(RuleRow::FrameSum);
constexpr char kNumeral = RuleLetter(RuleRow::Numeral);
constexpr char kOddPair = RuleLetter(RuleRow::OddPair);
constexpr char kQuad = RuleLetter(RuleRow::QuadMax);
constexpr char kAllowedSet = RuleLetter(RuleRow::PencilMark);
constexpr char kKimo = RuleLetter(RuleRow::Kimo);
constexpr char kPanDigital = RuleLetter(RuleRow::PanDigital);
constexpr char kDan = RuleLetter(RuleRow::Dan);
constexpr char kArrow = RuleLetter(RuleRow::Arrow);
constexpr char kMagicSentence = RuleLetter(RuleRow::MagicSentence);
constexpr char kNoConsecutive = RuleLetter(RuleRow::NoConsecutive);
constexpr char kNoTouch = RuleLetter(RuleRow::NoTouch);
constexpr char kWheel = RuleLetter(RuleRow::Wheel);
constexpr char kEquality = RuleLetter(RuleRow::Equality);
constexpr char kCreasing = RuleLetter(RuleRow::CreasingLines);
constexpr char kNavigator = RuleLetter(RuleRow::Navigator);
constexpr char kChess = RuleLetter(RuleRow::Chess);
constexpr char kMagicSquare = RuleLetter(RuleRow::MagicSquare);
constexpr char kTwinsRelation = RuleLetter(RuleRow::TwinsRelation);
constexpr char kTwinsZone = RuleLetter(RuleRow::TwinsZone);
constexpr char kTwinsDifferent = RuleLetter(RuleRow::TwinsDifferent);
constexpr char kTwinsEqual = RuleLetter(RuleRow::TwinsEqual);
constexpr char kTwinsSubstitution = RuleLetter(RuleRow::TwinsSubstitution);
constexpr char kTwinsTotal = RuleLetter(RuleRow::TwinsTotal);
constexpr char kMultTable = RuleLetter(RuleRow::MultTable);
constexpr char kPirate = RuleLetter(RuleRow::Pirate);
constexpr char kMasterMind = RuleLetter(RuleRow::MasterMind);
constexpr char kTwinsMultiple = RuleLetter(RuleRow::TwinsRelationMultiple);
constexpr char kTwinsSameInLine = RuleLetter(RuleRow::TwinsSameInLine);
constexpr char kSpareWordSet = '\xBC'; // ¼
constexpr char kNoKnightStep = RuleLetter(RuleRow::NoKnightStep);
constexpr char kTouchy = RuleLetter(RuleRow::Touchy);
constexpr char kNo3OddEven = RuleLetter(RuleRow::No3OddEven);
constexpr char kNoAverage = RuleLetter(RuleRow::NoAverage);
constexpr char kGiveMe5 = RuleLetter(RuleRow::GiveMe5);
constexpr char kSurprise = '\xE0'; // à
// A hidden-variant grid: the rule it hides, word 1 then word 2.
constexpr char kHiddenRule = RuleLetter(RuleRow::TwinsVariantMasked);
// A Magic Sentence letter with no saved value.
constexpr char kNoSentenceLetter = '.';

} // namespace text_grid

} // namespace quorbel

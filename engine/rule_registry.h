// The rule table: one RuleDef per catalogue row, in the catalogue's order. A row holds the rule's
// bit, its names, its family and what it has: its check and filter steps, its traits, the
// letter of its text-grid line, its clue lists, the fast search's link that reads it and what
// the generator does for it.
// Propagation walks these steps in the orders of check_constraints.cpp and
// filter_constraints.cpp; the catalogue, the clue kinds, the painters and the definition
// commands are derived from the rows or checked against them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/boat_marks.h"
#include "engine/cell_set_rules.h"
#include "engine/chess_rules.h"
#include "engine/comparison_rules.h"
#include "engine/group_rules.h"
#include "engine/navigator_rules.h"
#include "engine/neighbour_rules.h"
#include "engine/propagate.h"
#include "engine/puzzle_pieces.h"
#include "engine/rule_steps.h"
#include "engine/search_link_kind.h"
#include "engine/sum_rules.h"
#include "engine/twins_rules.h"
#include "engine/variant_bits.h"
#include "engine/variant_catalog.h"

namespace quorbel {

// The families of rules, each built as one piece of work.
enum class RuleFamily {
  None,          // the random rows and the separator
  Regions,       // diagonals, irregular blocks and extra regions: units of the grid
  SumProduct,    // sums, products and moduli of several cells, and the clues around the grid
  Comparison,    // two cells (or a corner of four) by parity, order, sum, difference or ratio
  Neighbourhood, // neighbours, knight steps and chess pieces
  CellSet,       // sets of values per cell and free groups of cells
  Pieces,        // puzzle pieces, tiles and the fleet
  Twins,         // rules between grids
};

// The catalogue rows by name; the value is the row's index.
enum class RuleRow : int {
  RandomSingle,
  RandomMultiple,
  Separator,
  Diagonal,
  Irregular,
  Less,
  Odd,
  XV,
  Dot,
  AllIndicated,
  Pirate,
  Trio,
  Navigator,
  LittleKiller,
  KillerSum,
  KillerProduct,
  Kimo,
  Touchy,
  No3OddEven,
  NoAverage,
  NoConsecutive,
  NoTouch,
  GiveMe5,
  OddPair,
  NoKnightStep,
  Arrow,
  CreasingLines,
  Outside,
  FrameSum,
  FrameProduct,
  FrameMax,
  Oddview,
  SkyScraper,
  LastNumber,
  Transfer,
  MasterMind,
  Domino,
  PencilMark,
  DigitalClock,
  Romain,
  Numeral,
  Distance,
  Dan,
  Equality,
  QuadMax,
  Wheel,
  MultTable,
  Chess,
  MagicSquare,
  MagicSentence,
  ExtraRegion,
  PanDigital,
  Puzzle,
  Tiled,
  BattleShip,
  TwinsRelation,
  TwinsRelationMultiple,
  TwinsSubstitution,
  TwinsEqual,
  TwinsZone,
  TwinsDifferent,
  TwinsSameInLine,
  TwinsVariantMasked,
  TwinsTotal,
};

constexpr int RowIndex(RuleRow row) { return static_cast<int>(row); }

enum RuleTrait : uint8_t {
  kActsThroughClues = 1,     // without a clue it changes nothing, so the grid keeps the fast search
  kCluesBesideGrid = 2,      // its clues stand beside the grid
  kFilteredBetweenGrids = 4, // its filter runs between the linked grids, not in the grid's pass
  kHideable = 8,             // a hidden-variant grid may hide it (a rule on every cell, without clues)
  // Its clues only reject a finished grid (but where the Puzzle rule's filter reads the pieces,
  // which its bit keeps on the propagating route): a count for uniqueness alone may leave them out.
  kCluesOnlyReject = 16,
  // A count for uniqueness alone may take the fast search, which reads the rule through its link
  // (RuleDef::Link): its bit, and its clues when it acts through clues.
  kReadByFastRoute = 32,
};

// A row's clues: how many a grid holds (or any number above 0 when it holds some), and the clearing of the
// conflict flags its check raises before each propagation (null: the check clears its own). Rows sharing a
// list share both.
struct RuleClues {
  int (*Count)(const VariantLists &) = nullptr;
  void (*ClearConflicts)(VariantWork &, const VariantLists &) = nullptr;
};

// What the generator does for a rule beyond its clues (solver/): a rule on every cell that makes a
// grid hard to fill and to carve.
struct RuleGeneration {
  double BlanksPerWidth = 0; // the blanks it adds to a carving, as a factor of the width
  bool FilledFirst = false;  // a linked set fills the grids holding it first
  // A ready-made solution kept beside the program, turned by a reflection instead of searched for
  // (solver/ready_made_solution.h): its file at 9 x 9 and at 8 x 8, "" none; and whether the
  // seeded search places 2W - 1 seeds fewer, the rule constraining the grid that much.
  std::string_view ReadyMade9{};
  std::string_view ReadyMade8{};
  bool FewerSeeds = false;
};

struct RuleDef {
  RuleRow Row;
  std::string_view NameEn{}; // the catalogue's names
  std::string_view NameFr{};
  VariantWords Bit{}; // none for the random rows and the separator
  RuleFamily Family = RuleFamily::None;
  // Its step in the grid's checks and in its filters; null when the units do the work or it has
  // none. Rows that share a clue list or a pass over the cells share the step.
  RuleStep Check = nullptr;
  RuleStep Filter = nullptr;
  uint8_t Traits = 0; // RuleTrait bits
  // The first characters of the text-grid lines that set its bit (a comparison's kinds, a
  // parity's marks); empty for none. The text grid format names its lines by them.
  std::string_view TextLetters{};
  RuleClues Clues{}; // none for a rule without a clue list or conflict flag
  // The fast search's link that reads the rule (solver/search_links.h); every row with the
  // trait kReadByFastRoute names one.
  SearchLinkKind Link = SearchLinkKind::None;
  RuleGeneration Generation{};
};

namespace rule_table {

using enum RuleFamily;
using enum RuleRow;

// The steps several rows share.
inline int CheckSideClues(EngineContext &ctx, GridRecord &grid) {
  for (int side = 0; side < 4; ++side)
    for (int line = 0; line < ctx.Geo.GridWidth; ++line) {
      CheckOutsideClue(ctx.Geo, grid, side, line);
      CheckFrameClue(side, line, ctx.Geo, grid);
    }
  return 0;
}
inline int FilterSideClues(EngineContext &ctx, GridRecord &grid) {
  int changed = 0;
  for (int side = 0; side < 4; ++side)
    for (int line = 0; line < ctx.Geo.GridWidth; ++line) {
      changed |= FilterOutsideClue(ctx.Geo, grid, side, line);
      changed |= FilterFrameClue(ctx.Geo, grid, side, line);
    }
  return changed;
}
constexpr VariantWords kAllowedSetRules = kVarPencilMark | kVarDigitalClock | kVarDomino | kVarRomain;
constexpr RuleStep kCheckComparisons = Always<CheckComparisons>;
constexpr RuleStep kFilterComparisons = Always<FilterComparisons>;
constexpr RuleStep kCheckCages = EachClue<ListCount<&VariantLists::Killer>, CheckKiller>;
constexpr RuleStep kFilterCages = EachClue<ListCount<&VariantLists::Killer>, FilterKiller>;
constexpr RuleStep kCheckPieces = EachClue<ListCount<&VariantLists::Pieces>, CheckPuzzlePiece>;
constexpr RuleStep kCheckAllowedSets = WhenHeld<kAllowedSetRules, CheckAllowedSets>;
constexpr RuleStep kFilterAllowedSets = WhenHeld<kAllowedSetRules, FilterAllowedSets>;
constexpr RuleStep kCheckSides = WhenHeld<kSideClueRules, CheckSideClues>;
constexpr RuleStep kFilterSides = WhenHeld<kSideClueRules, FilterSideClues>;

// The clue lists, each with the conflict flags its check raises.
template <auto Flags, auto List> inline void ClearListFlags(VariantWork &work, const VariantLists &lists) {
  auto &flags = work.*Flags;
  std::fill_n(flags.begin(), std::clamp<int>((lists.*List).Size(), 0, static_cast<int>(flags.size())),
              int8_t{0});
}
template <auto List, auto Flags> constexpr RuleClues kListClues{ListCount<List>, ClearListFlags<Flags, List>};
template <auto List> constexpr RuleClues kUnflaggedClues{ListCount<List>, nullptr};
// 1 at the first clue found: the searches ask it at every node of a grid without rules.
inline int SideClueCount(const VariantLists &lists) {
  for (int side = 0; side < 4; ++side)
    for (int line = 0; line < kMaxWidth; ++line)
      if (lists.Frame.Kind[side][line] != 0 || lists.Outside.Count[side][line] > 0)
        return 1;
  return 0;
}
inline void ClearSideFlags(VariantWork &work, const VariantLists &) {
  for (auto &side : work.FrameConflict)
    side.fill(0);
  for (auto &side : work.OutsideConflict)
    side.fill(0);
}
inline int TransferClueCount(const VariantLists &lists) {
  return lists.Transfer.Size() + SideClueCount(lists);
}
inline void ClearTransferFlags(VariantWork &work, const VariantLists &lists) {
  ClearListFlags<&VariantWork::TransferConflict, &VariantLists::Transfer>(work, lists);
  ClearSideFlags(work, lists);
}
inline void ClearQuadFlags(VariantWork &work, const VariantLists &lists) {
  ClearListFlags<&VariantWork::QuadMinConflict, &VariantLists::Quads>(work, lists);
  ClearListFlags<&VariantWork::QuadMaxConflict, &VariantLists::Quads>(work, lists);
}
constexpr RuleClues kComparisonClues =
    kListClues<&VariantLists::Comparisons, &VariantWork::ComparisonConflict>;
constexpr RuleClues kCageClues = kListClues<&VariantLists::Killer, &VariantWork::KillerConflict>;
constexpr RuleClues kPieceClues = kListClues<&VariantLists::Pieces, &VariantWork::PieceConflict>;
constexpr RuleClues kSideClues{SideClueCount, ClearSideFlags};
constexpr RuleClues kTransferClues{TransferClueCount, ClearTransferFlags};
constexpr RuleClues kQuadClues{ListCount<&VariantLists::Quads>, ClearQuadFlags};
constexpr RuleClues kDanClues{[](const VariantLists &lists) { return static_cast<int>(lists.Dan.NCells); },
                              [](VariantWork &work, const VariantLists &) { work.DanConflict = 0; }};
constexpr RuleClues kSentenceClues{
    [](const VariantLists &lists) { return static_cast<int>(lists.MagicSentence.NCells); }, nullptr};
constexpr RuleClues kMasterMindClues{MasterMindLineCount, nullptr};

template <auto List, auto Fn> constexpr RuleStep Each = EachClue<ListCount<List>, Fn>;
template <VariantWords Bit, auto Fn> constexpr RuleStep Held = WhenHeld<Bit, Fn>;

constexpr uint8_t kClued = kActsThroughClues;
constexpr uint8_t kSide = kActsThroughClues | kCluesBesideGrid;
constexpr uint8_t kBetween = kFilteredBetweenGrids;
constexpr uint8_t kRejecting = kActsThroughClues | kCluesOnlyReject;
constexpr uint8_t kFastLinked = kActsThroughClues | kReadByFastRoute;
constexpr uint8_t kFastHideable = kHideable | kReadByFastRoute;

constexpr SearchLinkKind kNeighbourLink = SearchLinkKind::Neighbours;
constexpr SearchLinkKind kDiagonalLink = SearchLinkKind::ClueDiagonals;
constexpr SearchLinkKind kChessLink = SearchLinkKind::ChessFigures;
constexpr SearchLinkKind kSkylineLink = SearchLinkKind::SkylineLines;

constexpr std::array<RuleDef, kVariantRowCount> kRows = {{
    {.Row = RandomSingle, .NameEn = "Random Single", .NameFr = "Un seul Aléatoire"},
    {.Row = RandomMultiple, .NameEn = "Random Multiple", .NameFr = "Aléatoires multiples"},
    {.Row = Separator, .NameEn = "---------", .NameFr = "---------"},
    {.Row = Diagonal,
     .NameEn = "Diagonal",
     .NameFr = "Diagonal",
     .Bit = kVarDiagonal,
     .Family = Regions,
     .Traits = kHideable,
     .TextLetters = "G"},
    {.Row = Irregular,
     .NameEn = "Irregular",
     .NameFr = "Irregulier",
     .Bit = kVarIrregular,
     .Family = Regions,
     .TextLetters = "B"},
    {.Row = Less,
     .NameEn = "Less",
     .NameFr = "Plus Petit",
     .Bit = kVarLess,
     .Family = Comparison,
     .Check = kCheckComparisons,
     .Filter = kFilterComparisons,
     .Traits = kClued,
     .TextLetters = "<>",
     .Clues = kComparisonClues},
    {.Row = Odd,
     .NameEn = "Odd",
     .NameFr = "Pair",
     .Bit = kVarOdd,
     .Family = Comparison,
     .Check = EachMarkedCell<CheckOddEvenCell>,
     .Filter = EachMarkedCell<FilterOddEvenCell>,
     .TextLetters = "OEZ",
     .Clues = kUnflaggedClues<&VariantLists::OddEven>},
    {.Row = XV,
     .NameEn = "XV",
     .NameFr = "XV",
     .Bit = kVarXV,
     .Family = Comparison,
     .Check = kCheckComparisons,
     .Filter = kFilterComparisons,
     .Traits = kClued,
     .TextLetters = "XV",
     .Clues = kComparisonClues},
    {.Row = Dot,
     .NameEn = "Dot",
     .NameFr = "Dot",
     .Bit = kVarDot,
     .Family = Comparison,
     .Check = kCheckComparisons,
     .Filter = kFilterComparisons,
     .Traits = kClued,
     .TextLetters = "-/\xE8\xE9",
     .Clues = kComparisonClues},
    {.Row = AllIndicated,
     .NameEn = "All Indicated",
     .NameFr = "Tout Signifiant",
     .Bit = kVarAllIndicated,
     .Family = Comparison,
     .Check = Held<kVarAllIndicated, CheckAllIndicated>,
     .Filter = Held<kVarAllIndicated, FilterAllIndicated>,
     .Traits = kClued,
     .TextLetters = "}",
     .Clues = kComparisonClues},
    {.Row = Pirate,
     .NameEn = "Pirate",
     .NameFr = "Pirate",
     .Bit = kVarPirate,
     .Family = Neighbourhood,
     .Check = Held<kVarPirate, CheckPirate>,
     .Filter = Held<kVarPirate, FilterPirate>,
     .Traits = kFastHideable,
     .TextLetters = "]",
     .Clues = RuleClues{nullptr, [](VariantWork &work, const VariantLists &) { work.PirateConflict = 0; }},
     .Link = kNeighbourLink,
     .Generation = {.BlanksPerWidth = 0.7, .FilledFirst = true, .ReadyMade9 = "Pirate9.txt"}},
    {.Row = Trio,
     .NameEn = "Trio",
     .NameFr = "Trio",
     .Bit = kVarTrio,
     .Family = CellSet,
     .Check = Held<kVarTrio, CheckCellClasses>,
     .Filter = Held<kVarTrio, FilterCellClasses>,
     .TextLetters = "3"},
    {.Row = Navigator,
     .NameEn = "Navigator",
     .NameFr = "Navigator",
     .Bit = kVarNavigator,
     .Family = Neighbourhood,
     .Check = Each<&VariantLists::Navigator, CheckNavigator>,
     .Filter = Each<&VariantLists::Navigator, FilterNavigator>,
     .Traits = kClued,
     .TextLetters = "1",
     .Clues = kListClues<&VariantLists::Navigator, &VariantWork::NavigatorConflict>},
    {.Row = LittleKiller,
     .NameEn = "Little Killer",
     .NameFr = "Little Killer",
     .Bit = kVarLittleKiller,
     .Family = SumProduct,
     .Check = Each<&VariantLists::LittleKiller, CheckLittleKiller>,
     .Filter = Each<&VariantLists::LittleKiller, FilterLittleKiller>,
     .Traits = kFastLinked,
     .TextLetters = "L",
     .Clues = kListClues<&VariantLists::LittleKiller, &VariantWork::LittleKillerConflict>,
     .Link = kDiagonalLink},
    {.Row = KillerSum,
     .NameEn = "Killer Sum",
     .NameFr = "Killer Somme",
     .Bit = kVarKillerSum,
     .Family = SumProduct,
     .Check = kCheckCages,
     .Filter = kFilterCages,
     .Traits = kClued,
     .TextLetters = "K",
     .Clues = kCageClues},
    {.Row = KillerProduct,
     .NameEn = "Killer Product",
     .NameFr = "Killer Produit",
     .Bit = kVarKillerProduct,
     .Family = SumProduct,
     .Check = kCheckCages,
     .Filter = kFilterCages,
     .Traits = kClued,
     .TextLetters = "*",
     .Clues = kCageClues},
    {.Row = Kimo,
     .NameEn = "Kimo",
     .NameFr = "Kimo",
     .Bit = kVarKimo,
     .Family = SumProduct,
     .Check = kCheckCages,
     .Filter = kFilterCages,
     .Traits = kClued,
     .TextLetters = "&",
     .Clues = kCageClues},
    {.Row = Touchy,
     .NameEn = "Touchy",
     .NameFr = "Touche",
     .Bit = kVarTouchy,
     .Family = Neighbourhood,
     .Check = Held<kVarTouchy, CheckTouchy>,
     .Filter = Held<kVarTouchy, FilterTouchy>,
     .Traits = kFastHideable,
     .TextLetters = "\xBE",
     .Link = kNeighbourLink,
     .Generation = {.BlanksPerWidth = 1.0,
                    .FilledFirst = true,
                    .ReadyMade9 = "Touchy9.txt",
                    .ReadyMade8 = "Touchy8.txt",
                    .FewerSeeds = true}},
    {.Row = No3OddEven,
     .NameEn = "No 3 Odd Even",
     .NameFr = "Pas 3 Pairs-Impairs",
     .Bit = kVarNo3OddEven,
     .Family = Neighbourhood,
     .Check = Held<kVarNo3OddEven, CheckNo3OddEven>,
     .Filter = Held<kVarNo3OddEven, FilterNo3OddEven>,
     .Traits = kFastHideable,
     .TextLetters = "\xBF",
     .Link = kNeighbourLink,
     .Generation =
         {.BlanksPerWidth = 0.7, .FilledFirst = true, .ReadyMade9 = "No3OddEven9.txt", .FewerSeeds = true}},
    {.Row = NoAverage,
     .NameEn = "No Average",
     .NameFr = "Pas Moyenne",
     .Bit = kVarNoAverage,
     .Family = Neighbourhood,
     .Check = Held<kVarNoAverage, CheckNoAverage>,
     .Filter = Held<kVarNoAverage, FilterNoAverage>,
     .Traits = kFastHideable,
     .TextLetters = "\xA5",
     .Link = kNeighbourLink,
     .Generation =
         {.BlanksPerWidth = 0.2, .FilledFirst = true, .ReadyMade9 = "NoAverage9.txt", .FewerSeeds = true}},
    {.Row = NoConsecutive,
     .NameEn = "No Consecutive",
     .NameFr = "Pas Consecutif",
     .Bit = kVarNoConsecutive,
     .Family = Neighbourhood,
     .Check = Held<kVarNoConsecutive, CheckNoConsecutive>,
     .Filter = Held<kVarNoConsecutive, FilterNoConsecutive>,
     .Traits = kFastHideable,
     .TextLetters = "^",
     .Link = kNeighbourLink,
     .Generation = {.BlanksPerWidth = 1.55,
                    .FilledFirst = true,
                    .ReadyMade9 = "NonConsecutive9.txt",
                    .ReadyMade8 = "NonConsecutive8.txt",
                    .FewerSeeds = true}},
    {.Row = NoTouch,
     .NameEn = "No Touch",
     .NameFr = "Pas Touche",
     .Bit = kVarNoTouch,
     .Family = Neighbourhood,
     .Check = Held<kVarNoTouch, CheckNoTouch>,
     .Filter = Held<kVarNoTouch, FilterNoTouch>,
     .Traits = kFastHideable,
     .TextLetters = "\xA8",
     .Link = kNeighbourLink,
     .Generation =
         {.BlanksPerWidth = 0.4, .FilledFirst = true, .ReadyMade9 = "NoTouch9.txt", .FewerSeeds = true}},
    {.Row = GiveMe5,
     .NameEn = "Give Me 5",
     .NameFr = "Donne Moi 5",
     .Bit = kVarGiveMe5,
     .Family = Neighbourhood,
     .Check = Held<kVarGiveMe5, CheckGiveMe5>,
     .Filter = Held<kVarGiveMe5, FilterGiveMe5>,
     .Traits = kFastHideable,
     .TextLetters = "\xD8",
     .Link = kNeighbourLink,
     .Generation = {.BlanksPerWidth = 1.0,
                    .FilledFirst = true,
                    .ReadyMade9 = "GiveMeFive9.txt",
                    .ReadyMade8 = "GiveMeFive8.txt",
                    .FewerSeeds = true}},
    {.Row = OddPair,
     .NameEn = "Odd Pair",
     .NameFr = "Couple Pair",
     .Bit = kVarOddPair,
     .Family = Comparison,
     .Check = Each<&VariantLists::OddPairs, CheckOddPair>,
     .Filter = Each<&VariantLists::OddPairs, FilterOddPair>,
     .Traits = kClued,
     .TextLetters = "U",
     .Clues = kListClues<&VariantLists::OddPairs, &VariantWork::OddPairConflict>},
    {.Row = NoKnightStep,
     .NameEn = "No Knight Step",
     .NameFr = "Pas Cavalier Echec",
     .Bit = kVarNoKnightStep,
     .Family = Neighbourhood,
     .Check = Held<kVarNoKnightStep, CheckNoKnightStep>,
     .Filter = Held<kVarNoKnightStep, FilterNoKnightStep>,
     .Traits = kFastHideable,
     .TextLetters = "\xBD",
     .Link = kNeighbourLink,
     .Generation = {.BlanksPerWidth = 1.3,
                    .FilledFirst = true,
                    .ReadyMade9 = "NoKnightStep9.txt",
                    .ReadyMade8 = "NoKnightStep8.txt",
                    .FewerSeeds = true}},
    {.Row = Arrow,
     .NameEn = "Arrow",
     .NameFr = "Arrow",
     .Bit = kVarArrow,
     .Family = SumProduct,
     .Check = Each<&VariantLists::Arrows, CheckArrow>,
     .Filter = Each<&VariantLists::Arrows, FilterArrow>,
     .Traits = kClued,
     .TextLetters = "\xA7",
     .Clues = kListClues<&VariantLists::Arrows, &VariantWork::ArrowConflict>},
    {.Row = CreasingLines,
     .NameEn = "Creasing Lines",
     .NameFr = "Creasing Lines",
     .Bit = kVarCreasingLines,
     .Family = SumProduct,
     .Check = Each<&VariantLists::Creasing, CheckCreasing>,
     .Filter = Each<&VariantLists::Creasing, FilterCreasing>,
     .Traits = kClued,
     .TextLetters = "0",
     .Clues = kListClues<&VariantLists::Creasing, &VariantWork::CreasingConflict>},
    {.Row = Outside,
     .NameEn = "Outside",
     .NameFr = "Outside",
     .Bit = kVarOutside,
     .Family = SumProduct,
     .Check = kCheckSides,
     .Filter = kFilterSides,
     .Traits = kSide,
     .TextLetters = "C",
     .Clues = kSideClues},
    {.Row = FrameSum,
     .NameEn = "Frame Sum",
     .NameFr = "Frame Somme",
     .Bit = kVarFrameSum,
     .Family = SumProduct,
     .Check = kCheckSides,
     .Filter = kFilterSides,
     .Traits = kSide,
     .TextLetters = "F",
     .Clues = kSideClues},
    {.Row = FrameProduct,
     .NameEn = "Frame Product",
     .NameFr = "Frame Produit",
     .Bit = kVarFrameProduct,
     .Family = SumProduct,
     .Check = kCheckSides,
     .Filter = kFilterSides,
     .Traits = kSide,
     .TextLetters = "F",
     .Clues = kSideClues},
    {.Row = FrameMax,
     .NameEn = "Frame Max",
     .NameFr = "Frame Max",
     .Bit = kVarFrameMax,
     .Family = SumProduct,
     .Check = kCheckSides,
     .Filter = kFilterSides,
     .Traits = kSide,
     .TextLetters = "F",
     .Clues = kSideClues},
    {.Row = Oddview,
     .NameEn = "Oddview",
     .NameFr = "Oddview",
     .Bit = kVarOddview,
     .Family = SumProduct,
     .Check = kCheckSides,
     .Filter = kFilterSides,
     .Traits = kSide,
     .TextLetters = "C",
     .Clues = kSideClues},
    {.Row = SkyScraper,
     .NameEn = "SkyScrapper",
     .NameFr = "SkyScrapper",
     .Bit = kVarSkyScraper,
     .Family = SumProduct,
     .Check = kCheckSides,
     .Filter = kFilterSides,
     .Traits = kSide,
     .TextLetters = "F",
     .Clues = kSideClues,
     .Link = kSkylineLink},
    {.Row = LastNumber,
     .NameEn = "Last Number",
     .NameFr = "Last Number",
     .Bit = kVarLastNumber,
     .Family = SumProduct,
     .Check = kCheckSides,
     .Filter = kFilterSides,
     .Traits = kSide,
     .TextLetters = "F",
     .Clues = kSideClues},
    {.Row = Transfer,
     .NameEn = "Transfer",
     .NameFr = "Transfer",
     .Bit = kVarTransfer,
     .Family = SumProduct,
     .Check = kCheckSides,
     .Filter = kFilterSides,
     .Traits = kSide,
     .TextLetters = "8C",
     .Clues = kTransferClues},
    {.Row = MasterMind,
     .NameEn = "MasterMind",
     .NameFr = "MasterMind",
     .Bit = kVarMasterMind,
     .Family = CellSet,
     .Check = EachClueWhenHeld<kVarMasterMind, MasterMindLineCount, CheckMasterMind>,
     .Filter = EachClueWhenHeld<kVarMasterMind, MasterMindLineCount, FilterMasterMind>,
     .Traits = kClued,
     .TextLetters = "\xB1",
     .Clues = kMasterMindClues},
    {.Row = Domino,
     .NameEn = "Domino",
     .NameFr = "Domino",
     .Bit = kVarDomino,
     .Family = CellSet,
     .Check = kCheckAllowedSets,
     .Filter = kFilterAllowedSets,
     .TextLetters = "M"},
    {.Row = PencilMark,
     .NameEn = "Pencil Mark",
     .NameFr = "Pencil Mark",
     .Bit = kVarPencilMark,
     .Family = CellSet,
     .Check = kCheckAllowedSets,
     .Filter = kFilterAllowedSets,
     .TextLetters = "M"},
    {.Row = DigitalClock,
     .NameEn = "Digital Clock",
     .NameFr = "Montre Digital",
     .Bit = kVarDigitalClock,
     .Family = CellSet,
     .Check = kCheckAllowedSets,
     .Filter = kFilterAllowedSets,
     .TextLetters = "M"},
    {.Row = Romain,
     .NameEn = "Romain",
     .NameFr = "Romain",
     .Bit = kVarRomain,
     .Family = CellSet,
     .Check = kCheckAllowedSets,
     .Filter = kFilterAllowedSets,
     .TextLetters = "M"},
    {.Row = Numeral,
     .NameEn = "Numeral",
     .NameFr = "Lettre",
     .Bit = kVarNumeral,
     .Family = CellSet,
     .Check = Held<kVarNumeral, CheckNumerals>,
     .Filter = Held<kVarNumeral, FilterNumerals>,
     .TextLetters = "$"},
    {.Row = Distance,
     .NameEn = "Distance",
     .NameFr = "Distance",
     .Bit = kVarDistance,
     .Family = Comparison,
     .Check = Each<&VariantLists::Distance, CheckDistance>,
     .Filter = Each<&VariantLists::Distance, FilterDistance>,
     .Traits = kClued,
     .TextLetters = "D",
     .Clues = kListClues<&VariantLists::Distance, &VariantWork::DistanceConflict>},
    {.Row = Dan,
     .NameEn = "Dan",
     .NameFr = "Dan",
     .Bit = kVarDan,
     .Family = CellSet,
     .Check = Held<kVarDan, CheckDan>,
     .Filter = Held<kVarDan, FilterDan>,
     .Traits = kClued,
     .TextLetters = "?",
     .Clues = kDanClues},
    {.Row = Equality,
     .NameEn = "Equality",
     .NameFr = "Egualité",
     .Bit = kVarEquality,
     .Family = CellSet,
     .Check = Each<&VariantLists::Equality, CheckEquality>,
     .Filter = Each<&VariantLists::Equality, FilterEquality>,
     .Traits = kClued,
     .TextLetters = "\xE7",
     .Clues = kListClues<&VariantLists::Equality, &VariantWork::EqualityConflict>},
    {.Row = QuadMax,
     .NameEn = "Quad Max",
     .NameFr = "Quad Max",
     .Bit = kVarQuadMax,
     .Family = Comparison,
     .Check = Each<&VariantLists::Quads, CheckQuad>,
     .Filter = Each<&VariantLists::Quads, FilterQuad>,
     .Traits = kClued,
     .TextLetters = "Q",
     .Clues = kQuadClues},
    {.Row = Wheel,
     .NameEn = "Wheel",
     .NameFr = "Roue",
     .Bit = kVarWheel,
     .Family = CellSet,
     .Check = Each<&VariantLists::Wheels, CheckWheel>,
     .Filter = Each<&VariantLists::Wheels, FilterWheel>,
     .Traits = kClued,
     .TextLetters = ")",
     .Clues = kListClues<&VariantLists::Wheels, &VariantWork::WheelConflict>},
    {.Row = MultTable,
     .NameEn = "Mult Table",
     .NameFr = "Mult Table",
     .Bit = kVarMultTable,
     .Family = SumProduct,
     .Check = EachClueWhenHeld<kVarMultTable, ListCount<&VariantLists::MultTable>, CheckMultTable>,
     .Filter = EachClueWhenHeld<kVarMultTable, ListCount<&VariantLists::MultTable>, FilterMultTable>,
     .Traits = kClued,
     .TextLetters = "[",
     .Clues = kListClues<&VariantLists::MultTable, &VariantWork::MultTableConflict>,
     .Generation = {.FilledFirst = true}},
    {.Row = Chess,
     .NameEn = "Chess",
     .NameFr = "Echec",
     .Bit = kVarChess,
     .Family = Neighbourhood,
     .Check = Held<kVarChess, CheckChess>,
     .Filter = Held<kVarChess, FilterChess>,
     .Traits = kFastLinked,
     .TextLetters = "5",
     .Clues = kListClues<&VariantLists::Chess, &VariantWork::ChessConflict>,
     .Link = kChessLink},
    {.Row = MagicSquare,
     .NameEn = "Magic Square",
     .NameFr = "Carré Magique",
     .Bit = kVarMagicSquare,
     .Family = SumProduct,
     .Check = Each<&VariantLists::MagicSquares, CheckMagicSquare>,
     .Filter = Each<&VariantLists::MagicSquares, FilterMagicSquare>,
     .Traits = kClued,
     .TextLetters = "7",
     .Clues = kListClues<&VariantLists::MagicSquares, &VariantWork::MagicSquareConflict>},
    {.Row = MagicSentence,
     .NameEn = "Magic Sentence",
     .NameFr = "Phrase Magique",
     .Bit = kVarMagicSentence,
     .Family = CellSet,
     .Check = Held<kVarMagicSentence, CheckMagicSentence>,
     .Traits = kRejecting,
     .TextLetters = "\xB5",
     .Clues = kSentenceClues},
    {.Row = ExtraRegion,
     .NameEn = "Extra Region",
     .NameFr = "Extra Region",
     .Bit = kVarExtraRegion,
     .Family = Regions,
     .TextLetters = "Y"},
    {.Row = PanDigital,
     .NameEn = "PanDigital",
     .NameFr = "PanDigital",
     .Bit = kVarPanDigital,
     .Family = CellSet,
     .Check = Each<&VariantLists::Pan, CheckPanDigital>,
     .Traits = kClued,
     .TextLetters = "+",
     .Clues = kListClues<&VariantLists::Pan, &VariantWork::PanConflict>},
    {.Row = Puzzle,
     .NameEn = "Puzzle",
     .NameFr = "Puzzle",
     .Bit = kVarPuzzle,
     .Family = Pieces,
     .Check = kCheckPieces,
     .Filter = Held<kVarPuzzle, FilterAllPuzzlePieces>,
     .Traits = kRejecting,
     .TextLetters = "P",
     .Clues = kPieceClues},
    {.Row = Tiled,
     .NameEn = "Tiled",
     .NameFr = "Tiled",
     .Bit = kVarTiled,
     .Family = Pieces,
     .Check = kCheckPieces,
     .Traits = kRejecting,
     .TextLetters = "J",
     .Clues = kPieceClues},
    {.Row = BattleShip,
     .NameEn = "Battle Ship",
     .NameFr = "Bataille Navale",
     .Bit = kVarBattleShip,
     .Family = Pieces,
     .Check = Held<kVarBattleShip, CountBoats>,
     .Traits = kRejecting,
     .TextLetters = "A",
     .Clues = kPieceClues},
    {.Row = TwinsRelation,
     .NameEn = "Twins Relation",
     .NameFr = "Twins Relation",
     .Bit = kVarTwinsRelation,
     .Family = Twins,
     .Check = Each<&VariantLists::TwinsRelation, CheckTwinsRelation>,
     .Filter = Each<&VariantLists::TwinsRelation, FilterTwinsRelationCell>,
     .Traits = kBetween,
     .TextLetters = "4",
     .Clues = kListClues<&VariantLists::TwinsRelation, &VariantWork::TwinsRelationConflict>},
    {.Row = TwinsRelationMultiple,
     .NameEn = "Twins Relation Multiple",
     .NameFr = "Twins Relation Multiple",
     .Bit = kVarTwinsRelationMultiple,
     .Family = Twins,
     .Check = EachClueWhenHeld<kVarTwinsRelationMultiple, ListCount<&VariantLists::TwinsMultiple>,
                               CheckTwinsRelationMultiple>,
     .Filter = EachClueWhenHeld<kVarTwinsRelationMultiple, ListCount<&VariantLists::TwinsMultiple>,
                                FilterTwinsRelationMultiple>,
     .Traits = kBetween,
     .TextLetters = "\xA9",
     .Clues = kListClues<&VariantLists::TwinsMultiple, &VariantWork::TwinsMultipleConflict>},
    {.Row = TwinsSubstitution,
     .NameEn = "Twins Substitution",
     .NameFr = "Twins Substitution",
     .Bit = kVarTwinsSubstitution,
     .Family = Twins,
     .Check = Always<CheckTwinsSubstitution>,
     .Filter = Always<FilterTwinsSubstitution>,
     .Traits = kBetween,
     .TextLetters = "T"},
    {.Row = TwinsEqual,
     .NameEn = "Twins Equal",
     .NameFr = "Twins Egales",
     .Bit = kVarTwinsEqual,
     .Family = Twins,
     .Check = Always<CheckTwinsEqual>,
     .Filter = Always<FilterTwinsEqual>,
     .Traits = kBetween,
     .TextLetters = "I"},
    {.Row = TwinsZone,
     .NameEn = "Twins Zone",
     .NameFr = "Twins Zone",
     .Bit = kVarTwinsZone,
     .Family = Twins,
     .Check = Each<&VariantLists::TwinsZone, CheckTwinsZone>,
     .Filter = Each<&VariantLists::TwinsZone, FilterTwinsZone>,
     .Traits = kBetween,
     .TextLetters = "W",
     .Clues = kUnflaggedClues<&VariantLists::TwinsZone>},
    {.Row = TwinsDifferent,
     .NameEn = "Twins Differents",
     .NameFr = "Twins Differents",
     .Bit = kVarTwinsDifferent,
     .Family = Twins,
     .Check = Held<kVarTwinsDifferent, CheckTwinsDifferent>,
     .Filter = Held<kVarTwinsDifferent, FilterTwinsDifferent>,
     .Traits = kBetween,
     .TextLetters = "R"},
    {.Row = TwinsSameInLine,
     .NameEn = "Twins Same in Line",
     .NameFr = "Twins Meme en Ligne",
     .Bit = kVarTwinsSameInLine,
     .Family = Twins,
     .Check = Held<kVarTwinsSameInLine, CheckTwinsSameInLine>,
     .Filter = Held<kVarTwinsSameInLine, FilterTwinsSameInLine>,
     .TextLetters = "\xA4"},
    {.Row = TwinsVariantMasked,
     .NameEn = "Twins Varient Masked",
     .NameFr = "Twins Variante Masquée",
     .Bit = kVarTwinsVariantMasked,
     .Family = Twins,
     .TextLetters = "\xA3"},
    {.Row = TwinsTotal,
     .NameEn = "Twins Total",
     .NameFr = "Twins Total",
     .Bit = kVarTwinsTotal,
     .Family = Twins,
     .Check = Held<kVarTwinsTotal, CheckTwinsTotal>,
     .Filter = Held<kVarTwinsTotal, FilterTwinsTotal>,
     .TextLetters = "{"},
}};

} // namespace rule_table

// The rules on every cell that the neighbour link reads are the ones that make a grid hard to fill
// and carve: each row says how the generator meets it.
constexpr bool NeighbourRowsSayHowTheyAreGenerated() {
  for (const RuleDef &rule : rule_table::kRows)
    if (rule.Link == SearchLinkKind::Neighbours &&
        (rule.Generation.BlanksPerWidth <= 0 || !rule.Generation.FilledFirst ||
         rule.Generation.ReadyMade9.empty()))
      return false;
  return true;
}
static_assert(NeighbourRowsSayHowTheyAreGenerated(), "a neighbour rule's row leaves out how it is generated");

// One entry per catalogue row, in the catalogue's order.
inline constexpr const std::array<RuleDef, kVariantRowCount> &RuleRegistry = rule_table::kRows;

constexpr const RuleDef &RuleOf(RuleRow row) { return RuleRegistry[static_cast<size_t>(row)]; }
// The `k`th letter of the row's text-grid lines.
constexpr char RuleLetter(RuleRow row, size_t k = 0) { return RuleOf(row).TextLetters.at(k); }
constexpr RuleStep CheckOf(RuleRow row) { return RuleOf(row).Check; }
constexpr RuleStep FilterOf(RuleRow row) { return RuleOf(row).Filter; }

// The bits of every row with all of `traits`.
constexpr VariantWords RuleBitsWith(uint8_t traits) {
  VariantWords bits;
  for (const RuleDef &rule : RuleRegistry)
    if ((rule.Traits & traits) == traits && traits != 0)
      bits |= rule.Bit;
  return bits;
}

// The bits of every row the fast search's `link` reads.
constexpr VariantWords RuleBitsLinkedBy(SearchLinkKind link) {
  VariantWords bits;
  for (const RuleDef &rule : RuleRegistry)
    if (rule.Link == link)
      bits |= rule.Bit;
  return bits;
}

// Whether every row's step of one kind (`&RuleDef::Check` or `&RuleDef::Filter`) is among
// `steps`, for the rows whose traits under `traitMask` are `traits`: a walk that forgot a rule
// does not build.
constexpr bool ListsEveryRowStep(std::span<const RuleStep> steps, RuleStep RuleDef::*kind,
                                 uint8_t traitMask = 0, uint8_t traits = 0) {
  for (const RuleDef &rule : RuleRegistry) {
    if (SameStep(rule.*kind, nullptr) != 0 || (rule.Traits & traitMask) != traits)
      continue;
    bool found = false;
    for (RuleStep step : steps)
      found = found || SameStep(step, rule.*kind) == 1;
    if (!found)
      return false;
  }
  return true;
}

// The first rule among `words`, by the catalogue's English or French name (`language` 0
// French, 1 English); Double and Triple, which has no row, last; empty for no rule.
std::string RuleName(VariantWords words, int language);

// The rule bits of every row, and Double and Triple.
VariantWords AllRuleWords();

// The rules of every grid of the set together.
VariantWords GridSetRules(const EngineContext &ctx);

} // namespace quorbel

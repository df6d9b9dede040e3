/*
 * Exercises the rule-list logic on a plain VariantSelection value, with no window. Each row has
 * Ticked and Enabled flags. Flipping a row and calling OnVariantListChange, or changing a field
 * and calling UpdateGenerationControls, recomputes Enabled, the combined Words, GenVarMult, the
 * display and difficulty choices and whether a grid count can be set. SetAllVariants and
 * ClearAllVariants act on the rows at once, and ApplySymbolConstraint and VariantNamesText are
 * checked on their arguments alone.
 */
#include "app/variant_selection.h"

#include <gtest/gtest.h>

#include "engine/geometry.h"

namespace quorbel {
namespace {

// Shape indices as GenShape and ApplySymbolConstraint take them, named by grid size.
constexpr int kNine = 5;
constexpr int kFour = 0;
constexpr int kSixteen = 8;

int RowOf(VariantWords words) { return FindVariantRow(words); }

// Works on a copy and returns it, so a call whose result is dropped leaves the caller's selection
// unchanged; the returned comment is discarded.
VariantSelection Tick(VariantSelection s, VariantWords rule) {
  const int row = RowOf(rule);
  s.Rows[row].Ticked = !s.Rows[row].Ticked;
  OnVariantListChange(s, row, Language::English);
  return s;
}

TEST(VariantSelection, ARuleGivesItsBitAndBringsItsPartners) {
  VariantSelection s;
  s.GenShape = kNine;
  UpdateGenerationControls(s);
  EXPECT_FALSE(s.Rows[RowOf(kVarKimo)].Enabled);
  // Odd Pair marks make no total for Kimo to take modulo its number.
  EXPECT_FALSE(Tick(s, kVarOddPair).Rows[RowOf(kVarKimo)].Enabled);
  // The Odd Pair tick above was on a copy, so s still has nothing ticked and Words become the
  // Killer Sum bit alone.
  s = Tick(s, kVarKillerSum);
  EXPECT_EQ(s.Words, kVarKillerSum);
  EXPECT_TRUE(s.Rows[RowOf(kVarKimo)].Enabled);
  EXPECT_FALSE(s.GridCountEnabled);
  s = Tick(s, kVarTwinsEqual);
  EXPECT_TRUE(s.GridCountEnabled);
}

TEST(VariantSelection, TheRandomRowsAndTheRulesExcludeEachOther) {
  VariantSelection s;
  s.GenShape = kNine;
  s = Tick(s, kVarDiagonal);
  // With Diagonal ticked, the random row clears Words, unticks and disables Diagonal, and sets
  // GenVarMult to 1.
  s.Rows[kRandomSingleRow].Ticked = true;
  OnVariantListChange(s, kRandomSingleRow, Language::English);
  EXPECT_EQ(s.GenVarMult, 1);
  EXPECT_FALSE(s.Words.Any());
  EXPECT_FALSE(s.Rows[RowOf(kVarDiagonal)].Ticked);
  EXPECT_FALSE(s.Rows[RowOf(kVarDiagonal)].Enabled);
  // Ticking a rule again needs the list enabled: clear the random choice first.
  ClearAllVariants(s);
  s = Tick(s, kVarDiagonal);
  EXPECT_FALSE(s.Rows[kRandomSingleRow].Ticked);
  EXPECT_EQ(s.GenVarMult, 0);
  EXPECT_EQ(s.Words, kVarDiagonal);
}

// Set All ticks, at every size, a set of rules that the list keeps, and leaves no rule unticked
// that could join them.
TEST(VariantSelection, SetAllTicksEveryRuleThatCanJoinTheOthers) {
  // Random multiple starts ticked so Set All must clear it. No enabled unticked row may then join:
  // tried on a copy, it counts as grown only if it stays ticked and enabled and every row ticked
  // before does too.
  for (int shape = 0; shape < kShapeCount; ++shape) {
    VariantSelection s;
    s.GenShape = shape;
    s.Rows[kRandomMultipleRow].Ticked = true;
    SetAllVariants(s);
    EXPECT_EQ(s.GenVarMult, 0) << shape;
    int ticked = 0;
    VariantWords expected;
    for (int row = kFirstRuleRow; row < kVariantRowCount; ++row) {
      if (!s.Rows[row].Ticked)
        continue;
      EXPECT_TRUE(s.Rows[row].Enabled) << "shape " << shape << " row " << row;
      expected |= VariantCatalog[static_cast<size_t>(row)].VarMasks;
      ++ticked;
    }
    EXPECT_GE(ticked, 3) << shape;
    EXPECT_EQ(s.Words, expected) << shape;
    EXPECT_TRUE(s.Rows[kFirstRuleRow].Ticked) << "the first rule joins first, at shape " << shape;
    for (int row = kFirstRuleRow; row < kVariantRowCount; ++row) {
      if (s.Rows[row].Ticked || !s.Rows[row].Enabled)
        continue;
      VariantSelection more = s;
      more.Rows[row].Ticked = true;
      UpdateGenerationControls(more);
      bool grew = more.Rows[row].Ticked && more.Rows[row].Enabled;
      for (int other = kFirstRuleRow; other < kVariantRowCount && grew; ++other)
        grew = !s.Rows[other].Ticked || (more.Rows[other].Ticked && more.Rows[other].Enabled);
      EXPECT_FALSE(grew) << "shape " << shape << ": row " << row << " could have joined";
    }
  }
}

TEST(VariantSelection, SomeRowsNeverTickAndASizeDropsWhatItDoesNotOffer) {
  VariantSelection s;
  s.GenShape = kNine;
  SetAllVariants(s);
  EXPECT_FALSE(s.Rows[RowOf(kVarMagicSquare)].Enabled);
  EXPECT_FALSE(Meets(s.Words, kVarMagicSquare));
  ClearAllVariants(s);
  s = Tick(s, kVarPirate);
  EXPECT_EQ(s.Words, kVarPirate);
  // At four the Pirate row is not offered, so after the update its bit leaves Words.
  s.GenShape = kFour;
  UpdateGenerationControls(s);
  EXPECT_FALSE(Meets(s.Words, kVarPirate)) << "only ticked rows that are offered reach the words";
}

TEST(VariantSelection, TheRulesAndTheSizeDecideHowValuesAreShown) {
  VariantSelection s;
  s.GenShape = kSixteen;
  s.GenDisplay = kSymbolDigits;
  UpdateGenerationControls(s);
  EXPECT_FALSE(s.DisplayEnabled[kSymbolDigits]);
  EXPECT_EQ(s.GenDisplay, kSymbolLetters);
  s.GenShape = kNine;
  s = Tick(s, kVarMagicSentence);
  EXPECT_FALSE(s.DisplayEnabled[kSymbolDigits]);
  EXPECT_TRUE(s.DisplayEnabled[kSymbolLetters]);
  EXPECT_EQ(s.GenDisplay, kSymbolLetters);
  // A difficulty of 9 comes back as 1 after the update.
  s.GenDifficulty = 9;
  UpdateGenerationControls(s);
  EXPECT_EQ(s.GenDifficulty, 1);
}

TEST(VariantSelection, TheCommentNamesWhatTheRuleCannotJoin) {
  VariantSelection s;
  s.GenShape = kNine;
  const int row = RowOf(kVarPirate);
  s.Rows[row].Ticked = true;
  const std::string comment = OnVariantListChange(s, row, Language::English);
  // rfind at position 0 is a prefix test: the comment starts with the rule's English text and has
  // a line naming 4x4 as incompatible.
  EXPECT_EQ(comment.rfind(std::string(VariantCatalog[row].VarRuleEn), 0), 0u);
  EXPECT_NE(comment.find("\nIncompatible: 4x4"), std::string::npos) << comment;
}

TEST(VariantSelection, RulesForceTheirWayOfShowingValues) {
  // Arguments are rule words, shape and requested display; the result is the display the rule
  // forces, and no rule leaves the request as it is.
  EXPECT_EQ(ApplySymbolConstraint(kVarLess, kNine, kSymbolPictures), kSymbolDigits);
  EXPECT_EQ(ApplySymbolConstraint(kVarLess, kSixteen, kSymbolLetters), kSymbolMixed);
  EXPECT_EQ(ApplySymbolConstraint(kVarNumeral, kNine, kSymbolDigits), kSymbolLetters);
  EXPECT_EQ(ApplySymbolConstraint({}, kNine, kSymbolPictures), kSymbolPictures);
}

TEST(VariantSelection, TheRulesAreNamedInTheLanguage) {
  EXPECT_EQ(VariantNamesText(kVarDiagonal | kVarKillerSum, Language::English),
            "Variants: Diagonal, Killer Sum");
  EXPECT_EQ(VariantNamesText(kVarKillerSum, Language::French), "Varientes: Killer Somme");
  EXPECT_EQ(VariantNamesText({}, Language::English), "");
}

} // namespace
} // namespace quorbel

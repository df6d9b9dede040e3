// The GENERATION keys are stored per generator suffix; the clue kinds name the same
// suffixes by their stems.
#include "app/generation_settings.h"

#include "app/app_settings.h"
#include "app/settings_schema.h"
#include "files/script_words.h"
#include "solver/hidden_variant_table.h"

namespace quorbel {

namespace {

// Scans GenerationSuffixes in order and returns the position of the first entry equal to `stem`,
// or -1 when none matches; it is constexpr so the compile-time check below can call it.
constexpr int SuffixIndex(std::string_view stem) {
  for (int i = 0; i < kGenerationKinds; ++i)
    if (GenerationSuffixes[static_cast<size_t>(i)] == stem)
      return i;
  return -1;
}

// Each clue kind's limits are the keys of its own stem.
constexpr bool EveryClueKindHasItsKeys() {
  for (const HiddenVariantEntry &kind : HiddenVariantTable)
    if (SuffixIndex(kind.Stem) < 0)
      return false;
  return true;
}
// Because this holds at compile time, the index GeneratorSettingsOf looks up for each clue kind is
// never -1, so its cast to size_t cannot wrap.
static_assert(EveryClueKindHasItsKeys(), "a clue kind has no GENERATION keys of its own");

} // namespace

GeneratorSettings GeneratorSettingsOf(const AppSettings &settings) {
  GeneratorSettings out;
  out.MaxIterGener = settings.general.maxIterGener;
  out.UniqSolution = settings.general.uniqSolution;
  out.GridCurrDifficulty = settings.general.gridCurrDifficulty;
  out.AnimAction = settings.general.animAction;
  out.GenereTimeOver = settings.parameter.genereTimeOver;
  out.VarDepth = settings.catalog.varDepth;
  out.VarMult = settings.catalog.varMult;
  out.VarNGrids = settings.catalog.varNGrids;
  // DisplayWord is the script word at kArgNumber plus the display code; a display outside the
  // symbol range leaves DisplayWord as GeneratorSettings starts it.
  if (const int32_t display = settings.general.gridCurrDisp;
      display >= kSymbolDigits && display <= kSymbolPictures)
    out.DisplayWord = ScriptArgWords[static_cast<size_t>(kArgNumber + display)];
  // Clue arrays are indexed by clue kind and the GENERATION arrays by suffix position; SuffixIndex
  // maps one to the other, so the two tables may list their entries in different orders.
  for (int kind = 0; kind < kHiddenVariantKinds; ++kind) {
    const int i = SuffixIndex(HiddenVariantTable[static_cast<size_t>(kind)].Stem);
    out.Clues.Factor[kind] = settings.generation.fac[static_cast<size_t>(i)];
    out.Clues.Minimum[kind] = settings.generation.mind[static_cast<size_t>(i)];
    out.Clues.Limit[kind] = settings.generation.lim[static_cast<size_t>(i)];
  }
  return out;
}

MaskGridSettings MaskGridSettingsOf(const AppSettings &settings) {
  // Aggregate initialisation fills MaskGridSettings' members in their declared order.
  return {settings.expert.dispMaskTab, settings.expert.nMaskTab, settings.expert.donCellMaskTab};
}

} // namespace quorbel

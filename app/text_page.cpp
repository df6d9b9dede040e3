/*
 * Runs the display page of the preferences: the symbol mode, the on/off switches and the picture
 * set. Each change is written to the settings at once, the board is redrawn and a macro step is
 * recorded. Picture sets load asynchronously. Every load takes a new `choice_` number, and an
 * answer whose number is no longer current is dropped, so only the latest choice acts. While
 * `reading_` names a file in flight, a shuffle waits and Ok only requests a save; ChoiceSettled
 * runs both once the answer comes. Cancel drops any pending answer and restores the saved picture
 * order.
 */
#include "app/text_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "app/preference_steps.h"
#include "files/script_words.h"
#include "platform/paths.h"

namespace quorbel {

namespace {

constexpr int kDisplayModes = 4;
constexpr std::array<std::string_view, kDisplayModes> kModeWords = {"NUMBER", "LETTER", "MIXED", "CARTOON"};
// Shapes up to this one offer digits; shapes above it offer the mixed mode instead.
constexpr int kLastShapeUpToNine = 5;
constexpr int kDigitsMode = 0;
constexpr int kMixedMode = 2;
constexpr int32_t kShuffleArea = 0;

// Ties a settings field to the page's value and to the macro word. The last member says whether
// other preference controls must follow the change.
struct SwitchEntry {
  int32_t GeneralSettings::*Field;
  bool TextPageValues::*Value;
  std::string_view Word;
  bool UpdatesControls;
};

// In TextPageSwitch order.
constexpr auto kSwitches = std::to_array<SwitchEntry>({
    {&GeneralSettings::animGif, &TextPageValues::AnimGif, "ANIM", false},
    {&GeneralSettings::resetIfFalse, &TextPageValues::ResetIfFalse, "IFFALSE", false},
    {&GeneralSettings::animAction, &TextPageValues::AnimAction, "ACTION", true},
    {&GeneralSettings::drag, &TextPageValues::Drag, "DRAG", true},
    {&GeneralSettings::parasit, &TextPageValues::Parasit, "PARASIT", true},
});

bool SameName(std::string_view a, std::string_view b) {
  // Compares byte by byte with tolower, so only single-byte letters match regardless of case.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The set after (or before) `index` in a list of `count`, going round.
std::ptrdiff_t SetBeside(std::ptrdiff_t index, bool next, std::ptrdiff_t count) {
  // Going back adds count-1 rather than subtracting 1, which keeps the remainder non-negative.
  // Example: with 5 sets, back from 0 is (0+4)%5 = 4, and next from 4 is 5%5 = 0.
  return (index + (next ? 1 : count - 1)) % count;
}

} // namespace

bool DisplayModeOffered(int mode, int gridShape) {
  // Example: shape 5 offers digits but not mixed, and shape 6 the reverse. Letters and cartoons
  // are offered on any shape, and an out-of-range mode is never offered.
  if (mode == kMixedMode)
    return gridShape > kLastShapeUpToNine;
  if (mode == kDigitsMode)
    return gridShape <= kLastShapeUpToNine;
  return mode >= 0 && mode < kDisplayModes;
}

void TextPage::LoadPageFromSettings() {
  const GeneralSettings &g = settings_.general;
  Values.Mode = g.gridCurrDisp;
  Values.SetTitle = FileTitleOfPath(g.imageName);
  for (const SwitchEntry &entry : kSwitches)
    Values.*entry.Value = g.*entry.Field == 1;
  // Kept so that Cancel can put the order back.
  SavedPictureOrder = effects_.CurrentPictureOrder();
}

void TextPage::ChooseMode(int mode) {
  if (mode < 0 || mode >= kDisplayModes)
    return;
  Values.Mode = mode;
  effects_.UpdatePreferenceControls();
  settings_.general.gridCurrDisp = mode;
  effects_.BuildValueCursors();
  effects_.DrawSymbolPreview();
  effects_.RedrawBoard(false);
  effects_.ClearMagicSelection();
  // The macro records the mode's word; mode 3, for example, records CARTOON.
  effects_.RecordStep(WordStep(kMacroPrefDisp, kModeWords[static_cast<size_t>(mode)]));
}

void TextPage::SetSwitch(TextPageSwitch which, bool on) {
  // `which` indexes the table directly, so the table must keep TextPageSwitch's order.
  const SwitchEntry &entry = kSwitches[static_cast<size_t>(which)];
  Values.*entry.Value = on;
  settings_.general.*entry.Field = on ? 1 : 0;
  effects_.SettingsChanged();
  effects_.RedrawBoard(false);
  effects_.ClearMagicSelection();
  if (entry.UpdatesControls)
    effects_.UpdatePreferenceControls();
  effects_.RecordStep(SwitchStep(kMacroPref, entry.Word, on));
}

void TextPage::AfterSetLoaded(const std::string &imageName) {
  SetChosen = true;
  effects_.BuildValueCursors();
  settings_.general.imageName = imageName;
  Values.SetTitle = FileTitleOfPath(imageName);
  effects_.DrawSymbolPreview();
  effects_.RedrawBoard(false);
  effects_.ClearMagicSelection();
  effects_.RecordStep(WordStep(kMacroPrefAnim, MakeRelativePath(imageName)));
}

void TextPage::ChoiceSettled() {
  reading_.clear();
  // Save and shuffle are each taken once; a shuffle requested during a load runs only after the
  // load has answered.
  if (std::exchange(saveAfter_, false))
    effects_.SaveSettings();
  if (std::exchange(shuffleAfter_, false))
    ShufflePictures();
}

void TextPage::StepPictureSet(bool next) {
  const std::vector<std::string> files = effects_.PictureSetFiles();
  if (files.empty())
    return;
  // While a set is still loading, stepping starts from it rather than from the saved name, so
  // quick steps keep moving on.
  const std::string current = FileNameOfPath(reading_.empty() ? settings_.general.imageName : reading_);
  const auto at =
      std::find_if(files.begin(), files.end(), [&](const std::string &f) { return SameName(f, current); });
  const auto count = static_cast<std::ptrdiff_t>(files.size());
  // The new choice number makes any answer still due from an earlier load be ignored.
  SetRound round{.Files = files, .Next = next, .Choice = ++choice_};
  if (at == files.end()) {
    // A current set missing from the list makes the step start at the first set going forward, or
    // the last going back.
    round.Index = next ? 0 : count - 1;
  } else {
    round.At = at - files.begin();
    round.Index = SetBeside(round.At, next, count);
  }
  shuffleAfter_ = false; // it was for the set this step leaves
  TrySet(std::move(round));
}

// A set that cannot load is passed over, else it would stand for ever between the player and
// the sets beyond it; the set the step started from ends the round.
void TextPage::TrySet(SetRound round) {
  const auto count = static_cast<std::ptrdiff_t>(round.Files.size());
  // Example: three sets, starting at index 1 going forward. Index 2 fails, then index 0 fails,
  // then the index comes back to 1 and the round ends with nothing changed.
  if (round.Tried >= count || round.Index == round.At) {
    ChoiceSettled();
    return;
  }
  const std::string file = round.Files[static_cast<size_t>(round.Index)];
  reading_ = file;
  effects_.LoadPictureSet(
      file, PictureOrderMode::Identity, [this, round, file](PictureSetAnswer answer) mutable {
        if (round.Choice != choice_)
          return;
        // An answer that is neither Failed nor Loaded settles the choice without taking the set.
        if (answer != PictureSetAnswer::Failed) {
          if (answer == PictureSetAnswer::Loaded)
            AfterSetLoaded(file);
          ChoiceSettled();
          return;
        }
        ++round.Tried;
        round.Index = SetBeside(round.Index, round.Next, static_cast<std::ptrdiff_t>(round.Files.size()));
        TrySet(std::move(round));
      });
}

void TextPage::BrowsePictureSet() {
  const std::string path = effects_.ChoosePictureSetFile(MakeAbsolutePath(settings_.directory.animated));
  // An empty path means the file dialog was closed, and nothing changes.
  if (path.empty())
    return;
  const uint64_t choice = ++choice_;
  shuffleAfter_ = false;
  reading_ = path;
  // Unlike stepping, a browsed set that fails is not replaced by another.
  effects_.LoadPictureSet(path, PictureOrderMode::Identity, [this, path, choice](PictureSetAnswer answer) {
    if (choice != choice_)
      return;
    if (answer == PictureSetAnswer::Loaded)
      AfterSetLoaded(path);
    ChoiceSettled();
  });
}

void TextPage::ShufflePictures() {
  // A shuffle while a set is loading is deferred; ChoiceSettled runs it on the set that results.
  if (!reading_.empty()) {
    shuffleAfter_ = true;
    return;
  }
  const uint64_t choice = ++choice_;
  reading_ = settings_.general.imageName;
  effects_.LoadPictureSet(settings_.general.imageName, PictureOrderMode::Shuffle,
                          [this, choice](PictureSetAnswer answer) {
                            if (choice != choice_)
                              return;
                            if (answer == PictureSetAnswer::Loaded)
                              AfterShuffle();
                            ChoiceSettled();
                          });
}

void TextPage::AfterShuffle() {
  effects_.BuildValueCursors();
  Values.SetTitle = FileTitleOfPath(settings_.general.imageName);
  effects_.DrawSymbolPreview();
  effects_.RedrawBoard(false);
  effects_.ClearMagicSelection();
  RecordedAction step{.Code = kMacroClick};
  // Recorded as a click on area 0, the shuffle area.
  step.Ints[0] = kShuffleArea;
  effects_.RecordStep(step);
}

// Ok asks for a save only while a set is still loading; ChoiceSettled then saves once the answer
// comes.
void TextPage::Ok() { saveAfter_ = !reading_.empty(); }

void TextPage::Cancel() {
  // Bumping the choice makes the answer of any load in flight be dropped.
  ++choice_;
  reading_.clear();
  shuffleAfter_ = false;
  saveAfter_ = false;
  effects_.SetPictureOrder(SavedPictureOrder);
}

} // namespace quorbel

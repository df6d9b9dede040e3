// The Text preference page as plain data and handlers: how values are shown (digits, letters,
// mixed, pictures), the picture set with its order, and the animation options.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/picture_order.h"
#include "app/preference_effects.h"

namespace quorbel {

struct TextPageValues {
  int Mode = 0; // GENERAL/GRIDCURRDISP
  std::string SetTitle;
  bool AnimGif = false;
  bool AnimAction = false;
  bool ResetIfFalse = false;
  bool Drag = false;
  bool Parasit = false;
};

enum class TextPageSwitch { AnimGif, ResetIfFalse, AnimAction, Drag, Parasit };

// Which display modes the grid shape allows: mixed up to 9 x 9, digits alone up to 9 x 9 too.
bool DisplayModeOffered(int mode, int gridShape);

class TextPage {
public:
  TextPage(AppSettings &settings, PreferenceEffects &effects) : settings_(settings), effects_(effects) {}

  TextPageValues Values;
  // The picture order as the page found it, which its Cancel puts back.
  PictureOrder SavedPictureOrder{};
  // A set chosen here reached the board since the sheet opened (it may arrive while the sheet
  // is not the active window, and is the sheet's edit all the same).
  bool SetChosen = false;

  void LoadPageFromSettings();
  void ChooseMode(int mode);
  void SetSwitch(TextPageSwitch which, bool on);
  // The set before or after the current one in the pictures folder, round the ends. The sets
  // are read while the page goes on: a step taken before the set stepped to has arrived goes
  // on from it, and a later choice of set takes the place of one still being read.
  void StepPictureSet(bool next);
  void BrowsePictureSet();
  // A shuffle asked while a chosen set is still being read shuffles that set once it is in.
  void ShufflePictures();
  // OK: a set still being read is kept, and saved once it is in.
  void Ok();
  // The order saved at loading comes back, and a set still being read is given up.
  void Cancel();

private:
  // Where a step round the sets has got to.
  struct SetRound {
    std::vector<std::string> Files;
    std::ptrdiff_t At = -1; // the set the step started from, which ends the round
    std::ptrdiff_t Index = 0;
    bool Next = true;
    std::ptrdiff_t Tried = 0;
    uint64_t Choice = 0;
  };
  void TrySet(SetRound round);
  void AfterSetLoaded(const std::string &imageName);
  void AfterShuffle();
  // The page's choice has been answered: what waited for it follows.
  void ChoiceSettled();

  AppSettings &settings_;
  PreferenceEffects &effects_;
  uint64_t choice_ = 0; // each choice of a set or an order; an answer to an earlier one is dropped
  std::string reading_; // the set the page's choice is reading, empty when none
  bool shuffleAfter_ = false;
  bool saveAfter_ = false;
};

} // namespace quorbel

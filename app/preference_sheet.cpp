/*
 * Keeps the preference pages' live edits undoable. Open takes two copies of the settings and one
 * of the colours, and the pages then write straight into the settings while the sheet is shown.
 * NoteEdits gathers the keys that changed since the last copy and moves that copy forward, so only
 * changes made while the sheet is active are counted. Ok only stores what is already there; Cancel
 * copies back just the gathered keys from the opening copy, so a setting changed elsewhere while
 * the sheet was inactive keeps its new value. Both drop the copies, after which Activated and
 * NoteEdits do nothing until the next Open.
 */
#include "app/preference_sheet.h"

#include "app/preference_steps.h"
#include "app/settings_schema.h"
#include "files/script_words.h"

namespace quorbel {

PreferenceSheet::PreferenceSheet(AppSettings &settings, BoardColours &colours, PreferenceEffects &effects)
    : General(settings, effects), Cell(settings, effects), Grid(settings, effects),
      Geometry(settings, effects), Colour(colours, effects), Text(settings, effects),
      Variants(settings, effects), Music(settings, effects), Directories(settings, effects),
      Challenge(settings, effects), Scan(settings), settings_(settings), colours_(colours),
      effects_(effects) {}

void PreferenceSheet::Open() {
  // openedSettings_ is what Cancel restores from; seenSettings_ is the baseline each NoteEdits
  // compares against.
  openedSettings_ = std::make_unique<AppSettings>(settings_);
  seenSettings_ = std::make_unique<AppSettings>(settings_);
  editedKeys_.clear();
  active_ = true;
  Text.SetChosen = false;
  openedColours_ = colours_;
  effects_.SaveSettings();
  RefreshPages();
  // Taken after RefreshPages, which loads the values page, so the picture mode starts from the
  // mode shown there.
  Cell.PictureMode = Cell.Values.Mode;
  Colour.LoadColours();
}

void PreferenceSheet::Activated() {
  // A second activation is ignored: taking a new baseline while still active would drop edits not
  // yet noted.
  if (!openedSettings_ || active_)
    return;
  // Settings changed elsewhere while the sheet was away become the new baseline, so they never
  // join editedKeys_ and Cancel leaves them alone.
  seenSettings_ = std::make_unique<AppSettings>(settings_);
  active_ = true;
}

void PreferenceSheet::Deactivated() {
  NoteEdits();
  active_ = false;
}

void PreferenceSheet::NoteEdits() {
  if (!active_ || !seenSettings_)
    return;
  editedKeys_.merge(ChangedSettingKeys(*seenSettings_, settings_));
  *seenSettings_ = settings_;
}

void PreferenceSheet::RefreshPages() {
  General.LoadPageFromSettings();
  Cell.LoadPageFromSettings();
  Grid.LoadPageFromSettings();
  Geometry.LoadPageFromSettings();
  Text.LoadPageFromSettings();
  Variants.LoadPageFromSettings();
  Music.LoadPageFromSettings();
  Directories.LoadPageFromSettings();
  Challenge.LoadPageFromSettings();
  Scan.LoadPageFromSettings();
}

// The edits are in the settings already: OK only makes them last.
void PreferenceSheet::Ok() {
  Text.Ok();
  Directories.Apply();
  Challenge.Apply();
  Colour.StoreColours();
  effects_.SaveSettings();
  effects_.SaveColours();
  effects_.RedrawBoard(true);
  effects_.HideSheet();
  effects_.RecordStep(SwitchStep(kMacroArea, "PREFERENCE", false));
  openedSettings_.reset();
  seenSettings_.reset();
}

void PreferenceSheet::Cancel() {
  Text.Cancel();
  NoteEdits();
  if (openedSettings_) {
    // When a picture set was chosen on the text page, the image name is counted as edited, so the
    // copy below puts the opening name back even when NoteEdits never saw it change.
    if (Text.SetChosen) {
      AppSettings chosen = *openedSettings_;
      chosen.general.imageName = settings_.general.imageName;
      editedKeys_.merge(ChangedSettingKeys(*openedSettings_, chosen));
    }
    // Only the edited keys go back; every other key keeps the value it has now.
    CopySettingKeys(settings_, *openedSettings_, editedKeys_);
    colours_ = openedColours_;
  }
  effects_.SettingsChanged();
  effects_.SaveSettings();
  effects_.SaveColours();
  effects_.ApplyMusicVolume(); // the player too, not only the settings
  // The set the sheet opened with may have to be read again; its cursors follow when it is in.
  effects_.LoadPictureSet(settings_.general.imageName, PictureOrderMode::Keep,
                          [this](PictureSetAnswer answer) {
                            // A set that failed or was replaced by a later choice leaves the
                            // cursors as the call just below built them.
                            if (answer != PictureSetAnswer::Loaded)
                              return;
                            effects_.BuildValueCursors();
                            effects_.RedrawBoard(false);
                          });
  // Built now from whatever set is loaded; the callback above builds them again once the opening
  // set is in.
  effects_.BuildValueCursors();
  RefreshPages();
  Colour.LoadColours();
  effects_.RedrawBoard(true);
  effects_.HideSheet();
  effects_.RecordStep(SwitchStep(kMacroArea, "PREFERENCE", false));
  openedSettings_.reset();
  seenSettings_.reset();
  editedKeys_.clear();
}

} // namespace quorbel

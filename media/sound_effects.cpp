/*
 * Reads a list of sound files into numbered slots, loads each one marked 'O' through a
 * CSoundManager built on the given output, and plays a slot on demand. InitSoundEffects releases
 * any earlier device, starts the new one, reads the list from disk and keeps the sounds only when
 * at least kSoundsNeeded slots were filled; otherwise it releases them again and returns 0.
 * PlaySoundEffect does nothing until Ready is set and a device exists, so it may be called after a
 * failed start.
 */
#include "media/sound_effects.h"

#include <cstdio>
#include <sstream>

#include "platform/paths.h"
#include "platform/regular_file.h"

namespace quorbel {

namespace {

// Matches the %255s width below; the name buffer takes one more byte for the terminator.
constexpr size_t kLineLimit = 255;
// Fifty lines of a path each, with room to spare.
constexpr uint64_t kMostListBytes = uint64_t{1} << 20;

// "%d %c %s": a number nobody reads, the state, a name without blanks. False when a field is
// missing, so a stray line never fills a slot by halves.
bool ParseSoundLine(const std::string &line, char &state, std::string &name) {
  int number = 0;
  char stateField = 0;
  char nameField[kLineLimit + 1] = {};
  // For "3 O boom.wav" sscanf fills all three fields and returns 3, giving state 'O' and name
  // "boom.wav"; a name stops at its first blank.
  if (std::sscanf(line.c_str(), "%d %c %255s", &number, &stateField, nameField) != 3)
    return false;
  state = stateField;
  name = nameField;
  return true;
}

void ReadSoundList(SoundEffectManager &manager, std::istream &list, const SoundLog &log, Language language) {
  int slot = 0;
  std::string whole;
  while (slot < kSoundSlots && std::getline(list, whole)) {
    // A line longer than the limit comes in pieces, each read as a line of its own.
    for (size_t at = 0; slot < kSoundSlots && (at < whole.size() || at == 0); at += kLineLimit) {
      const std::string line = whole.substr(at, kLineLimit);
      SoundEffectEntry &entry = manager.Slots[slot];
      char state = 0;
      std::string name;
      // Blank pieces, pieces starting with ';' and pieces that do not parse leave the slot count
      // where it is.
      if (line.empty() || line[0] == ';' || !ParseSoundLine(line, state, name))
        continue;
      entry.State = state;
      entry.File = MakeAbsolutePath(name);
      // Only a line marked 'O' moves on to the next slot.
      if (state != 'O')
        continue;
      if (!manager.Device->LoadSound(entry.File, entry.Id)) {
        // A sound that fails to load keeps its slot but is marked 'N', so PlaySoundEffect skips
        // it; it still counts toward Loaded.
        entry.State = 'N';
        char text[kLineLimit + 96];
        std::snprintf(text, sizeof text,
                      IsFrench(language) ? "Erreur Chargement Son:%d(%d) - %s --> %c - %d"
                                         : "Error Loading Sound:%d(%d) - %s --> %c - %d",
                      slot, entry.Id, entry.File.c_str(), entry.State, 0);
        if (log)
          log(text);
      }
      ++slot;
    }
  }
  manager.Loaded = slot;
}

} // namespace

int InitSoundEffects(SoundEffectManager &manager, std::unique_ptr<AudioOutput> output,
                     const std::string &listPath, const SoundLog &log, Language language) {
  // Releasing first drops any device from an earlier call before the slots are cleared.
  ReleaseSoundEffects(manager);
  manager.Slots = {};
  manager.Device = std::make_unique<CSoundManager>(std::move(output));
  if (!manager.Device->Start()) {
    ReleaseSoundEffects(manager);
    return 0;
  }
  manager.Ready = 1;
  const RegularFileText file = ReadRegularFileText(listPath, kMostListBytes);
  if (!file.Ok) {
    // A list that cannot be opened fails without a message, while other read failures are logged;
    // either way the device stays started and Ready stays 1.
    if (log && file.Failure != RegularFileFailure::CannotOpen)
      log((IsFrench(language) ? "Liste des sons illisible : " : "The sound list could not be read: ") +
          listPath + " (" + file.Message + ")");
    return 0;
  }
  std::istringstream list(file.Text);
  ReadSoundList(manager, list, log, language);
  if (manager.Loaded < kSoundsNeeded) {
    // An empty list, or one cut short, would otherwise silence the effects without a word.
    if (log)
      log((IsFrench(language)
               ? "La liste des sons " + listPath + " ne donne que " + std::to_string(manager.Loaded) +
                     " sons sur les " + std::to_string(kSoundsNeeded) +
                     " nécessaires : les effets sonores sont coupés."
               : "The sound list " + listPath + " gives " + std::to_string(manager.Loaded) +
                     " sounds of the " + std::to_string(kSoundsNeeded) +
                     " needed: the sound effects are off."));
    ReleaseSoundEffects(manager);
    return 0;
  }
  return 1;
}

void ReleaseSoundEffects(SoundEffectManager &manager) {
  manager.Device.reset();
  manager.Loaded = 0;
  manager.Ready = 0;
}

void PlaySoundEffect(SoundEffectManager &manager, int slot, bool silent, int volume) {
  if (manager.Ready == 0 || !manager.Device || silent || slot < 0 || slot >= kSoundSlots)
    return;
  SoundEffectEntry &entry = manager.Slots[slot];
  if (entry.State != 'O')
    return;
  CSoundManager &device = *manager.Device;
  // A volume at or below kSoundVolumeOff stops the slot's sound instead of playing it.
  if (volume <= kSoundVolumeOff) {
    device.Stop(entry.Id);
    return;
  }
  device.ResetFade(entry.Id);
  device.SetVolume(entry.Id, volume);
  device.PlayOnce(entry.Id);
  entry.Volume = volume;
  device.Play(entry.Id);
}

} // namespace quorbel

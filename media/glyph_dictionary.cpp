/*
 * Keeps a fixed ring of glyph slots, each holding a feature vector, a value and a used flag. It
 * loads and saves the ring as text, one number per line, and finds the used slot nearest to given
 * features. AddGlyphToDico overwrites slots in turn from NextSlot and wraps at kDicoSlots, so once
 * every slot is full the oldest entry is replaced first. The text holds NextSlot and then, for
 * each slot, its value, its used flag and its features. LoadDico clears first, so a short or
 * missing file leaves every slot after the cut unused.
 */
#include "media/glyph_dictionary.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace quorbel {

namespace {

// Far above a full dictionary written as text.
constexpr uint64_t kMostDicoBytes = uint64_t{16} << 20;

// The whole line as a number, else not a number ("-1.#IND00" is not -1).
double ReadNumber(std::string_view line) {
  // Trailing CR, spaces and tabs are stripped, along with leading spaces and tabs, so CRLF files
  // parse the same as LF files.
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
    line.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  // The number must fill the whole trimmed line. "12x" and an empty line both give NaN.
  if (error != std::errc() || end != line.data() + line.size() || line.empty())
    return std::numeric_limits<double>::quiet_NaN();
  return value;
}

int32_t ReadInt(std::string_view line) {
  const double value = ReadNumber(line);
  // NaN, infinities and values outside int32 become 0. Otherwise the cast truncates toward zero,
  // so "2.9" gives 2.
  if (!std::isfinite(value) || value < INT32_MIN || value > INT32_MAX)
    return 0;
  return static_cast<int32_t>(value);
}

} // namespace

void ClearDico(Dico &dico) {
  // Only the used flags are reset; the old values and features stay in place, ignored until a slot
  // is marked used again.
  dico.NextSlot = 0;
  for (DicoSlot &slot : dico.Slots)
    slot.Used = 0;
}

void LoadDico(Dico &dico, const std::string &path) {
  ClearDico(dico);
  const RegularFileText file = ReadRegularFileText(path, kMostDicoBytes);
  if (!file.Ok)
    return;
  std::istringstream in(file.Text);
  std::string line;
  if (!std::getline(in, line))
    return;
  // NextSlot is taken as read and may be out of range; AddGlyphToDico restarts it at 0 in that
  // case.
  dico.NextSlot = ReadInt(line);
  for (DicoSlot &slot : dico.Slots) {
    if (!std::getline(in, line))
      return;
    slot.Value = ReadInt(line);
    if (!std::getline(in, line))
      return;
    slot.Used = ReadInt(line);
    for (float &feature : slot.Features) {
      if (!std::getline(in, line)) {
        slot.Used = 0; // a slot cut short is not one
        return;
      }
      feature = static_cast<float>(ReadNumber(line));
    }
  }
}

AtomicWriteResult SaveDico(const Dico &dico, const std::string &path) {
  std::string text;
  // to_chars, not printf: its "." holds whatever LC_NUMERIC the desktop set.
  const auto line = [&text](auto value) {
    char number[64];
    std::to_chars_result written;
    if constexpr (std::is_floating_point_v<decltype(value)>)
      written = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 6);
    else
      written = std::to_chars(number, number + sizeof number, value);
    text.append(number, written.ptr);
    text += "\r\n";
  };
  line(dico.NextSlot);
  for (const DicoSlot &slot : dico.Slots) {
    line(slot.Value);
    line(slot.Used);
    for (const float feature : slot.Features)
      line(static_cast<double>(feature));
  }
  return WriteFileAtomically(path, text);
}

void AddGlyphToDico(Dico &dico, const GlyphFeatures &features, int value) {
  // A NextSlot out of range, for example one loaded from a file, restarts the ring at slot 0.
  if (dico.NextSlot < 0 || dico.NextSlot >= kDicoSlots)
    dico.NextSlot = 0;
  DicoSlot &slot = dico.Slots[static_cast<size_t>(dico.NextSlot)];
  slot.Features = features;
  slot.Value = value;
  slot.Used = 1;
  // After the last slot it wraps back to 0.
  dico.NextSlot = (dico.NextSlot + 1) % kDicoSlots;
}

bool IsKnownDistance(float distance) { return distance <= kMostGlyphDistance; }

NearestGlyph FindNearestGlyph(const Dico &dico, const GlyphFeatures &features) {
  NearestGlyph nearest;
  float best = std::numeric_limits<float>::infinity();
  // Only slots marked exactly 1 count. The distance is the squared Euclidean sum, so no square
  // root is taken.
  for (int s = 0; s < kDicoSlots; ++s) {
    const DicoSlot &slot = dico.Slots[static_cast<size_t>(s)];
    if (slot.Used != 1)
      continue;
    float sum = 0;
    for (int i = 0; i < kGlyphFeatures; ++i) {
      const float d = features[static_cast<size_t>(i)] - slot.Features[static_cast<size_t>(i)];
      sum += d * d;
    }
    if (sum < best) { // a not-a-number sum never wins
      best = sum;
      nearest.Slot = s;
    }
  }
  // Distance is the squared sum of the best slot, or infinity when no slot is used. A match beyond
  // kMostGlyphDistance is reported with Slot -2. With no used slot, Slot keeps its starting value.
  nearest.Distance = best;
  if (nearest.Slot >= 0 && !IsKnownDistance(best))
    nearest.Slot = -2;
  return nearest;
}

} // namespace quorbel

/*
 * Keeps colour and alpha keys in two independent lists and blends each on its own when asked for a
 * colour. The setters clamp times and then sort, which the lookup depends on: it scans forward for
 * the first key at or after the requested time.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace pursuit {

Gradient::Gradient(Color from, Color to) {
  SetKeys({{from, 0.f}, {to, 1.f}}, {{from.a, 0.f}, {to.a, 1.f}});
}

namespace {
// A handful of keys, some set every frame: an insertion sort keeps equal times in
// order without the buffer std::stable_sort allocates.
template <typename Keys>
void SortByTime(Keys& keys) {
  for (size_t i = 1; i < keys.size(); ++i) {
    // The strict comparison stops at an equal time, which keeps such keys in the order given.
    for (size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j)
      std::swap(keys[j], keys[j - 1]);
  }
}
}  // namespace

void Gradient::SetColorKey(size_t index, GradientColorKey key) {
  if (index >= colorKeys_.size()) return;
  key.time = std::clamp(key.time, 0.f, 1.f);
  colorKeys_[index] = key;
  // Sorting can move the key to another index: with times 0, 0.5 and 1, setting key 0 to time 0.7
  // leaves it at index 1.
  SortByTime(colorKeys_);
}

void Gradient::SetAlphaKey(size_t index, GradientAlphaKey key) {
  if (index >= alphaKeys_.size()) return;
  key.time = std::clamp(key.time, 0.f, 1.f);
  alphaKeys_[index] = key;
  SortByTime(alphaKeys_);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  for (auto& k : colorKeys) k.time = std::clamp(k.time, 0.f, 1.f);
  for (auto& k : alphaKeys) k.time = std::clamp(k.time, 0.f, 1.f);
  SortByTime(colorKeys);
  SortByTime(alphaKeys);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

namespace {
// Piecewise-linear lookup between sorted keys, holding the end values outside them.
template <typename Key, typename Get, typename Mix>
auto Sample(const std::vector<Key>& keys, float t, Get get, Mix mix) {
  // The list must not be empty; Evaluate checks that before calling.
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    // Two keys at the same time make a hard step: with A and B both at 0.5, t = 0.5 gives A and
    // anything just after blends on from B.
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
      return mix(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  Color out = kWhite;
  if (!colorKeys_.empty()) {
    out = Sample(
        colorKeys_, t, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
  }
  // The alpha inside the colour keys is dropped; alpha comes from its own keys, or is 1 without
  // them. Alpha keys 1 at 0 and 0 at 1 give 0.75 at t = 0.25.
  out.a = 1.f;
  if (!alphaKeys_.empty()) {
    out.a = Sample(
        alphaKeys_, t, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
  }
  return out;
}

}  // namespace pursuit

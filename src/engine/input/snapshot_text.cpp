/*
 * Turns one InputSnapshot into a line of space-separated fields and back. Writer and parser walk
 * the same fields in the same order: frame length, three key sets, flags, touches, pads, attitude.
 * Fields have no labels, so a change to one side needs the same change on the other. Counts and
 * flags come before the optional parts they govern, which tells the parser how many fields to
 * expect. The parser refuses values out of range instead of clamping them.
 */
#include "engine/input/snapshot_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace pursuit {
namespace {

// Bit n stands for the key with value n. With A (1) and D (4) held, nibble 1 is 1 and nibble 0 is
// 2, giving "12".
void AppendKeySet(const KeySet& set, std::string& out) {
  // Hex digits from the highest nibble down, leading zeros dropped.
  constexpr int kNibbles = (kKeyCount + 3) / 4;
  bool started = false;
  for (int n = kNibbles - 1; n >= 0; --n) {
    unsigned v = 0;
    for (int b = 3; b >= 0; --b) {
      const int bit = n * 4 + b;
      v = v << 1 | (bit < kKeyCount && set[static_cast<size_t>(bit)] ? 1u : 0u);
    }
    // The lowest nibble is written even when zero, so an empty set becomes "0" and the field is
    // never missing.
    if (v == 0 && !started && n > 0) continue;
    started = true;
    out += "0123456789abcdef"[v];
  }
}

// Writes the leading space too, so callers add none. "{}" gives the shortest text that reads back
// as the same value; the separate float overload keeps 0.1f as "0.1" instead of the longer digits
// of its double conversion.
void AppendFloat(double v, std::string& out) { fmt::format_to(std::back_inserter(out), " {}", v); }
void AppendFloat(float v, std::string& out) { fmt::format_to(std::back_inserter(out), " {}", v); }

// Splits a line at single spaces without copying: tokens are views into the line, which must
// outlive them. Next fails at the end and also on an empty token, so a doubled space is refused.
class Tokens {
 public:
  explicit Tokens(std::string_view line) : rest_(line) {}
  bool Next(std::string_view& token) {
    if (rest_.empty()) return false;
    const size_t space = rest_.find(' ');
    token = rest_.substr(0, space);
    rest_ = space == std::string_view::npos ? std::string_view{} : rest_.substr(space + 1);
    return !token.empty();
  }
  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Succeeds only if the whole token is consumed, so "12x" fails. The base applies to integers only.
template <typename T>
bool ParseNumber(std::string_view token, T& out, int base = 10) {
  const char* end = token.data() + token.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>) {
    r = std::from_chars(token.data(), end, out);
    // from_chars accepts "inf" and "nan". NaN has to stop here, since it compares false with
    // everything and would slip through the callers' range checks.
    if (r.ec == std::errc{} && !std::isfinite(out)) return false;
  } else {
    r = std::from_chars(token.data(), end, out, base);
  }
  return r.ec == std::errc{} && r.ptr == end;
}

// Reverses AppendKeySet: the last digit is nibble 0, so in "12" the 1 sets bit 4 and the 2 sets
// bit 1. After a failure `out` may be partly filled.
bool ParseKeySet(std::string_view token, KeySet& out) {
  constexpr size_t kMaxDigits = (kKeyCount + 3) / 4;
  if (token.empty() || token.size() > kMaxDigits) return false;
  out.reset();
  for (size_t i = 0; i < token.size(); ++i) {
    unsigned v = 0;
    if (!ParseNumber(token.substr(i, 1), v, 16)) return false;
    const int nibble = static_cast<int>(token.size() - 1 - i);
    for (int b = 0; b < 4; ++b) {
      if (!(v >> b & 1u)) continue;
      const int bit = nibble * 4 + b;
      if (bit >= kKeyCount) return false;  // a key this game does not have
      out[static_cast<size_t>(bit)] = true;
    }
  }
  return true;
}

}  // namespace

void AppendSnapshotLine(const InputSnapshot& s, std::string& out) {
  out += 'f';
  AppendFloat(s.deltaTime, out);
  out += ' ';
  AppendKeySet(s.keysHeld, out);
  out += ' ';
  AppendKeySet(s.keysDown, out);
  out += ' ';
  AppendKeySet(s.keysUp, out);
  const unsigned flags =
      (s.hasFocus ? 1u : 0u) | (s.focusChanged ? 2u : 0u) | (s.gyroAvailable ? 4u : 0u);
  fmt::format_to(std::back_inserter(out), " {:x} {}", flags, s.touchCount);
  for (int i = 0; i < s.touchCount && i < kMaxTouches; ++i) {
    const Touch& t = s.touches[static_cast<size_t>(i)];
    fmt::format_to(std::back_inserter(out), " {} {}", t.id, static_cast<int>(t.phase));
    AppendFloat(t.position.x, out);
    AppendFloat(t.position.y, out);
    AppendFloat(t.deltaPosition.x, out);
    AppendFloat(t.deltaPosition.y, out);
  }
  // Three bits per pad, pad 0 lowest. Pad 0 connected (1) and pad 1 connected and just added (3 <<
  // 3) give 0x19.
  unsigned padFlags = 0;
  for (int p = 0; p < kMaxPads; ++p) {
    const PadState& pad = s.pads[static_cast<size_t>(p)];
    const unsigned f = (pad.connected ? 1u : 0u) | (pad.added ? 2u : 0u) | (pad.removed ? 4u : 0u);
    padFlags |= f << (3 * p);
  }
  fmt::format_to(std::back_inserter(out), " {:x}", padFlags);
  for (const PadState& pad : s.pads) {
    // A disconnected pad is represented by its flags alone; its buttons and axes read back as
    // zero.
    if (!pad.connected) continue;
    fmt::format_to(std::back_inserter(out), " {:x} {:x} {:x}", pad.held, pad.down, pad.up);
    for (float a : pad.axes) AppendFloat(a, out);
  }
  if (s.gyroAvailable) {
    AppendFloat(s.gyroAttitude.x, out);
    AppendFloat(s.gyroAttitude.y, out);
    AppendFloat(s.gyroAttitude.z, out);
    AppendFloat(s.gyroAttitude.w, out);
  }
}

// Resets `out` first, so whatever the line omits keeps its default. On failure `error` names the
// field and `out` holds what was read up to there, so it should be used only after true.
bool ParseSnapshotLine(std::string_view line, InputSnapshot& out, std::string& error) {
  out = InputSnapshot{};
  Tokens tokens(line);
  std::string_view t;
  auto fail = [&](std::string_view what) {
    error = fmt::format("bad {}", what);
    return false;
  };
  if (!tokens.Next(t) || t != "f") return fail("frame mark");
  if (!tokens.Next(t) || !ParseNumber(t, out.deltaTime) || out.deltaTime < 0.0 ||
      out.deltaTime > 10.0) {
    return fail("frame length");
  }
  if (!tokens.Next(t) || !ParseKeySet(t, out.keysHeld)) return fail("held keys");
  if (!tokens.Next(t) || !ParseKeySet(t, out.keysDown)) return fail("pressed keys");
  if (!tokens.Next(t) || !ParseKeySet(t, out.keysUp)) return fail("released keys");
  unsigned flags = 0;
  // Three flags are defined, so anything above 7 carries an unknown bit.
  if (!tokens.Next(t) || !ParseNumber(t, flags, 16) || flags > 7u) return fail("flags");
  out.hasFocus = flags & 1u;
  out.focusChanged = flags & 2u;
  out.gyroAvailable = flags & 4u;
  // The count is checked before the loop, which uses it to index the fixed touch array.
  if (!tokens.Next(t) || !ParseNumber(t, out.touchCount) || out.touchCount < 0 ||
      out.touchCount > kMaxTouches) {
    return fail("touch count");
  }
  for (int i = 0; i < out.touchCount; ++i) {
    Touch& touch = out.touches[static_cast<size_t>(i)];
    int phase = 0;
    if (!tokens.Next(t) || !ParseNumber(t, touch.id) || touch.id < 0 || touch.id > 1000) {
      return fail("touch id");
    }
    // 3 is TouchPhase::Ended, the last phase; adding a phase means raising this limit, as the cast
    // below checks nothing.
    if (!tokens.Next(t) || !ParseNumber(t, phase) || phase < 0 || phase > 3) {
      return fail("touch phase");
    }
    touch.phase = static_cast<TouchPhase>(phase);
    float* values[] = {&touch.position.x, &touch.position.y, &touch.deltaPosition.x,
                       &touch.deltaPosition.y};
    for (float* v : values) {
      if (!tokens.Next(t) || !ParseNumber(t, *v) || std::fabs(*v) > 1e6f) {
        return fail("touch position");
      }
    }
  }
  unsigned padFlags = 0;
  // With four pads the flags fill 12 bits; any bit above those is refused.
  if (!tokens.Next(t) || !ParseNumber(t, padFlags, 16) || padFlags >> (3 * kMaxPads) != 0) {
    return fail("pad flags");
  }
  constexpr unsigned kButtonMask = (1u << kPadButtonCount) - 1u;
  for (int p = 0; p < kMaxPads; ++p) {
    PadState& pad = out.pads[static_cast<size_t>(p)];
    const unsigned f = padFlags >> (3 * p) & 7u;
    pad.connected = f & 1u;
    pad.added = f & 2u;
    pad.removed = f & 4u;
    if (!pad.connected) continue;
    uint16_t* sets[] = {&pad.held, &pad.down, &pad.up};
    for (uint16_t* set : sets) {
      // Read into a wider type so that excess bits are still there for the mask to find; the cast
      // to 16 bits would drop them silently. Fifteen buttons make the mask 0x7fff.
      unsigned v = 0;
      if (!tokens.Next(t) || !ParseNumber(t, v, 16) || (v & ~kButtonMask) != 0) {
        return fail("pad buttons");
      }
      *set = static_cast<uint16_t>(v);
    }
    for (float& a : pad.axes) {
      if (!tokens.Next(t) || !ParseNumber(t, a) || a < -1.f || a > 1.f) return fail("pad axis");
    }
  }
  if (out.gyroAvailable) {
    float* q[] = {&out.gyroAttitude.x, &out.gyroAttitude.y, &out.gyroAttitude.z,
                  &out.gyroAttitude.w};
    for (float* v : q) {
      // Components of a unit quaternion lie within -1..1; the small margin admits values that
      // rounding has pushed just past it.
      if (!tokens.Next(t) || !ParseNumber(t, *v) || std::fabs(*v) > 1.0001f) {
        return fail("gyroscope attitude");
      }
    }
  }
  // Leftover fields mean the line disagrees with its own counts and flags, so the frame is
  // refused.
  if (!tokens.done()) return fail("end of frame (extra fields)");
  return true;
}

}  // namespace pursuit

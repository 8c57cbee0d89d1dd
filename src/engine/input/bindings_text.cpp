/*
 * Turns a bindings table into text, one line per action, and reads such text back over a table
 * that already exists. Writing walks the actions and hands their sources to SourceToken. Reading
 * cuts the text into lines, and ApplyLine looks up the action, parses the tokens with ParseSource
 * and ParseDeadZone, and changes the action last, so a refused line leaves it as it was. Text can
 * alter the actions a table has but cannot add new ones.
 */
#include "engine/input/bindings_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/log.h"

namespace pursuit {
namespace {

constexpr size_t kMaxTextSize = 16 * 1024;

// Strips '\r' too, so text with CRLF line ends reads the same. The result is a view into the
// caller's text, not a copy.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// Gives "-key:A" for a key pushing an axis down and "+key:D" for one pushing it up, but plain
// "key:Space" on a button action. Dropping the plus loses nothing, because ParseSource takes a
// missing sign as +1; a minus is written in all cases.
std::string SourceToken(const InputSource& s, ActionKind kind) {
  std::string_view device;
  std::string_view name;
  switch (s.type) {
    case InputSource::Type::Key:
      device = "key";
      name = KeyName(static_cast<Key>(s.code));
      break;
    case InputSource::Type::PadButton:
      device = "pad";
      name = PadButtonName(static_cast<PadButton>(s.code));
      break;
    case InputSource::Type::PadAxis:
      device = "axis";
      name = PadAxisName(static_cast<PadAxis>(s.code));
      break;
  }
  // Keys and buttons carry a sign only where it means something: on axes.
  const bool signed_ = kind == ActionKind::Axis && s.type != InputSource::Type::PadAxis;
  const char* sign = s.sign < 0 ? "-" : (signed_ ? "+" : "");
  return fmt::format("{}{}:{}", sign, device, name);
}

// Splits "-key:A" into sign -1, device "key" and name "A". A token without a colon, an unknown
// device or an unknown name gives nullopt.
std::optional<InputSource> ParseSource(std::string_view token) {
  int8_t sign = 1;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    sign = token.front() == '-' ? -1 : 1;
    token.remove_prefix(1);
  }
  const size_t colon = token.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view device = token.substr(0, colon);
  const std::string_view name = token.substr(colon + 1);
  if (device == "key") {
    if (auto k = KeyFromName(name)) return InputSource::FromKey(*k, sign);
  } else if (device == "pad") {
    if (auto b = PadButtonFromName(name)) return InputSource::FromPad(*b, sign);
  } else if (device == "axis") {
    if (auto a = PadAxisFromName(name)) return InputSource::FromAxis(*a, sign);
  }
  return std::nullopt;
}

// The number must fill the whole token, so "0.2x" is refused. from_chars accepts "nan" and "inf",
// hence the finite test, and 1 is out of range because ApplyDeadZone divides by 1 - deadZone.
std::optional<float> ParseDeadZone(std::string_view value) {
  float v = 0.f;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (ec != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  if (!std::isfinite(v) || v < 0.f || v >= 1.f) return std::nullopt;
  return v;
}

// Applies one line; answers why it was refused, or empty when applied.
std::string ApplyLine(InputBindings& bindings, std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return "no action name";
  const std::string_view name = Trim(line.substr(0, colon));
  InputAction* action = bindings.Find(name);
  if (!action) return fmt::format("unknown action '{}'", name);
  // Collected aside first: the returns below may leave half way through a line, and the action
  // must not end up with part of it.
  std::vector<InputSource> sources;
  std::optional<float> deadZone;
  std::string_view rest = line.substr(colon + 1);
  while (!(rest = Trim(rest)).empty()) {
    const size_t space = rest.find_first_of(" \t");
    const std::string_view token = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);
    // Tested before ParseSource, which would find the colon and refuse "deadzone" as an unknown
    // device. If the token is repeated, the last one counts.
    if (token.starts_with("deadzone:")) {
      deadZone = ParseDeadZone(token.substr(9));
      if (!deadZone) return fmt::format("bad dead zone '{}'", token);
      continue;
    }
    const std::optional<InputSource> source = ParseSource(token);
    if (!source) return fmt::format("unknown source '{}'", token);
    if (sources.size() == kMaxSourcesPerAction) return "too many sources";
    sources.push_back(*source);
  }
  // Replaces the list rather than adding to it. A line with a name and a colon but no sources
  // unbinds the action; without a dead zone token the old dead zone stays.
  action->sources = std::move(sources);
  if (deadZone) action->deadZone = *deadZone;
  return {};
}

}  // namespace

std::string BindingsToText(const InputBindings& bindings) {
  std::string out;
  for (const InputAction& a : bindings.actions()) {
    out += a.name;
    out += ':';
    for (const InputSource& s : a.sources) {
      out += ' ';
      out += SourceToken(s, a.kind);
    }
    // "{}" writes the shortest digits that read back as the same float, so saving and loading does
    // not shift the value.
    out += fmt::format(" deadzone:{}\n", a.deadZone);
  }
  return out;
}

int ApplyBindingsText(InputBindings& bindings, std::string_view text) {
  if (text.size() > kMaxTextSize) {
    log::Dev("input bindings: stored table of {} bytes refused, keeping the current one",
             text.size());
    return 0;
  }
  int applied = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack its newline; the rest then becomes empty and the loop ends.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Blank and '#' lines are counted too, so the logged number matches the line's place in the
    // text.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::string why = ApplyLine(bindings, line);
    if (why.empty()) {
      ++applied;
    } else {
      log::Dev("input bindings: line {} ignored ({})", lineNumber, why);
    }
  }
  return applied;
}

}  // namespace pursuit

/*
 * Turns pattern text into note events. One tokenizer splits steps at spaces and, within a step,
 * chords at '+'; CountSteps uses it too, so its count agrees with the steps ParseSteps numbers.
 * Tokens are read left to right because a hold lengthens the event appended last.
 */
#include "engine/audio/synth/pattern.h"

#include <cctype>

namespace pursuit::synth {
namespace {

// Calls fn for each non-empty run between separators; white space separates too, whatever sep is.
// Repeated separators collapse, so "C4++E4" has two parts and a lone "+" has none.
template <typename Fn>
void ForEachToken(std::string_view text, char sep, Fn&& fn) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == sep || std::isspace(static_cast<unsigned char>(text[i]))))
      ++i;
    size_t j = i;
    while (j < text.size() && text[j] != sep && !std::isspace(static_cast<unsigned char>(text[j])))
      ++j;
    if (j > i) fn(text.substr(i, j - i));
    i = j;
  }
}

std::optional<int> DrumLetter(char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'k': return static_cast<int>(Drum::Kick);
    case 's': return static_cast<int>(Drum::Snare);
    case 'h': return static_cast<int>(Drum::HiHat);
    case 'o': return static_cast<int>(Drum::OpenHat);
    case 'c': return static_cast<int>(Drum::Clap);
    case 't': return static_cast<int>(Drum::Tom);
    default: return std::nullopt;
  }
}

}  // namespace

// Reads a letter, an optional # or b, an optional minus and exactly one digit. "Bb-1" becomes (-1
// + 1) * 12 + 10 = 10, while "C10" is refused for its second digit.
std::optional<int> ParseNoteName(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  // Semitones above C, not above A, because the octave number changes at C.
  static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kOffsets[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  bool negative = false;
  if (i < name.size() && name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= name.size() || i + 1 < name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
    return std::nullopt;
  const int octave = (name[i] - '0') * (negative ? -1 : 1);
  const int midi = (octave + 1) * 12 + semitone;
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

int CountSteps(std::string_view steps) {
  int n = 0;
  ForEachToken(steps, ' ', [&](std::string_view) { ++n; });
  return n;
}

bool ParseSteps(std::string_view steps, bool drums, int firstStep, std::vector<NoteEvent>& out,
                std::string& error) {
  bool ok = true;
  int step = firstStep;
  // A hold after a rest or at the very start holds nothing.
  bool holding = false;
  ForEachToken(steps, ' ', [&](std::string_view token) {
    // Each token takes a step number, even a rest, a hold or a bad one, so the tokens after it
    // keep their time.
    const int here = step++;
    if (token == ".") {
      holding = false;
      return;
    }
    if (token == "-") {
      if (holding && !out.empty()) ++out.back().lengthSteps;
      return;
    }
    NoteEvent e;
    e.step = here;
    std::string_view body = token;
    if (!drums && body.back() == '!') {
      e.velocity = 1.f;
      body.remove_suffix(1);
    }
    bool tokenOk = !body.empty();
    ForEachToken(body, '+', [&](std::string_view part) {
      std::optional<int> n;
      if (drums) {
        if (part.size() == 1) n = DrumLetter(part[0]);
        // One upper-case letter accents the whole step, as velocity belongs to the event and not
        // to the single hit.
        if (n && std::isupper(static_cast<unsigned char>(part[0]))) e.velocity = 1.f;
      } else {
        n = ParseNoteName(part);
      }
      if (n) {
        e.notes.push_back(*n);
      } else {
        tokenOk = false;
      }
    });
    // A lone "+" or "!" ends here with no notes. One bad part drops the whole chord, and clearing
    // holding keeps a following '-' from stretching the note before it.
    if (!tokenOk || e.notes.empty()) {
      if (ok) error = "step " + std::to_string(here) + ": \"" + std::string(token) + "\"";
      ok = false;
      holding = false;
      return;
    }
    out.push_back(std::move(e));
    // Drum hits cannot be held; '-' in a drum track just takes up a step.
    holding = !drums;
  });
  return ok;
}

}  // namespace pursuit::synth

#pragma once
// The game's texts carry colour tags: "<color=#RRGGBB>" or "<color=#RRGGBBAA>"
// up to "</color>", nested as deep as wanted. A tag that is malformed or never
// closed (and a close without its open) is shown as the plain text it is, so a
// typo in a text is visible instead of swallowing what follows.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace pursuit {

struct StyledChar {
  uint32_t codepoint = 0;
  // Inside a colour tag: `color` replaces the text's own colour (its alpha is
  // still multiplied by the text's alpha, so fades reach tagged words too).
  bool tagged = false;
  Color color = kWhite;
};

class RichText {
 public:
  // Decodes `source`; with `tags` false every '<' is plain text. Reuses its
  // buffers, so reparsing a text of the same length does not allocate.
  void Parse(std::string_view source, bool tags = true);
  const std::vector<StyledChar>& chars() const { return chars_; }
  // Room for texts of up to `length` characters and `tags` colour tags.
  void Reserve(size_t length, size_t tags);

 private:
  struct Tag {
    size_t begin = 0;
    size_t end = 0;  // one past '>'
    bool open = false;
    bool matched = false;
    Color color = kWhite;
  };
  void FindTags(std::string_view source);
  void MatchTags();

  std::vector<StyledChar> chars_;
  std::vector<Tag> tags_;
  std::vector<size_t> stack_;
};

// "#RRGGBB" or "#RRGGBBAA" (either case) to a colour; false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace pursuit

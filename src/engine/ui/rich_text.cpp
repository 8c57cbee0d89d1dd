/*
 * Turns tagged UTF-8 text into a flat list of characters, each with the colour in force. Parse
 * first finds everything shaped like a tag, then pairs opens with closes, and only then decodes,
 * because an open tag can't be known to count until its close is seen. The tag list and the stack
 * of tag indices are shared by these steps, which must run in that order.
 */
#include "engine/ui/rich_text.h"

#include "engine/ui/utf8.h"

namespace pursuit {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only `text` is folded to lower case, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

// `out` is written only on success, so a failed parse leaves the caller's colour as it was.
bool ParseHexColor(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Six digits fill only the first three channels, which leaves alpha at 1.
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // "80" gives 8 * 16 + 0 = 128, so the channel is 128 / 255, about 0.5.
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

void RichText::FindTags(std::string_view source) {
  tags_.clear();
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] != '<') continue;
    const std::string_view rest = source.substr(i);
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) break;  // no tag can start here or later
    const std::string_view body = rest.substr(0, close + 1);
    Tag tag;
    tag.begin = i;
    tag.end = i + body.size();
    if (StartsWithNoCase(body, "</color>") && body.size() == 8) {
      tag.open = false;
    } else if (StartsWithNoCase(body, "<color=") &&
               ParseHexColor(body.substr(7, body.size() - 8), tag.color)) {
      tag.open = true;
    } else {
      // The scan goes on at the next character, so in "<<color=#FF0000>" the second '<' still
      // starts a tag.
      continue;  // not a tag we know: plain text
    }
    tags_.push_back(tag);
    // Lands on the '>', and the loop's ++i then steps past it.
    i = tag.end - 1;
  }
}

// A close pairs with the nearest open still waiting. With two opens and one close, the inner open
// is matched and the outer one stays unmatched, so Parse shows it as text.
void RichText::MatchTags() {
  stack_.clear();
  for (size_t t = 0; t < tags_.size(); ++t) {
    if (tags_[t].open) {
      stack_.push_back(t);
    } else if (!stack_.empty()) {
      tags_[stack_.back()].matched = true;
      tags_[t].matched = true;
      stack_.pop_back();
    }
  }
}

void RichText::Reserve(size_t length, size_t tags) {
  chars_.reserve(length);
  tags_.reserve(tags);
  stack_.reserve(tags);
}

void RichText::Parse(std::string_view source, bool tags) {
  chars_.clear();
  tags_.clear();
  if (tags) {
    FindTags(source);
    MatchTags();
  }
  // MatchTags leaves the indices of unclosed opens here; without the clear they would colour the
  // text from its first character.
  stack_.clear();  // now the colours in force, innermost last
  size_t nextTag = 0;
  size_t pos = 0;
  while (pos < source.size()) {
    while (nextTag < tags_.size() && !tags_[nextTag].matched) ++nextTag;
    if (nextTag < tags_.size() && tags_[nextTag].begin == pos) {
      const Tag& tag = tags_[nextTag];
      if (tag.open) {
        stack_.push_back(nextTag);
      } else {
        stack_.pop_back();  // matched closes always have an open in force
      }
      pos = tag.end;
      ++nextTag;
      continue;
    }
    StyledChar ch;
    // Decoding moves `pos` past the character, which is what carries this loop forward.
    ch.codepoint = DecodeUtf8(source, pos);
    if (!stack_.empty()) {
      ch.tagged = true;
      ch.color = tags_[stack_.back()].color;
    }
    chars_.push_back(ch);
  }
}

}  // namespace pursuit

/*
 * Decodes numbers, length-prefixed strings and UTF-16 units by moving one position forward through
 * a span. The first error text doubles as the failed state, so once it is set each read returns
 * false. Failed reads do not rewind; errors in a length or character report where the item began.
 */
#include "progress/nrbf/byte_reader.h"

#include "progress/nrbf/utf8.h"

#include <fmt/format.h>

namespace pursuit::nrbf {

bool ByteReader::Fail(std::string_view what) { return Fail(what, pos_); }

bool ByteReader::Fail(std::string_view what, size_t at) {
  if (error_.empty()) error_ = fmt::format("offset {}: {}", at, what);
  return false;
}

bool ByteReader::Short(size_t bytes, std::string_view what) {
  // Keeps the first error and skips building a message that Fail would drop.
  if (failed()) return false;
  return Fail(fmt::format("stream ends inside {} ({} bytes needed, {} left)", what, bytes, remaining()));
}

bool ByteReader::Peek(uint8_t& out) const {
  // Records no error at the end of the data, so a caller can probe for more.
  if (failed() || remaining() == 0) return false;
  out = data_[pos_];
  return true;
}

bool ByteReader::String(std::string& out, std::string_view what) {
  const size_t start = pos_;
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    uint8_t b = 0;
    if (!U8(b, what)) return false;
    if (i == 4) {
      // The fifth byte carries the top 4 bits only.
      if (b > 0x07) return Fail(fmt::format("length of {} does not fit 31 bits", what), start);
      length |= uint32_t(b) << 28;
      break;
    }
    // Seven bits per byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300.
    length |= uint32_t(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  if (length > remaining()) {
    return Fail(fmt::format("{} claims {} bytes but only {} are left", what, length, remaining()),
                start);
  }
  std::string_view raw(reinterpret_cast<const char*>(data_.data() + pos_), length);
  // Advances by the stored byte count, whatever length the sanitized text has.
  pos_ += length;
  out = SanitizeUtf8(raw);
  return true;
}

bool ByteReader::CharUnit(uint16_t& out, std::string_view what) {
  const size_t start = pos_;
  uint8_t b0 = 0;
  if (!U8(b0, what)) return false;
  if (b0 < 0x80) {
    out = b0;
    return true;
  }
  size_t extra = 0;
  uint32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else return Fail(fmt::format("{} is not a UTF-8 encoded character", what), start);
  for (size_t i = 0; i < extra; ++i) {
    uint8_t b = 0;
    if (!U8(b, what)) return false;
    if ((b & 0xC0) != 0x80) return Fail(fmt::format("{} is not a UTF-8 encoded character", what), start);
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms (C1 81 would decode to 0x41) and surrogates.
  const uint32_t min = extra == 1 ? 0x80 : 0x800;
  if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return Fail(fmt::format("{} is not a UTF-8 encoded character", what), start);
  }
  out = static_cast<uint16_t>(cp);
  return true;
}

}  // namespace pursuit::nrbf

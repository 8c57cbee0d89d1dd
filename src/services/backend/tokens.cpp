/*
 * Draws random bytes from libsodium and turns them into printable ids and secrets, and hashes
 * secrets for storage and comparison. InitTokens() has to succeed before the generators are used.
 */
#include "services/backend/tokens.h"

#include <sodium.h>

#include <cstdlib>

namespace pursuit::games {
namespace {

// The buffer length includes the terminating NUL, which the resize cuts off: 32 bytes give 43
// characters, 16 give 22.
std::string RandomBase64Url(size_t bytes) {
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  std::string out(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(raw.data()),
                    raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(out.find('\0'));
  sodium_memzero(raw.data(), raw.size());
  return out;
}

std::string Hex(const unsigned char* p, size_t n) {
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), p, n);
  out.pop_back();
  return out;
}

}  // namespace

// sodium_init() returns 1 when already initialised, so repeated calls still succeed.
bool InitTokens() { return sodium_init() >= 0; }

std::string NewSessionToken() { return RandomBase64Url(32); }
std::string NewDeviceSecret() { return RandomBase64Url(32); }
std::string NewDeviceId() { return RandomBase64Url(16); }

std::string NewPlayerId() {
  unsigned char raw[8];
  randombytes_buf(raw, sizeof raw);
  return Hex(raw, sizeof raw);
}

std::string HashSecret(std::string_view secret) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(secret.data()),
                     secret.size(), nullptr, 0);
  return Hex(hash, sizeof hash);
}

// The length check returns early, which tells nothing here: HashSecret() results are all 64
// characters.
bool SameHash(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace pursuit::games

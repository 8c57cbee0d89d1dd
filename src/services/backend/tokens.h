#pragma once
// Random identifiers and the hashes the service stores instead of secrets (libsodium).
// Session tokens and device secrets carry 256 random bits, so a fast keyless hash
// (BLAKE2b-256) is enough to make a stolen database useless for signing in: there is
// no guessable password behind the hash to search for.
#include <string>
#include <string_view>

namespace pursuit::games {

// False when libsodium cannot start (no random source); nothing may be served then.
bool InitTokens();

std::string NewSessionToken();                    // 32 random bytes, base64url without padding
std::string NewDeviceSecret();                    // 32 random bytes, base64url without padding
std::string NewDeviceId();                        // 16 random bytes, base64url without padding
std::string NewPlayerId();                        // 8 random bytes, lowercase hex
std::string HashSecret(std::string_view secret);  // BLAKE2b-256, lowercase hex
// Compares two hashes in constant time.
bool SameHash(std::string_view a, std::string_view b);

}  // namespace pursuit::games

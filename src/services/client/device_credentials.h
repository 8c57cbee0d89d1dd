#pragma once
// The device's sign-in to a pursuit-server: a random device id and secret made once and
// kept in the preferences store, so the same player comes back after every launch.
// Whoever copies the preferences file can sign in as this player; the secret is never
// shown, logged or sent anywhere but to the configured server over HTTPS (or loopback).
#include <string>

#include "engine/store/prefs_store.h"

namespace pursuit::games {

struct DeviceCredentials {
  std::string deviceId;
  std::string secret;
};

inline constexpr const char* kDeviceIdKey = "GamesDeviceId";
inline constexpr const char* kDeviceSecretKey = "GamesDeviceSecret";

// The stored pair; a new one is made and stored when either is missing or malformed.
DeviceCredentials LoadOrCreateDeviceCredentials(PrefsStore& prefs);

}  // namespace pursuit::games

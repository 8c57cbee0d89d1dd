#pragma once
// The device's sign-in to a pursuit-server: a random device id and secret made once and
// kept in the preferences store, so the same player comes back after every launch.
// Whoever copies the preferences file can sign in as this player; the secret is never
// shown, logged or sent anywhere but to the configured server over HTTPS (or loopback).
#include <string>
#include <string_view>

#include "engine/store/prefs_store.h"

namespace pursuit::games {

struct DeviceCredentials {
  std::string deviceId;
  std::string secret;
};

// The preferences keys the pair is kept under; the game passes its stored-key
// table's (pref::kGamesDeviceId, pref::kGamesDeviceSecret in progress/pref_keys.h).
struct DeviceCredentialKeys {
  std::string_view deviceId;
  std::string_view secret;
};

// The stored pair; a new one is made and stored when either is missing or malformed.
DeviceCredentials LoadOrCreateDeviceCredentials(PrefsStore& prefs, DeviceCredentialKeys keys);

}  // namespace pursuit::games

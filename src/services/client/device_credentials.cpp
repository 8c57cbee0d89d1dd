/*
 * Returns the stored device id and secret, or makes, stores and returns a new pair.
 */
#include "services/client/device_credentials.h"

#include "services/backend/tokens.h"
#include "services/backend/validation.h"

namespace pursuit::games {

DeviceCredentials LoadOrCreateDeviceCredentials(PrefsStore& prefs, DeviceCredentialKeys keys) {
  DeviceCredentials c{prefs.GetString(keys.deviceId), prefs.GetString(keys.secret)};
  // One malformed half replaces both, so an old id is never paired with a new secret.
  if (IsValidDeviceId(c.deviceId) && IsValidSecret(c.secret)) return c;
  InitTokens();
  c = DeviceCredentials{NewDeviceId(), NewDeviceSecret()};
  prefs.SetString(keys.deviceId, c.deviceId);
  prefs.SetString(keys.secret, c.secret);
  prefs.Save();
  return c;
}

}  // namespace pursuit::games

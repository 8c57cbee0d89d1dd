#include "services/client/device_credentials.h"

#include "services/backend/tokens.h"
#include "services/backend/validation.h"

namespace pursuit::games {

DeviceCredentials LoadOrCreateDeviceCredentials(PrefsStore& prefs) {
  DeviceCredentials c{prefs.GetString(kDeviceIdKey), prefs.GetString(kDeviceSecretKey)};
  if (IsValidDeviceId(c.deviceId) && IsValidSecret(c.secret)) return c;
  InitTokens();
  c = DeviceCredentials{NewDeviceId(), NewDeviceSecret()};
  prefs.SetString(kDeviceIdKey, c.deviceId);
  prefs.SetString(kDeviceSecretKey, c.secret);
  prefs.Save();
  return c;
}

}  // namespace pursuit::games

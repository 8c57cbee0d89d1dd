#include "services/client/games_service.h"

#include "services/backend/tokens.h"

namespace pursuit::games {

// 128 random bits: two runs never share an id, on any device.
std::string NewRunId() {
  InitTokens();
  return NewDeviceId();
}

}  // namespace pursuit::games

#pragma once
// Carries out one decoded request against the backend for the player it is on behalf
// of, and says what to answer. The player id comes from a verified session, never from
// the request, so a player writes only its own scores, achievements, slots and friends.
#include <nlohmann/json.hpp>
#include <string>

#include "services/api/api_request.h"
#include "services/backend/games_backend.h"

namespace pursuit::games {

struct ApiResponse {
  int status = 200;
  nlohmann::json body;
  int retryAfterSeconds = 0;
};

// `playerId` is empty for a request without a session; `token` is the session's own
// token (for sign-out).
ApiResponse Dispatch(GamesBackend& backend, const api::ApiRequest& request,
                     const std::string& playerId, const std::string& token);

ApiResponse ErrorResponse(ErrorCode code, std::string_view message, int retryAfterSeconds = 0);

}  // namespace pursuit::games

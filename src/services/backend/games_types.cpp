/*
 * Turns each error code into a fixed lowercase string with static lifetime, which callers must not
 * free.
 */
#include "services/backend/games_types.h"

namespace pursuit::games {

const char* ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::None:
      return "ok";
    case ErrorCode::BadRequest:
      return "bad_request";
    case ErrorCode::Unauthorized:
      return "unauthorized";
    case ErrorCode::Forbidden:
      return "forbidden";
    case ErrorCode::NotFound:
      return "not_found";
    case ErrorCode::Conflict:
      return "conflict";
    case ErrorCode::TooLarge:
      return "too_large";
    case ErrorCode::RateLimited:
      return "rate_limited";
    case ErrorCode::Unavailable:
      return "unavailable";
    case ErrorCode::Internal:
      return "internal";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. Leaving out a default
  // case lets compilers warn when a new code is missing above.
  return "internal";
}

}  // namespace pursuit::games

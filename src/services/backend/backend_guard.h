#pragma once
// Inside the backend: runs one operation and turns storage faults into Unavailable,
// with the detail sent to the error sink rather than to the caller.
#include "services/backend/games_backend.h"

namespace pursuit::games {

template <class T, class F>
Result<T> GamesBackend::Guard(F&& body) {
  try {
    return body();
  } catch (const DbError& e) {
    if (errorSink_) errorSink_(e.what());
    return Result<T>::Fail(ErrorCode::Unavailable, "the games database is unavailable");
  } catch (const std::bad_alloc&) {
    return Result<T>::Fail(ErrorCode::Internal, "out of memory");
  }
}

// Shorthand for the checks every operation starts with.
template <class T>
Result<T> Bad(std::string message) {
  return Result<T>::Fail(ErrorCode::BadRequest, std::move(message));
}

}  // namespace pursuit::games

/*
 * Calls the pool manager's Reset at start, if there is a manager.
 */
#include "world/reset_on_load.h"

#include "world/pool_manager.h"

namespace pursuit {

void ResetOnLoad::Start() {
  if (PoolManager* pools = PoolManager::Instance()) pools->Reset();
}

}  // namespace pursuit

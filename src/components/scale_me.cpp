/*
 * Sets the local scale outright, to giantScale or to one, whatever it was before.
 */
#include "components/scale_me.h"

#include "engine/core/game_object.h"

namespace pursuit {

void ScaleMe::DoScale(bool status) {
  giant = status;
  transform().SetLocalScale(giant ? giantScale : kVecOne);
}

}  // namespace pursuit

#pragma once
// The options panel's online page (OnlineMenu) with its buttons: sign-in while signed
// out; the leaderboards, one stage's board, achievements, score sync, the cloud saves
// and the upload while signed in.
#include "engine/core/game_object.h"

namespace pursuit::content {

// Builds the page under `optionsPanel`, hidden, with its OnlineMenu on the panel;
// answers the page.
GameObject& BuildOnlinePage(GameObject& optionsPanel, GameObject& optionsList, bool portrait);

}  // namespace pursuit::content

// The trophy a run just found: into the trophy table, then onto the screen.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/artefact_popup.h"
#include "progress/general_manager.h"
#include "progress/trophy_manager.h"

namespace pursuit {

void GeneralManager::InstantiateTrophyCamera(std::string_view trophyName, MeshPtr mesh) {
  starMesh = mesh;
  log::Dev("Found: {}", trophyName);
  if (TrophyManager* trophies = TrophyManager::Instance())
    trophies->FoundTrophy(std::string(trophyName));
  // The game scene's popup waits switched off until a trophy is found.
  ArtefactPopup* popup = world().FindObjectOfType<ArtefactPopup>(true);
  if (!popup) return;
  popup->gameObject().SetActive(true);
  popup->AssignData(std::move(mesh), trophyName);
}

}  // namespace pursuit

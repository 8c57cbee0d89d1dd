// The camera zoom that follows the screen's orientation and the game's moments,
// the swap between the landscape and portrait canvases, and the video effects.
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_system.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"

namespace pursuit {

// Takes the orthographic size and field of view for the current orientation from GeneralManager
// and scales both by one factor. The first matching branch wins, so a menu outranks game over,
// which outranks slow motion, which outranks a warp zone. With an orthographic size of 20, slow
// motion asks for 25 and a warp zone for 7.5.
void GameManager::ScreenOrientation() {
  GeneralManager* general = GeneralManager::Instance();
  if (!general) return;
  wantedOrtho = general->currentOrtho();
  wantedFov = general->currentPerspective();
  float factor = 1.f;
  float damping = 0.3f;
  if (mainMenuPhase) {
    factor = menuPhase == MenuPhase::Stage ? 1.4f : 0.45f;
  } else if (run_.gameOver) {
    factor = 0.67f;
    damping = 0.6f;
  } else if (run_.timeMode == TimeMode::bulletTime || readyAndWaiting) {
    factor = 1.25f;
  } else if (run_.inWarpZone) {
    factor = 0.375f;
  }
  smoothTime = damping;
  wantedOrtho *= factor;
  wantedFov *= factor;

  Camera* cam = mainCam.get();
  if (!cam) return;
  // Only the orthographic size decides whether to ease. Once it is within 0.15 of its goal, both
  // values snap the rest of the way, and the title screen, a restart or an unfinished creation
  // snap at once.
  const bool ease = menuPhase != MenuPhase::Title &&
                    std::abs(cam->orthographicSize - wantedOrtho) > 0.15f &&
                    !general->RestartInProgress() && creationDone;
  if (ease) {
    // Unscaled time keeps the zoom moving while the game's time scale is slowed or zero.
    const float dt = world().time().unscaledDeltaTime();
    // One velocity shared by both, as the zoom has always moved.
    cam->orthographicSize =
        SmoothDamp(cam->orthographicSize, wantedOrtho, yVelocity, smoothTime, dt);
    cam->fieldOfView = SmoothDamp(cam->fieldOfView, wantedFov, yVelocity, smoothTime, dt);
  } else {
    cam->orthographicSize = wantedOrtho;
    cam->fieldOfView = wantedFov;
    general->DoRestart(false);
  }
}

void GameManager::CanvasSwap() {
  CanvasMenu* landscape = canvasLandscape.get();
  CanvasMenu* portrait = canvasPortrait.get();
  if (!landscape || !portrait) return;
  if (readyAndWaiting) {
    landscape->gameObject().SetActive(false);
    portrait->gameObject().SetActive(false);
    return;
  }
  const GeneralManager* general = GeneralManager::Instance();
  const bool wantPortrait = general && general->isPortrait();
  CanvasMenu& shown = wantPortrait ? *portrait : *landscape;
  CanvasMenu& hidden = wantPortrait ? *landscape : *portrait;
  // Leaving here when the right canvas is already up means the menu below is reopened only on a
  // real swap, not on each call.
  if (shown.gameObject().activeSelf() && !hidden.gameObject().activeSelf()) return;
  shown.gameObject().SetActive(true);
  hidden.gameObject().SetActive(false);
  // The canvas just shown may not have the current menu open, so the menu of the present phase is
  // opened again. Play itself has no menu to reopen.
  switch (menuPhase) {
    case MenuPhase::Title:
      MainMenu(true);
      break;
    case MenuPhase::Options:
      OptionsMenu(true);
      break;
    case MenuPhase::Car:
      CarsMenu(true);
      break;
    case MenuPhase::Stage:
      StageMenu(true);
      break;
    case MenuPhase::Paused:
      PauseMenu(true);
      break;
    case MenuPhase::Game:
      break;
  }
}

void GameManager::ApplyVideoEffects(int qualityLevel) {
  if (RenderSystem* render = world().system<RenderSystem>()) render->SetQualityLevel(qualityLevel);
  if (PostEffect* post = cameraPostProcess.get()) post->SetEnabled(paalla);
}

}  // namespace pursuit

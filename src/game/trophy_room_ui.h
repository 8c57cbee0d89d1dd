#pragma once
// The trophy room: every kind of trophy as a model on a grid, seen by the
// room's own camera. A tap or click on a model (or the keys and pad moving a
// highlight over the grid and Submit) brings it to the front with its name and
// count; the back button returns it, and from the room goes back to the game.
// Opening the room clears the new-trophy mark and reports the collector
// achievements.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/tween/tween_handle.h"

namespace pursuit {

class Camera;
class MeshRenderer;
class Text;
class TrophyRoomMesh;

class TrophyRoomUI : public Cloneable<TrophyRoomUI> {
 public:
  static TrophyRoomUI* Instance();

  std::vector<ObjectRef> landscape, portrait;  // the pages of each orientation
  int pageIndex = 0;
  Ref<Camera> myCamera;
  bool wasPortrait = false;
  float maxWideLandscapeOrtho = 17.f, sixteenToNineLandscapeOrtho = 20.f,
        fourToThreeLandscapeOrtho = 27.f;
  float landscapeOrtho = 20.f, portraitOrtho = 35.f;
  // The landscape canvas's room and close-up panels and texts, and the
  // portrait canvas's; every change goes to both, the shown one draws.
  ObjectRef roomPanel, closeupPanel;
  Ref<Text> trophyName, trophyCount;
  struct PanelSet {
    ObjectRef roomPanel, closeupPanel;
    Ref<Text> trophyName, trophyCount;
  };
  PanelSet portraitPanels;
  Ref<MeshRenderer> bgColor;  // the backdrop behind the model in front
  Color transpa{1.f, 1.f, 1.f, 0.7f};
  float duration = 0.7f;
  // The models, in kind order, and the frame that marks the one the keys chose.
  std::vector<Ref<TrophyRoomMesh>> models;
  ObjectRef highlight;
  int highlighted = 0;
  // How far a pointer's ray reaches into the room.
  float rayLength = 200.f;
  // The last collector achievement reported (none before the room opened).
  std::string reportedAchievement;

  void Browse(int dir);
  void CloseupPanel(const std::string& name);
  void RoomPanel();
  // The model under a screen point (pixels from the top left), or null.
  TrophyRoomMesh* ModelAt(Vec2 screenPoint) const;
  // Keys and pad: the highlight to the nearest model that way on the screen.
  void MoveHighlight(int right, int up);
  void GoBack();
  bool roomShown() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void ShowPage();
  void ShowRoom(bool room);
  void SetTexts(const std::string& name, const std::string& count);
  void FadeBackdrop(Color to);
  void ShowHighlight(bool on);
  void PlaceHighlight();
  void ReadPointer();
  void ReadKeys();
  TweenHandle fade_;
  bool keysUsed_ = false;
  Vec2 stickBefore_{0.f};
};

}  // namespace pursuit

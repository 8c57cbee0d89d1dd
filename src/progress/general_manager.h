#pragma once
// The progression manager that lives for the whole application: the car
// directory and the selected car, the selected stage, the screen-orientation
// metrics the cameras and menus read, the paint of the player's car and the
// save file of the directory.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "progress/car_data.h"

namespace pursuit {

struct SaveData;

class GeneralManager : public Cloneable<GeneralManager> {
 public:
  static GeneralManager* Instance();

  // --- the car directory ------------------------------------------------------
  // Absent until created or loaded.
  std::optional<CarDirectory> cars;
  int currentVehicleIndex = 0;

  void CreateCarDataDictionary();
  void UpdateCarDataDictionary();
  void RemoveObsoleteCars();
  std::string getCurrentCarName() const;
  std::string getCarName(int id) const;
  void selectCar(const std::string& name);
  void browseCars(int direction);
  void setCurrentCarIndex(int id);
  int getCurrentCarIndex() const { return currentVehicleIndex; }
  int getTotalCarCount() const { return cars ? static_cast<int>(cars->size()) : 0; }
  void CheckCurrentCarUnlockStatus();
  bool isUnlocked(const std::string& name) const;
  bool isCurrentUnlocked() const;
  CarData* currentCar();
  void UpdateCarSpecs(float timeScore, int crashCount, float traveledDistance, int itemsThisRound,
                      bool specialFound);
  void UpdateMileage(int metres);
  std::string getCurrentCarSpecs() const;

  // --- unlock challenges (general_manager_unlocks.cpp) ----------------------------
  // Unlocks a car by name (no save: the next save stores it); a name not in the
  // directory is only logged.
  void Unlock(const std::string& name);
  int unlockedCount() const;
  // The game-over check of every record challenge, after the run went into the
  // car records and before the save.
  void UnlockQuery(float timeScore, int crashCount, float traveledDistance, int itemsThisRound,
                   bool specialFound);
  // The selected car's progress towards its challenge, shown below the locked
  // description in the car menu; empty for a car whose challenge is an event.
  std::string DynamicUnlockInfo() const;
  // After the leaderboard download raised a highscore: MUSCLE's second route.
  void Teippi();
  // Record queries over the directory; each answers 0 without one.
  int CarCountTimeRecord(float limit) const;
  int CarCountDistRecord(float limit) const;
  float TimeRecord(const std::string& name) const;
  float TimeRecord() const;
  float DistRecord() const;
  int CarOdometerRecord(const std::string& name) const;
  int GamesPlayedTotal() const;
  float TotalOdometer() const;
  // The best stage highscore reaches the limit.
  bool TimeRecordDone(float limit) const;

  // --- stored data --------------------------------------------------------------
  bool deleteSavedata = false;
  void LoadLocalFile();
  void Load();
  void Save();
  void LoadFromPrefs();
  void Delete();
  // "/carInfo.dat" in the data directory.
  static std::string SaveFilePath();

  // --- the stage ------------------------------------------------------------------
  int getCurrentStageIndex() const;
  int getStageIndex() const { return getCurrentStageIndex(); }
  void setCurrentStageIndex(int to);
  // The stage laid in the scene; shown and taken away by the stage menu
  // (general_manager_stage.cpp).
  ObjectRef currentStage;
  void SetStageMesh(GameObject& stage);
  void ResetStageMesh();

  // --- screen orientation ---------------------------------------------------------
  float origPerspective = 23.625f, perspective = 23.625f;
  float origOrtho = 22.f, ortho = 22.f;
  float aspectRatio = 1.778f;
  bool portraitMode = false;
  // Each frame: the metrics of the screen's current shape.
  void ScreenOrientation();
  void PortraitMode();
  void LandscapeMode();
  bool isPortrait() const { return portraitMode; }
  float getAspectRatio() const { return aspectRatio; }
  float currentOrtho() const { return ortho; }
  float currentPerspective() const { return perspective; }
  bool isNarrowScreen() const { return aspectRatio > 1.8f; }
  void SetAspectRatioFromScreen(int screenWidth, int screenHeight);

  // --- paint ------------------------------------------------------------------------
  Vec4 origMainCol{1, 0, 1, 1}, origSecondCol{0, 1, 0, 1};
  int colorIndex = 0;
  Vec4 getCarMainColor() const { return origMainCol; }
  Vec4 getCarSecondColor() const { return origSecondCol; }
  void setColorIndex(int max);
  void resetColorIndex() { colorIndex = 0; }
  int getColorIndex() const { return colorIndex; }
  // The player car's material that receives the paint, and the working copy of
  // the car texture that painting writes into.
  MaterialPtr carMat;
  TexturePtr carTexture;
  // Takes the selected car's own colours from `source` and makes the working copy.
  void setCarTex(const Texture& source);
  // Fills x0 <= x < x1, y0 <= y < y1 of the working copy with `c`.
  void Paint(Color c, int x0, int x1, int y0, int y1);

  // --- medals of the car records ------------------------------------------------
  int diamondMedalGoal = 480, platinumMedalGoal = 240, goldMedalGoal = 120, silverMedalGoal = 60,
      bronzeMedalGoal = 30;
  // 0 for a locked car; else the medal of the selected car's best time.
  int getCurrentCarMedal() const;
  // The car medal level (0 none .. 5 diamond) of a time, by the goals above.
  int getCurrentGameMedal(float seconds) const;

  // --- trophies (general_manager_trophies.cpp) -------------------------------------
  MeshPtr starMesh;  // the model of the trophy found last
  // A trophy the player just drove into: recorded as found, and shown in the
  // game scene's trophy popup when the scene has one.
  void InstantiateTrophyCamera(std::string_view trophyName, MeshPtr mesh);

  // --- small state --------------------------------------------------------------------
  bool restarting = false;
  bool lockedWasClicked = false;
  float clickEndTime = 0.f;
  void ClickLocked();
  bool isLockedClicked() const { return lockedWasClicked; }
  void DoRestart(bool on) { restarting = on; }
  bool RestartInProgress() const { return restarting; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  const CarDirectory* directory() const { return cars ? &*cars : nullptr; }
  void TakeDirectory(CarDirectory directory, int index);
  // Stores `data` under "MySaves" unless the copy there is better.
  void RefreshStoredCopy(const SaveData& data);
  // Takes `other` when it is the better directory, with the logs that say why;
  // `source` names it in them ("saved" for the file, "cloud" for the stored copy).
  void TakeIfBetter(SaveData other, std::string_view source);
};

}  // namespace pursuit

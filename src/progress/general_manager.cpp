#include "progress/general_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/store/prefs.h"
#include "engine/store/safe_file.h"
#include "progress/save_records.h"
#include "progress/zq_data.h"

namespace pursuit {

GeneralManager* GeneralManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<GeneralManager>() : nullptr;
}

void GeneralManager::Awake() {
  if (!world().ClaimInstance(this)) {
    log::Platform("<color=#ff8800>Removing extra GM</color>");
    world().Destroy(&gameObject());
    return;
  }
  gameObject().DontDestroyOnLoad();
  if (deleteSavedata) {
    log::Platform("DELETING DATA");
    Prefs::DeleteAll();
    Delete();
  }
  LoadLocalFile();
}

void GeneralManager::Start() {
  Load();
  UpdateCarDataDictionary();
  if (const Screen* screen = Screen::current()) {
    SetAspectRatioFromScreen(screen->width(), screen->height());
  }
  PortraitMode();
}

void GeneralManager::Update() {
  ScreenOrientation();
  if (lockedWasClicked && world().time().realTime() > clickEndTime) lockedWasClicked = false;
}

// --- the car directory ----------------------------------------------------------

void GeneralManager::CreateCarDataDictionary() {
  log::Dev("Creating car data directory");
  if (cars) log::Dev("Warning: overriding cars directory");
  cars.emplace();
  for (const CatalogueCar& car : ZQData::catalogue) {
    const std::string name(car.name);
    cars->Set(name, CarData(car.index, name, car.index == 0, std::string(car.challenge)));
  }
}

void GeneralManager::UpdateCarDataDictionary() {
  log::Dev("Updating car data directory");
  if (!cars) {
    log::Dev("Warning: no car directory found");
    return;
  }
  if (!cars->Contains("OG")) cars->Set("OG", CarData(0, "OG", true, "YOUR FIRST CAR"));
  for (const CatalogueCar& car : ZQData::catalogue) {
    const std::string name(car.name);
    if (car.index == 0 || cars->Contains(name)) continue;
    cars->Set(name, CarData(car.index, name, false, std::string(car.challenge)));
  }
  for (const CatalogueCar& car : ZQData::catalogue) {
    if (!car.refreshed) continue;
    if (CarData* data = cars->Find(std::string(car.name))) {
      data->unlockDescription = car.lockedText.empty() ? "LOCKED\n\n" + std::string(car.challenge)
                                                       : std::string(car.lockedText);
    }
  }
  if (CarData* sedan = cars->Find("SEDAN")) sedan->index = 3;
  if (CarData* groovebus = cars->Find("GROOVEBUS")) groovebus->index = 5;
  RemoveObsoleteCars();
  Save();
}

void GeneralManager::RemoveObsoleteCars() {
  if (!cars) return;
  // Collect first, then remove: the walk must not see the directory change.
  std::vector<std::string> obsolete;
  cars->ForEach([&](const std::string& name, const CarData&) {
    if (!ZQData::isCarName(name)) obsolete.push_back(name);
  });
  for (const std::string& name : obsolete) {
    if (cars->Remove(name)) log::Platform("Removing obsolete car: {}...", name);
  }
}

std::string GeneralManager::getCurrentCarName() const {
  std::string name = "???";
  if (!cars) return name;
  // The last match of the walk wins.
  cars->ForEach([&](const std::string&, const CarData& car) {
    if (car.index == currentVehicleIndex) name = car.myName;
  });
  return name;
}

std::string GeneralManager::getCarName(int id) const {
  std::string name;
  if (cars) {
    cars->ForEach([&](const std::string&, const CarData& car) {
      if (name.empty() && car.index == id) name = car.myName;
    });
  }
  return name.empty() ? "???" : name;
}

void GeneralManager::selectCar(const std::string& name) {
  if (!cars) return;
  if (const CarData* car = cars->Find(name)) currentVehicleIndex = car->index;
}

void GeneralManager::browseCars(int direction) {
  currentVehicleIndex += direction;
  if (currentVehicleIndex >= getTotalCarCount()) currentVehicleIndex = 0;
  if (currentVehicleIndex < 0) currentVehicleIndex = getTotalCarCount() - 1;
  if (!isCurrentUnlocked()) Save();
}

void GeneralManager::setCurrentCarIndex(int id) {
  currentVehicleIndex = (id < 0 || id >= getTotalCarCount()) ? 0 : id;
}

void GeneralManager::CheckCurrentCarUnlockStatus() {
  if (!isCurrentUnlocked()) currentVehicleIndex = 0;
}

bool GeneralManager::isUnlocked(const std::string& name) const {
  const CarData* car = cars ? cars->Find(name) : nullptr;
  if (!car) {
    log::Dev("CAR MISSING FROM DICTIONARY: {}", name);
    return false;
  }
  return car->unlocked;
}

bool GeneralManager::isCurrentUnlocked() const { return isUnlocked(getCurrentCarName()); }

CarData* GeneralManager::currentCar() { return cars ? cars->Find(getCurrentCarName()) : nullptr; }

void GeneralManager::UpdateCarSpecs(float timeScore, int crashCount, float traveledDistance,
                                    int itemsThisRound, bool specialFound) {
  if (CarData* car = currentCar()) {
    car->UpdateData(timeScore, crashCount, traveledDistance, itemsThisRound, specialFound);
  }
}

void GeneralManager::UpdateMileage(int metres) {
  if (CarData* car = currentCar()) car->AccumulateMileageBy(metres);
}

std::string GeneralManager::getCurrentCarSpecs() const {
  const CarData* car = cars ? cars->Find(getCurrentCarName()) : nullptr;
  if (!car) return "";
  // A locked car shows its challenge and how far the player has come.
  return car->unlocked ? car->Specs() : car->Specs() + DynamicUnlockInfo();
}

// --- stored data ------------------------------------------------------------------

std::string GeneralManager::SaveFilePath() { return Prefs::DataFile("/carInfo.dat"); }

void GeneralManager::TakeDirectory(CarDirectory directory, int index) {
  cars = std::move(directory);
  currentVehicleIndex = index;
}

void GeneralManager::LoadLocalFile() {
  const std::string path = SaveFilePath();
  std::optional<Bytes> bytes = path.empty() ? std::nullopt : ReadFile(path);
  if (!bytes) {
    log::Dev("No save file found, creating new car dir.");
    CreateCarDataDictionary();
    return;
  }
  log::Dev("Previously saved local file found.");
  std::optional<SaveData> saved = DecodeSaveData(*bytes);
  if (!saved) {
    // Keep the damaged file out of the way, so no later save turns it into the
    // backup, and fall back on the previous copy; without one, the stored copy
    // is merged at start and the player keeps what it holds.
    const std::string aside = SetDamagedFileAside(path);
    if (auto backup = ReadFile(BackupPath(path))) saved = DecodeSaveData(*backup);
    log::Platform("The save file {} is damaged (kept as {}); {}", path, aside,
                  saved ? "using the previous copy" : "starting from the stored copy");
    if (!saved) {
      CreateCarDataDictionary();
      return;
    }
  }
  TakeIfBetter(std::move(*saved), "saved");
}

void GeneralManager::TakeIfBetter(SaveData other, std::string_view source) {
  const int otherUnlocks = UnlockCount(&other.cars), localUnlocks = UnlockCount(directory());
  log::Dev("{}Unlocks: {} localUnlocks: {}", source, otherUnlocks, localUnlocks);
  if (otherUnlocks == localUnlocks) {
    log::Dev("{}GamesTotal: {} localGamesTotal: {}", source, pursuit::GamesPlayedTotal(&other.cars),
             pursuit::GamesPlayedTotal(directory()));
  }
  if (IsBetter(&other.cars, directory())) {
    TakeDirectory(std::move(other.cars), other.index);
  } else if (localUnlocks > otherUnlocks) {
    log::Dev("local unlock count is bigger");
  }
}

std::string GeneralManager::SetDamagedFileAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      log::Platform("Could not set {} aside: {}", path, ec.message());
      return path;
    }
    return aside;
  }
  return path;
}

void GeneralManager::Load() {
  const std::string text = Prefs::GetString("MySaves");
  if (text.size() <= 1) {
    log::Dev("No cloud prefs save file found, creating new if needed.");
    if (!cars || cars->empty()) CreateCarDataDictionary();
    return;
  }
  log::Platform("Previously saved prefs data found.");
  std::optional<SaveData> copy = DecodeSaveDataText(text);
  if (!copy) {
    log::Platform("The stored \"MySaves\" copy is damaged; keeping the local directory");
    if (!cars || cars->empty()) CreateCarDataDictionary();
    return;
  }
  TakeIfBetter(std::move(*copy), "cloud");
}

void GeneralManager::Save() {
  SaveData data;
  if (cars) data.cars = *cars;
  data.index = currentVehicleIndex;
  const std::string path = SaveFilePath();
  if (!path.empty()) WriteFileAtomic(path, EncodeSaveData(data));

  const std::string text = Prefs::GetString("MySaves");
  if (text.size() > 1) {
    if (std::optional<SaveData> copy = DecodeSaveDataText(text)) {
      const int copyUnlocks = UnlockCount(&copy->cars), localUnlocks = UnlockCount(directory());
      if (copyUnlocks > localUnlocks) {
        log::Platform("Cloud has better data, cancelling cloud save override");
        return;
      }
      if (copyUnlocks == localUnlocks &&
          pursuit::GamesPlayedTotal(&copy->cars) >= pursuit::GamesPlayedTotal(directory()))
        return;
    }
  }
  Prefs::SetString("MySaves", EncodeSaveDataText(data));
}

void GeneralManager::LoadFromPrefs() {
  const std::string text = Prefs::GetString("MySaves");
  if (text.size() < 2) {
    log::Platform("No save file found.");
    return;
  }
  log::Platform("LoadFromPrefs: Previously saved data found.");
  if (std::optional<SaveData> copy = DecodeSaveDataText(text)) {
    TakeDirectory(std::move(copy->cars), copy->index);
  } else {
    log::Platform("The stored \"MySaves\" copy is damaged; keeping the local directory");
  }
}

void GeneralManager::Delete() {
  log::Platform("DELETING...");
  const std::string path = SaveFilePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  std::filesystem::remove(path, ec);
  if (ec) log::Platform("Could not delete {}: {}", path, ec.message());
  cars.reset();
  CreateCarDataDictionary();
}

// --- the stage --------------------------------------------------------------------

int GeneralManager::getCurrentStageIndex() const { return Prefs::GetInt("StageIndex", 0); }

void GeneralManager::setCurrentStageIndex(int to) {
  log::Dev("SETTING STAGE INDEX TO: {}", to);
  Prefs::SetInt("StageIndex", to);
}

// --- screen orientation -------------------------------------------------------------

void GeneralManager::SetAspectRatioFromScreen(int screenWidth, int screenHeight) {
  const int longer = std::max(screenWidth, screenHeight);
  const int shorter = std::min(screenWidth, screenHeight);
  if (shorter > 0) aspectRatio = static_cast<float>(longer) / static_cast<float>(shorter);
}

void GeneralManager::ScreenOrientation() {
  const Screen* screen = Screen::current();
  if (!screen) return;
  // A desktop window can be resized at any time, so the ratio follows it.
  SetAspectRatioFromScreen(screen->width(), screen->height());
  // A forced orientation (a phone locked one way) wins over the window's shape.
  if (screen->portrait()) {
    PortraitMode();
  } else {
    LandscapeMode();
  }
}

void GeneralManager::PortraitMode() {
  portraitMode = true;
  ortho = origOrtho * aspectRatio;
  perspective = origPerspective * aspectRatio;
}

void GeneralManager::LandscapeMode() {
  portraitMode = false;
  ortho = origOrtho;
  perspective = origPerspective;
}

// --- paint and small state --------------------------------------------------------------

void GeneralManager::setColorIndex(int max) {
  colorIndex += 1;
  if (colorIndex >= max) colorIndex = 0;
  if (colorIndex < 0) colorIndex = max - 1;
}

void GeneralManager::setCarTex(const Texture& source) {
  if (!isCurrentUnlocked()) return;
  // Where every car texture keeps its own two colours.
  origMainCol = source.GetPixel(0, 32).vec();
  origSecondCol = source.GetPixel(0, 23).vec();
  carTexture = std::make_shared<Texture>(source);
  carTexture->filterMode = FilterMode::Point;
  carTexture->wrapMode = WrapMode::Clamp;
  carTexture->name = "CarTexture";
  carTexture->Apply();
  if (carMat) carMat->mainTexture = carTexture;
}

void GeneralManager::Paint(Color c, int x0, int x1, int y0, int y1) {
  if (!carTexture) return;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) carTexture->SetPixel(x, y, c);
  }
  carTexture->Apply();
  if (carMat) carMat->mainTexture = carTexture;
}

void GeneralManager::ClickLocked() {
  lockedWasClicked = true;
  clickEndTime = static_cast<float>(world().time().realTime()) + 0.1f;
}

}  // namespace pursuit

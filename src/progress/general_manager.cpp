/*
 * Holds the car directory and the selected car, and keeps them in step with two stores: a save
 * file with older generations and a text copy in the preferences. Awake takes the file; Start then
 * weighs the stored copy against it, brings the result up to the catalogue and saves. Lookups of
 * the current car go from currentVehicleIndex to a name and from there to the record. Update
 * follows the screen's shape for the camera metrics and expires a short-lived click flag.
 */
#include "progress/general_manager.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/store/guarded_file.h"
#include "engine/store/prefs.h"
#include "engine/store/safe_file.h"
#include "progress/pref_keys.h"
#include "progress/save_check.h"
#include "progress/save_records.h"
#include "progress/zq_data.h"

namespace pursuit {

GeneralManager* GeneralManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<GeneralManager>() : nullptr;
}

void GeneralManager::Awake() {
  // A duplicate returns before any data is touched; going on would let it read, and possibly set
  // aside, the same save files as the instance holding the claim.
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
  // The catalogue update has to follow Load, because a copy taken by Load replaces the whole
  // directory and may lack cars the catalogue has.
  Load();
  UpdateCarDataDictionary();
  if (const Screen* screen = Screen::current()) {
    SetAspectRatioFromScreen(screen->width(), screen->height());
  }
  // PortraitMode multiplies by aspectRatio, so the ratio is set first. Update switches to the
  // metrics of the actual shape when there is a screen.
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
  // Added here as unlocked, because the loop below skips index 0 and adds missing cars as locked.
  if (!cars->Contains("OG")) cars->Set("OG", CarData(0, "OG", true, "YOUR FIRST CAR"));
  for (const CatalogueCar& car : ZQData::catalogue) {
    const std::string name(car.name);
    if (car.index == 0 || cars->Contains(name)) continue;
    cars->Set(name, CarData(car.index, name, false, std::string(car.challenge)));
  }
  for (const CatalogueCar& car : ZQData::catalogue) {
    if (!car.refreshed) continue;
    if (CarData* data = cars->Find(std::string(car.name))) {
      // The description is part of the saved record, so a loaded directory still carries its old
      // wording. Cars marked refreshed get the catalogue's text, with lockedText taking precedence
      // over the challenge.
      data->unlockDescription = car.lockedText.empty() ? "LOCKED\n\n" + std::string(car.challenge)
                                                       : std::string(car.lockedText);
    }
  }
  // The selection finds cars by index, so these two are set whatever the loaded record says.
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
      // The name.empty() test makes the first match win, the opposite of getCurrentCarName when
      // two cars share an index.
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
  // Wraps round at both ends: with 12 cars, 11 + 1 gives 12 and becomes 0, while 0 - 1 gives -1
  // and becomes 11. The excess of a larger step is not carried over, so 11 + 3 also lands on 0.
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
  // The record is found through the selection, so the driven car must still be the selected one;
  // without a match the run is not recorded.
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

namespace {

// A copy without a digest is judged by what it says; one with a digest that
// matches is the game's own and only has to read back.
std::optional<SaveData> DecodeCopy(const GuardedFile::Copy& copy, std::string* why) {
  if (copy.check == DigestCheck::Mismatch) {
    *why = "its content does not match the digest written with it";
    return std::nullopt;
  }
  if (copy.check == DigestCheck::NoDigest) return DecodeCheckedSaveData(copy.bytes, why);
  std::optional<SaveData> data = DecodeSaveData(copy.bytes);
  if (!data) *why = "it cannot be read back";
  return data;
}

// Whether the current save file may become a backup when a new one is written.
bool IsGoodCopy(const Bytes& bytes, DigestCheck check) {
  std::string why;
  // Applies the same three cases as DecodeCopy, so a file that LoadLocalFile would reject does not
  // become a backup.
  if (check == DigestCheck::Verified) return DecodeSaveData(bytes).has_value();
  if (check == DigestCheck::NoDigest) return DecodeCheckedSaveData(bytes, &why).has_value();
  return false;
}

}  // namespace

void GeneralManager::LoadLocalFile() {
  const std::string path = SaveFilePath();
  if (path.empty()) {
    log::Dev("No save file found, creating new car dir.");
    CreateCarDataDictionary();
    return;
  }
  // The current copy, then each older generation: the first one that passes
  // its checks is taken. A damaged copy is kept aside under a name of its own,
  // so no later save can rotate it into the chain or over a good one.
  const GuardedFile file(path);
  bool anyFound = false;
  std::optional<SaveData> saved;
  int used = -1;
  // Each outcome is handled differently: a missing generation is skipped, a non-file or a damaged
  // one is set aside, and one that failed to read stays in place, since a failed read does not
  // show that its content is bad. The first that decodes ends the loop.
  for (int g = 0; g < GuardedFile::kGenerations; ++g) {
    const std::string name = file.GenerationPath(g);
    GuardedFile::Copy copy = file.Read(g);
    if (copy.status == ReadStatus::Missing) continue;
    anyFound = true;
    if (copy.status == ReadStatus::NotRegular) {
      const std::string aside = file.SetAside(g, "not-a-file");
      log::Platform("The save file {} is not a file ({}); {}", name, copy.error,
                    aside.empty() ? "left where it is" : "moved it to " + aside);
      continue;
    }
    std::string why = copy.error;
    if (copy.status == ReadStatus::Ok) {
      saved = DecodeCopy(copy, &why);
      if (saved) {
        used = g;
        break;
      }
    }
    if (copy.status == ReadStatus::Failed) {
      log::Platform("The save file {} cannot be read: {}", name, why);
      continue;
    }
    const std::string aside = file.SetAside(g, "damaged");
    log::Platform("The save file {} is damaged ({}); kept as {}", name, why,
                  aside.empty() ? name : aside);
  }
  if (!saved) {
    if (!anyFound) {
      log::Dev("No save file found, creating new car dir.");
    } else {
      log::Platform("No good copy of the save file is left; starting from the stored copy");
    }
    CreateCarDataDictionary();
    return;
  }
  log::Dev("Previously saved local file found.");
  if (used > 0) log::Platform("Using the previous copy {}", file.GenerationPath(used));
  // With no directory in memory the local counts are 0 and 0, so the loaded save is taken even
  // without unlocks or games, because IsBetter accepts a tie.
  TakeIfBetter(std::move(*saved), "saved");
}

void GeneralManager::TakeIfBetter(SaveData other, std::string_view source) {
  const int otherUnlocks = UnlockCount(&other.cars), localUnlocks = UnlockCount(directory());
  log::Dev("{}Unlocks: {} localUnlocks: {}", source, otherUnlocks, localUnlocks);
  if (otherUnlocks == localUnlocks) {
    // The pursuit:: prefix is needed: the member GamesPlayedTotal(), which takes no argument,
    // would otherwise hide the free function.
    log::Dev("{}GamesTotal: {} localGamesTotal: {}", source, pursuit::GamesPlayedTotal(&other.cars),
             pursuit::GamesPlayedTotal(directory()));
  }
  // A tie goes to the other side, index included: with 4 unlocks each, 12 games against 12 takes
  // the other, 10 against 12 keeps the local one.
  if (IsBetter(&other.cars, directory())) {
    TakeDirectory(std::move(other.cars), other.index);
  } else if (localUnlocks > otherUnlocks) {
    log::Dev("local unlock count is bigger");
  }
}

void GeneralManager::Load() {
  const std::string text = Prefs::GetString(pref::kMySaves);
  if (text.size() <= 1) {
    log::Dev("No cloud prefs save file found, creating new if needed.");
    if (!cars || cars->empty()) CreateCarDataDictionary();
    return;
  }
  log::Platform("Previously saved prefs data found.");
  std::string why;
  std::optional<SaveData> copy = DecodeCheckedSaveDataText(text, &why);
  if (!copy) {
    log::Platform("The stored \"MySaves\" copy is damaged ({}); keeping the local directory", why);
    if (!cars || cars->empty()) CreateCarDataDictionary();
    return;
  }
  TakeIfBetter(std::move(*copy), "cloud");
}

// Works on a snapshot and writes the file, the stored copy and then the preferences. Prefs::Save
// comes last so that it includes the text RefreshStoredCopy may just have set. A snapshot that
// fails the check ends the method before all three.
void GeneralManager::Save() {
  SaveData data;
  if (cars) data.cars = *cars;
  data.index = currentVehicleIndex;
  // Only a directory that could have come from play is stored: anything else
  // would push good copies out of the chain and spread into the cloud slot.
  if (const std::string why = CheckSaveMeaning(data); !why.empty()) {
    log::Platform("Not saving the car directory: {}", why);
    return;
  }
  const std::string path = SaveFilePath();
  if (!path.empty()) GuardedFile(path).Write(EncodeSaveData(data), IsGoodCopy);
  RefreshStoredCopy(data);
  // The end of a change batch (a game over stores its records just before):
  // the preferences reach the disk and their backup.
  Prefs::Save();
}

// The stored copy is replaced when it is absent, cannot be decoded, or is behind in unlocks, or in
// games at equal unlocks. With 5 unlocks and 30 games on both sides it is kept, so a save that
// changes the selection alone leaves it as it was; one more local game, 31 against 30, replaces
// it.
void GeneralManager::RefreshStoredCopy(const SaveData& data) {
  const std::string text = Prefs::GetString(pref::kMySaves);
  if (text.size() > 1) {
    std::string why;
    if (std::optional<SaveData> copy = DecodeCheckedSaveDataText(text, &why)) {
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
  Prefs::SetString(pref::kMySaves, EncodeSaveDataText(data));
}

// Takes the stored copy without the comparison Load makes, so a directory in memory is replaced
// even if it holds more progress.
void GeneralManager::LoadFromPrefs() {
  const std::string text = Prefs::GetString(pref::kMySaves);
  if (text.size() < 2) {
    log::Platform("No save file found.");
    return;
  }
  log::Platform("LoadFromPrefs: Previously saved data found.");
  std::string why;
  if (std::optional<SaveData> copy = DecodeCheckedSaveDataText(text, &why)) {
    TakeDirectory(std::move(copy->cars), copy->index);
  } else {
    log::Platform("The stored \"MySaves\" copy is damaged ({}); keeping the local directory", why);
  }
}

void GeneralManager::Delete() {
  log::Platform("DELETING...");
  const std::string path = SaveFilePath();
  if (path.empty() || FileKindAt(path) == FileKind::Missing) return;
  // unlink takes a link itself, never what it points at.
  if (::unlink(path.c_str()) != 0)
    log::Platform("Could not delete {}: {}", path, std::strerror(errno));
  // Emptied first so that CreateCarDataDictionary does not log that it overrides a directory. The
  // new one exists in memory alone until the next Save.
  cars.reset();
  CreateCarDataDictionary();
}

// --- the stage --------------------------------------------------------------------

int GeneralManager::getCurrentStageIndex() const { return Prefs::GetInt(pref::kStageIndex, 0); }

void GeneralManager::setCurrentStageIndex(int to) {
  log::Dev("SETTING STAGE INDEX TO: {}", to);
  Prefs::SetInt(pref::kStageIndex, to);
}

// --- screen orientation -------------------------------------------------------------

void GeneralManager::SetAspectRatioFromScreen(int screenWidth, int screenHeight) {
  const int longer = std::max(screenWidth, screenHeight);
  const int shorter = std::min(screenWidth, screenHeight);
  // Longer over shorter gives at least 1 in both orientations: 1080 x 1920 and 1920 x 1080 both
  // give about 1.778. A zero side keeps the previous ratio and avoids a division by zero.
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

// Scales from the orig values, not the current ones, so calling it each frame does not compound.
// With a ratio of 1.778, ortho goes from 22 to about 39.1 and perspective from 23.625 to about 42.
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
  // Advances by one step; max is the number of colours to cycle through, not the index to set.
  // With max 4, index 3 becomes 4 and then 0.
  colorIndex += 1;
  if (colorIndex >= max) colorIndex = 0;
  if (colorIndex < 0) colorIndex = max - 1;
}

void GeneralManager::setCarTex(const Texture& source) {
  // For a locked car the colours, the working copy and the material all stay as they were.
  if (!isCurrentUnlocked()) return;
  // Where every car texture keeps its own two colours.
  origMainCol = source.GetPixel(0, 32).vec();
  origSecondCol = source.GetPixel(0, 23).vec();
  carTexture = std::make_shared<Texture>(source);
  // Point filtering does not blend neighbouring texels, so painted areas keep hard edges.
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
  // Set again because carMat may have been assigned after setCarTex ran.
  if (carMat) carMat->mainTexture = carTexture;
}

void GeneralManager::ClickLocked() {
  // The flag outlives the click by 0.1 s of real time: set at 12.0, it is cleared by the first
  // Update after 12.1. Another click in between extends it.
  lockedWasClicked = true;
  clickEndTime = static_cast<float>(world().time().realTime()) + 0.1f;
}

}  // namespace pursuit

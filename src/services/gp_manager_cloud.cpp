// The cloud save: the "MySaves" copy of the car directory in one saved-game slot.
// Uploading sends the copy; downloading replaces the copy and then the local
// directory, after keeping the directory it replaces as a backup the player can
// restore from the selection screen. A write that meets a newer revision of the
// slot (another device wrote since this one opened it) keeps the copy with the
// longer play time.
#include "content/games_screens_ui.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "progress/save_check.h"
#include "progress/save_records.h"
#include "services/cloud_merge.h"
#include "services/games_screens.h"
#include "services/games_service_system.h"
#include "services/gp_manager.h"

namespace pursuit {

namespace {

constexpr const char* kMySaves = "MySaves";

std::string StatusName(games::ErrorCode code) {
  return code == games::ErrorCode::None ? "Success" : games::ErrorCodeName(code);
}

// Every copy of the directory from outside the game goes through the save checks.
std::optional<SaveData> Checked(const std::string& text, std::string* why = nullptr) {
  std::string ignored;
  return DecodeCheckedSaveDataText(text, why ? why : &ignored);
}

}  // namespace

double GPManager::PlayTime(const std::string& saveText) {
  const std::optional<SaveData> data = Checked(saveText);
  return data ? cloud::PlayTime(data->cars) : -1.0;
}

void GPManager::showUI() {
  if (IsUserAuthenticated()) ShowSaveSystemUI();
}

void GPManager::ShowSaveSystemUI() {
  if (!service() || !savedGamesEnabled) {
    log::Platform("Save Game client is null...");
    return;
  }
  // The screen answers a chosen save with LoadFromCloud(name); closing it otherwise
  // logs that nothing was selected.
  if (GamesScreens* s = screens()) s->ShowSelectSave();
}

void GPManager::LoadFromCloud() { LoadFromCloud(m_saveName); }

void GPManager::LoadFromCloud(const std::string& slotName) {
  log::Dev("Loading game progress from the cloud.");
  if (!IsUserAuthenticated()) {
    log::Dev("cant load, user not authenticated!");
    return;
  }
  if (!savedGamesEnabled) {
    log::Platform("Save Game client is null...");
    return;
  }
  m_saving = false;
  service()->service().ReadSlot(
      slotName, Guarded<games::SlotData>([this, slotName](const games::Result<games::SlotData>& r) {
        OnSlotOpened(r, slotName);
      }));
}

void GPManager::SaveToCloud() {
  if (!IsUserAuthenticated()) {
    log::Dev("Not authenticated!");
    return;
  }
  if (!savedGamesEnabled) {
    log::Platform("Save Game client is null...");
    return;
  }
  m_saving = true;
  const std::string slotName = m_saveName;
  service()->service().ReadSlot(
      slotName, Guarded<games::SlotData>([this, slotName](const games::Result<games::SlotData>& r) {
        OnSlotOpened(r, slotName);
      }));
}

std::string GPManager::ToBytes() const { return Prefs::GetString(kMySaves); }

std::string GPManager::FromBytes(const std::string& bytes) { return bytes; }

void GPManager::OnSlotOpened(const games::Result<games::SlotData>& opened,
                             const std::string& slotName) {
  if (!opened.ok()) {
    log::Dev("Error opening game: {}", StatusName(opened.code));
    cloudStatus = "THE CLOUD SAVE CANNOT BE REACHED";
    return;
  }
  if (!m_saving) {
    log::Dev("SaveGameLoaded, success={}", StatusName(opened.code));
    ProcessReadData(opened.value.data);
    return;
  }
  const std::string payload = ToBytes();
  if (payload.size() < 2) {
    // Right after another upload there is no copy yet: sending nothing would wipe
    // the slot, so nothing is sent.
    log::Dev("Nothing to upload: no progress copy since the last upload");
    cloudStatus = "NOTHING NEW TO UPLOAD";
    return;
  }
  CommitUpload(slotName, opened.value.meta.revision, payload, false);
}

void GPManager::CommitUpload(const std::string& slotName, int64_t revision,
                             const std::string& payload, bool retried) {
  games::SlotCommit commit;
  commit.name = slotName;
  commit.replacesRevision = revision;
  commit.description = kSaveDescription;
  commit.data = payload;
  service()->service().CommitSlot(
      commit, Guarded<games::SlotData>([this, slotName, payload,
                                        retried](const games::Result<games::SlotData>& r) {
        if (r.code == games::ErrorCode::Conflict && !retried && r.value.meta.revision > 0) {
          // Another device wrote the slot since it was opened: the longer play wins.
          const double device = PlayTime(payload);
          const double inCloud = r.value.data ? PlayTime(*r.value.data) : -1.0;
          if (cloud::LongestPlaytime(device, inCloud) == cloud::ConflictWinner::Device) {
            CommitUpload(slotName, r.value.meta.revision, payload, true);
            return;
          }
          log::Dev("Error saving game: {} (the saved game has the longer play time)",
                   StatusName(r.code));
          cloudStatus = "THE CLOUD SAVE HAS MORE PLAY TIME: KEPT";
        } else if (r.ok()) {
          log::Dev("Game {} written", r.value.meta.description);
          cloudStatus = "UPLOADED";
        } else {
          log::Dev("Error saving game: {}", StatusName(r.code));
          cloudStatus = "UPLOAD FAILED";
        }
        // The next local save makes the copy again from the local directory.
        Prefs::DeleteKey(kMySaves);
        if (GamesScreens* s = GamesScreens::Instance()) s->Refresh();
      }));
}

void GPManager::ProcessReadData(const std::optional<std::string>& data) {
  if (!data) {
    log::Dev("No data saved to the cloud yet...");
    cloudStatus = "NO CLOUD SAVE YET";
    return;
  }
  log::Dev("Decoding cloud data from bytes.");
  const std::string text = FromBytes(*data);
  log::Dev("Merging with existing game progress.");
  MergeWith(text);
}

void GPManager::MergeWith(const std::string& text) {
  if (text.size() < 2) {
    log::Dev("Loaded save string doesn't have any content");
    return;
  }
  // What comes from the network is checked before anything local is touched.
  std::string why;
  const std::optional<SaveData> incoming = Checked(text, &why);
  if (!incoming) {
    log::Platform("The cloud save is damaged ({}); keeping the local directory", why);
    cloudStatus = "THE CLOUD SAVE IS DAMAGED";
    return;
  }
  GeneralManager* general = GeneralManager::Instance();
  if (general && general->cars) {
    // The directory about to be replaced, folded into any earlier backup.
    SaveData local;
    local.cars = *general->cars;
    local.index = general->currentVehicleIndex;
    std::optional<SaveData> earlier;
    if (Prefs::HasKey(pref::kCloudBackup)) earlier = Checked(Prefs::GetString(pref::kCloudBackup));
    Prefs::SetString(pref::kCloudBackup, EncodeSaveDataText(cloud::KeepBoth(earlier, local)));
  }
  Prefs::SetString(kMySaves, text);
  if (general) {
    general->LoadFromPrefs();
    // Kept at once through the normal save, so a quit before the next game over
    // does not bring the old directory back.
    general->Save();
  }
  cloudStatus = "DOWNLOADED";
  if (GamesScreens* s = GamesScreens::Instance()) s->Refresh();
}

bool GPManager::HasBackup() const { return Prefs::GetString(pref::kCloudBackup).size() > 1; }

void GPManager::RestoreBackup() {
  GeneralManager* general = GeneralManager::Instance();
  const std::optional<SaveData> backup =
      HasBackup() ? Checked(Prefs::GetString(pref::kCloudBackup)) : std::nullopt;
  if (!general || !backup) return;
  // Back to what the player had, keeping whatever the download brought as well.
  std::optional<SaveData> current;
  if (general->cars) current = SaveData{*general->cars, general->currentVehicleIndex};
  Prefs::SetString(kMySaves, EncodeSaveDataText(cloud::KeepBoth(current, *backup)));
  general->LoadFromPrefs();
  general->Save();
  Prefs::DeleteKey(pref::kCloudBackup);
  cloudStatus = "BACKUP RESTORED";
  if (GamesScreens* s = GamesScreens::Instance()) s->Refresh();
}

void GPManager::DeleteSave(const games::SlotMetadata& slot) {
  if (!IsUserAuthenticated()) return;
  service()->service().DeleteSlot(
      slot.name, slot.revision,
      Guarded<games::SlotData>([this](const games::Result<games::SlotData>& r) {
        cloudStatus = r.ok() ? "CLOUD SAVE DELETED" : "THE CLOUD SAVE WAS NOT DELETED";
        if (GamesScreens* s = GamesScreens::Instance()) s->Refresh();
      }));
}

}  // namespace pursuit

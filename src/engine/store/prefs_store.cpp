#include "engine/store/prefs_store.h"

#include <bit>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/prefs_database.h"
#include "engine/store/safe_file.h"

namespace pursuit {
namespace fs = std::filesystem;
namespace {

// Renames a damaged store (and the log files that belong to it, which must
// never be replayed onto a fresh file) to the first free "<file>.corrupt-<n>".
// Answers the new name, or empty when the file could not be moved.
std::string MoveAside(const std::string& file) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string target = fmt::format("{}.corrupt-{}", file, n);
    if (fs::exists(target, ec) || fs::exists(target + "-wal", ec)) continue;
    if (std::rename(file.c_str(), target.c_str()) != 0) return {};
    for (const char* suffix : {"-wal", "-journal"}) {
      if (fs::exists(file + suffix, ec)) fs::rename(file + suffix, target + suffix, ec);
    }
    // The shared-memory index is rebuilt from the log; a stale one must go.
    fs::remove(file + "-shm", ec);
    return target;
  }
  return {};
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

}  // namespace

PrefsStore::PrefsStore() = default;
PrefsStore::PrefsStore(const std::string& directory) { Open(directory); }
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

PrefsStore::~PrefsStore() {
  if (db_) Save();
}

bool PrefsStore::persistent() const { return db_ && db_->isOpen(); }

std::string PrefsStore::BackupFile() const {
  return file_.empty() ? std::string() : file_ + ".backup";
}

void PrefsStore::Open(const std::string& directory) {
  file_ = (fs::path(directory) / kFileName).string();
  const std::string backup = BackupFile();
  db_ = std::make_unique<PrefsDatabase>();
  std::string error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool corrupt = false;
    switch (db_->Open(file_, &error)) {
      case PrefsDatabase::OpenResult::Ok:
        // A fresh or emptied file while the backup holds records: the records
        // come back (a store the player reset has an empty backup too).
        if (db_->RowCount() == 0 && CountRows(backup) > 0) RestoreBackup("empty");
        if (db_->LoadAll(values_, &corrupt, &error)) {
          // The backup is renewed at every save and close; here only when missing.
          if (FileKindAt(backup) != FileKind::Regular) BackUp();
          return;
        }
        values_.clear();
        db_->Close();
        break;
      case PrefsDatabase::OpenResult::Corrupt:
        corrupt = true;
        break;
      case PrefsDatabase::OpenResult::Unavailable:
        break;
    }
    if (!corrupt || attempt > 0) break;
    movedAside_ = MoveAside(file_);
    if (movedAside_.empty()) {
      error = fmt::format("damaged ({}) and cannot be moved aside", error);
      break;
    }
    log::Platform("Preferences store {} is damaged ({}); moved to {}, starting a fresh one", file_,
                  error, movedAside_);
  }
  db_.reset();
  // What can still be read is read: the file, else its backup.
  const bool read = ReadOnly(file_) || ReadOnly(backup);
  log::Platform("Preferences store {} cannot be written ({}); {}", file_, error,
                read ? "the stored values are read and changes kept in memory only"
                     : "settings are kept in memory only");
  file_.clear();
}

long PrefsStore::CountRows(const std::string& file) {
  if (FileKindAt(file) != FileKind::Regular) return 0;
  PrefsDatabase db;
  std::string error;
  return db.OpenReadOnly(file, &error) == PrefsDatabase::OpenResult::Ok ? db.RowCount() : 0;
}

void PrefsStore::RestoreBackup(std::string_view why) {
  std::string error;
  if (db_->RestoreFrom(BackupFile(), &error)) {
    log::Platform("Preferences store {} was {}; its records were restored from {}", file_, why,
                  BackupFile());
  } else {
    log::Platform("Preferences store {} was {} and could not be restored: {}", file_, why, error);
  }
}

bool PrefsStore::ReadOnly(const std::string& file) {
  if (FileKindAt(file) != FileKind::Regular) return false;
  PrefsDatabase db;
  std::string error;
  bool corrupt = false;
  PrefMap read;
  if (db.OpenReadOnly(file, &error) != PrefsDatabase::OpenResult::Ok ||
      !db.LoadAll(read, &corrupt, &error)) {
    return false;
  }
  values_ = std::move(read);
  return true;
}

void PrefsStore::BackUp() {
  if (!db_ || resyncNeeded_) return;  // only a file that holds what the game holds
  std::string error;
  if (!db_->BackUpTo(BackupFile(), &error)) log::Platform("Preferences store: {}", error);
}

PrefsStore PrefsStore::OpenReadOnly(const std::string& directory) {
  PrefsStore store;
  const std::string file = (fs::path(directory) / kFileName).string();
  if (store.ReadOnly(file) || store.ReadOnly(file + ".backup")) {
    log::Platform(
        "Preferences store {} is read-only: the stored values are read, changes are kept "
        "in memory only",
        file);
  }
  return store;
}

// --- reads -------------------------------------------------------------------

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

const std::string* PrefsStore::FindString(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* s = FindString(key);
  return s ? *s : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// --- writes ------------------------------------------------------------------

template <typename T, typename V>
void PrefsStore::Set(std::string_view key, V&& value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), PrefValue(std::in_place_type<T>, value)).first;
  } else if (T* held = std::get_if<T>(&it->second)) {
    bool same;
    if constexpr (std::is_same_v<T, float>) {
      same = SameBits(*held, value);
    } else {
      same = *held == value;
    }
    // Settings and selections are set again on every menu visit; skip the disk then.
    if (same && !resyncNeeded_) return;
    if constexpr (std::is_same_v<T, std::string>) {
      held->assign(value);  // keeps the buffer of a large record
    } else {
      *held = value;
    }
  } else {
    it->second.template emplace<T>(value);
  }
  WriteThrough(key, &it->second);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Set<int32_t>(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set<float>(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Set<std::string>(key, value);
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  WriteThrough(key, nullptr);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  if (!db_) return;
  changedSinceSave_ = true;
  if (resyncNeeded_) {
    if (Resync()) BackUp();
    return;
  }
  std::string error;
  if (!db_->EraseAll(&error)) WriteFailed(error);
  BackUp();  // a reset store must not come back from its backup
}

bool PrefsStore::Save() {
  if (!db_) return false;
  if (resyncNeeded_ && !Resync()) return false;
  // Nothing new since the last save: the disk and the backup already hold it
  // (the game saves when browsing the car menu too, mostly without changes).
  if (!changedSinceSave_) return true;
  std::string error;
  if (db_->Checkpoint(&error)) {
    BackUp();
    changedSinceSave_ = false;
    return true;
  }
  log::Platform("Preferences store {} could not be flushed: {}", file_, error);
  return false;
}

void PrefsStore::WriteThrough(std::string_view key, const PrefValue* value) {
  if (!db_) return;
  changedSinceSave_ = true;
  if (resyncNeeded_) {
    Resync();
    return;
  }
  std::string error;
  const bool ok = value ? db_->Put(key, *value, &error) : db_->Erase(key, &error);
  if (!ok) WriteFailed(error);
}

bool PrefsStore::Resync() {
  std::string error;
  if (!db_->ReplaceAll(values_, &error)) {
    WriteFailed(error);
    return false;
  }
  resyncNeeded_ = false;
  if (failureLogged_) log::Platform("Preferences store {} is written again", file_);
  failureLogged_ = false;
  return true;
}

void PrefsStore::WriteFailed(const std::string& why) {
  resyncNeeded_ = true;
  if (failureLogged_) {
    log::Dev("Preferences store {}: write failed again: {}", file_, why);
    return;
  }
  failureLogged_ = true;
  log::Platform(
      "Preferences store {} could not be written ({}); changes are kept in memory and "
      "written again with the next change",
      file_, why);
}

}  // namespace pursuit

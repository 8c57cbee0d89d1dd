/*
 * Forwards static calls to the store held by the running world's PrefsSystem, looking both up
 * again on each call so that no pointer outlives a change of world. Calls that take a key tell the
 * watcher first and then go to the store. Without a store, reads answer the caller's default,
 * while changes and saves are logged and dropped. The two path functions ask the system's data
 * directory instead and bypass the watcher.
 */
#include "engine/store/prefs.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/prefs_system.h"

namespace pursuit {
namespace {

// Shared by the whole process and not tied to a world: it stays set across worlds until WatchKeys
// replaces it.
Prefs::KeyWatcher keyWatcher = nullptr;

void Watch(std::string_view key) {
  if (keyWatcher) keyWatcher(key);
}

PrefsSystem* System() {
  World* world = World::current();
  return world ? world->system<PrefsSystem>() : nullptr;
}

// Used by the calls that would lose something; the reads call Get directly and so stay silent
// without a store.
PrefsStore* StoreOrLog(std::string_view what, std::string_view key) {
  PrefsStore* store = Prefs::Get();
  if (!store) log::Dev("Prefs: no preferences store; {}(\"{}\") dropped", what, key);
  return store;
}

}  // namespace

void Prefs::WatchKeys(KeyWatcher watcher) { keyWatcher = watcher; }

PrefsStore* Prefs::Get() {
  PrefsSystem* sys = System();
  return sys ? &sys->store() : nullptr;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
  // Runs before the lookup, so the key is reported even when there is no store.
  Watch(key);
  const PrefsStore* s = Get();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  Watch(key);
  const PrefsStore* s = Get();
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  Watch(key);
  const PrefsStore* s = Get();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
  Watch(key);
  const PrefsStore* s = Get();
  return s && s->HasKey(key);
}

void Prefs::SetInt(std::string_view key, int32_t value) {
  Watch(key);
  if (PrefsStore* s = StoreOrLog("SetInt", key)) s->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  Watch(key);
  if (PrefsStore* s = StoreOrLog("SetFloat", key)) s->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Watch(key);
  if (PrefsStore* s = StoreOrLog("SetString", key)) s->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
  Watch(key);
  if (PrefsStore* s = StoreOrLog("DeleteKey", key)) s->DeleteKey(key);
}

void Prefs::DeleteAll() {
  if (PrefsStore* s = StoreOrLog("DeleteAll", "")) s->DeleteAll();
}

bool Prefs::Save() {
  PrefsStore* s = StoreOrLog("Save", "");
  return s && s->Save();
}

std::string Prefs::DataPath() {
  const PrefsSystem* sys = System();
  return sys ? sys->dataDirectory().path() : std::string();
}

std::string Prefs::DataFile(std::string_view name) {
  const PrefsSystem* sys = System();
  // Checked before joining, so a name is never combined with an empty directory.
  if (!sys || sys->dataDirectory().path().empty()) {
    log::Dev("Prefs: no data directory; file \"{}\" has no place", name);
    return {};
  }
  return sys->dataDirectory().File(name);
}

}  // namespace pursuit

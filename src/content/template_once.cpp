/*
 * Keeps finished templates in a map on one object that survives scene loads, and looks there
 * before calling the maker.
 */
#include "content/template_once.h"

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace pursuit::content {
namespace {

constexpr const char* kHolderName = "SceneTemplates";

// On a persistent object: the templates made so far, by key.
class SceneTemplateCache : public Cloneable<SceneTemplateCache> {
 public:
  std::map<std::string, ObjectRef, std::less<>> templates;
};

SceneTemplateCache& Cache(World& world) {
  // Inactive objects count too, so a switched-off holder does not lead to a second cache.
  if (GameObject* holder = world.Find(kHolderName, /*includeInactive=*/true)) {
    if (auto* cache = holder->GetComponent<SceneTemplateCache>()) return *cache;
  }
  GameObject& holder = world.CreateObject(kHolderName);
  holder.DontDestroyOnLoad();
  return holder.AddComponent<SceneTemplateCache>();
}

}  // namespace

GameObject& TemplateOnce(World& world, std::string_view key,
                         const std::function<GameObject&()>& make) {
  SceneTemplateCache& cache = Cache(world);
  const auto it = cache.templates.find(key);
  if (it != cache.templates.end()) {
    // A stored reference may have gone null; the template is then made again and the old entry
    // overwritten below.
    if (GameObject* kept = it->second.get()) return *kept;
  }
  GameObject& made = make();
  cache.templates[std::string(key)] = &made;
  return made;
}

}  // namespace pursuit::content

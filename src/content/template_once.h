#pragma once
// Templates outlive scene loads, so a scene builder that made its templates on
// every load would add a full set each time the scene is loaded again (a
// restart reloads the game scene: an hour of play piled up hundreds of unused
// coins, balls and portals). TemplateOnce makes a template on the world's
// first call with its key and hands the same one back on later calls.
#include <functional>
#include <string_view>

namespace pursuit {
class World;
class GameObject;
namespace content {

GameObject& TemplateOnce(World& world, std::string_view key,
                         const std::function<GameObject&()>& make);

}  // namespace content
}  // namespace pursuit

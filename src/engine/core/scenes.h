#pragma once
// Scenes are built by named builder functions; loading one replaces every scene
// object except the persistent ones.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pursuit {

class World;

class SceneRegistry {
 public:
  using Builder = std::function<void(World&)>;
  void Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  const Builder* Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : builders_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, Builder> builders_;
};

}  // namespace pursuit

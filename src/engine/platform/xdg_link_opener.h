#pragma once
// Opens accepted links in the desktop's browser through xdg-open. The address
// is passed as the one argument of a spawned process, never through a shell,
// so nothing in it is ever interpreted.
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/core/links.h"

namespace pursuit {

class XdgLinkOpener : public LinkOpener {
 public:
  ~XdgLinkOpener() override;
  // Collects finished xdg-open processes so none lingers as a zombie.
  void OnFrame() override;

 protected:
  bool Launch(const std::string& url) override;

 private:
  void Reap(bool wait);
  struct Child {
    pid_t pid;
    std::string url;  // shown to the player if it fails
  };
  std::vector<Child> children_;
};

}  // namespace pursuit

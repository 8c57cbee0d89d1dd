/*
 * Starts one xdg-open process per link and keeps its pid with the link until the process ends.
 * Launch can only tell that the start worked; Reap, run from OnFrame, later reads the exit status
 * and reports a failed link.
 */
#include "engine/platform/xdg_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace pursuit {

XdgLinkOpener::~XdgLinkOpener() { Reap(false); }

bool XdgLinkOpener::Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value rather than in errno, hence strerror(rc).
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log::Platform("could not start xdg-open to open a link: {}", std::strerror(rc));
    return false;
  }
  children_.push_back({pid, url});
  return true;
}

void XdgLinkOpener::OnFrame() {
  if (!children_.empty()) Reap(false);
}

void XdgLinkOpener::Reap(bool wait) {
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    const pid_t r = waitpid(children_[i].pid, &status, wait ? 0 : WNOHANG);
    if (r == 0) {
      ++i;  // still running
      continue;
    }
    // xdg-open answers non-zero when no browser took the address.
    if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      log::Platform("no browser opened a link (xdg-open failed)");
      ReportFailure(children_[i].url);
    }
    // The last child fills the gap, so i stays put to check it next.
    children_[i] = children_.back();
    children_.pop_back();
  }
}

}  // namespace pursuit

// Which addresses may be handed to the browser, and that the rest never are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/links.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/xdg_link_opener.h"

namespace pursuit {
namespace {

TEST(LinkOpenerTest, OnlyPlainWebAddressesAreAccepted) {
  struct Case {
    std::string url;
    bool ok;
  };
  // The accepted rows show that the scheme may be in capitals and that a port, a bracketed IPv6
  // host, a query and a fragment are allowed. A semicolon passes in the path but not in the host.
  // The row with an explicit length of 21 holds the 20 characters up to the slash plus the NUL;
  // built from a plain literal, the string would end before the NUL and be a valid address.
  const std::vector<Case> cases = {
      {"https://example.com", true},
      {"http://example.com/", true},
      {"https://play.example.com/store/apps/details?id=com.example.game&hl=en#top", true},
      {"HTTPS://EXAMPLE.COM/Path", true},
      {"https://example.com:8443/a", true},
      {"https://[2001:db8::1]/", true},
      {"https://example.com/a;b", true},  // no shell ever sees it
      {"", false},
      {"example.com", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"--help", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://?q", false},
      {"http:/example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/ spaced", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 21), false},
      {"https://example.com;rm -rf ~", false},
      {"https://user@example.com", false},
      {"https://example.com/caf\xc3\xa9", false},  // must come percent-encoded
      {"https://-example.com", false},
      {"https://example.com/" + std::string(2100, 'a'), false},
  };
  // EXPECT does not stop the loop, so one run lists every row that fails, each with its address.
  for (const Case& c : cases) EXPECT_EQ(IsOpenableLink(c.url), c.ok) << c.url;
}

// Counts what reaches the launcher instead of starting anything.
class RecordingOpener : public LinkOpener {
 public:
  std::vector<std::string> launched;

 protected:
  // Returning true plays a successful launch, so a false from OpenLink or Open can only come from
  // the check made before this call.
  bool Launch(const std::string& url) override {
    launched.push_back(url);
    return true;
  }
};

TEST(LinkOpenerTest, RefusedLinksNeverReachTheLauncherAndAreLogged) {
  std::vector<std::string> platformLines;
  log::SetSink([&](std::string_view channel, std::string_view line) {
    if (channel == "platform") platformLines.emplace_back(line);
  });
  World world;
  RecordingOpener& opener = world.AddSystem<RecordingOpener>();
  // OpenLink is static and finds the opener through the world, while the third call goes to the
  // opener directly. Both ways must apply the same check.
  EXPECT_TRUE(LinkOpener::OpenLink("https://example.com/store"));
  EXPECT_FALSE(LinkOpener::OpenLink("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("https://example.com/\nrm"));
  // The sink holds a reference to the local `platformLines`, so it is removed before the first
  // ASSERT, which could otherwise return early and leave the log writing to a dead vector.
  log::SetSink(nullptr);

  ASSERT_EQ(opener.launched.size(), 1u);
  EXPECT_EQ(opener.launched[0], "https://example.com/store");
  // One line for each refusal, in call order: the file address first, the one with the newline
  // second. The link that opened adds none to this channel.
  ASSERT_EQ(platformLines.size(), 2u);
  EXPECT_NE(platformLines[0].find("file:///etc/passwd"), std::string::npos);
  EXPECT_EQ(platformLines[1].find('\n'), std::string::npos) << "no control characters in the log";
}

// This uses the real opener, so both strings must fail the address check, or a process would be
// started during the test. The second has no web scheme at all.
TEST(LinkOpenerTest, DesktopOpenerRefusesBeforeStartingAnything) {
  log::SetSink([](std::string_view, std::string_view) {});
  XdgLinkOpener opener;
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  EXPECT_FALSE(opener.Open("$(reboot)"));
  log::SetSink(nullptr);
}

TEST(LinkOpenerTest, WithoutAnOpenerNothingOpens) {
  // The static call relies on no World being alive at this point, so every earlier test must have
  // let its own go out of scope.
  EXPECT_FALSE(LinkOpener::OpenLink("https://example.com")) << "no world";
  World world;
  EXPECT_FALSE(LinkOpener::OpenLink("https://example.com")) << "a world without an opener";
}

}  // namespace
}  // namespace pursuit

// The game's side of the service: which server URLs the client accepts, the embedded
// backend, the device's stored credentials, and the text checks both sides share.
#include <gtest/gtest.h>

#include <optional>

#include "engine/store/prefs_store.h"
#include "services/backend/validation.h"
#include "services/client/device_credentials.h"
#include "services/client/embedded_games_service.h"
#include "services/client/service_url.h"
#include "support/temp_dir.h"

namespace pursuit::games {
namespace {

// Checks the client's half of the games service without a server. Service URLs and player names go
// through tables of accepted and refused inputs, while the embedded service and the device
// credentials work on temporary folders. The embedded service hands its answers to callbacks
// during Poll, so those tests catch each answer in an empty optional, call Poll and only then look
// at it. Lasting storage is shown by destroying one object and building a second on the same file
// or folder.
TEST(ServiceUrl, HttpsAnywherePlainHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool ok;
    const char* origin;
  };
  // The expected origin names the port even where the URL leaves it out, 443 for https and 80 for
  // http, and drops any path. Ports must lie between 1 and 65535, so both 0 and 99999 are refused.
  const Case cases[] = {
      {"https://games.example.org", true, "https://games.example.org:443"},
      {"https://games.example.org:8443/pursuit/", true, "https://games.example.org:8443"},
      {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080"},
      {"http://127.8.9.10", true, "http://127.8.9.10:80"},
      {"http://localhost:9", true, "http://localhost:9"},
      {"http://[::1]:8080", true, "http://[::1]:8080"},
      {"http://games.example.org", false, ""},
      {"http://10.0.0.2:8080", false, ""},
      {"http://127.0.0.1.example.org", false, ""},  // looks like loopback, is not
      {"http://1270.0.0.1", false, ""},
      {"http://[::2]:8080", false, ""},
      {"ftp://games.example.org", false, ""},
      {"https://user:pw@games.example.org", false, ""},
      {"https://games.example.org:0", false, ""},
      {"https://games.example.org:99999", false, ""},
      {"https://", false, ""},
      {"https://games.example.org/?x=1", false, ""},
  };
  for (const Case& c : cases) {
    ServiceUrl u;
    std::string error;
    EXPECT_EQ(ParseServiceUrl(c.url, &u, &error), c.ok) << c.url << ": " << error;
    if (c.ok) {
      EXPECT_EQ(u.Origin(), c.origin) << c.url;
    } else {
      // A refusal has to come with a text, since the return value alone does not say which rule
      // was broken.
      EXPECT_FALSE(error.empty()) << c.url;
    }
  }
}

TEST(Validation, NamesAreCleanUtf8WithoutControlCharacters) {
  struct Case {
    std::string text;
    bool ok;
  };
  // The overlong and surrogate rows have the right number of continuation bytes, so a check of
  // sequence lengths alone would accept them; the decoded value has to be looked at too. The last
  // two rows fix the longest name at 32.
  const Case cases[] = {
      {"ANN", true},
      {"Ämmä Öljy", true},
      {"\xF0\x9F\x9A\x93 COP", true},  // a four-byte character
      {"", false},
      {"   ", false},
      {"a\nb", false},
      {"a\x7f", false},
      {"\xC2\x85", false},      // a C1 control
      {"\xC0\x80", false},      // overlong NUL
      {"\xED\xA0\x80", false},  // a surrogate
      {"\xE2\x82", false},      // cut short
      {std::string(32, 'x'), true},
      {std::string(33, 'x'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidPlayerName(c.text), c.ok) << c.text;
}

TEST(EmbeddedGamesService, TheLocalPlayerIsSignedInAndAnswersComeOnlyFromPoll) {
  const auto dir = testing::MakeTempDir("pursuit-embedded-");
  const std::string file = (dir / EmbeddedGamesService::kFileName).string();
  std::string playerId;
  {
    // The inner scope destroys this service before a second one opens the same file, as quitting
    // and starting the game again would.
    EmbeddedGamesService service(file, "LOCAL");
    ASSERT_EQ(service.error(), "");
    EXPECT_TRUE(service.IsSignedIn());
    playerId = service.LocalPlayer().playerId;
    // The callbacks capture these optionals by reference, so each must still exist when Poll runs.
    std::optional<Result<ScoreReportResult>> report;
    service.ReportScore({"leaderboard_desert", 45'000, ""},
                        [&](const Result<ScoreReportResult>& r) { report = r; });
    EXPECT_FALSE(report);  // not during the call
    service.Poll();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->ok()) << report->message;
    std::optional<Result<SlotData>> slot;
    service.CommitSlot({"cars", 0, "TuvimoSaveGame", "MySaves"},
                       [&](const Result<SlotData>& r) { slot = r; });
    service.Poll();
    ASSERT_TRUE(slot && slot->ok());
    std::optional<Result<ScoreReportResult>> bad;
    // The backend's rules hold here too, and a refusal takes the same way as a success: through
    // the callback, during Poll.
    service.ReportScore({"leaderboard_desert", -5, ""},
                        [&](const Result<ScoreReportResult>& r) { bad = r; });
    service.Poll();
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->code, ErrorCode::BadRequest);
  }
  // The next launch finds the same player and everything it stored.
  EmbeddedGamesService again(file, "");
  EXPECT_EQ(again.LocalPlayer().playerId, playerId);
  EXPECT_EQ(again.LocalPlayer().name, "LOCAL");
  std::optional<Result<LeaderboardPage>> page;
  again.LoadLeaderboard({"leaderboard_desert", PageKind::Me, UserScope::Global, 10, 0},
                        [&](const Result<LeaderboardPage>& r) { page = r; });
  std::optional<Result<SlotData>> slot;
  again.ReadSlot("cars", [&](const Result<SlotData>& r) { slot = r; });
  // Two requests are waiting, and this one call delivers both answers.
  again.Poll();
  // The conditions are read from left to right: the callback ran, the request succeeded, the
  // player has an entry. Each one guards the access made by the next.
  ASSERT_TRUE(page && page->ok() && page->value.me);
  EXPECT_EQ(page->value.me->score, 45'000);
  ASSERT_TRUE(slot && slot->ok());
  EXPECT_EQ(slot->value.data, "MySaves");
  // The second service still exists at this point and may hold its file open. With an error_code,
  // remove_all reports a file it cannot delete instead of throwing, so tidying up does not fail
  // the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(EmbeddedGamesService, AnUnusableFileIsReportedAndEveryAnswerSaysSo) {
  // On Linux no folder can be created under /proc, even by root, so opening this file fails
  // whatever rights the test runs with.
  EmbeddedGamesService service("/proc/no-such-folder/games.db", "LOCAL");
  EXPECT_FALSE(service.error().empty());
  EXPECT_FALSE(service.IsSignedIn());
  std::optional<Result<PlayerInfo>> r;
  // A service that could not open its file still takes requests and answers them from Poll, so
  // callers need no separate path for that state.
  service.SignIn([&](const Result<PlayerInfo>& x) { r = x; });
  service.Poll();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->code, ErrorCode::Unavailable);
}

TEST(DeviceCredentials, MadeOnceAndKeptInThePreferences) {
  constexpr DeviceCredentialKeys kKeys{"DeviceId", "DeviceSecret"};
  const auto dir = testing::MakeTempDir("pursuit-credentials-");
  DeviceCredentials first;
  {
    // The first store ends with the inner scope, so the second one has to get the values from the
    // folder and not from memory.
    PrefsStore prefs(dir.string());
    first = LoadOrCreateDeviceCredentials(prefs, kKeys);
    EXPECT_TRUE(IsValidDeviceId(first.deviceId));
    EXPECT_TRUE(IsValidSecret(first.secret));
    EXPECT_GE(first.secret.size(), 43u);  // 256 bits
  }
  PrefsStore prefs(dir.string());
  const DeviceCredentials again = LoadOrCreateDeviceCredentials(prefs, kKeys);
  EXPECT_EQ(again.deviceId, first.deviceId);
  EXPECT_EQ(again.secret, first.secret);
  prefs.SetString(kKeys.secret, "short");
  EXPECT_NE(LoadOrCreateDeviceCredentials(prefs, kKeys).secret, first.secret);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace pursuit::games

/*
 * Builds the options panel's online page: two live text lines, a set of service buttons, a sign-in
 * button and a way back. A GoogleSignCheck on the page holds the service buttons in one list and
 * sign-in in the other. The OnlineMenu added to the panel gets pointers to the page and the
 * options list, and Back finds it through the current world. Managers are looked up at the press,
 * not while building.
 */
#include "content/online_page.h"

#include "audio/sound_manager.h"
#include "content/hud_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "services/gp_manager.h"
#include "services/menu_service_components.h"
#include "services/online_menu.h"

namespace pursuit::content {

namespace {

// `fn` is copied into the closure, so a temporary lambda may be passed. With no GPManager the
// click sound can still play, but the service call is skipped.
template <typename Fn>
std::function<void()> OnGp(Fn fn) {
  return [fn] {
    if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
    if (GPManager* gp = GPManager::Instance()) fn(*gp);
  };
}

// A podium of three bars: the leaderboard icon, in this platform's gold and in grey.
UiSprite PodiumSprite(Color bar) {
  UiSprite s;
  // The bars stand on y = -0.8 and rise to 0.05, 0.6 and -0.2. The point (0, 0.3) is inside the
  // middle bar; (-0.3, 0) falls in the gap and stays transparent.
  s.image = PaintSprite([bar](float x, float y) {
    const bool left = x > -0.9f && x < -0.32f && y > -0.8f && y < 0.05f;
    const bool mid = x > -0.28f && x < 0.28f && y > -0.8f && y < 0.6f;
    const bool right = x > 0.32f && x < 0.9f && y > -0.8f && y < -0.2f;
    return left || mid || right ? bar : Color{0, 0, 0, 0};
  });
  return s;
}

}  // namespace

GameObject& BuildOnlinePage(GameObject& optionsPanel, GameObject& optionsList, bool portrait) {
  GameObject& page = MakePanel(optionsPanel, "OnlinePage", {0, 0, 0, 0}).gameObject();
  const Vec2 centre{0.5f, 0.5f}, top{0.5f, 1.f};
  MakeText(page, "Heading", top, {0, -80}, {800, 80}, "ONLINE", 64.f);
  Text& service = MakeText(page, "Service", top, {0, portrait ? -160.f : -140.f}, {680, 40}, "",
                           26.f, HAlign::Center, palette::kAccent);
  service.gameObject().AddComponent<LiveText>().source = [] { return OnlineMenu::ServiceLine(); };
  Text& player =
      MakeText(page, "Player", top, {0, portrait ? -225.f : -188.f}, {680, 56}, "", 24.f);
  player.bestFit = true;
  player.maxSize = 24.f;
  player.minSize = 12.f;
  player.gameObject().AddComponent<LiveText>().source = [] { return OnlineMenu::PlayerLine(); };

  auto& check = page.AddComponent<GoogleSignCheck>();

  struct Entry {
    const char* name;
    const char* label;
    std::function<void()> action;
  };
  const Entry online[] = {
      {"Leaderboards", "LEADERBOARDS", OnGp([](GPManager& g) { g.GPShowLeaderboardUI(); })},
      {"StageBoard", "THIS STAGE'S BOARD",
       OnGp([](GPManager& g) { g.GPShowLevelLeaderboardUI(); })},
      {"Achievements", "ACHIEVEMENTS", OnGp([](GPManager& g) { g.ShowAchievementUI(); })},
      {"CloudSaves", "CLOUD SAVES", OnGp([](GPManager& g) { g.showUI(); })},
      {"Upload", "UPLOAD SAVE", OnGp([](GPManager& g) { g.SaveToCloud(); })},
      {"ScoreSync", "SCORE SYNC",
       [] {
         // Not wrapped in OnGp because this action needs no GPManager and should work without one.
         if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
         ButtonHelper().Goto("scoresync");
       }},
  };
  const Vec2 b = portrait ? Vec2{420, 86} : Vec2{340, 70};
  const float gap = portrait ? 104.f : 80.f;
  const float firstY = portrait ? 230.f : 50.f;
  for (size_t i = 0; i < std::size(online); ++i) {
    // Two columns of three in landscape, one column in portrait.
    const float x = portrait ? 0.f : (i < 3 ? -185.f : 185.f);
    // Button 4 lands at y = 230 - 4 * 104 = -186 in portrait, and at x = 185, y = 50 - 80 = -30 in
    // landscape.
    const float y = firstY - gap * static_cast<float>(portrait ? i : i % 3);
    Button& button = MakeButton(page, online[i].name, centre, {x, y}, b, online[i].label,
                                online[i].action, palette::kButtonDark, palette::kText);
    if (i == 0) {
      // The podium icon just left of the leaderboards button.
      Image& icon = MakeImage(button.gameObject(), "Icon", {0.f, 0.5f}, {-b.y * 0.45f, 0},
                              {b.y * 0.6f, b.y * 0.6f}, kWhite);
      auto& platform = icon.gameObject().AddComponent<LbIconPlatform>();
      platform.icons = {PodiumSprite({0.7f, 0.7f, 0.7f, 1.f}), PodiumSprite(palette::kButton)};
    }
    if (i == 0) button.focusFirst = true;
    check.onlineStuff.emplace_back(&button.gameObject());
  }
  // Shares the first row's height: it coincides with Leaderboards in portrait and overlaps both
  // columns in landscape, so the two lists must not show together.
  Button& signIn = MakeButton(page, "SignIn", centre, {0, firstY}, b, "SIGN IN",
                              OnGp([](GPManager& g) { g.LoginVanhaTapa(); }));
  signIn.focusFirst = true;
  check.offlineStuff.emplace_back(&signIn.gameObject());

  auto& menu = optionsPanel.AddComponent<OnlineMenu>();
  menu.optionsList = &optionsList;
  menu.page = &page;
  // Clears the last row: -414.8 against -290 in portrait, -206 against -110 in landscape.
  const float backY = portrait ? firstY - gap * 6.2f : firstY - gap * 3.2f;
  MakeButton(page, "Back", centre, {0, backY}, b, "BACK", [] {
    if (SoundManager* s = SoundManager::Instance()) s->MenuClick();
    World* w = World::current();
    if (!w) return;
    for (OnlineMenu* m : w->FindObjectsOfType<OnlineMenu>(true)) m->Close();
  });
  page.SetActive(false);
  return page;
}

}  // namespace pursuit::content

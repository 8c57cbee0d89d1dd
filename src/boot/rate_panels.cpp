/*
 * Shows the panel for the current orientation and turns each button into stored answers plus a
 * scene change. The answers are what FirstBootSettings::Apply reads on the next launch to choose
 * its destination. The clicked flag lets only the first choice through, while opening a link with
 * Goto leaves the screen usable.
 */
#include "boot/rate_panels.h"

#include "audio/sound_manager.h"
#include "boot/my_scene_loader.h"
#include "engine/core/links.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"

namespace pursuit {

namespace {
void MenuClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
}
}  // namespace

void ShowPanelForOrientation(const ObjectRef& landscapePanel, const ObjectRef& portraitPanel) {
  const GeneralManager* general = GeneralManager::Instance();
  const bool portrait = general && general->isPortrait();
  if (GameObject* l = landscapePanel.get()) l->SetActive(!portrait);
  if (GameObject* p = portraitPanel.get()) p->SetActive(portrait);
}

// Both panels stay hidden until the first Update picks one.
void RatePanels::Start() {
  if (GameObject* l = landscapePanel.get()) l->SetActive(false);
  if (GameObject* p = portraitPanel.get()) p->SetActive(false);
}

void RatePanels::Update() {
  ShowPanelForOrientation(landscapePanel, portraitPanel);
  // The browser helper may fail after it started.
  if (std::optional<std::string> failed = LinkOpener::TakeFailedLink()) ShowUnopenedLink(*failed);
}

void RatePanels::AcceptAgreement() {
  if (clicked) return;
  clicked = true;
  MenuClick();
  Prefs::SetInt(pref::kAgreementDone, 1);
  MySceneLoader::LoadLevel(whereTo);
}

// Storing 999 puts the count beyond the range in which Apply increments it or asks for a rating.
// The clicked flag is left for Onwards to set, because Onwards returns at once when it finds it
// already set.
void RatePanels::RateApp() {
  if (clicked) return;
  Prefs::SetInt(pref::kBootCount, 999);
  Prefs::SetInt(pref::kRatingDone, 1);
  LinkOpener::OpenLink(storeLink);
  Onwards();
}

// With the count back at 0, the rating screen comes up again on the fifth launch from now.
void RatePanels::NotNow() {
  if (clicked) return;
  Prefs::SetInt(pref::kBootCount, 0);
  Prefs::SetInt(pref::kRatingDone, 0);
  Onwards();
}

void RatePanels::Goto(const std::string& url) {
  MenuClick();
  LinkOpener::TakeFailedLink();  // an older failure is not this link's
  if (!LinkOpener::OpenLink(url)) ShowUnopenedLink(url);
}

void RatePanels::ShowUnopenedLink(const std::string& url) {
  // Every layout gets the text, so it is still there after the screen is rotated.
  for (const Ref<Text>& ref : linkNotices) {
    if (Text* t = ref.get()) t->SetText("NO BROWSER COULD OPEN THE PAGE. IT IS AT:\n" + url);
  }
}

void RatePanels::Onwards() {
  if (clicked) return;
  clicked = true;
  MenuClick();
  MySceneLoader::LoadLevel(whereTo);
}

void SwapPanels::Update() { ShowPanelForOrientation(landscapePanel, portraitPanel); }

}  // namespace pursuit

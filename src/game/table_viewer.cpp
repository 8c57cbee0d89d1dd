/*
 * Fills eight text columns with the sorted score rows of one stage, one line of text per row in
 * each column. Start shows the bare headings and draws the table after a short delay; NextMap
 * moves mapIndex on and redraws at once. WriteRows clears before it appends, so a redraw does not
 * double the rows, even if NextMap runs before the delayed first show. GoBack leaves for the game
 * scene.
 */
#include "game/table_viewer.h"

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "boot/my_scene_loader.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"
#include "progress/table_manager.h"
#include "progress/zq_data.h"
#include "services/ads_manager.h"

namespace pursuit {

// The order must match both the columns array and the cells built in WriteRows, since one index
// picks from all three.
const std::array<const char*, 8> TableViewer::kHeadings = {"#",
                                                           "CAR",
                                                           "<color=#FFAA00>5*</color>",
                                                           "<color=#FFAA00>4*</color>",
                                                           "<color=#FFAA00>3*</color>",
                                                           "<color=#FFAA00>2*</color>",
                                                           "<color=#FFAA00>1*</color>",
                                                           "BEST"};

void TableViewer::Start() {
  Clear();
  Invoke("FirstShow", kFirstShowDelay, [this] {
    SetTitle();
    WriteRows();
  });
}

void TableViewer::Clear() {
  for (size_t i = 0; i < columns.size(); ++i) {
    // The two line breaks leave an empty line between the heading and the first row.
    if (Text* c = columns[i].get()) c->SetText(std::string(kHeadings[i]) + "\n\n");
  }
}

void TableViewer::SetTitle() {
  // An index out of range falls back to stage 0 here; WriteRows would return with bare headings
  // instead, so this is called before it.
  if (mapIndex < 0 || mapIndex >= ZQData::kStageCount) mapIndex = 0;
  if (Text* t = title.get()) t->SetText(ZQData::mapNames[static_cast<size_t>(mapIndex)]);
}

void TableViewer::WriteRows() {
  Clear();
  const TableManager* table = TableManager::Instance();
  if (!table || mapIndex < 0 || mapIndex >= ZQData::kStageCount) return;
  const std::vector<TableEntry> rows =
      table->getSortedList(ZQData::mapNames[static_cast<size_t>(mapIndex)]);
  int place = 1;
  for (const TableEntry& row : rows) {
    const std::string cells[] = {
        std::to_string(place++),     row.carName,
        std::to_string(row.diamond), std::to_string(row.platinum),
        std::to_string(row.gold),    std::to_string(row.silver),
        std::to_string(row.bronze),  MyUtils::floatToTimecodeString(row.bestScore)};
    for (size_t i = 0; i < columns.size(); ++i) {
      // Each cell ends in one line break, which keeps a row level across the columns.
      if (Text* c = columns[i].get()) c->text += cells[i] + "\n";
    }
  }
}

void TableViewer::NextMap() {
  Clear();
  // Wraps from the last stage to the first.
  mapIndex = (mapIndex + 1) % ZQData::kStageCount;
  SetTitle();
  WriteRows();
}

void TableViewer::GoBack() {
  if (Prefs::HasKey(pref::kFirstBootDone)) Prefs::DeleteKey(pref::kFirstBootDone);
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
  if (AdsManager* ads = AdsManager::Instance()) ads->RemoveBanner();
  if (GeneralManager* general = GeneralManager::Instance()) {
    general->CheckCurrentCarUnlockStatus();
    general->DoRestart(true);
  }
  MySceneLoader::LoadLevel("game");
}

void TableViewer::RemapRefs(RefRemap& remap) {
  remap(title);
  for (Ref<Text>& c : columns) remap(c);
}

}  // namespace pursuit

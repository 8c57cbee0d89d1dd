#pragma once
// The score table screen: one stage at a time, its best ten rows by medals
// with the count of each medal and the best time; the player pages through
// the stages and goes back to the game.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class Text;

class TableViewer : public Cloneable<TableViewer> {
 public:
  static constexpr float kFirstShowDelay = 0.4f;
  static const std::array<const char*, 8> kHeadings;

  Ref<Text> title;
  // #, CAR, the five medal counts from diamond down, BEST.
  std::array<Ref<Text>, 8> columns;
  int mapIndex = 0;

  // Every column back to its heading.
  void Clear();
  // Appends the rows of the stage shown.
  void WriteRows();
  void SetTitle();
  void NextMap();
  void GoBack();

  void Start() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit

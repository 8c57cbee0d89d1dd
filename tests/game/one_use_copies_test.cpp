// Effects copied for a single use rather than taken from a pool: each shows
// where it goes off, and once it has played out no copy is left behind, active
// or not, however often it is played.
#include <functional>
#include <ostream>
#include <string>

#include "effects_fixture.h"

namespace pursuit::testing {
namespace {

class OneUseCopies : public EffectsFixture {
 public:
  GameManager& manager() { return *gm(); }
  World& scene() { return world; }
  void Step() { Frame(); }
  // Copies of `name` standing on their own in the scene (templates and the
  // parts of other objects aside): all of them, or only those showing.
  int Copies(const std::string& name, bool activeOnly) const {
    int n = 0;
    world.ForEachObject([&](const GameObject& go) {
      if (go.isTemplate() || go.parent() || go.name != name) return;
      n += !activeOnly || go.activeInHierarchy() ? 1 : 0;
    });
    return n;
  }
};

struct Case {
  const char* what;
  const char* copy;  // the name the effect's copies carry
  int shown;         // how many show right after the event
  std::function<void(OneUseCopies&)> event;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

using T = OneUseCopies;
const Case kCases[] = {
    {"Airstrike", "Airstrike", 8,
     [](T& t) {
       t.MakeRing(8, 12.f);
       t.Step();
       t.Fire(1);  // every pursuer wrecked from the air
     }},
    {"MedkitPicked", "GodmodeParticle", 1,
     [](T& t) { t.manager().MedkitPicked(t.car->transform.position()); }},
    {"FirstEnemyBeam", "Beam", 1,
     [](T& t) {
       GameObject& cop = t.scene().CreateTemplate("Cop");
       t.manager().CreateFirstEnemy(cop);
     }},
};

class EachOneUseCopy : public OneUseCopies, public ::testing::WithParamInterface<Case> {};

TEST_P(EachOneUseCopy, ShowsThenLeavesNothingBehind) {
  const Case& c = GetParam();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    c.event(*this);
    Frame();
    EXPECT_EQ(Copies(c.copy, true), c.shown) << "it shows";
    Seconds(4.f);
    EXPECT_EQ(Copies(c.copy, false), 0) << "played out, nothing is left";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EachOneUseCopy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace pursuit::testing

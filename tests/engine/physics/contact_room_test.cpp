// The contact lists have room for a busy chase from the start: the step on which
// more bodies touch than ever before does not grow them.
#include "allocation_counter.h"
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

class Landings : public Cloneable<Landings> {
 public:
  int enters = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
};

using ContactRoomTest = PhysicsTest;

TEST_F(ContactRoomTest, APileUpLandingAtOnceAllocatesNothing) {
  Ground(8, 100.f);
  std::vector<Landings*> boxes;
  for (int i = 0; i < 200; ++i) {
    const float x = static_cast<float>(i % 20) * 3.f - 30.f;
    const float z = static_cast<float>(i / 20) * 3.f - 15.f;
    boxes.push_back(&Box("box", {x, 1.f, z}).AddComponent<Landings>());
  }
  Step();  // bodies are built
  StartCountingAllocations();
  Step(40);  // all land on the same step, and settle
  const size_t during = StopCountingAllocations();
  for (const Landings* b : boxes) ASSERT_EQ(b->enters, 1);
  EXPECT_EQ(during, 0u);
}

}  // namespace
}  // namespace pursuit::testing

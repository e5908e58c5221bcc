/*
 * Checks that an impact is counted and passed to the output function while haptics are switched
 * on, and that neither happens while they are off. Impacts made without an output still count, but
 * are not replayed once one is set.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/haptics.h"

namespace zv {
namespace {

TEST(Haptics, ImpactsReachTheOutputOnlyWhileSwitchedOn) {
  Engine engine;
  Haptics& haptics = Haptics::Get();
  EXPECT_TRUE(haptics.enabled());
  EXPECT_FALSE(haptics.supported());
  haptics.Impact(HapticImpact::Heavy);  // counted even with no device
  EXPECT_EQ(haptics.delivered(HapticImpact::Heavy), 1);

  std::vector<HapticImpact> felt;
  haptics.SetOutput([&](HapticImpact kind) { felt.push_back(kind); });
  EXPECT_TRUE(haptics.supported());
  haptics.Impact(HapticImpact::Light);
  haptics.Impact(HapticImpact::Medium);
  haptics.SetEnabled(false);
  // Dropped altogether: Medium ends at one delivery after two calls.
  haptics.Impact(HapticImpact::Medium);
  haptics.SetEnabled(true);
  haptics.Impact(HapticImpact::Light);

  EXPECT_EQ(felt, (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Medium,
                                             HapticImpact::Light}));
  EXPECT_EQ(haptics.delivered(HapticImpact::Light), 2);
  EXPECT_EQ(haptics.delivered(HapticImpact::Medium), 1);
  EXPECT_EQ(haptics.delivered(HapticImpact::Heavy), 1);
}

}  // namespace
}  // namespace zv

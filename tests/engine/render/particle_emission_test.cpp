// Emission over time: rate, bursts, cycles, delays, limits, lifetimes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/particle_test_support.h"

namespace zv::test {
namespace {

// One row of the table. The fields from rate to maxParticles are copied into a new system before
// its first frame, seconds and frame drive the run, and the last two are checked afterwards.
struct EmissionCase {
  const char* name;
  float rate;
  std::vector<ParticleBurst> bursts;
  float duration;
  bool looping;
  float startDelay;
  int maxParticles;
  float seconds;
  float frame;
  int expected;
  bool emittingAfter;
  // gtest finds this by argument-dependent lookup and prints the name of a failing row instead of
  // the raw bytes of the struct.
  friend void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.name; }
};

class Emission : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(Emission, CountAfterRunning) {
  const EmissionCase& c = GetParam();
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->emission.rateOverTime = c.rate;
  ps->emission.bursts = c.bursts;
  ps->main.duration = c.duration;
  ps->main.looping = c.looping;
  ps->main.startDelay = c.startDelay;
  ps->main.maxParticles = c.maxParticles;
  RunSeconds(engine, c.seconds, c.frame);
  // The live count stands for the emitted total, so the lifetime left by QuietSystem has to
  // outlast the longest runs here, 3 s.
  EXPECT_EQ(ps->particleCount(), c.expected);
  EXPECT_EQ(ps->isEmitting(), c.emittingAfter);
}

// A burst is {time, count, cycles, interval}: {0.1, 2, 3, 0.2} fires at 0.1, 0.3 and 0.5 s, giving
// 6 after 1 s but 4 after 0.375 s. A 0.1 s loop run for 0.75 s starts at 0, 0.1 and so on up to
// 0.7, giving 8 bursts from three frames. With a 0.5 s delay and a 1 s loop, bursts fall at 0.5,
// 1.5 and 2.5 s, giving 3; a delay repeated per cycle would give 2.
const EmissionCase kEmissionCases[] = {
    {"RateTenForOneSecond", 10, {}, 5, true, 0, 1000, 1.0f, kFrame, 10, true},
    {"RateTenAtSixtyFramesLosesNothingToRounding",
     10,
     {},
     5,
     true,
     0,
     1000,
     1.0f,
     1.0f / 60,
     10,
     true},
    {"FractionalRateCarriesOver", 2.5f, {}, 5, true, 0, 1000, 2.0f, kFrame, 5, true},
    {"BurstAtStartFiresOnce", 0, {{0.0f, 5}}, 1, false, 0, 1000, 0.5f, kFrame, 5, true},
    {"BurstWaitsForItsTime", 0, {{0.5f, 5}}, 1, false, 0, 1000, 0.25f, kFrame, 0, true},
    {"BurstCyclesRepeatAtTheInterval",
     0,
     {{0.1f, 2, 3, 0.2f}},
     5,
     true,
     0,
     1000,
     1.0f,
     kFrame,
     6,
     true},
    {"BurstCyclesNotYetDue", 0, {{0.1f, 2, 3, 0.2f}}, 5, true, 0, 1000, 0.375f, kFrame, 4, true},
    {"LoopingRepeatsBurstsEveryCycle", 0, {{0.0f, 4}}, 1, true, 0, 1000, 2.5f, kFrame, 12, true},
    {"FramesLongerThanACycleFireEveryCycle",
     0,
     {{0.0f, 1}},
     0.1f,
     true,
     0,
     1000,
     0.75f,
     0.25f,
     8,
     true},
    {"BurstPastTheDurationNeverFires", 0, {{2.0f, 5}}, 1, false, 0, 1000, 3.0f, kFrame, 0, false},
    {"OneShotStopsEmittingAfterItsDuration", 10, {}, 1, false, 0, 1000, 3.0f, kFrame, 10, false},
    {"StartDelayPostponesEmission", 10, {}, 5, true, 0.5f, 1000, 1.0f, kFrame, 5, true},
    {"StartDelayAppliesOnceNotPerCycle",
     0,
     {{0.0f, 1}},
     1,
     true,
     0.5f,
     1000,
     3.0f,
     kFrame,
     3,
     true},
    {"MaxParticlesCapsTheLiveCount", 100, {{0.0f, 50}}, 5, true, 0, 7, 1.0f, kFrame, 7, true},
    {"RateAndBurstsAddUp", 10, {{0.0f, 3}}, 5, true, 0, 1000, 1.0f, kFrame, 13, true},
};

// The suite becomes Render/Emission, apart from the plain TESTs of Emission below. Row names
// become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Render, Emission, ::testing::ValuesIn(kEmissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switching the module off suppresses both rate and bursts but does not stop the system, which
// still reports that it is emitting.
TEST(Emission, DisabledModuleEmitsNothing) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->emission.rateOverTime = 10;
  ps->emission.bursts = {{0.0f, 5}};
  ps->emission.enabled = false;
  RunSeconds(engine, 1.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());
}

// Both variants emit 10 in the first second. The loop then starts a new cycle and adds 10 more,
// with no extra particles for the cycles that would have fitted into the time already past; the
// one shot ends at 10.
TEST(Emission, ShorteningTheDurationMidCycleEndsThatCycleWithoutCatchingUp) {
  for (bool looping : {true, false}) {
    Engine engine;
    ParticleSystem* ps = QuietSystem(engine);
    ps->main.looping = looping;
    ps->emission.rateOverTime = 10;
    RunSeconds(engine, 1.0f);
    ps->main.duration = 0.5f;  // already past it
    RunSeconds(engine, 1.0f);
    EXPECT_EQ(ps->particleCount(), looping ? 20 : 10) << (looping ? "looping" : "one shot");
    EXPECT_EQ(ps->isEmitting(), looping);
  }
}

TEST(Lifetime, ParticlesDieAtTheirLifetimeAndAOneShotThenStopsPlaying) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->main.startLifetime = 1.0f;
  ps->main.duration = 0.5f;
  ps->main.looping = false;
  ps->emission.bursts = {{0.0f, 3}};
  // Born at the end of the first frame; 0.25 s frames age them exactly.
  RunSeconds(engine, 1.0f, 0.25f);
  ASSERT_EQ(ps->particleCount(), 3);
  EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.75f);
  // Emission ended at 0.5 s, yet a one shot counts as playing while particles live. The next frame
  // brings the age to 1.0, which equals the lifetime and kills them.
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  engine.Frame(0.25f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST(Lifetime, RandomLifetimesStayWithinTheirRange) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->main.startLifetime = MinMaxFloat(0.5f, 1.0f);
  ps->main.looping = false;
  ps->emission.bursts = {{0.0f, 40}};
  RunSeconds(engine, 0.5f, 0.25f);  // ages 0.25
  EXPECT_EQ(ps->particleCount(), 40);
  bool allEqual = true;
  for (const Particle& p : ps->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.0f);
    // Compares with the first particle, so one differing lifetime is enough to show that the range
    // is sampled per particle.
    allEqual = allEqual && p.lifetime == ps->particles()[0].lifetime;
  }
  EXPECT_FALSE(allEqual) << "random lifetimes came out all the same";
  RunSeconds(engine, 0.75f, 0.25f);  // ages 1.0
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace zv::test

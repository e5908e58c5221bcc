// The golden run: the tutorial and levels 1 to 19 with seed 3, played by the bot exactly as
// `zorvane sim --levels 20 --seed 3 --json` plays them, must give the very report recorded
// here, byte for byte. Any change to gameplay, level generation, the bot or the report shows
// up as a new hash.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "sim/sim_runner.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/fnv1a.h"

namespace zv {
namespace {

using test::Fnv1a64;

TEST(SimGolden, Fnv1a64MatchesTheReferenceValues) {
  EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
}

// The hash of the report of the golden run (the JSON line with its line feed, 4783 bytes).
// A change of gameplay must update this on purpose, in a commit of its own that says why the
// game plays differently; never together with a refactoring that claims to change nothing.
constexpr std::uint64_t kGoldenReportHash = 0x2b6fb06042df6b53ull;

TEST(SimGolden, TwentyLevelsWithSeedThreeGiveTheRecordedReport) {
  test::TempFolder folder;
  SimOptions o;  // the start level of a fresh save (the tutorial), the revive offer declined
  o.levels = 20;
  o.seed = 3;
  o.saveDir = folder.path();
  Log::SetEcho(false);
  const SimResult result = RunSim(o);
  ASSERT_TRUE(result.completed) << result.error;
  const std::string report = SimReportJson(o.seed, result);
  EXPECT_EQ(Fnv1a64(report), kGoldenReportHash)
      << "the golden run plays differently now; its report:\n"
      << report;
}

}  // namespace
}  // namespace zv

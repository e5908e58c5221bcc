// The whole-number options of every command share one check: a seed is any unsigned 64-bit
// value, levels, frames and the like have their own ranges, and anything else is refused with
// a line naming the option and its range (and saying "out of range" for a whole number outside
// it), the help hint, exit status 2, before any work starts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/command_style.h"
#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";
constexpr const char* kSeedRange = "0 to 18446744073709551615";

test::ProgramResult Zorvane(std::vector<std::string> args, const test::TempFolder& dir) {
  // An accepted render writes its picture: into the test's folder, never the working folder.
  for (std::string& a : args) {
    if (a == "x.png") a = (dir.path() / a).string();
  }
  // No display: a refused play command must not need one either.
  return test::RunProgram(kZorvane, args, dir.path(),
                          {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}});
}

struct Refused {
  const char* name;
  std::vector<std::string> args;  // the command and everything it needs, then the bad option
  const char* option;
  const char* value;
  const char* range;
  friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class WholeNumberRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(WholeNumberRefused, WithOneLineNamingTheOptionAndItsRangeAndExitTwo) {
  const Refused& c = GetParam();
  test::TempFolder dir;
  std::vector<std::string> args = c.args;
  // "=" keeps "-1" a value rather than an option; an empty value goes as its own argument
  // ("--seed=" alone reads as a missing value).
  if (*c.value) {
    args.push_back(std::string(c.option) + "=" + c.value);
  } else {
    args.insert(args.end(), {c.option, ""});
  }
  const test::ProgramResult r = Zorvane(args, dir);
  test::ExpectUsageError(r, c.args[0]);
  // A whole number outside the range says so; anything else is not a whole number at all.
  const std::string value = c.value;
  const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
  const std::string expected = std::string(c.option) + ": " + (digits ? "out of range: " : "") +
                               "expected a whole number from " + c.range + ", got '" + value + "'";
  EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
}

const std::vector<std::string> kGenerate{"generate", "--level", "1"};
const std::vector<std::string> kSim{"sim"};
const std::vector<std::string> kRender{"render", "--level", "1", "-o", "x.png"};
const std::vector<std::string> kPlay{"play"};

INSTANTIATE_TEST_SUITE_P(
    Seeds, WholeNumberRefused,
    ::testing::Values(
        Refused{"TwoTo64", kGenerate, "--seed", "18446744073709551616", kSeedRange},
        Refused{"FarBeyond", kGenerate, "--seed", "99999999999999999999999", kSeedRange},
        Refused{"Negative", kGenerate, "--seed", "-1", kSeedRange},
        Refused{"PlusSign", kGenerate, "--seed", "+1", kSeedRange},
        Refused{"Empty", kGenerate, "--seed", "", kSeedRange},
        Refused{"LeadingSpace", kGenerate, "--seed", " 1", kSeedRange},
        Refused{"TrailingSpace", kGenerate, "--seed", "1 ", kSeedRange},
        Refused{"Exponent", kGenerate, "--seed", "1e3", kSeedRange},
        Refused{"Fraction", kGenerate, "--seed", "1.0", kSeedRange},
        Refused{"Hex", kGenerate, "--seed", "0x10", kSeedRange},
        Refused{"Word", kGenerate, "--seed", "one", kSeedRange},
        // The same check, the same words, in every command.
        Refused{"SimTwoTo64", kSim, "--seed", "18446744073709551616", kSeedRange},
        Refused{"RenderTwoTo64", kRender, "--seed", "18446744073709551616", kSeedRange},
        Refused{"PlayTwoTo64", kPlay, "--seed", "18446744073709551616", kSeedRange},
        Refused{"PlayNegative", kPlay, "--seed", "-4", kSeedRange}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Ranges, WholeNumberRefused,
    ::testing::Values(
        Refused{"GenerateLevelAbove", kGenerate, "--level", "100001", "0 to 100000"},
        Refused{"RenderLevelNegative", {"render", "-o", "x.png"}, "--level", "-1", "0 to 100000"},
        Refused{"SimStartLevelFraction", kSim, "--start-level", "1.5", "0 to 100000"},
        Refused{"SimNoLevels", kSim, "--levels", "0", "1 to 1000"},
        Refused{"SimTooManyLevels", kSim, "--levels", "1001", "1 to 1000"},
        Refused{"RenderFramesAboveAnHour", kRender, "--frames", "216001", "0 to 216000"},
        Refused{"PlayFramesNegative", kPlay, "--frames", "-1", "0 to 2147483647"},
        Refused{"AudioRateLow",
                {"sim", "--audio-out", "a.wav"},
                "--audio-rate",
                "7999",
                "8000 to 192000"},
        Refused{"AudioChannelsThree",
                {"sim", "--audio-out", "a.wav"},
                "--audio-channels",
                "3",
                "1 to 2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Accepted {
  const char* name;
  std::vector<std::string> args;
  const char* seed;  // as the JSON reports it
};

class WholeNumberAccepted : public ::testing::TestWithParam<Accepted> {};

// 19 and 20 digits, the largest seed and leading zeros all run, and the seed used is the one given
// (not clamped).
TEST_P(WholeNumberAccepted, RunsWithTheSeedAsGiven) {
  const Accepted& c = GetParam();
  test::TempFolder dir;
  const test::ProgramResult r = Zorvane(c.args, dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string text = r.out.substr(0, r.out.find_last_of('}') + 1);
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << r.out;
  EXPECT_EQ(j.at("seed").dump(), c.seed);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, WholeNumberAccepted,
    ::testing::Values(
        Accepted{"GenerateLargest",
                 {"generate", "--level", "1", "--json", "--seed", "18446744073709551615"},
                 "18446744073709551615"},
        Accepted{"GenerateNineteenDigits",
                 {"generate", "--level", "1", "--json", "--seed", "1234567890123456789"},
                 "1234567890123456789"},
        Accepted{"GenerateZeroWithLeadingZeros",
                 {"generate", "--level", "1", "--json", "--seed", "000"},
                 "0"},
        Accepted{
            "RenderNineteenDigits",
            {"render", "--level", "1", "--json", "-o", "x.png", "--seed", "1234567890123456789"},
            "1234567890123456789"},
        Accepted{
            "RenderLargest",
            {"render", "--level", "1", "--json", "-o", "x.png", "--seed", "18446744073709551615"},
            "18446744073709551615"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv

// `zorvane generate` and level codes, as a designer uses them: every printed level carries its
// code, and the code prints the very same level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

test::ProgramResult Generate(const std::vector<std::string>& args) {
  test::TempFolder scratch;
  std::vector<std::string> all = {"generate", "--json"};
  all.insert(all.end(), args.begin(), args.end());
  return test::RunProgram(kZorvane, all, scratch.path(), {{"TMPDIR", scratch.path().string()}});
}

TEST(GenerateCode, ACodePrintsTheSameLevelAsItsLevelAndSeed) {
  for (const char* level : {"1", "12", "40"}) {
    const test::ProgramResult byLevel = Generate({"--level", level, "--seed", "3"});
    ASSERT_EQ(byLevel.exitCode, 0) << byLevel.err;
    const nlohmann::json j = nlohmann::json::parse(byLevel.out);
    ASSERT_TRUE(j["code"].is_string());
    const std::string code = j["code"];
    // Typed as a player might: lower case, without its dashes.
    std::string typed;
    for (const char c : code) {
      if (c != '-') typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const test::ProgramResult byCode = Generate({"--code", typed});
    ASSERT_EQ(byCode.exitCode, 0) << byCode.err;
    EXPECT_EQ(byCode.out, byLevel.out) << level;
  }
}

TEST(GenerateCode, ASeedWiderThan32BitsHasNoCode) {
  const test::ProgramResult r = Generate({"--level", "12", "--seed", "4294967296"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(nlohmann::json::parse(r.out)["code"].is_null());
}

}  // namespace
}  // namespace zv

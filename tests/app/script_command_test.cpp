// `zorvane script`: exit status 0 for a script that runs, 2 for a bad line or bad options
// (before anything runs), 1 for a control that is not shown, each with its line on stderr.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the built executable on small script files and checks its exit status and output from
// outside. The fixture writes each script into its own temporary folder, adds the options and
// starts the program with no display. Two tests cover scripts that run, a parameterised fixture
// covers the refusals from a table of cases, and the last test names a file that does not exist.
const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

class ScriptCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so a missing build shows as this
    // message and not as odd exit codes.
    ASSERT_TRUE(fs::exists(kZorvane)) << "build the zorvane executable first: " << kZorvane;
  }
  // Callers give only the script text and extra options; the command word and file path go in
  // front of them.
  test::ProgramResult Script(const std::string& text, std::vector<std::string> args = {}) {
    const fs::path file = dir_ / "run.zvs";
    test::WriteFile(file, text);
    std::vector<std::string> all{"script", file.string()};
    all.insert(all.end(), args.begin(), args.end());
    return test::RunProgram(kZorvane, all, dir_.path(),
                            {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}});
  }
  test::TempFolder dir_;
};

TEST_F(ScriptCommand, RunsAndSummarises) {
  const auto r = Script("wait 1\nstate\n", {"--json", "--seed", "5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The first line of output is the answer to "state" and all the rest is the summary. Parsing
  // throws on trailing text, so nothing else may be printed after the summary.
  const auto newline = r.out.find('\n');
  ASSERT_NE(newline, std::string::npos);
  EXPECT_EQ(json::parse(r.out.substr(0, newline))["stage"], "Stop");
  const json summary = json::parse(r.out.substr(newline + 1));
  EXPECT_EQ(summary["commands"], 2);
  EXPECT_EQ(summary["frames"], 61);  // the start-up frame and a second of frames
}

TEST_F(ScriptCommand, KeepsTheSaveInTheFolderAskedFor) {
  // The test does not create this folder itself, and is_empty throws on a missing path, so the
  // program has to make it.
  const fs::path save = dir_ / "save";
  ASSERT_EQ(Script("wait 0.1\n", {"--save-dir", save.string()}).exitCode, 0);
  EXPECT_FALSE(fs::is_empty(save));
}

struct Refused {
  const char* text;
  std::vector<std::string> args;
  int exitCode;
  // Matched as a substring, so a row may give just the part of the message that matters.
  const char* says;
};

// WithParamInterface adds the parameter without a second Test base, so Script and the SetUp check
// are inherited.
class ScriptCommandRefuses : public ScriptCommand, public ::testing::WithParamInterface<Refused> {};

TEST_P(ScriptCommandRefuses, WithTheLineAndStatus) {
  const Refused& c = GetParam();
  const auto r = Script(c.text, c.args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptCommandRefuses,
    ::testing::Values(
        Refused{
            "wait 1\nstate\nfly away\n", {}, 2, "zorvane script: line 3: unknown command 'fly'"},
        Refused{"wait -2\n", {}, 2, "zorvane script: line 1:"},
        Refused{"wait 1\nshot menu\n", {}, 2, "line 2: shot needs a folder"},
        Refused{"wait 1\n", {"--seed", "-4"}, 2, "zorvane script: --seed: expected a whole number"},
        Refused{"wait 1\n", {"--size", "5x5"}, 2, "zorvane script: --size: "},
        Refused{"wait 1\n", {"--lang", "xx"}, 2, "unknown language 'xx'"},
        Refused{"wait 1\nclick GameStopUIManager.playButton\n",
                {},
                1,
                "zorvane script: line 2: 'GameStopUIManager.playButton' is not shown"}));

TEST_F(ScriptCommand, AMissingFileIsBadInput) {
  // Script would create the file it names, so this test starts the program directly.
  const auto r = test::RunProgram(kZorvane, {"script", (dir_ / "none.zvs").string()}, dir_.path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zv

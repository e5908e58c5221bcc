// Bad invocations of every command, as a new user or a hostile tester types them: each is
// refused in the one error style with its exit status, and none writes anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>

#include "engine/storage/save_store.h"
#include "tests/app/command_style.h"
#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;
using test::TempFolder;

// Runs the built executable on one bad command line at a time and checks both what it says and
// that it left the files alone. Each case gets its own Workplace, a temporary folder stocked with
// things to trip over: a plain file, a folder, a save, a link, a pipe. The test takes a snapshot
// of that folder, runs the child, checks the error style through command_style.h, then compares a
// second snapshot with the first. The cases sit in two tables, one for usage errors and one for
// failures at run time, and refer to the folder as {W}.
const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

// The folder every case works in. `{W}` in an argument stands for it.
class Workplace {
 public:
  // Everything the cases point at is made here, before the first Snapshot, so that it belongs to
  // the expected state. {W}/missing, {W}/missing.json and {W}/missing.script are deliberately not
  // made: cases rely on their absence.
  Workplace() {
    test::WriteFile(dir_ / "file", "a file where a folder is expected");
    fs::create_directories(dir_ / "dir");
    fs::create_directories(dir_ / "tmp");
    {
      // The inner block ends the store's life before the constructor goes on, so this process no
      // longer holds it when a snapshot reads the folder or a child is given it.
      SaveStore store(dir_ / "save");
      store.SaveInt("CurrentLevel", 4);
    }
    // A well-formed save document, so that the import cases using it fail for their --save-dir
    // alone. The replay case uses it as JSON of the wrong kind.
    test::WriteFile(dir_ / "doc.json",
                    R"({"format":"zorvane-save","version":1,"keys":{"CurrentLevel":7}})");
    // 1e999 follows the JSON number grammar but is beyond the largest double, about 1.8e308.
    test::WriteFile(dir_ / "huge.json",
                    R"({"format":"zorvane-save","version":1,"keys":{"CurrentLevel":1e999}})");
    test::WriteFile(dir_ / "bad.script", "jump high\n");
    // A script with nothing wrong in it, so that a bad --date or --save-dir is the only reason to
    // refuse the command.
    test::WriteFile(dir_ / "ok.script", "wait 0.1\n");
    test::WriteFile(dir_ / "victim", "precious");
    // The link leads to a file with known bytes: writing through the link would change the entry
    // of victim in the snapshot, and replacing the link by a file would change the entry of link.
    fs::create_symlink(dir_ / "victim", dir_ / "link");
    ::mkfifo((dir_ / "pipe").c_str(), 0600);
  }

  // Puts the folder's path in place of every {W}: with the folder /tmp/a, "{W}/file" becomes
  // "/tmp/a/file". Arguments without {W} pass unchanged, empty ones included. The test also uses
  // it on the expected message, so both sides name the same path.
  std::vector<std::string> Expand(const std::vector<std::string>& args) const {
    std::vector<std::string> out;
    for (std::string a : args) {
      // The search starts from the front after each replacement and ends when no {W} is left, so
      // the folder's own path must not contain {W}, or the loop would not end.
      for (std::size_t at; (at = a.find("{W}")) != std::string::npos;)
        a.replace(at, 3, dir_.path().string());
      out.push_back(a);
    }
    return out;
  }

  // Points the data and temporary folders of the child inside dir_, so that files written to
  // either place show up in the snapshot. scratch_ is a separate folder that Snapshot does not
  // walk. The empty DISPLAY and the dummy SDL drivers let the commands run on a machine without a
  // screen or a sound device.
  ProgramResult Run(const std::vector<std::string>& args) {
    return test::RunProgram(kZorvane, Expand(args), scratch_.path(),
                            {{"DISPLAY", ""},
                             {"SDL_VIDEODRIVER", "dummy"},
                             {"SDL_AUDIODRIVER", "dummy"},
                             {"XDG_DATA_HOME", (dir_ / "data").string()},
                             {"TMPDIR", (dir_ / "tmp").string()}});
  }

  // Every entry under the folder: its kind and, for files, its bytes.
  std::map<std::string, std::string> Snapshot() const {
    // Keyed by relative path and sorted by the map, so two snapshots compare equal whatever order
    // the file system lists the entries in.
    std::map<std::string, std::string> all;
    for (auto it = fs::recursive_directory_iterator(dir_.path());
         it != fs::recursive_directory_iterator(); ++it) {
      const std::string name = fs::relative(it->path(), dir_.path()).string();
      // symlink_status looks at the link itself; status would follow it and record the link as a
      // second copy of victim.
      const fs::file_status status = it->symlink_status();
      // Only regular files are read: opening the pipe for reading would block until something
      // opened it for writing. Other entries keep the number of their file type, so a new empty
      // folder is noticed too. Times and permissions are not compared.
      all[name] = status.type() == fs::file_type::regular
                      ? test::ReadFile(it->path())
                      : std::to_string(static_cast<int>(status.type()));
    }
    return all;
  }

 private:
  TempFolder dir_, scratch_;
};

// One refused command line. The name becomes the end of the test's name, so it must be unique
// within its table and made of letters and digits. An empty command stands for messages that start
// with plain "zorvane: ", and a two-word one such as "save export" for those that name the action
// as well.
struct Bad {
  const char* name;
  std::vector<std::string> args;
  const char* command;  // as the messages name it
  int status;           // 2 usage, 1 failure at run time
  // May hold {W}, which is expanded before the comparison.
  const char* says;     // a part of the first line
  // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
  // of the struct.
  friend void PrintTo(const Bad& c, std::ostream* os) { *os << c.name; }
};

class CommandErrors : public ::testing::TestWithParam<Bad> {};

TEST_P(CommandErrors, SpeakWithOneVoiceAndWriteNothing) {
  const Bad& c = GetParam();
  Workplace work;
  // Taken after the Workplace is complete and before the child starts, so any difference later
  // comes from the run.
  const auto before = work.Snapshot();
  const ProgramResult r = work.Run(c.args);
  if (c.status == 2) {
    test::ExpectUsageError(r, c.command);
  } else {
    test::ExpectRunFailure(r, c.command);
  }
  // Only the first line is searched, so the hint on the second line of a usage error, which
  // repeats the command's name, cannot satisfy the check. Without a line feed, find gives npos and
  // substr keeps the whole text.
  EXPECT_NE(r.err.substr(0, r.err.find('\n')).find(work.Expand({c.says})[0]), std::string::npos)
      << r.err;
  // Map equality covers entries added, removed and changed, both by name and by content.
  EXPECT_EQ(work.Snapshot(), before);
}

// Command lines refused with status 2. "--bogus" without a command is answered in the name of
// play, while an unknown command has no name to give. The seed 18446744073709551616 is 2^64, one
// more than an unsigned 64-bit number holds. The mistyped code has the letters of the one in
// GenerateCodeWithLevel with the last two swapped, so its length and alphabet cannot give it away.
// 2026-02-30 has the shape of a date but is no day of the calendar. "zones," ends in a comma,
// which leaves an empty last item.
INSTANTIATE_TEST_SUITE_P(
    Usage, CommandErrors,
    ::testing::Values(
        Bad{"NoSuchCommand", {"frobnicate"}, "", 2, "frobnicate"},
        Bad{"PlayBadSeed", {"play", "--seed", "x"}, "play", 2, "--seed: expected a whole number"},
        Bad{"PlayUnknownOptionWithoutCommand", {"--bogus"}, "play", 2, "--bogus"},
        Bad{"PlaySaveDirIsAFile",
            {"play", "--save-dir", "{W}/file"},
            "play",
            2,
            "--save-dir: '{W}/file' is not a folder"},
        Bad{"PlayStateFileIsAFolder",
            {"play", "--state-file", "{W}/dir"},
            "play",
            2,
            "--state-file: '{W}/dir' is a folder"},
        Bad{"PlayScreenshotWithoutFrames",
            {"play", "--screenshot", "{W}/x.png"},
            "play",
            2,
            "--screenshot needs --frames"},
        Bad{"SimOutOfRange",
            {"sim", "--levels", "5000"},
            "sim",
            2,
            "--levels: out of range: expected a whole number from 1 to 1000, got '5000'"},
        Bad{"SimBeyondSixtyFourBits",
            {"sim", "--seed", "18446744073709551616"},
            "sim",
            2,
            "out of range"},
        Bad{"SimSaveDirIsAFile",
            {"sim", "--save-dir", "{W}/file"},
            "sim",
            2,
            "--save-dir: '{W}/file' is not a folder"},
        Bad{"SimRevive", {"sim", "--revive", "maybe"}, "sim", 2, "--revive"},
        Bad{"SimReactionOutOfRange",
            {"sim", "--human", "--reaction-mean", "5000"},
            "sim",
            2,
            "--reaction-mean: out of range: expected a whole number from 0 to 2000, got '5000'"},
        Bad{"SimNegativeSpread",
            {"sim", "--human", "--reaction-spread", "-5"},
            "sim",
            2,
            "--reaction-spread: expected a whole number from 0 to 1000, got '-5'"},
        Bad{"SimMisjudgeOverAHundred",
            {"sim", "--human", "--misjudge", "101"},
            "sim",
            2,
            "--misjudge: out of range"},
        Bad{"SimReactionWithoutHuman",
            {"sim", "--reaction-mean", "200"},
            "sim",
            2,
            "--reaction-mean requires --human"},
        Bad{"GenerateNoLevel", {"generate"}, "generate", 2, "--level"},
        Bad{"GenerateSaveDirIsAFile",
            {"generate", "--level", "1", "--save-dir", "{W}/file"},
            "generate",
            2,
            "--save-dir: '{W}/file' is not a folder"},
        Bad{"GenerateSaveDirMissing",
            {"generate", "--level", "1", "--save-dir", "{W}/missing"},
            "generate",
            2,
            "no such folder"},
        Bad{"GenerateMistypedCode",
            {"generate", "--code", "TTZD-6C47-WGC"},
            "generate",
            2,
            "--code: the code does not check out"},
        Bad{"GenerateShortCode", {"generate", "--code", "TTZD-6C47"}, "generate", 2, "too short"},
        Bad{"GenerateCodeWithLevel",
            {"generate", "--code", "TTZD-6C47-WCG", "--level", "3"},
            "generate",
            2,
            "excludes"},
        Bad{"PlayBadCode", {"play", "--code", "O0O0-O0O0-O0O"}, "play", 2, "'O' is not in codes"},
        Bad{"PlayBadDate", {"play", "--date", "2026-02-30"}, "play", 2, "--date: expected a date"},
        Bad{"ScriptBadDate",
            {"script", "{W}/ok.script", "--date", "tomorrow"},
            "script",
            2,
            "--date: expected a date"},
        Bad{"RenderNoOutput", {"render", "--level", "1"}, "render", 2, "--output"},
        Bad{"RenderOutputIsAFolder",
            {"render", "--level", "1", "-o", "{W}/dir"},
            "render",
            2,
            "is a folder"},
        Bad{"RenderSize",
            {"render", "--level", "1", "-o", "{W}/x.png", "--size", "1x1"},
            "render",
            2,
            "--size"},
        Bad{"RenderUnknownOverlay",
            {"render", "--level", "1", "-o", "{W}/x.png", "--overlays", "triggers,planets"},
            "render",
            2,
            "--overlays: unknown overlay 'planets' (expected triggers, orbits, zones, forecast, "
            "deadzone or all)"},
        Bad{"RenderEmptyOverlayItem",
            {"render", "--level", "1", "-o", "{W}/x.png", "--overlays", "zones,"},
            "render",
            2,
            "unknown overlay ''"},
        Bad{"ViewNoLevel", {"view"}, "view", 2, "--level"},
        Bad{"ViewTutorialLevel",
            {"view", "--level", "0"},
            "view",
            2,
            "--level: out of range: expected a whole number from 1 to"},
        Bad{"ViewUnknownOverlay",
            {"view", "--level", "1", "--overlays", "all,grid"},
            "view",
            2,
            "unknown overlay 'grid'"},
        Bad{"ViewDataIsAFile",
            {"view", "--level", "1", "--data", "{W}/file"},
            "view",
            2,
            "--data: '{W}/file' is not a folder"},
        Bad{"ViewDataMissing",
            {"view", "--level", "1", "--data", "{W}/missing"},
            "view",
            2,
            "--data: '{W}/missing' is not a folder"},
        Bad{"ViewShotsMissing",
            {"view", "--level", "1", "--shots", "{W}/missing"},
            "view",
            2,
            "--shots: '{W}/missing' is not a folder"},
        Bad{"ViewScreenshotWithoutFrames",
            {"view", "--level", "1", "--screenshot", "{W}/x.png"},
            "view",
            2,
            "--screenshot needs --frames"},
        Bad{"ScriptNoFile", {"script"}, "script", 2, "FILE"},
        Bad{"ScriptMissing", {"script", "{W}/missing.script"}, "script", 2, "not a file"},
        Bad{"ScriptBadLine", {"script", "{W}/bad.script"}, "script", 2, "line 1: "},
        Bad{"ScriptSaveDirIsAFile",
            {"script", "{W}/ok.script", "--save-dir", "{W}/file"},
            "script",
            2,
            "--save-dir: '{W}/file' is not a folder"},
        Bad{"SaveNoAction", {"save"}, "save", 2, "needs an action: export or import"},
        Bad{"SaveUnknownAction",
            {"save", "restore"},
            "save",
            2,
            "unknown action 'restore' (expected export or import)"},
        Bad{"ExportUnknownOption", {"save", "export", "--bogus"}, "save export", 2, "--bogus"},
        Bad{"ExportEmptyOutput",
            {"save", "export", "--save-dir", "{W}/save", "-o", ""},
            "save export",
            2,
            "-o needs a file name"},
        Bad{"ExportSaveDirIsAFile",
            {"save", "export", "--save-dir", "{W}/file"},
            "save export",
            2,
            "--save-dir: '{W}/file' is not a folder"},
        Bad{"ExportOverTheStore",
            {"save", "export", "--save-dir", "{W}/save", "-o", "{W}/save/save.db"},
            "save export",
            2,
            "the save store itself"},
        Bad{"ImportNoFile", {"save", "import"}, "save import", 2, "FILE"},
        Bad{"ImportEmptySaveDir",
            {"save", "import", "{W}/doc.json", "--save-dir", ""},
            "save import",
            2,
            "--save-dir: needs a folder name"},
        Bad{"ImportSaveDirIsAFile",
            {"save", "import", "{W}/doc.json", "--save-dir", "{W}/file"},
            "save import",
            2,
            "--save-dir: '{W}/file' is not a folder"},
        Bad{"SimReplaysIsAFile",
            {"sim", "--replays", "{W}/file"},
            "sim",
            2,
            "--replays: '{W}/file' is not a folder"},
        Bad{"ReplayNoFile", {"replay"}, "replay", 2, "FILE"},
        Bad{"ReplayUnknownOption", {"replay", "{W}/doc.json", "--bogus"}, "replay", 2, "--bogus"},
        Bad{"ReplaySize", {"replay", "{W}/doc.json", "--size", "1x1"}, "replay", 2, "--size"}),
    [](const auto& info) { return std::string(info.param.name); });

// Command lines that are well formed but fail on what they find, with status 1 and no hint line.
// /dev/zero never ends, so those cases finish only if reading stops at a limit. The link and pipe
// cases name outputs that exist but are not regular files, and the snapshot then shows that link,
// victim and pipe are as before. A missing save folder counts as a failure here for export, while
// the usage table expects status 2 for it from generate.
INSTANTIATE_TEST_SUITE_P(
    Failures, CommandErrors,
    ::testing::Values(
        Bad{"ImportMissingFile",
            {"save", "import", "{W}/missing.json", "--save-dir", "{W}/save"},
            "save import",
            1,
            "cannot read {W}/missing.json: No such file or directory"},
        Bad{"ImportEndlessInput",
            {"save", "import", "/dev/zero", "--save-dir", "{W}/save"},
            "save import",
            1,
            "/dev/zero is larger than 16 MiB"},
        Bad{"ImportNumberOutOfRange",
            {"save", "import", "{W}/huge.json", "--save-dir", "{W}/save"},
            "save import",
            1,
            "not well-formed JSON"},
        Bad{"ExportMissingFolder",
            {"save", "export", "--save-dir", "{W}/missing"},
            "save export",
            1,
            "no save folder"},
        Bad{"ExportOntoALink",
            {"save", "export", "--save-dir", "{W}/save", "-o", "{W}/link"},
            "save export",
            1,
            "symbolic link"},
        Bad{"ExportOntoAPipe",
            {"save", "export", "--save-dir", "{W}/save", "-o", "{W}/pipe"},
            "save export",
            1,
            "not a regular file"},
        Bad{"ReplayMissingFile",
            {"replay", "{W}/missing.json", "--json"},
            "replay",
            1,
            "cannot read {W}/missing.json: No such file or directory"},
        Bad{"ReplayOfAFolder",
            {"replay", "{W}/dir", "--verify"},
            "replay",
            1,
            "{W}/dir is a folder, not a replay"},
        Bad{"ReplayEndlessInput",
            {"replay", "/dev/zero", "--json"},
            "replay",
            1,
            "/dev/zero is larger than"},
        Bad{"ReplayOfASave", {"replay", "{W}/doc.json"}, "replay", 1, "{W}/doc.json: not a replay"},
        Bad{"RenderOntoALink",
            {"render", "--level", "1", "-o", "{W}/link"},
            "render",
            1,
            "symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv

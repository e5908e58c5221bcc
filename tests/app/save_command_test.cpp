/*
 * Checks `zorvane save export` and `zorvane save import` by running the real executable against
 * throwaway folders. The fixture fills a source folder through SaveStore, the child process
 * exports or imports it, and the tests then judge exit status, printed text and what is left on
 * disk. Successful imports are compared key by key through the store, while refused commands are
 * compared byte by byte through file snapshots. A store opened by a test is closed before the
 * child works on the same folder. Exit status 1 stands for a command that failed, 2 for arguments
 * that were refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "tests/app/command_style.h"
#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ProgramResult;
using test::TempFolder;

const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

// Every file under `dir` with its bytes, to show that a refused command touched nothing.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Keys are paths relative to `dir`, so a file added, removed or renamed shows up as well as a
  // changed one. A folder that cannot be opened gives an empty map instead of throwing.
  // Directories are not recorded, so a new empty subfolder goes unnoticed.
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file())
      files[fs::relative(it->path(), dir).string()] = test::ReadFile(it->path());
  }
  return files;
}

// Reads a folder back through the store and parses each value, so two stores compare equal when
// their JSON means the same, whatever the spacing or member order of the text.
std::map<std::string, json> StoreContent(const fs::path& dir) {
  SaveStore store(dir);
  std::map<std::string, json> content;
  for (const std::string& key : store.Keys()) content[key] = json::parse(*store.Load(key));
  return content;
}

// Gives each test a filled `source_`, an empty `target_` and a separate `scratch_` for documents
// and child output.
class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The echo switch is static and so outlives the test. TearDown turns it back on, and
    // GoogleTest runs TearDown even when an assertion in SetUp fails.
    Log::SetEcho(false);
    ASSERT_TRUE(fs::exists(kZorvane)) << "build the zorvane executable first: " << kZorvane;
    // The store is closed again before any child process opens the folder.
    SaveStore store(source_.path());
    // Three keys of different shape: an object with a non-ASCII name, a plain integer, and a
    // dotted key whose object has a member name with a space. The tests below count on exactly
    // three keys and on level 12, so a key added here changes their numbers.
    ASSERT_TRUE(store.Save("SavePlayerDataKey", R"({"coins":120,"playerlevels":4,"name":"Zoë"})"));
    ASSERT_TRUE(store.SaveInt("CurrentLevel", 12));
    ASSERT_TRUE(
        store.Save("GameServices.Achievements", R"({"So easy":{"unlockedAt":1700000000}})"));
  }
  void TearDown() override { Log::SetEcho(true); }

  // The child's captured output lands in `scratch_`, never in the folders under test; otherwise
  // the snapshots and the empty-folder check would see those files.
  ProgramResult RunZorvane(const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env = {}) {
    return test::RunProgram(kZorvane, args, scratch_.path(), env);
  }

  TempFolder source_, target_, scratch_;
};

TEST_F(SaveCommandTest, ExportThenImportRestoresEveryKey) {
  const std::string file = (scratch_ / "backup.json").string();
  ProgramResult exported =
      RunZorvane({"save", "export", "--save-dir", source_.path().string(), "-o", file});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_NE(exported.out.find("exported 3 keys"), std::string::npos) << exported.out;

  // The same document goes to standard output without -o.
  ProgramResult toStdout = RunZorvane({"save", "export", "--save-dir", source_.path().string()});
  ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
  // Compared as parsed JSON, so a difference in layout between the file and the terminal is
  // allowed; the two standard output forms further down must match byte for byte.
  EXPECT_EQ(json::parse(toStdout.out), json::parse(test::ReadFile(file)));
  // and with `-o -`.
  ProgramResult dash =
      RunZorvane({"save", "export", "--save-dir", source_.path().string(), "-o", "-"});
  ASSERT_EQ(dash.exitCode, 0) << dash.err;
  EXPECT_EQ(dash.out, toStdout.out);
  // The child inherits the test's working directory, so a dash taken for a file name would leave a
  // file called "-" right here.
  EXPECT_FALSE(fs::exists("-"));

  ProgramResult imported =
      RunZorvane({"save", "import", file, "--save-dir", target_.path().string(), "--json"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  const json report = json::parse(imported.out);
  EXPECT_EQ(report["ok"], true);
  EXPECT_EQ(report["keys"], 3);
  EXPECT_FALSE(report.contains("previous")) << "an empty folder has no progress to keep aside";
  EXPECT_EQ(StoreContent(target_.path()), StoreContent(source_.path()));
}

// The target starts at level 40 and the source at 12. After the import the store must say 12, and
// the file named by "previous" must hold 40 and nothing else.
TEST_F(SaveCommandTest, ImportKeepsTheProgressItReplaces) {
  const std::string file = (scratch_ / "backup.json").string();
  ASSERT_EQ(
      RunZorvane({"save", "export", "--save-dir", source_.path().string(), "-o", file}).exitCode,
      0);
  {
    SaveStore store(target_.path());
    ASSERT_TRUE(store.SaveInt("CurrentLevel", 40));
  }
  ProgramResult imported =
      RunZorvane({"save", "import", file, "--save-dir", target_.path().string(), "--json"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  const fs::path previous = json::parse(imported.out)["previous"].get<std::string>();
  EXPECT_EQ(previous.parent_path(), target_.path() / "backups");
  EXPECT_EQ(json::parse(test::ReadFile(previous))["keys"], json({{"CurrentLevel", 40}}));
  EXPECT_EQ(SaveStore(target_.path()).LoadInt("CurrentLevel"), 12);
}

struct MalformedCase {
  const char* name;
  std::string text;
  const char* message;
  // GoogleTest finds this by argument-dependent lookup and prints the case name in failure
  // messages instead of the raw bytes of the struct.
  friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class SaveImportRefuses : public SaveCommandTest,
                          public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(SaveImportRefuses, WithAMessageAndChangesNothing) {
  {
    SaveStore store(target_.path());
    ASSERT_TRUE(store.SaveInt("CurrentLevel", 7));
  }
  const fs::path file = scratch_ / "bad.json";
  test::WriteFile(file, GetParam().text);
  // Taken once the store above is closed, so that its own closing writes cannot be mistaken for
  // changes made by the command.
  const auto before = Snapshot(target_.path());

  ProgramResult plain =
      RunZorvane({"save", "import", file.string(), "--save-dir", target_.path().string()});
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_NE(plain.err.find(GetParam().message), std::string::npos) << plain.err;
  EXPECT_NE(plain.err.find("nothing was changed"), std::string::npos) << plain.err;

  // The same document again with --json: the reason now has to arrive in the "error" member on
  // standard output rather than on standard error.
  ProgramResult asJson = RunZorvane(
      {"save", "import", file.string(), "--save-dir", target_.path().string(), "--json"});
  EXPECT_EQ(asJson.exitCode, 1);
  const json report = json::parse(asJson.out);
  EXPECT_EQ(report["ok"], false);
  EXPECT_NE(report["error"].get<std::string>().find(GetParam().message), std::string::npos)
      << asJson.out;

  // One comparison covers both runs. Because the snapshot descends into subfolders, a copy of the
  // old progress put under "backups" by a refused import would fail it too.
  EXPECT_EQ(Snapshot(target_.path()), before);
}

// Each document is meant to fail at one check and pass those before it: FutureVersion, for
// instance, has the right format and a valid empty "keys", and differs only in its version 2. Keep
// new cases that narrow, or another message may come first.
INSTANTIATE_TEST_SUITE_P(
    Documents, SaveImportRefuses,
    ::testing::Values(
        MalformedCase{"NotJson", R"({"format":"zorvane-save","version":1,"keys":{)",
                      "not well-formed JSON"},
        MalformedCase{"NotAnObject", R"([1,2,3])", "not a JSON object"},
        MalformedCase{"ForeignFormat", R"({"format":"other-game","version":1,"keys":{}})",
                      "\"format\" is \"other-game\""},
        MalformedCase{"FutureVersion", R"({"format":"zorvane-save","version":2,"keys":{}})",
                      "only 1 is supported"},
        MalformedCase{"NoKeys", R"({"format":"zorvane-save","version":1})", "no \"keys\" member"},
        MalformedCase{"KeysNotAnObject", R"({"format":"zorvane-save","version":1,"keys":[]})",
                      "\"keys\" is not an object"},
        MalformedCase{"EmptyKey", R"({"format":"zorvane-save","version":1,"keys":{"":1}})",
                      "empty key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveCommandTest, ImportIntoAMissingFolderRefusedDocumentCreatesNothing) {
  const fs::path file = scratch_ / "bad.json";
  test::WriteFile(file, "nonsense");
  const fs::path dir = target_ / "not-yet";
  EXPECT_EQ(RunZorvane({"save", "import", file.string(), "--save-dir", dir.string()}).exitCode, 1);
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_EQ(RunZorvane({"save", "import", (scratch_ / "missing.json").string(), "--save-dir",
                        dir.string()})
                .exitCode,
            1);
  // Checked again because an unreadable input file is a different failure from a malformed
  // document.
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SaveCommandTest, ExportLeavesTheFolderAsItWas) {
  // A folder that does not exist is an error, not an empty backup.
  const fs::path missing = target_ / "typo";
  ProgramResult none = RunZorvane({"save", "export", "--save-dir", missing.string(), "--json"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(json::parse(none.out)["ok"], false);
  EXPECT_FALSE(fs::exists(missing));

  // A folder the game never saved into exports an empty document and gains no save.db.
  ProgramResult empty = RunZorvane({"save", "export", "--save-dir", target_.path().string()});
  ASSERT_EQ(empty.exitCode, 0) << empty.err;
  EXPECT_EQ(json::parse(empty.out)["keys"], json::object());
  // Relies on the missing "typo" folder not having been created inside `target_` by the first
  // export.
  EXPECT_TRUE(fs::is_empty(target_.path()));

  // A save.db that is not a database is reported, not set aside and replaced by an empty one.
  const TempFolder damaged;
  test::WriteFile(damaged / "save.db", std::string(4096, '\x5a'));
  const auto damagedBefore = Snapshot(damaged.path());
  ProgramResult broken = RunZorvane({"save", "export", "--save-dir", damaged.path().string()});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.err.find("damaged"), std::string::npos) << broken.err;
  EXPECT_TRUE(broken.out.empty());
  EXPECT_EQ(Snapshot(damaged.path()), damagedBefore);

  // Nor is a database whose header is sound and whose pages are not: the store would set it
  // aside at open, which is the game's job at its next start, never an export's.
  const TempFolder scrambled;
  {
    SaveStore store(scrambled.path());
    // Enough keys to make the file larger than the range overwritten below; the size assertion
    // guards this.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(store.SaveInt("key" + std::to_string(i), i));
  }
  std::string bytes = test::ReadFile(scrambled / "save.db");
  ASSERT_GT(bytes.size(), 8192u);
  // Overwrites bytes 4096 to 6143 in place, leaving the header and the file length alone. The cast
  // keeps the low byte of the product, so the values run 0, 239, 222 and so on instead of
  // repeating one byte.
  for (std::size_t i = 4096; i < 6144; ++i) bytes[i] = static_cast<char>(i * 7919);
  test::WriteFile(scrambled / "save.db", bytes);
  const auto scrambledBefore = Snapshot(scrambled.path());
  ProgramResult scrambledExport =
      RunZorvane({"save", "export", "--save-dir", scrambled.path().string()});
  EXPECT_EQ(scrambledExport.exitCode, 1);
  EXPECT_NE(scrambledExport.err.find("damaged"), std::string::npos) << scrambledExport.err;
  EXPECT_EQ(Snapshot(scrambled.path()), scrambledBefore);

  // -o never replaces the store's own file.
  const auto before = Snapshot(source_.path());
  ProgramResult overStore = RunZorvane({"save", "export", "--save-dir", source_.path().string(),
                                        "-o", (source_ / "save.db").string()});
  // Refused as a usage error, hence 2 and not the 1 of the failed exports above.
  EXPECT_EQ(overStore.exitCode, 2);
  EXPECT_EQ(Snapshot(source_.path()), before);
}

TEST_F(SaveCommandTest, SaveDirDefaultsToThePlayersSaveFolder) {
  const fs::path dataHome = target_.path();
  {
    // The default folder is "zorvane" under XDG_DATA_HOME. Pointing that variable at a temporary
    // folder keeps the test away from the real save of whoever runs it.
    SaveStore store(dataHome / "zorvane");
    ASSERT_TRUE(store.SaveInt("CurrentLevel", 33));
  }
  ProgramResult r = RunZorvane({"save", "export"}, {{"XDG_DATA_HOME", dataHome.string()}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(json::parse(r.out)["keys"], json({{"CurrentLevel", 33}}));
}

struct BadArguments {
  const char* name;
  std::vector<std::string> args;
  friend void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }
};

class SaveCommandArguments : public SaveCommandTest,
                             public ::testing::WithParamInterface<BadArguments> {};

TEST_P(SaveCommandArguments, AreRefusedAsUsageErrors) {
  const std::vector<std::string>& args = GetParam().args;
  // "save" alone and an unknown action are the save command's errors; the rest its action's.
  const bool action = args.size() > 1 && (args[1] == "export" || args[1] == "import");
  // {"save"} and {"save", "restore"} are expected to report as "save", {"save", "import"} as "save
  // import". The size test comes first because args[1] does not exist for a lone "save".
  test::ExpectUsageError(RunZorvane(args), action ? "save " + args[1] : "save");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCommandArguments,
    ::testing::Values(BadArguments{"UnknownOption", {"save", "export", "--bogus"}},
                      BadArguments{"ImportWithoutFile", {"save", "import"}},
                      BadArguments{"NoAction", {"save"}},
                      BadArguments{"UnknownAction", {"save", "restore"}},
                      BadArguments{"OutputWithoutName", {"save", "export", "-o", ""}},
                      BadArguments{"EmptySaveDir", {"save", "import", "x.json", "--save-dir", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveCommandTest, HelpDescribesEachCommand) {
  // Pairs a command line with words its help must contain. They are looked for in standard output,
  // so help printed to standard error would fail.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"save", "--help"}, {"export", "import"}},
      {{"save", "export", "--help"}, {"--save-dir", "--output", "--json"}},
      {{"save", "import", "--help"}, {"FILE", "--save-dir", "--json"}}};
  for (const auto& [args, mentions] : cases) {
    ProgramResult r = RunZorvane(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& mention : mentions)
      EXPECT_NE(r.out.find(mention), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace zv

// The log file in the save folder: appended to when it is a plain file, never followed when
// it is a link (a planted link would have the game append to its target), and the log then
// stays on standard error with one warning.
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
  }
  void TearDown() override {
    Log::SetFolder({});
    Log::SetEcho(true);
  }
  int Lines(std::string_view needle) {
    int n = 0;
    for (const auto& line : Log::Recent()) n += line.find(needle) != std::string::npos;
    return n;
  }
  test::TempFolder dir_;
};

TEST_F(LogFileTest, AppendsWholeLinesToAPlainFile) {
  test::WriteFile(dir_ / "zorvane.log", "earlier\n");
  Log::SetFolder(dir_.path());
  Log::Info("first");
  Log::Warning("second");
  EXPECT_EQ(test::ReadFile(dir_ / "zorvane.log"), "earlier\nfirst\nwarning: second\n");
}

struct NotAFile {
  const char* name;
  void (*make)(const fs::path& log, const fs::path& victim);
};

class LogFileRefused : public LogFileTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(LogFileRefused, LeavesItAloneAndWarnsOnce) {
  test::WriteFile(dir_ / "victim", "precious");
  GetParam().make(dir_ / "zorvane.log", dir_ / "victim");
  Log::SetFolder(dir_.path());
  Log::SetFolder(dir_.path());  // the storage service and a command may both point it here
  Log::Info("a line that must not reach the target");
  EXPECT_EQ(test::ReadFile(dir_ / "victim"), "precious");
  EXPECT_EQ(Lines("logging to standard error only"), 1);
  EXPECT_TRUE(Log::Contains("a line that must not reach the target"));
  EXPECT_FALSE(fs::exists(dir_ / "victim-new")) << "a dangling link is not followed either";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LogFileRefused,
    ::testing::Values(
        NotAFile{"Link", [](const fs::path& log,
                            const fs::path& victim) { fs::create_symlink(victim, log); }},
        NotAFile{"DanglingLink",
                 [](const fs::path& log, const fs::path& victim) {
                   fs::create_symlink(victim.string() + "-new", log);
                 }},
        // A pipe nobody reads would block the game at its first line.
        NotAFile{"Pipe", [](const fs::path& log,
                            const fs::path&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv

// The test program's entry point. Every run of zv_tests gets a fresh temporary folder, removed
// when the run ends, that stands in for the player's home: HOME and the XDG folders point into
// it before the first test, so nothing a test starts (the game, a child program, SDL or
// fontconfig) can reach the real home folder. Each test also gets its own empty save folder as
// the storage fallback (StorageService::SetFallbackFolder), so a test that never sets a save
// folder writes neither into the player's saves nor into what an earlier test left.
//
// A test must leave the environment as it found it (fixtures restore what they set): one that
// does not is named at the end and the run fails, since the tests after it would run under
// values they never asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/storage_service.h"

extern char** environ;

namespace zv::test {
namespace {

namespace fs = std::filesystem;

using Environment = std::map<std::string, std::string>;

Environment ReadEnvironment() {
  Environment env;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return env;
}

// Puts the environment back to `before`; returns the names that had changed.
std::set<std::string> RestoreEnvironment(const Environment& before) {
  std::set<std::string> changed;
  const Environment now = ReadEnvironment();
  for (const auto& [name, value] : now) {
    const auto old = before.find(name);
    if (old == before.end()) {
      changed.insert(name);
      ::unsetenv(name.c_str());
    } else if (old->second != value) {
      changed.insert(name);
      ::setenv(name.c_str(), old->second.c_str(), 1);
    }
  }
  for (const auto& [name, value] : before) {
    if (!now.count(name)) {
      changed.insert(name);
      ::setenv(name.c_str(), value.c_str(), 1);
    }
  }
  return changed;
}

class IsolationListener : public ::testing::EmptyTestEventListener {
 public:
  explicit IsolationListener(fs::path run) : run_(std::move(run)) {}

  void OnTestStart(const ::testing::TestInfo&) override {
    env_ = ReadEnvironment();
    testFolder_ = run_ / ("test-" + std::to_string(++count_));
    std::error_code ec;
    fs::create_directories(testFolder_, ec);
    StorageService::SetFallbackFolder(testFolder_);
  }

  void OnTestEnd(const ::testing::TestInfo& info) override {
    // The log follows the last save folder set, which may be one the test has removed.
    Log::SetFolder({});
    StorageService::SetFallbackFolder(run_ / "between-tests");
    std::error_code ec;
    fs::remove_all(testFolder_, ec);
    for (const std::string& name : RestoreEnvironment(env_)) {
      leaks_.push_back(std::string(info.test_suite_name()) + "." + info.name() + " changed " +
                       name);
    }
  }

  const std::vector<std::string>& leaks() const { return leaks_; }

 private:
  fs::path run_;
  fs::path testFolder_;
  int count_ = 0;
  Environment env_;
  std::vector<std::string> leaks_;
};

int Main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  std::string pattern = (fs::temp_directory_path() / "zv-tests-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("zv_tests: cannot make the run's temporary folder");
    return 1;
  }
  const fs::path run = pattern;
  const fs::path home = run / "home";
  const std::map<std::string, fs::path> folders = {
      {"HOME", home},
      {"XDG_DATA_HOME", home / ".local" / "share"},
      {"XDG_CONFIG_HOME", home / ".config"},
      {"XDG_CACHE_HOME", home / ".cache"},
      {"XDG_STATE_HOME", home / ".local" / "state"},
      {"XDG_PICTURES_DIR", home / "Pictures"},
  };
  std::error_code ec;
  for (const auto& [name, folder] : folders) {
    fs::create_directories(folder, ec);
    ::setenv(name.c_str(), folder.c_str(), 1);
  }

  auto* listener = new IsolationListener(run);  // gtest owns it once appended
  ::testing::UnitTest::GetInstance()->listeners().Append(listener);
  int rc = RUN_ALL_TESTS();
  for (const std::string& leak : listener->leaks()) {
    std::fprintf(stderr, "zv_tests: %s and did not restore it\n", leak.c_str());
    rc = 1;
  }

  Log::SetFolder({});
  fs::remove_all(run, ec);
  return rc;
}

}  // namespace
}  // namespace zv::test

int main(int argc, char** argv) {
  return zv::test::Main(argc, argv);
}

// Kills a process that is saving, at random moments, and checks that the last completed save
// is always there and the file is never taken for damaged.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "tests/engine/storage/temp_folder.h"

extern char** environ;

namespace zv {
namespace {

// The writer child with its stdout on a pipe.
class Writer {
 public:
  explicit Writer(const std::filesystem::path& folder) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = ZV_TEST_BIN_DIR "/zv_save_writer";
    std::string dir = folder.string();
    char* argv[] = {program.data(), dir.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Writer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  bool Started() const { return pid_ > 0 && out_ >= 0; }

  // Waits until the child has reported at least one completed save; false after `timeout`.
  bool WaitForFirstValue(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (output_.find('\n') == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      if (!ReadSome()) return false;
    }
    return true;
  }

  // Kills the child, collects everything it wrote and returns the last value it reported as
  // completed (a line cut by the kill does not count). Also tells whether it was killed by us
  // rather than dying on its own.
  long KillAndLastValue(bool* killedBySignal) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    *killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    while (ReadSome()) {
    }
    std::size_t end = output_.rfind('\n');
    if (end == std::string::npos) return 0;
    std::size_t start = output_.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return std::stol(output_.substr(start, end - start));
  }

 private:
  bool ReadSome() {
    char buf[4096];
    ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
};

TEST(SaveStoreKillTest, AKilledWriterLeavesItsLastCompletedSaveLoadable) {
  Log::SetEcho(false);
  test::TempFolder dir;
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayMs(1, 30);
  long highest = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    long reported = 0;
    {
      Writer writer(dir.path());
      ASSERT_TRUE(writer.Started());
      ASSERT_TRUE(writer.WaitForFirstValue(std::chrono::seconds(5)));
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
      bool killed = false;
      reported = writer.KillAndLastValue(&killed);
      ASSERT_TRUE(killed) << "the writer stopped on its own";
    }
    SaveStore store(dir.path());
    ASSERT_TRUE(store.IsOpen());
    ASSERT_TRUE(store.DamagedCopy().empty());
    const std::int32_t counter = store.LoadInt("counter", -1);
    EXPECT_GE(counter, reported);
    // The record is saved just before the counter, so it is never behind it.
    std::optional<std::string> record = store.Load("record");
    ASSERT_TRUE(record);
    EXPECT_GE(nlohmann::json::parse(*record)["counter"].get<long>(), counter);
    EXPECT_GE(counter, highest) << "a later run lost saves of an earlier one";
    highest = counter;
  }
  EXPECT_GT(highest, 50);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace zv

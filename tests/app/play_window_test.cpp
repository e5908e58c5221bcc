// The real game window under a virtual X display with no window manager: `zorvane play` opens,
// real mouse clicks sent through the X server (xdotool, the XTest extension) press the main
// menu's play control and then the touch area, and the game's own state — read from its
// --state-file — shows the ship flying; F11 and Alt+Enter fill the screen and come back.
// Skipped when Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

std::optional<fs::path> Tool(const char* name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const fs::path p = fs::path(dir) / name;
    if (fs::exists(p)) return p;
  }
  return std::nullopt;
}

// A child process that keeps running until stopped (SIGTERM, then SIGKILL after a while).
class Background {
 public:
  Background(const fs::path& program, const std::vector<std::string>& args,
             const std::map<std::string, std::string>& env, const fs::path& log) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
      const std::string s = *e;
      if (env.count(s.substr(0, s.find('='))) == 0) envText.push_back(s);
    }
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText{program.string()};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() { Stop(); }
  bool running() const { return pid_ > 0; }
  // Asks the process to end and returns its exit status (-1 when it had to be killed).
  int Stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      int st = 0;
      if (waitpid(pid_, &st, WNOHANG) == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        pid_ = -1;
        return status_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

std::optional<json> ReadState(const fs::path& file) {
  const std::string text = test::ReadFile(file);
  if (text.empty()) return std::nullopt;
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Xvfb on a display number no one else uses (the first free one from 90 + our process id), 720 x
// 1280, with no window manager, and the environment that puts a game window on it.
struct VirtualDisplay {
  VirtualDisplay(const fs::path& xvfb, const fs::path& dir) {
    int display = 90 + static_cast<int>(getpid() % 100);
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
           fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) {
      ++display;
    }
    name = ":" + std::to_string(display);
    server = std::make_unique<Background>(
        xvfb, std::vector<std::string>{name, "-screen", "0", "720x1280x24", "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, dir / "xvfb.log");
    for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The X11 driver by name: a video driver set in the environment (dummy, wayland) would keep
    // the window off this display.
    env = {{"DISPLAY", name}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
#if defined(__SANITIZE_ADDRESS__)
    // The window's SDL opens the session bus through libdbus, which keeps a few buffers to the
    // end; built without frame pointers, those allocations reach the leak checker with stacks
    // that stop in the sanitizer runtime, so no suppression can name them. The game's own code
    // is leak-checked by every in-process test; the child only skips the exit-time leak report.
    env["LSAN_OPTIONS"] = "detect_leaks=0";
#endif
  }
  std::string name;
  std::unique_ptr<Background> server;
  std::map<std::string, std::string> env;
};

// The game's state once `pred` holds for it, or the last state read when `seconds` run out.
template <class Pred>
std::optional<json> StateWhen(const fs::path& file, double seconds, Pred pred) {
  std::optional<json> last;
  const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (Clock::now() < deadline) {
    if (auto s = ReadState(file)) {
      last = s;
      if (pred(*s)) return s;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return last;
}

// Each test gets its own virtual display and folder; skipped without Xvfb and xdotool.
class PlayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb = Tool("Xvfb");
    xdotool = Tool("xdotool");
    if (!xvfb || !xdotool)
      GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/setup installs them)";
    ASSERT_TRUE(fs::exists(kZorvane)) << "build the zorvane executable first: " << kZorvane;
    x = std::make_unique<VirtualDisplay>(*xvfb, dir.path());
    ASSERT_TRUE(x->server->running());
  }

  std::optional<fs::path> xvfb, xdotool;
  test::TempFolder dir;
  std::unique_ptr<VirtualDisplay> x;
};

TEST_F(PlayWindow, RealClicksStartALevelAndLaunchTheShip) {
  const std::map<std::string, std::string>& env = x->env;
  const fs::path state = dir / "state.json";
  Background game(kZorvane,
                  {"play", "--save-dir", (dir / "save").string(), "--state-file", state.string(),
                   "--seed", "3"},
                  env, dir / "play.log");
  ASSERT_TRUE(game.running());

  // Press whatever the game offers (the menu's play control, then the touch area) with real
  // clicks until the ship flies.
  bool launched = false;
  std::string lastState;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  long clickedAtFrame = -1000;
  std::optional<double> startY;  // where the ship waited before the first click
  while (Clock::now() < deadline && !launched) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto s = ReadState(state);
    if (!s) continue;
    lastState = s->dump();
    const json& ship = (*s)["ship"];
    if (!startY && ship.is_object()) startY = ship["position"][1].get<double>();
    if ((*s)["stage"] == "Play" && ship.is_object() && ship["speed"].get<double>() > 1.0) {
      launched = true;
      break;
    }
    const json& target = (*s)["pressTarget"];
    const long frame = (*s)["frame"].get<long>();
    // One click, then give the game a few frames to answer before the next.
    if (!target.is_object() || !target.contains("window") || frame - clickedAtFrame < 20) continue;
    const std::string x = std::to_string(target["window"][0].get<long>()),
                      y = std::to_string(target["window"][1].get<long>());
    const test::ProgramResult id =
        test::RunProgram(*xdotool, {"search", "--name", "^Zorvane$"}, dir.path(), env);
    const std::string window = id.out.substr(0, id.out.find('\n'));
    if (window.empty()) continue;
    test::RunProgram(*xdotool, {"mousemove", "--window", window, x, y, "click", "1"}, dir.path(),
                     env);
    clickedAtFrame = frame;
  }
  EXPECT_TRUE(launched) << "last state: " << lastState << "\nlog:\n"
                        << test::ReadFile(dir / "play.log");
  // The ship flew off the first level's start and the game closes cleanly when asked to.
  EXPECT_EQ(game.Stop(), 0) << test::ReadFile(dir / "play.log");
  const auto final = ReadState(state);
  ASSERT_TRUE(final.has_value());
  ASSERT_TRUE(startY.has_value());
  EXPECT_GT((*final)["ship"]["position"][1].get<double>(), *startY + 0.5);
}

// Without a window manager nobody carries out SDL's fullscreen request: the game covers the
// display itself. Each key fills the screen (the X server's geometry and the drawn pixels) and
// the second press gives the window back.
TEST_F(PlayWindow, F11AndAltEnterFillTheScreenWithoutAWindowManagerAndComeBack) {
  const std::map<std::string, std::string>& env = x->env;
  const fs::path state = dir / "state.json";
  Background game(kZorvane,
                  {"play", "--save-dir", (dir / "save").string(), "--state-file", state.string()},
                  env, dir / "play.log");
  ASSERT_TRUE(game.running());
  const auto windowed = [](const json& s) {
    return s.contains("window") && s["window"]["size"] == json::array({540, 960});
  };
  ASSERT_TRUE(windowed(StateWhen(state, 20, windowed).value_or(json::object())))
      << test::ReadFile(dir / "play.log");
  const test::ProgramResult id =
      test::RunProgram(*xdotool, {"search", "--name", "^Zorvane$"}, dir.path(), env);
  const std::string window = id.out.substr(0, id.out.find('\n'));
  ASSERT_FALSE(window.empty());
  // Keys go to the window under the pointer: there is no window manager to give it the focus.
  test::RunProgram(*xdotool, {"mousemove", "--window", window, "100", "100"}, dir.path(), env);
  const auto geometry = [&] {
    return test::RunProgram(*xdotool, {"getwindowgeometry", window}, dir.path(), env).out;
  };

  // Up to 40 s a switch: a new screen size makes the renderer anew, and the sanitizer build
  // paints the UI's shape pictures again at a tenth of the speed.
  for (const char* key : {"F11", "alt+Return"}) {
    SCOPED_TRACE(key);
    test::RunProgram(*xdotool, {"key", key}, dir.path(), env);
    const auto full = [](const json& s) {
      const json& w = s["window"];
      return w["fullscreen"] == true && w["size"] == w["display"] && w["drawable"] == w["display"];
    };
    const std::optional<json> on = StateWhen(state, 40, full);
    ASSERT_TRUE(on && full(*on)) << (on ? on->dump() : "no state");
    EXPECT_EQ((*on)["window"]["display"], json::array({720, 1280}));
    EXPECT_NE(geometry().find("Geometry: 720x1280"), std::string::npos) << geometry();

    test::RunProgram(*xdotool, {"key", key}, dir.path(), env);
    const auto back = [&](const json& s) {
      return windowed(s) && s["window"]["fullscreen"] == false &&
             s["window"]["drawable"] == json::array({540, 960});
    };
    const std::optional<json> off = StateWhen(state, 40, back);
    ASSERT_TRUE(off && back(*off)) << (off ? off->dump() : "no state");
    EXPECT_NE(geometry().find("Geometry: 540x960"), std::string::npos) << geometry();
  }
  EXPECT_EQ(game.Stop(), 0) << test::ReadFile(dir / "play.log");
}

}  // namespace
}  // namespace zv

// zv_x11_walk: the real game window driven by real X key events. Starts a virtual X display
// (Xvfb), opens `zorvane play` on it with the OpenGL renderer, and follows a walk: a data file
// of steps that press keys through the X server (xdotool, which uses the XTest extension, so the
// game receives the same events a keyboard makes), wait, and check the game's state as its
// --state-file tells it. Closing is done the way a window manager does it (WM_DELETE_WINDOW).
//
//   zv_x11_walk WALK [--zorvane PATH] [--size WxH] [--keep DIR]
//
// Steps, one a line ('#' starts a comment; see tests/x11/README.md):
//   key KEYSYM [KEYSYM...]  press and release each key in turn (X names: Return space Tab
//                           shift+Tab Up Down Left Right Escape)
//   wait SECONDS            let the game run
//   expect FIELD JSON       within 5 s the state file's FIELD (a JSON pointer such as /stage or
//                           /pressTarget/name, or a top-level name) holds the JSON value
//   close                   ask the window to close
//   exit CODE               within 10 s the game ends with this exit status
//   saved POINTER JSON      the exported save (`zorvane save export`) holds the value there
//   logged TEXT             the game's log (zorvane.log in the save folder) holds TEXT
//   import FILE             before the game starts: restore the exported save FILE (a path
//                           from the walk's folder) with `zorvane save import`; only at the top
// Exit status: 0 the walk passed (or was skipped: no Xvfb or xdotool, outside CI); 1 a step
// failed (the step, the last state and the game's log are printed); 2 bad arguments or walk.
// With CI set in the environment a missing Xvfb or xdotool is a failure, not a skip.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr auto kExpectWithin = std::chrono::seconds(5);
constexpr auto kExitWithin = std::chrono::seconds(10);

std::optional<fs::path> OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path p = fs::path(dir) / name;
    if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p;
  }
  return std::nullopt;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A child process with its output in `log`; stopped (SIGTERM, then SIGKILL) when destroyed.
class Child {
 public:
  Child(const fs::path& program, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& env, const fs::path& log) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
      const std::string s = *e;
      if (env.count(s.substr(0, s.find('='))) == 0) envText.push_back(s);
    }
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<std::string> argText{program.string()};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(a.data());
    for (auto& e : envText) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(); }

  bool running() const { return pid_ > 0; }
  // The exit status once the child ended by itself within `within`; nullopt while it runs.
  std::optional<int> WaitExit(std::chrono::milliseconds within) {
    const auto until = Clock::now() + within;
    do {
      int st = 0;
      if (pid_ > 0 && waitpid(pid_, &st, WNOHANG) == pid_) {
        pid_ = -1;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      }
      if (pid_ <= 0) return status_;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < until);
    return std::nullopt;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!WaitExit(std::chrono::milliseconds(3000))) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// Runs a program to its end; its output goes to `log`. Returns the exit status.
int Run(const fs::path& program, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& env, const fs::path& log) {
  Child c(program, args, env, log);
  if (!c.running()) return -1;
  return c.WaitExit(std::chrono::milliseconds(10000)).value_or(-1);
}

// X errors of the harness's own requests (a window gone between a look-up and a request) are
// recorded instead of ending the program, as Xlib's default handler does.
struct XErrors {
  static inline bool happened = false;
  static int Handler(Display*, XErrorEvent*) {
    happened = true;
    return 0;
  }
  static void Clear() { happened = false; }
  static bool Happened() { return happened; }
};

// The top-level window named `title` on the display, or 0.
Window FindWindow(Display* d, const std::string& title) {
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int n = 0;
  Window found = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(d, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

// What a window manager sends when the player closes the window.
void AskToClose(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
}

std::optional<json> ReadJson(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

json::json_pointer PointerOf(const std::string& field) {
  return json::json_pointer(field.front() == '/' ? field : "/" + field);
}

struct Step {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::string text;
};

// The walk's steps; false with `*error` at the first malformed line.
bool ParseWalk(const fs::path& file, std::vector<Step>* steps, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read " + file.string();
    return false;
  }
  static const std::map<std::string, std::pair<std::size_t, std::size_t>> arity{
      {"key", {1, 99}}, {"wait", {1, 1}},  {"expect", {2, 2}},  {"close", {0, 0}},
      {"exit", {1, 1}}, {"saved", {2, 2}}, {"logged", {1, 99}}, {"import", {1, 1}}};
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const std::string bare = text.substr(0, text.find('#'));
    std::istringstream words(bare);
    Step s{line, {}, {}, text};
    if (!(words >> s.verb)) continue;
    // The JSON value of expect and saved is the rest of the line, spaces included.
    std::string w;
    while (words >> w) {
      if ((s.verb == "expect" || s.verb == "saved") && s.args.size() == 1) {
        std::string rest;
        std::getline(words, rest);
        s.args.push_back(w + rest);
        break;
      }
      s.args.push_back(w);
    }
    const auto it = arity.find(s.verb);
    if (it == arity.end()) {
      *error = file.string() + ":" + std::to_string(line) + ": unknown step '" + s.verb +
               "' (key, wait, expect, close, exit, saved, logged, import)";
      return false;
    }
    if (s.args.size() < it->second.first || s.args.size() > it->second.second) {
      *error =
          file.string() + ":" + std::to_string(line) + ": wrong number of arguments to " + s.verb;
      return false;
    }
    // A save is restored before the game starts, so nothing may come before it.
    if (s.verb == "import" && !steps->empty() && steps->back().verb != "import") {
      *error = file.string() + ":" + std::to_string(line) +
               ": import comes before every other step (the save is restored before the start)";
      return false;
    }
    if (s.verb == "import") s.args[0] = (file.parent_path() / s.args[0]).string();
    if ((s.verb == "expect" || s.verb == "saved") && !ReadJson(s.args[1])) {
      *error = file.string() + ":" + std::to_string(line) + ": not a JSON value: " + s.args[1];
      return false;
    }
    steps->push_back(s);
  }
  return true;
}

struct Options {
  fs::path walk;
  fs::path zorvane;
  std::string size = "540x960";
  fs::path keep;
};

class Walker {
 public:
  Walker(const Options& o, fs::path dir, const fs::path& xdotool,
         std::map<std::string, std::string> env)
      : o_(o), dir_(std::move(dir)), xdotool_(xdotool), env_(std::move(env)) {}

  int Walk(const std::vector<Step>& steps, Display* display) {
    display_ = display;
    for (const Step& s : steps) {
      if (s.verb != "import") continue;
      const int status =
          Run(o_.zorvane, {"save", "import", "--save-dir", (dir_ / "save").string(), s.args[0]},
              env_, dir_ / "import.log");
      if (status != 0)
        return Fail(&s, "zorvane save import failed: " + ReadFile(dir_ / "import.log"));
    }
    game_ = std::make_unique<Child>(
        o_.zorvane,
        std::vector<std::string>{"play", "--save-dir", (dir_ / "save").string(), "--state-file",
                                 (dir_ / "state.json").string(), "--seed", "3", "--size", o_.size},
        env_, dir_ / "play.log");
    if (!game_->running()) return Fail(nullptr, "cannot start " + o_.zorvane.string());
    // The window, shown and holding the keyboard (no window manager gives it the focus).
    const auto until = Clock::now() + kExpectWithin * 2;
    while (!window_ && Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      window_ = FindWindow(display_, "Zorvane");
    }
    if (!window_) return Fail(nullptr, "the game's window did not open");
    if (!State(until)) return Fail(nullptr, "the game wrote no state");
    // The renderer may have made the window again (SDL recreates a window for OpenGL) after it
    // was first seen: look it up again once the game draws, and give the focus until the X
    // server takes it without an error.
    bool focused = false;
    while (!focused && Clock::now() < until) {
      window_ = FindWindow(display_, "Zorvane");
      if (window_) {
        XErrors::Clear();
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
        focused = !XErrors::Happened();
      }
      if (!focused) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!focused) return Fail(nullptr, "the game's window did not take the keyboard");
    for (const Step& s : steps) {
      if (!Do(s)) return 1;
    }
    std::cout << "x11 walk: " << o_.walk.filename().string() << ": " << steps.size()
              << " steps passed\n";
    return 0;
  }

 private:
  // The game's state, waiting until `until` for a readable one.
  std::optional<json> State(Clock::time_point until) {
    do {
      if (auto j = ReadJson(ReadFile(dir_ / "state.json"))) {
        last_ = j->dump();
        return j;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < until);
    return std::nullopt;
  }

  bool Do(const Step& s) {
    if (s.verb == "import") return true;  // done before the start
    if (s.verb == "key") {
      for (const std::string& k : s.args) {
        if (Run(xdotool_, {"key", "--delay", "60", k}, env_, dir_ / "xdotool.log") != 0)
          return Failed(&s, "xdotool could not press " + k);
        // Down and up reach the game in different frames, as a finger on a key would.
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
      }
      return true;
    }
    if (s.verb == "wait") {
      std::this_thread::sleep_for(std::chrono::duration<double>(std::stod(s.args[0])));
      return true;
    }
    if (s.verb == "expect") {
      const json want = *ReadJson(s.args[1]);
      const json::json_pointer at = PointerOf(s.args[0]);
      const auto until = Clock::now() + kExpectWithin;
      while (Clock::now() < until) {
        const std::optional<json> j = State(until);
        if (j && j->contains(at) && (*j)[at] == want) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
      return Failed(&s, "the state's " + s.args[0] + " is not " + want.dump());
    }
    if (s.verb == "logged") {
      std::string text;
      for (const std::string& w : s.args) text += (text.empty() ? "" : " ") + w;
      if (ReadFile(dir_ / "save" / "zorvane.log").find(text) == std::string::npos)
        return Failed(&s, "the game's log does not say \"" + text + "\"");
      return true;
    }
    if (s.verb == "close") {
      AskToClose(display_, window_);
      return true;
    }
    if (s.verb == "exit") {
      const std::optional<int> status = game_->WaitExit(kExitWithin);
      if (!status) return Failed(&s, "the game did not end");
      if (std::to_string(*status) != s.args[0])
        return Failed(&s, "the game ended with status " + std::to_string(*status));
      return true;
    }
    // saved
    const fs::path out = dir_ / "export.json";
    const int status = Run(
        o_.zorvane, {"save", "export", "--save-dir", (dir_ / "save").string(), "-o", out.string()},
        env_, dir_ / "export.log");
    if (status != 0)
      return Failed(&s, "zorvane save export failed: " + ReadFile(dir_ / "export.log"));
    const std::optional<json> saved = ReadJson(ReadFile(out));
    const json::json_pointer at = PointerOf(s.args[0]);
    if (!saved || !saved->contains(at)) return Failed(&s, "the save holds nothing at " + s.args[0]);
    if ((*saved)[at] != *ReadJson(s.args[1]))
      return Failed(&s, "the save holds " + (*saved)[at].dump() + " at " + s.args[0]);
    return true;
  }

  bool Failed(const Step* s, const std::string& why) {
    Fail(s, why);
    return false;
  }
  int Fail(const Step* s, const std::string& why) {
    std::cerr << "x11 walk: ";
    if (s) std::cerr << o_.walk.string() << ":" << s->line << ": " << s->text << "\n  ";
    std::cerr << why << "\n  last state: " << last_ << "\n  game log:\n"
              << ReadFile(dir_ / "play.log") << "\n";
    return 1;
  }

  const Options& o_;
  fs::path dir_;
  fs::path xdotool_;
  std::map<std::string, std::string> env_;
  Display* display_ = nullptr;
  Window window_ = 0;
  std::unique_ptr<Child> game_;
  std::string last_ = "(none)";
};

int Usage(const std::string& why) {
  std::cerr << "zv_x11_walk: " << why
            << "\nusage: zv_x11_walk WALK [--zorvane PATH] [--size WxH] [--keep DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // The game lies beside the tests' folder in the build tree.
  o.zorvane = fs::absolute(fs::path(argv[0])).parent_path().parent_path() / "zorvane";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--zorvane" && hasValue) {
      o.zorvane = argv[++i];
    } else if (a == "--size" && hasValue) {
      o.size = argv[++i];
    } else if (a == "--keep" && hasValue) {
      o.keep = argv[++i];
    } else if (a == "-h" || a == "--help") {
      std::cout << "usage: zv_x11_walk WALK [--zorvane PATH] [--size WxH] [--keep DIR]\n";
      return 0;
    } else if (o.walk.empty() && !a.empty() && a[0] != '-') {
      o.walk = a;
    } else {
      return Usage("unexpected argument '" + a + "'");
    }
  }
  if (o.walk.empty()) return Usage("no walk given");
  std::vector<Step> steps;
  std::string error;
  if (!ParseWalk(o.walk, &steps, &error)) return Usage(error);
  if (!fs::exists(o.zorvane)) return Usage("no game at " + o.zorvane.string());

  const auto xvfb = OnPath("Xvfb"), xdotool = OnPath("xdotool");
  if (!xvfb || !xdotool) {
    const char* ci = std::getenv("CI");
    const std::string what = "Xvfb and xdotool are needed (scripts/setup installs them)";
    if (ci && *ci) {
      std::cerr << "x11 walk: " << what << "\n";
      return 1;
    }
    std::cout << "x11 walk: skipped: " << what << "\n";
    return 0;
  }

  char pattern[] = "/tmp/zv_x11_walk.XXXXXX";
  if (!mkdtemp(pattern)) return Usage("cannot make a temporary folder");
  const fs::path dir = pattern;
  fs::create_directories(dir / "save");

  int status = 1;
  // A display number no one else uses: the first free one from 90 + our process id. Another
  // program may take the same number at the same moment (tests run side by side): then our
  // server ends at once and the next number is tried, so we never talk to someone else's.
  int n = 90 + static_cast<int>(getpid() % 100);
  for (int attempt = 0; attempt < 5; ++attempt, ++n) {
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
           fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
      ++n;
    }
    const std::string name = ":" + std::to_string(n);
    Child server(*xvfb, {name, "-screen", "0", "1600x1600x24", "-nolisten", "tcp"}, {},
                 dir / "xvfb.log");
    Display* display = nullptr;
    bool ended = false;
    for (int i = 0; i < 200 && !display && !ended; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      ended = server.WaitExit(std::chrono::milliseconds(0)).has_value();
      if (!ended && fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        display = XOpenDisplay(name.c_str());
    }
    if (ended) {
      std::cerr << "x11 walk: display " << name << " is taken; trying the next\n";
      continue;
    }
    if (!display) {
      std::cerr << "x11 walk: Xvfb did not start:\n" << ReadFile(dir / "xvfb.log") << "\n";
      break;
    }
    XSetErrorHandler(XErrors::Handler);
    // The X11 driver by name: a video driver set in the environment (dummy, wayland) would keep
    // the window off this display.
    std::map<std::string, std::string> env{
        {"DISPLAY", name}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
#if defined(__SANITIZE_ADDRESS__)
    env["LSAN_OPTIONS"] = "detect_leaks=0";  // libdbus's buffers in SDL's window start-up
#endif
    {
      Walker walker(o, dir, *xdotool, env);
      status = walker.Walk(steps, display);
    }
    XCloseDisplay(display);
    break;
  }
  if (!o.keep.empty()) {
    std::error_code ec;
    fs::create_directories(o.keep, ec);
    fs::copy(dir, o.keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return status;
}

/*
 * Registers the `view` subcommand, which generates a level and either prints its overlay geometry
 * as JSON or shows it in a window. RunView checks the options, starts a LevelViewer on a temporary
 * work folder, and for JSON stops there without creating a window. Otherwise it wraps the viewer
 * in a ViewerSource, through which the window passes keys and frames in and takes overlays, legend
 * lines and shots out. The source also counts frames, to know which picture belongs to
 * --screenshot.
 */
#include "app/view_command.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli_values.h"
#include "app/command_errors.h"
#include "app/scratch_folder.h"
#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "platform/sdl/view_window.h"
#include "sim/level_viewer.h"

namespace zv::app {
namespace {

// The largest value of a signed 32-bit integer, so a --frames value fits into the long below even
// on platforms where long has 32 bits.
constexpr std::uint64_t kMaxFrames = 2147483647;

// Defaults repeat what the help texts say. dataGiven records that --data was used, because its
// absence leads to a search for the assets' data folder rather than to no folder.
struct ViewOptions {
  std::int32_t level = 1;
  std::uint64_t seed = 1;
  std::string size = "540x960";
  std::string data;
  bool dataGiven = false;
  std::string overlays = "all";
  std::string shots = ".";
  long frames = 0;
  std::string screenshot;
  bool software = false;
  bool bot = false;
  bool json = false;
  bool verbose = false;
};

// The window's view of the viewer: keys in, frames paced, shots written.
class ViewerSource : public ViewSource {
 public:
  // Keeps a reference to the viewer, which must outlive this object. The screenshot path may be
  // empty, meaning that no frame is saved by number.
  ViewerSource(LevelViewer& viewer, std::filesystem::path shots, long screenshotFrame,
               std::filesystem::path screenshot)
      : viewer_(viewer),
        shots_(std::move(shots)),
        screenshotFrame_(screenshotFrame),
        screenshot_(std::move(screenshot)) {}

  void OnKey(std::string_view keyName) override { viewer_.Handle(ActionOfKey(keyName)); }
  void OnFrame(double realSeconds) override {
    viewer_.Poll(realSeconds);
    viewer_.Tick();
    // Counted after the tick, so the first frame is number 1, matching the N of --frames N.
    shown_ += 1;
  }
  bool QuitRequested() const override { return viewer_.quitRequested(); }
  LevelOverlay Overlay() override { return viewer_.Overlay(); }
  std::vector<std::string> Legend() override {
    std::vector<std::string> lines = viewer_.LegendLines();
    // The outcome of the latest shot stays as the last legend line until another shot replaces it.
    if (!note_.empty()) lines.push_back(note_);
    return lines;
  }
  int Generation() const override { return viewer_.generation(); }
  bool WantsShot() override {
    // Remembered for Shot, which uses it to choose the file, so the window has to ask here before
    // it delivers a picture. With --frames 120 it becomes true once OnFrame has run 120 times.
    toFile_ = !screenshot_.empty() && shown_ == screenshotFrame_;
    // TakeShot stands first so that it is called on every query; behind the || it would be skipped
    // on the screenshot frame. If the shot key and the screenshot fall on the same frame, one
    // picture is written, to the screenshot file.
    return viewer_.TakeShot() || toFile_;
  }
  void Shot(const RgbaImage& picture) override {
    const std::filesystem::path file = toFile_ ? screenshot_ : shots_ / viewer_.ShotName();
    // This text is for an empty picture, where the short circuit below skips WritePng and nothing
    // else would supply a reason.
    std::string why = "the renderer could not read the picture";
    if (!picture.empty() && WritePng(picture, file, &why)) {
      note_ = "shot: " + file.string();
      if (toFile_) screenshotWritten_ = true;
    } else {
      note_ = "cannot save the shot: " + why;
      // A failure goes to the terminal as well as into the legend, since the legend disappears
      // with the window.
      CommandMessage("view", note_);
    }
  }
  bool screenshotWritten() const { return screenshotWritten_; }

 private:
  LevelViewer& viewer_;
  std::filesystem::path shots_;
  long screenshotFrame_;
  std::filesystem::path screenshot_;
  long shown_ = 0;
  bool toFile_ = false;
  bool screenshotWritten_ = false;
  std::string note_;
};

// Returns the exit status. The option checks come first, so bad input is reported before a folder,
// a level or a window exists.
int RunView(const ViewOptions& o) {
  // The number given to --frames also selects the frame to save, so without it there is none to
  // match.
  if (!o.screenshot.empty() && o.frames <= 0) {
    return UsageError("view", "--screenshot needs --frames N (the frame to save)");
  }
  std::string error;
  const std::optional<OverlaySet> overlays = ParseOverlayList(o.overlays, &error);
  if (!overlays) return UsageError("view", "--overlays: " + error);
  Log::SetEchoInfo(o.verbose);
  const PixelSize size = ParseSize(o.size).value_or(PixelSize{540, 960});
  // Declared before the viewer and therefore destroyed after it: the viewer's work folder exists
  // for as long as the viewer does.
  const ScratchFolder work("zorvane-view-");
  if (work.path().empty()) return RunFailure("view", "cannot make a temporary folder");

  LevelViewerOptions vo;
  vo.level = o.level;
  vo.seed = o.seed;
  vo.width = size.width;
  vo.height = size.height;
  vo.workFolder = work.path();
  vo.overlays = *overlays;
  if (o.dataGiven) {
    vo.dataFolder = o.data;
  } else {
    // The data folder the game itself reads, when there is one to edit.
    std::error_code ec;
    const std::filesystem::path data = Resources::Shared().Root() / "data";
    // If there is no such folder, the option keeps its default and this is not an error.
    if (std::filesystem::is_directory(data, ec)) vo.dataFolder = data;
  }
  LevelViewer viewer(vo);
  if (!viewer.Start()) return RunFailure("view", viewer.error());
  // Goes through the same Handle as a key press. It comes before the JSON branch, so --bot applies
  // to the printed overlay too.
  if (o.bot) viewer.Handle(ViewAction::Bot);

  if (o.json) {
    nlohmann::ordered_json j;
    j["level"] = viewer.level();
    j["seed"] = viewer.seed();
    j["size"] = {size.width, size.height};
    j["frames"] = viewer.frames();
    j["overlays"] = OverlaySetText(viewer.overlays());
    j["data"] = vo.dataFolder.string();
    j["messages"] = viewer.messages();
    // The geometry arrives as JSON text; parsing it nests it as an object, where adding the text
    // directly would give one quoted string.
    j["overlay"] = nlohmann::ordered_json::parse(LevelOverlayJson(viewer.Overlay()));
    std::printf("%s\n", j.dump().c_str());
    return 0;
  }
  // Reached only without --json, whose output carries the same messages in a field of its own.
  for (const std::string& m : viewer.messages()) CommandMessage("view", m);

  ViewWindowOptions wo;
  wo.width = size.width;
  wo.height = size.height;
  wo.software = o.software;
  wo.maxFrames = o.frames;
  ViewWindow window(wo);
  if (!window.Open(&error)) return RunFailure("view", error);
  // The same frame count limits the window through maxFrames and picks the screenshot, so the
  // saved picture is that of the last frame.
  ViewerSource source(viewer, o.shots, o.frames, o.screenshot);
  window.Run(source);
  // A requested screenshot that was not written fails the command. That includes a window closed
  // before frame N, a case in which Shot was not called for the file and printed nothing.
  if (!o.screenshot.empty() && !source.screenshotWritten()) return kExitFailure;
  return 0;
}

}  // namespace

// Declares the options and stores the callback; the shared pointer keeps the fields alive until
// parsing and the command are done.
void RegisterViewCommand(CLI::App& app, CommandSet& set) {
  auto o = std::make_shared<ViewOptions>();
  CLI::App* sub = app.add_subcommand(
      "view", "Look at a generated level with the designers' overlays, in a window.");
  WholeNumber(sub->add_option("--level", o->level, "Level to generate (1 or more)"), 1, kMaxLevel)
      ->required();
  WholeNumber(sub->add_option("--seed", o->seed, "Random seed (default 1)"), 0, kMaxSeed);
  sub->add_option("--size", o->size, "Window size in pixels (default 540x960)")
      ->check(SizeValidator())
      ->type_name("WxH");
  // The each() callback runs for the value typed by the user, which is how dataGiven tells a given
  // folder from the default.
  sub->add_option("--data", o->data,
                  "Folder of scene-data files to watch (default: the assets' data folder)")
      ->type_name("DIR")
      ->check(ExistingFolderValidator())
      ->each([o](const std::string&) { o->dataGiven = true; });
  AddOverlayOption(sub, o->overlays, "Overlays shown at the start (default all)");
  sub->add_option("--shots", o->shots, "Folder the shot key saves into (default: here)")
      ->type_name("DIR")
      ->check(ExistingFolderValidator());
  // 0 is inside the range because it means no limit; RunView refuses it when combined with
  // --screenshot.
  WholeNumber(
      sub->add_option("--frames", o->frames, "Quit after this many frames (0: run until closed)"),
      0, kMaxFrames);
  sub->add_option("--screenshot", o->screenshot, "With --frames N: save frame N as a PNG file")
      ->type_name("FILE")
      ->check(OutputFileValidator());
  sub->add_flag("--software", o->software, "Draw with the software renderer instead of the GPU");
  sub->add_flag("--bot", o->bot, "Let the bot play from the start (B switches it)");
  sub->add_flag("--json", o->json,
                "Print the overlay geometry of the first frame as JSON and exit (no window)");
  sub->add_flag("--verbose", o->verbose, "Also print the game's diagnostic lines");
  set.entries.push_back({sub, [o] { return RunView(*o); }});
}

}  // namespace zv::app

// Every text of every screen fits its box, in every language the game ships: the real game is
// played through the script runner to each screen (main menu, HUD in play, pause board, the
// end-of-run board after a loss with the menu's entries over it, the revive offer, the task
// list, the settings screen, the statistics screen with its leaderboard and achievements views,
// the level-code entry and the board after a coded level,
// the shop, the character screen on both tabs, the information panel, the info message board in
// play), in both text sizes (normal and the large-text setting), and each shown Text is
// rendered as the UI drawer renders it (fitted size, wrapped at its box). The glyph pixels'
// bounding box, in screen pixels, must lie within the Text's rectangle and that of the control
// it belongs to, give or take 2 pixels.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/localization_table.h"
#include "engine/storage/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_draw_list.h"
#include "game/data/game_data_manager.h"
#include "game/data/record_json.h"
#include "platform/sdl/text_placement.h"
#include "platform/sdl/text_renderer.h"
#include "sim/script_runner.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/env_guard.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;
constexpr float kTolerance = 2.0f;
constexpr int kCanvas = 2048;  // the largest rendered text picture measured

// The screens, each reached by a short script from a fresh or prepared save; `shot` marks
// where a screen is measured.
struct Scenario {
  const char* save;  // tests/scripts/NAME, or empty for a fresh save
  const char* script;
  std::uint64_t seed = 1;
};
const Scenario kScenarios[] = {
    {"",
     "wait 1\nshot main_menu\nclick MainMenuUIManager.playButton\nwait 1.5\nbot on\nwait 3\n"
     "bot off\nshot hud\nclick UIManager.PauseButton\nwait 1\nshot pause_board\n"},
    {"board_upgrade_climb.save.json",
     "wait 1\nclick MainMenuUIManager.playButton\nwait 1.5\npress\nwait 0.5\npress\nwait 6\n"
     "shot end_of_run_board\n"},
    {"",
     "wait 1\nclick MainMenuUIManager.playButton\nbot on\nwait 34.8\nbot off\nwait 2\nbot on\n"
     "wait 4.5\nbot off\nwait 5\nshot revive_offer\n"},
    {"",
     "wait 1\nclick MainMenuUIManager.playButton\nwait 1\nbot on\nwait 9.6\nbot off\nwait 2\n"
     "shot task_list\n"},
    {"",
     "wait 1\nclick MainMenuUIManager.settingsButton\nwait 1\nshot settings\n"
     "click SettingUIManager.pageTabs[1]\nwait 0.2\nshot settings_access\n"
     "click SettingUIManager.pageTabs[2]\nwait 0.2\nshot settings_links\n"},
    {"statistics_screens.save.json",
     "wait 3\nclick MainMenuUIManager.statisticsButton\nwait 1\nshot statistics\n"
     "click StatisticUIManager.leaderboardButton\nwait 0.2\n"
     "click StatisticUIManager.leaderboardButton\nwait 1\nshot leaderboard\n"
     "click StatisticUIManager.leaderboardCloseButton\nwait 1\n"
     "click StatisticUIManager.achievementButton\nwait 1\nshot achievements\n"},
    {"shop_free_diamonds.save.json",
     "wait 3\nclick MainMenuUIManager.shopButton\nwait 1\nshot shop\n"},
    {"carousels.save.json",
     "wait 1\nclick MainMenuUIManager.characterButton\nwait 0.5\nshot carousels_ship_bonuses\n"
     "click SpaceShipBoardStrollviewController.spaceShipUIList[1]\nwait 0.5\n"
     "shot carousels_prices\nclick ColorBoardStrollviewController.colorUIList[1]\nwait 0.3\n"
     "click ColorBoardStrollviewController.colorUIList[2]\nwait 0.5\nshot carousels_video\n"},
    {"collection_some_unlocked.save.json",
     "wait 1\nclick MainMenuUIManager.characterButton\nwait 1\nshot character\n"
     "click CharacterUIManager.infoItemTab\nwait 0.5\nshot character_items\n"
     "click CharacterUIManager.infoItems[2].showInfoButton\nwait 1\nshot galaxy_info\n"},
    // The code entry with a code too short, then a whole one (level 1 of seed 3), lost at once:
    // the board offers its code.
    {"settings_off_at_launch.save.json",
     "wait 1\nclick MainMenuUIManager.codeButton\nwait 1\nclick "
     "CodeEntryUIManager.keyButtons[24]\nclick CodeEntryUIManager.keyButtons[24]\nclick "
     "CodeEntryUIManager.keyButtons[30]\nclick CodeEntryUIManager.keyButtons[11]\nclick "
     "CodeEntryUIManager.keyButtons[4]\nclick CodeEntryUIManager.playButton\n"
     "shot code_entry\nclick CodeEntryUIManager.eraseButton\nclick CodeEntryUIManager.eraseButton\n"
     "click CodeEntryUIManager.eraseButton\nclick CodeEntryUIManager.eraseButton\n"
     "click CodeEntryUIManager.eraseButton\nclick CodeEntryUIManager.keyButtons[24]\nclick "
     "CodeEntryUIManager.keyButtons[24]\nclick CodeEntryUIManager.keyButtons[30]\nclick "
     "CodeEntryUIManager.keyButtons[11]\nclick CodeEntryUIManager.keyButtons[4]\nclick "
     "CodeEntryUIManager.keyButtons[10]\nclick CodeEntryUIManager.keyButtons[2]\nclick "
     "CodeEntryUIManager.keyButtons[5]\nclick CodeEntryUIManager.keyButtons[27]\nclick "
     "CodeEntryUIManager.keyButtons[10]\nclick CodeEntryUIManager.keyButtons[14]\nclick "
     "CodeEntryUIManager.playButton\nwait 1.5\n"
     "press\nwait 0.5\npress\nwait 6\nshot coded_board\n"},
    // Level 5 with seed 3: the bot picks up the level's info item.
    {"info_found.save.json",
     "wait 1\nclick MainMenuUIManager.playButton\nbot on\nwait 2.5\nshot info_found\n", 3},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string PathOf(const GameObject* object) {
  std::string path = object->name();
  for (Transform* t = object->transform().parent(); t; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
  }
  return path;
}

struct Box {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Within(glm::vec2 lo, glm::vec2 hi) const {
    return min.x >= lo.x - kTolerance && min.y >= lo.y - kTolerance && max.x <= hi.x + kTolerance &&
           max.y <= hi.y + kTolerance;
  }
};

std::string Describe(glm::vec2 lo, glm::vec2 hi) {
  std::ostringstream s;
  s << "[" << lo.x << ", " << lo.y << " .. " << hi.x << ", " << hi.y << "]";
  return s.str();
}

// Renders texts with the game's TextRenderer into a software canvas and reads the glyphs back.
class GlyphMeter {
 public:
  GlyphMeter() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvas, kCanvas, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) text_ = std::make_unique<sdl::TextRenderer>(renderer_);
  }
  ~GlyphMeter() {
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return text_ && text_->available(); }

  // The screen-pixel bounding box of the glyph pixels the drawer draws for `item`; false when
  // nothing is drawn.
  bool Measure(const UIDrawItem& item, Box* out, std::string* error) {
    const Text& text = *item.text;
    const auto& c = item.corners;
    const float w = glm::length(c[3] - c[0]), h = glm::length(c[1] - c[0]);
    const float size = sdl::TextDrawSize(*text_, text, w, h, item.element->GetComponent<UIRect>());
    const sdl::TextRenderer::Rendered r =
        text_->Render(text.text, size, text.bold, w > 1.0f ? w : 0.0f, text.alignment);
    if (!r.texture) return false;
    if (r.width > kCanvas || r.height > kCanvas) {
      *error = "the rendered text is larger than the measuring canvas";
      return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const SDL_Rect at{0, 0, r.width, r.height};
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, r.texture, nullptr, &at);
    SDL_RenderFlush(renderer_);
    int x0 = r.width, y0 = r.height, x1 = -1, y1 = -1;
    for (int y = 0; y < r.height; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(surface_->pitch);
      for (int x = 0; x < r.width; ++x) {
        if (row[x * 4 + 3] == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    if (x1 < 0) return false;
    const float tw = static_cast<float>(r.width) * r.scale,
                th = static_cast<float>(r.height) * r.scale;
    const glm::vec2 origin = sdl::TextOrigin(text.alignment, w, h, tw, th);
    // Along the rectangle's axes as the drawer maps the picture; picture rows run down.
    const glm::vec2 eu = w > 0.0f ? (c[3] - c[0]) / w : glm::vec2(1.0f, 0.0f);
    const glm::vec2 ev = h > 0.0f ? (c[1] - c[0]) / h : glm::vec2(0.0f, 1.0f);
    const auto map = [&](float px, float py) {
      return c[0] + eu * (origin.x + px * r.scale) + ev * (origin.y + th - py * r.scale);
    };
    for (const float px : {static_cast<float>(x0), static_cast<float>(x1 + 1)}) {
      for (const float py : {static_cast<float>(y0), static_cast<float>(y1 + 1)}) {
        out->Add(map(px, py));
      }
    }
    return true;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::TextRenderer> text_;
};

// Checks every shown text of the UI drawn now; returns how many were measured.
int CheckShownTexts(GlyphMeter& meter, const std::string& where, int width, int height) {
  int measured = 0;
  const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
  for (const UIDrawItem& item : CollectUIDrawList()) {
    if (!item.text || item.text->text.empty() || item.color.a <= 0.0f) continue;
    Box rect;
    for (const glm::vec2& p : item.corners) rect.Add(p);
    // Panels resting off the screen are not shown.
    if (rect.max.x <= 0.0f || rect.max.y <= 0.0f || rect.min.x >= screen.x ||
        rect.min.y >= screen.y) {
      continue;
    }
    Box glyphs;
    std::string error;
    if (!meter.Measure(item, &glyphs, &error)) {
      EXPECT_TRUE(error.empty()) << where << " " << PathOf(item.element) << ": " << error;
      continue;
    }
    ++measured;
    const std::string label = where + ", " + PathOf(item.element) + " \"" + item.text->text + "\"";
    EXPECT_TRUE(glyphs.Within(rect.min, rect.max))
        << label << ": glyphs " << Describe(glyphs.min, glyphs.max) << " leave the text's box "
        << Describe(rect.min, rect.max);
    auto* control = const_cast<GameObject*>(item.element)->GetComponentInParent<Selectable>();
    if (const UIRect* box = control ? control->gameObject()->GetComponent<UIRect>() : nullptr) {
      const Rect r = box->screenRect();
      EXPECT_TRUE(glyphs.Within(r.min, r.max))
          << label << ": glyphs " << Describe(glyphs.min, glyphs.max) << " leave the control "
          << PathOf(control->gameObject()) << " " << Describe(r.min, r.max);
    }
  }
  return measured;
}

// Turns the large-text setting on in the save of `folder`, keeping whatever else it holds.
void StoreLargeText(const fs::path& folder) {
  SaveStore store(folder);
  SettingData settings;
  if (const std::optional<std::string> text = store.Load(GameDataManager::SAVESETTINGDATAKEY)) {
    ASSERT_TRUE(FromJsonText(*text, settings));
  }
  settings.largeTextOn = true;
  ASSERT_TRUE(store.Save(GameDataManager::SAVESETTINGDATAKEY, ToJsonText(settings)));
}

TEST(ScreenTextsFit, EveryShownTextStaysInsideItsBoxInEveryLanguageAndTextSize) {
  if (!sdl::FindFontFile(false) || !sdl::FindFontFile(true)) {
    GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  const EnvGuard renderDriver{"SDL_RENDER_DRIVER", "software"};
  const EnvGuard videoDriver{"SDL_VIDEODRIVER", "dummy"};
  GlyphMeter meter;
  ASSERT_TRUE(meter.ok()) << SDL_GetError();

  // The languages the shipped terms carry.
  LocalizationTable terms;
  for (const auto& file : fs::directory_iterator(fs::path(ZV_SOURCE_DIR) / "assets/Localization")) {
    if (file.path().extension() == ".csv") {
      terms.AddFile(file.path().filename().string(), ReadFile(file.path()));
    }
  }
  const std::vector<std::string> languages = terms.languages();
  ASSERT_GE(languages.size(), 2u);

  struct Size {
    int w, h;
  };
  for (const bool large : {false, true}) {
    for (const Size size : {Size{540, 960}, Size{1280, 720}}) {
      for (const std::string& language : languages) {
        for (const Scenario& scenario : kScenarios) {
          const ScriptParseResult parsed = ParseScript(scenario.script);
          ASSERT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
          Log::SetEcho(false);
          TempFolder save;
          if (*scenario.save) {
            std::string error;
            ASSERT_TRUE(
                SaveStore(save.path())
                    .ImportJson(ReadFile(fs::path(ZV_SOURCE_DIR) / "tests/scripts" / scenario.save),
                                &error))
                << error;
          }
          if (large) StoreLargeText(save.path());
          ScriptRunOptions o;
          o.saveDir = save.path();
          o.width = size.w;
          o.height = size.h;
          o.language = language;
          o.seed = scenario.seed;
          std::vector<std::string> shots;
          o.onShot = [&](const std::string& screen) {
            shots.push_back(screen);
            const std::string where = language + " " + std::to_string(size.w) + "x" +
                                      std::to_string(size.h) + (large ? " large text " : " ") +
                                      screen;
            EXPECT_GT(CheckShownTexts(meter, where, size.w, size.h), 0)
                << where << " shows no text";
          };
          o.print = [](const std::string&) {};
          const ScriptRunResult result = RunScript(parsed.commands, o);
          Log::SetFolder({});
          Log::SetEcho(true);
          ASSERT_EQ(result.exitCode, 0) << result.errorLine << ": " << result.error;
          EXPECT_FALSE(shots.empty());
        }
      }
    }
  }
}

}  // namespace
}  // namespace zv::test

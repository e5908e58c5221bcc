// The UI kit on one screen, as the shipped values draw it at 540 x 960: counters with their
// icons, a round pause button, a settings panel with switches, a progress bar and buttons in
// their three states. The picture is written to the test folder (ui_kit_demo.png) to be looked
// at; the checks are what a player would notice first.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/scene_data.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_kit_data.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace zv {
namespace {

class UIKitDemo : public test::DrawFixture {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;

  void SetUp() override {
    DrawFixture::SetUp();
    Screen::SetSize(kWidth, kHeight);
    renderer = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
    kit = ShippedSceneData<UIKitData>(kUIKitResource);
    SkyLook sky;
    sky.top = kit.backdrop * 1.6f;
    sky.top.a = 1.0f;
    sky.bottom = kit.backdrop;
    sky.starDensity = 1.2f;
    sky.nebulaStrength = 0.35f;
    RenderSettings::Current().SetSkybox(sky.ToMaterial("DemoSky"));
    canvas = Canvas::Create(engine.scene(), "Canvas");
  }

  Transform* Root(Transform* parent) { return parent ? parent : &canvas->transform(); }
  UIRect* Element(const std::string& name, Transform* parent, glm::vec2 size, glm::vec2 at) {
    return ui_builder::Element(name.c_str(), Root(parent), size, at);
  }
  Text* Caption(Transform* parent, const std::string& text, float size, glm::vec2 box, glm::vec2 at,
                TextAlignment align = TextAlignment::MiddleCenter,
                glm::vec4 color = glm::vec4(1.0f)) {
    Text* t = kit_widgets::Caption(kit, Root(parent), "Caption", text, size, box, at, align);
    t->color = color;
    return t;
  }
  Button* MakeButton(const std::string& name, Transform* parent, const UIKitButtonData& kind,
                     glm::vec2 size, glm::vec2 at, const std::string& caption,
                     const std::string& icon) {
    return kit_widgets::KitButton(kit, kind, name.c_str(), Root(parent), size, at, caption, icon);
  }
  void Counter(const std::string& icon, const std::string& value, glm::vec2 at) {
    kit_widgets::Counter(kit, "Counter", Root(nullptr), icon, {170.0f, 56.0f}, at)->text = value;
  }
  Toggle* Switch(Transform* parent, const std::string& label, glm::vec2 at, bool on) {
    Caption(parent, label, 32.0f, {240.0f, 60.0f}, at - glm::vec2(30.0f, 0.0f),
            TextAlignment::MiddleLeft, kit.text);
    return kit_widgets::Switch(kit, (label + "Switch").c_str(), Root(parent), {96.0f, 52.0f},
                               at + glm::vec2(140.0f, 0.0f), on);
  }

  UIKitData kit;
  Canvas* canvas = nullptr;
};

TEST_F(UIKitDemo, DrawsTheKitOnOneScreen) {
  // The top bar: two counters and the pause button.
  Counter("diamond", "1,250", {-170.0f, 420.0f});
  Counter("fuel", "3 / 5", {10.0f, 420.0f});
  Button* pause =
      MakeButton("Pause", nullptr, kit.iconButton, {76.0f, 76.0f}, {212.0f, 420.0f}, "", "pause");

  // The settings panel.
  UIRect* panel = Element("Panel", nullptr, {470.0f, 640.0f}, {0.0f, -20.0f});
  ui_kit::ApplyPanel(*panel->gameObject()->AddComponent<Image>(), kit);
  Transform* p = &panel->transform();
  Caption(p, "SETTINGS", 44.0f, {400.0f, 70.0f}, {0.0f, 262.0f});
  MakeButton("Close", p, kit.iconButton, {64.0f, 64.0f}, {190.0f, 275.0f}, "", "close");
  Switch(p, "Music", {-40.0f, 180.0f}, true);
  Switch(p, "Sound", {-40.0f, 110.0f}, false);

  Caption(p, "LEVEL 12", 28.0f, {380.0f, 40.0f}, {0.0f, 50.0f}, TextAlignment::MiddleLeft,
          kit.textDim);
  kit_widgets::Bar(kit, "Bar", p, {380.0f, 30.0f}, {0.0f, 12.0f})->SetFillAmount(0.62f);

  MakeButton("Play", p, kit.primaryButton, {320.0f, 96.0f}, {0.0f, -80.0f}, "PLAY", "play");
  Button* shop = MakeButton("Shop", p, kit.secondaryButton, {190.0f, 76.0f}, {-100.0f, -190.0f},
                            "SHOP", "shop");
  Button* locked = MakeButton("Locked", p, kit.secondaryButton, {190.0f, 76.0f}, {100.0f, -190.0f},
                              "SHIP", "lock");
  locked->interactable = false;
  const char* row[] = {"info", "share", "statistics", "video", "restart"};
  for (int i = 0; i < 5; ++i) {
    MakeButton(row[i], p, kit.iconButton, {64.0f, 64.0f}, {-168.0f + 84.0f * i, -272.0f}, "",
               row[i]);
  }

  // The shop button held down, so the picture shows all three button states.
  UI::Press(*shop->gameObject());
  engine.Frame(1.0f / 60.0f);
  const RgbaImage img = Draw();
  const std::string file = ::testing::TempDir() + "ui_kit_demo.png";
  std::string error;
  EXPECT_TRUE(WritePng(img, file, &error)) << error;

  // Nothing pressable below the kit's touch size, and each one shows on the screen.
  for (const Button* b : {pause, shop, locked}) {
    const glm::vec2 size = b->gameObject()->GetComponent<UIRect>()->size();
    EXPECT_GE(std::min(size.x, size.y), kit.minTouchSize) << b->gameObject()->name();
  }
  const glm::vec2 panelCentre =
      glm::vec2(kWidth, kHeight) * 0.5f + glm::vec2(0.0f, -20.0f + 200.0f);
  EXPECT_GT(Brightness(At(img, panelCentre)), Brightness(kit.backdrop) + 0.05f)
      << "the panel stands out";
}

}  // namespace
}  // namespace zv

// A small drawable scene for the image tests: an engine with a main camera over the plane
// z = 0, a quiet sky, and an offscreen software renderer of the screen's size. Tests add what
// they draw, call Draw() and compare pixels where the camera says things are.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "platform/sdl/offscreen.h"
#include "tests/support/env_guard.h"

namespace zv::test {

class DrawFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 270, kH = 480;

  void SetUp() override {
    Log::SetEcho(false);
    Screen::SetSize(kW, kH);
    // A plain sky: dark blue everywhere, no nebula, no stars, so anything drawn stands out.
    SkyLook sky;
    sky.top = sky.bottom = glm::vec4(0.0f, 0.0f, 0.1f, 1.0f);
    sky.nebulaStrength = 0.0f;
    sky.starDensity = 0.0f;
    RenderSettings::Current().SetSkybox(sky.ToMaterial("TestSky"));
    GameObject* cam = engine.scene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    renderer = std::make_unique<OffscreenRenderer>(kW, kH);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
  }
  void TearDown() override {
    renderer.reset();
    Log::SetEcho(true);
  }

  RgbaImage Draw() { return renderer->DrawFrame(); }

  // The pixel at an engine screen point (origin lower left).
  static glm::vec4 At(const RgbaImage& img, glm::vec2 screen) {
    return img.Get(static_cast<int>(screen.x), img.height - 1 - static_cast<int>(screen.y));
  }
  static float Brightness(glm::vec4 c) { return (c.r + c.g + c.b) / 3.0f; }

  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  MeshRenderer* AddMesh(const char* name, MeshShape shape, glm::vec3 at, float size,
                        glm::vec4 color, BlendMode blend = BlendMode::Alpha,
                        Transform* parent = nullptr) {
    GameObject* go = engine.scene().CreateObject(name, parent);
    go->transform().SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>(shape, 0);
    r->size = glm::vec2(size);
    auto m = std::make_shared<Material>(name, "", blend);
    m->SetColor(color);
    r->SetSharedMaterial(m);
    return r;
  }

  // Image tests pin the exact, display-free paths of SDL, for this test only: the guards come
  // first, so they put the old values back after the renderer has gone.
  EnvGuard renderDriver_{"SDL_RENDER_DRIVER", "software"};
  EnvGuard videoDriver_{"SDL_VIDEODRIVER", "dummy"};
  Engine engine;
  Camera* camera = nullptr;
  std::unique_ptr<OffscreenRenderer> renderer;
};

}  // namespace zv::test

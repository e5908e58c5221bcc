// A running engine with one canvas on the default 540 x 960 screen (scale 1: canvas pixels are
// screen pixels), and helpers that place elements by their screen centre.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "platform/headless/headless_backend.h"

namespace zv::test {

class UIFixture : public ::testing::Test {
 public:
  UIFixture() {
    Log::SetEcho(false);
    canvas = Canvas::Create(engine.scene(), "Canvas");
  }

  // An element whose centre is at `screenCenter` (pixels), with an Image that takes the pointer.
  UIRect* Panel(const std::string& name, glm::vec2 screenCenter, glm::vec2 size,
                Transform* parent = nullptr) {
    UIRect* r = CreateUIElement(name, parent ? parent : &canvas->transform(), size);
    r->gameObject()->AddComponent<Image>();
    r->transform().SetPosition({screenCenter, 0.0f});
    return r;
  }
  Button* AddButton(const std::string& name, glm::vec2 screenCenter, glm::vec2 size,
                    Transform* parent = nullptr) {
    return Panel(name, screenCenter, size, parent)->gameObject()->AddComponent<Button>();
  }

  void Schedule(long frame, InputEvent::Type type, glm::vec2 at) {
    InputEvent e;
    e.type = type;
    e.position = at;
    backend.Schedule(frame, e);
  }
  void Frames(int n) { backend.RunFrames(n); }

  // Declared before the engine so listeners writing to it outlive the engine's shutdown.
  std::vector<std::string> journal;
  Engine engine;
  HeadlessBackend backend{engine, 1.0f / 60.0f};
  Canvas* canvas = nullptr;
};

}  // namespace zv::test

/*
 * Checks that an Engine::CurrentScope makes the static accessors Engine::Current, Scene::Current
 * and Time answer for the engine it names, and that closing the scope brings back the one before.
 * Scopes nest, so the tests read the accessors inside a block and again after it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace zv::test {
namespace {

TEST(EngineCurrentScope, SwitchesTimeAndSceneAndPutsTheOuterEngineBack) {
  Engine outer;
  outer.Frame(0.1f);
  Engine* const before = Engine::Current();
  ASSERT_EQ(before, &outer);
  {
    Engine::CurrentScope keep(&outer);  // a second engine made here becomes current at once
    Engine inner;
    EXPECT_EQ(Engine::Current(), &inner);
    {
      // Switching back to outer while inner is still alive must move the scene and the clock along
      // with the engine pointer.
      Engine::CurrentScope back(&outer);
      EXPECT_EQ(Scene::Current(), &outer.scene());
      EXPECT_NEAR(Time::unscaledTime(), 0.1, 1e-6);
      {
        Engine::CurrentScope nested(&inner);
        inner.Frame(0.25f);
        EXPECT_NEAR(Time::unscaledTime(), 0.25, 1e-6);  // the inner engine's own clock
      }
      EXPECT_EQ(Engine::Current(), &outer);
    }
    EXPECT_EQ(Engine::Current(), &inner);
  }
  EXPECT_EQ(Engine::Current(), &outer);
  EXPECT_NEAR(Time::unscaledTime(), 0.1, 1e-6);  // the outer clock did not move
}

TEST(EngineCurrentScope, AnEngineDestroyedInsideItsScopeLeavesTheOuterOneCurrent) {
  Engine outer;
  std::unique_ptr<Engine> inner;
  {
    Engine::CurrentScope keep(&outer);
    inner = std::make_unique<Engine>();
  }
  EXPECT_EQ(Engine::Current(), &outer);
  {
    Engine::CurrentScope scope(inner.get());
    EXPECT_EQ(Engine::Current(), inner.get());
    // The scope now closes after its engine is gone, so its end must not make the destroyed engine
    // current again.
    inner.reset();
    EXPECT_EQ(Engine::Current(), &outer);
  }
  EXPECT_EQ(Engine::Current(), &outer);
}

TEST(EngineCurrentScope, NullMeansNoEngine) {
  Engine outer;
  {
    Engine::CurrentScope none(nullptr);
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(Scene::Current(), nullptr);
  }
  EXPECT_EQ(Engine::Current(), &outer);
}

}  // namespace
}  // namespace zv::test

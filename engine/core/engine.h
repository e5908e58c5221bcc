// Engine: owns the scene, time, input state and physics of one running game, and runs frames.
//
// One Engine is current at a time (the last one constructed and not yet destroyed, unless a
// CurrentScope says otherwise); the static accessors (Time, Input, Scene::Current) read it.
// Frame order, for `Frame(realDt)`:
//   1. time advances (real time capped at Time::kMaxFrameTime, scaled by the time scale that was
//      set before this frame);
//   2. pending first-start steps, then each whole fixed step: FixedUpdate, bodies move, overlaps
//   found, trigger contacts;
//   3. input events queued since the last frame are applied, then the Input phase of extensions;
//   4. pending first-start steps; 5. Update; 6. pending first-start steps of objects made
//      during Update; 7. the Tweens phase (tweens and delayed calls); 8. LateUpdate;
//   9. the LateFrame phase (particle simulation and other after-frame work);
//   10. deferred destruction; 11. the Draw phase; 12. end-of-frame waits, after the frame has
//      been drawn, so a screen capture there holds the finished frame.
//
// Extensions are engine-wide services (tweens, UI, particles...) created on first use through
// `Extension<T>()`, owned by the engine and destroyed with it, so each engine starts clean.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace zv {

enum class FramePhase { Input, Tweens, LateFrame, Draw };

class EngineExtension {
 public:
  virtual ~EngineExtension() = default;
  virtual void OnPhase(FramePhase /*phase*/) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Makes another engine current for the scope's lifetime and then puts back the one that was
  // current when the scope began (which may be none). This is how a second, private world (the
  // sponsor clip) runs its frames and is drawn inside a frame of the main one: everything the
  // static accessors read while the scope lives is that engine's time, input and scene.
  // Scopes nest (innermost wins) and must end in reverse order; `engine` (null: no engine is
  // current) must outlive the scope unless it is destroyed inside it, as its own scope's last
  // act, so its objects' destroy steps run with it current. Main thread only.
  class CurrentScope {
   public:
    explicit CurrentScope(Engine* engine);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    Engine* saved_;
  };

  Scene& scene() { return scene_; }
  TimeState& time() { return time_; }
  PhysicsWorld& physics() { return physics_; }

  // Runs the scene's creation and enable steps (once). Frame() calls it if needed.
  void StartScene() { scene_.Start(); }
  // Runs one frame of `realDeltaSeconds` real time.
  void Frame(float realDeltaSeconds);

  // See Time::framesDrawn(). On by default; a change applies from the next phase that looks.
  // A system frozen while frames were not drawn carries on from where it was when they are.
  void SetFramesDrawn(bool drawn);

  // Runs `fn` at the end of the current frame, after drawing.
  void WaitForEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

  template <class T>
  T& Extension() {
    auto it = extensions_.find(typeid(T));
    if (it == extensions_.end()) {
      auto owned = std::make_unique<T>();
      T* raw = owned.get();
      extensionOrder_.push_back(raw);
      extensions_.emplace(typeid(T), std::move(owned));
      return *raw;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindExtension() {
    auto it = extensions_.find(typeid(T));
    return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Input state, applied from queued events at the input phase.
  struct InputState {
    std::vector<InputEvent> queued;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    glm::vec2 pointer{0.0f};
    bool keyHeld[static_cast<int>(KeyCode::Count)] = {};
    bool keyDown[static_cast<int>(KeyCode::Count)] = {};
    bool keyUp[static_cast<int>(KeyCode::Count)] = {};
    std::string typed;  // this frame's Text events, in order
  };
  InputState& input() { return input_; }
  int screenWidth = 540;
  int screenHeight = 960;

 private:
  void ApplyInput();
  void RunPhase(FramePhase phase);

  Engine* previous_;
  TimeState time_;
  InputState input_;
  PhysicsWorld physics_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineExtension>> extensions_;
  std::vector<EngineExtension*> extensionOrder_;
  std::vector<std::function<void()>> endOfFrame_;
  // Declared last: objects go before the extensions and state their destroy steps may use.
  Scene scene_;
};

}  // namespace zv

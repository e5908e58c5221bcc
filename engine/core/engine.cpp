/*
 * Advances one engine's clock, physics, input and scene frame by frame, and answers the static
 * Time, Input and Screen calls from whichever engine g_current points at. Frame() sets the times
 * first and applies queued input only after the fixed steps, so those steps still read the key and
 * pointer flags left by the previous frame. The accessors keep no state of their own. Screen and
 * Time::framesDrawn cope with having no current engine; the other Time and Input accessors need
 * one.
 */
#include "engine/core/engine.h"

#include <algorithm>

namespace zv {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : previous_(g_current) {
  g_current = this;
}

Engine::~Engine() {
  // Objects go first, while this engine is still current for their destroy steps.
  scene_.Clear();
  // Waits still queued are dropped without being called, and whatever they captured is released
  // while the extensions and physics still exist.
  endOfFrame_.clear();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() {
  return g_current;
}

Engine::CurrentScope::CurrentScope(Engine* engine) : saved_(g_current) {
  g_current = engine;
}

Engine::CurrentScope::~CurrentScope() {
  g_current = saved_;
}

void Engine::RunPhase(FramePhase phase) {
  // OnPhase may create an extension and so grow this vector. Indexing and rereading the size
  // survive the reallocation, and the newcomer still gets this phase.
  for (size_t i = 0; i < extensionOrder_.size(); ++i) extensionOrder_[i]->OnPhase(phase);
}

void Engine::ApplyInput() {
  InputState& in = input_;
  // The down and up flags last one frame, while the held flags carry over until a release event.
  in.pointerDown = in.pointerUp = false;
  std::fill(std::begin(in.keyDown), std::end(in.keyDown), false);
  std::fill(std::begin(in.keyUp), std::end(in.keyUp), false);
  in.typed.clear();
  std::vector<InputEvent> events;
  // Taking the queue out first means an event queued by a focus handler below waits for the next
  // frame instead of disturbing this loop.
  events.swap(in.queued);
  for (const InputEvent& e : events) {
    const int k = static_cast<int>(e.key);
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        in.pointer = e.position;
        if (!in.pointerHeld) in.pointerDown = true;
        in.pointerHeld = true;
        break;
      case InputEvent::Type::PointerMove:
        in.pointer = e.position;
        break;
      case InputEvent::Type::PointerUp:
        in.pointer = e.position;
        if (in.pointerHeld) in.pointerUp = true;
        in.pointerHeld = false;
        break;
      case InputEvent::Type::Text:
        in.typed += e.text;
        break;
      case InputEvent::Type::KeyDown:
        if (k > 0 && k < static_cast<int>(KeyCode::Count)) {
          // Only a change of state sets a flag, so key repeat gives no second press. A press and
          // release in one batch leave keyDown and keyUp both true and keyHeld false.
          if (!in.keyHeld[k]) in.keyDown[k] = true;
          in.keyHeld[k] = true;
        }
        break;
      case InputEvent::Type::KeyUp:
        if (k > 0 && k < static_cast<int>(KeyCode::Count)) {
          if (in.keyHeld[k]) in.keyUp[k] = true;
          in.keyHeld[k] = false;
        }
        break;
      case InputEvent::Type::Focus:
        // Focus handlers run in the middle of the batch, so they see only the input events queued
        // ahead of this one.
        scene_.SendFocus(e.focused);
        break;
    }
  }
}

void Engine::Frame(float realDeltaSeconds) {
  if (!scene_.started()) scene_.Start();
  TimeState& t = time_;
  const float real = std::clamp(realDeltaSeconds, 0.0f, Time::kMaxFrameTime);
  t.frameTimeScale = std::max(0.0f, t.timeScale);
  t.unscaledDeltaTime = real;
  t.deltaTime = real * t.frameTimeScale;
  t.unscaledTime += real;
  t.time += t.deltaTime;
  ++t.frameCount;

  // Behaviours made since the last frame start before their first fixed step.
  scene_.RunPendingStarts();
  // Time left over carries to the next frame: with a step of 0.02, a frame of 0.05 runs two steps
  // and keeps 0.01. At time scale 0 nothing is added, so no step runs.
  t.fixedAccumulator += t.deltaTime;
  // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
  while (t.fixedAccumulator + 1e-7 >= Time::kFixedDeltaTime) {
    t.fixedAccumulator -= Time::kFixedDeltaTime;
    t.inFixedStep = true;
    scene_.RunFixedUpdate();
    physics_.Step(scene_, Time::kFixedDeltaTime);
    t.inFixedStep = false;
  }
  // The tolerance can start a step slightly early: 0.01999995 runs one and leaves -0.00000005,
  // which is reset here.
  if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;

  ApplyInput();
  RunPhase(FramePhase::Input);
  scene_.RunPendingStarts();
  scene_.RunUpdate();
  scene_.RunPendingStarts();
  RunPhase(FramePhase::Tweens);
  scene_.RunLateUpdate();
  RunPhase(FramePhase::LateFrame);
  // Delays are counted in scaled time, so they stand still while the time scale is 0.
  scene_.AdvanceDelayedDestroys(t.deltaTime);
  scene_.FlushDestroyed();
  RunPhase(FramePhase::Draw);
  std::vector<std::function<void()>> waits;
  // A wait that registers another one adds it to the emptied member, so it runs at the end of the
  // next frame.
  waits.swap(endOfFrame_);
  for (auto& w : waits) w();
}

void Engine::SetFramesDrawn(bool drawn) {
  if (time_.framesDrawn == drawn) return;
  time_.framesDrawn = drawn;
  scene_.RunStateChanged();
}

// ---- static accessors -------------------------------------------------------------------

namespace {
TimeState& T() {
  return g_current->time();
}
Engine::InputState& In() {
  return g_current->input();
}
bool ValidKey(KeyCode k) {
  return k > KeyCode::None && k < KeyCode::Count;
}
}  // namespace

float Time::deltaTime() {
  // Inside a fixed step this gives the step length, so code moving by deltaTime is right in both
  // kinds of update.
  return T().inFixedStep ? kFixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  T().timeScale = std::max(0.0f, scale);
}
double Time::time() {
  return T().time;
}
double Time::unscaledTime() {
  return T().unscaledTime;
}
long Time::frameCount() {
  return T().frameCount;
}
bool Time::inFixedTimeStep() {
  return T().inFixedStep;
}
bool Time::framesDrawn() {
  return !g_current || T().framesDrawn;
}

void Input::Queue(const InputEvent& e) {
  In().queued.push_back(e);
}
bool Input::GetMouseButtonDown(int b) {
  return b == 0 && In().pointerDown;
}
bool Input::GetMouseButton(int b) {
  return b == 0 && In().pointerHeld;
}
bool Input::GetMouseButtonUp(int b) {
  return b == 0 && In().pointerUp;
}
glm::vec2 Input::mousePosition() {
  return In().pointer;
}
const std::string& Input::inputString() {
  return In().typed;
}
bool Input::GetKeyDown(KeyCode k) {
  return ValidKey(k) && In().keyDown[static_cast<int>(k)];
}
bool Input::GetKey(KeyCode k) {
  return ValidKey(k) && In().keyHeld[static_cast<int>(k)];
}
bool Input::GetKeyUp(KeyCode k) {
  return ValidKey(k) && In().keyUp[static_cast<int>(k)];
}

int Screen::width() {
  // The fallback repeats the initial value of the engine's screenWidth; keep the two equal.
  return g_current ? g_current->screenWidth : 540;
}
int Screen::height() {
  return g_current ? g_current->screenHeight : 960;
}
void Screen::SetSize(int w, int h) {
  if (g_current && w > 0 && h > 0) {
    g_current->screenWidth = w;
    g_current->screenHeight = h;
  }
}

}  // namespace zv

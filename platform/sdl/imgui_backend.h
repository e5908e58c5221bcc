// ImGuiOverlay: draws the engine's debug overlay (engine/debug/debug_overlay.h: panels such as
// the audio channel tuning tool, toggled with F3) over the game's screen with Dear ImGui.
//
// Input comes through Dear ImGui's own SDL backend; the drawing is ours: the packaged library
// has no SDL-renderer backend, so its draw lists go to SDL_RenderGeometryRaw here, textured
// with a font atlas made at Init.
//
// Use, once per displayed frame, on the main thread:
//   - ProcessEvent(e) for every SDL event; when it returns true the overlay used the event
//     and the game should not also act on it (only while the overlay is shown).
//   - RenderFrame(engine) after the engine's frame has been drawn and before
//     SDL_RenderPresent, with the renderer's viewport on the game's screen: the overlay fills
//     that viewport (its pixels are the panels' screen, origin top-left) and maps the mouse
//     from window coordinates into it. Nothing is built or drawn while the overlay is hidden.
// The panels draw through ImGuiDebugGui (imgui_debug_gui.h). Without a window (an offscreen
// renderer, tests) there is no mouse or keyboard: the pointer is whatever SetPointer said last
// (none at first). SDL and ImGui headers stay in the .cpp.
#pragma once

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct ImGuiContext;
struct ImDrawData;

namespace zv {

class Engine;

class ImGuiOverlay {
 public:
  ImGuiOverlay() = default;
  ~ImGuiOverlay() { Shutdown(); }
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

  // Makes the UI context and the font texture; `window` may be null. False when the font
  // texture cannot be made (the overlay then stays off).
  bool Init(SDL_Window* window, SDL_Renderer* renderer);
  void Shutdown();
  bool ready() const { return context_ != nullptr; }

  bool ProcessEvent(const SDL_Event& event);
  void RenderFrame(Engine& engine);

  // Without a window: the pointer the next RenderFrame sees, in the overlay's screen pixels
  // (origin top-left), and whether its button is held. Ignored when a window feeds the events.
  void SetPointer(float x, float y, bool down);
  void ClearPointer() {
    hasPointer_ = false;
    pointerDown_ = false;
  }

  // Draws UI draw data with the renderer (viewport-relative coordinates).
  static void RenderDrawData(SDL_Renderer* renderer, const ImDrawData* data);

 private:
  ImGuiContext* context_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* font_ = nullptr;
  bool platformBackend_ = false;
  bool shown_ = false;  // the overlay was visible at the last frame
  bool hasPointer_ = false;
  bool pointerDown_ = false;
  float pointerX_ = 0.0f;
  float pointerY_ = 0.0f;
};

}  // namespace zv

/*
 * Hosts a Dear ImGui context inside an SDL renderer. Init makes the context and font texture,
 * ProcessEvent feeds input, and RenderFrame builds the panels and passes the resulting draw lists
 * to RenderDrawData. The visibility read in RenderFrame is kept in shown_, and ProcessEvent uses
 * it to decide whether events are offered to the panels at all. Each method that touches ImGui
 * state selects context_ first, because ImGui works on one global current context.
 */
#include "platform/sdl/imgui_backend.h"

#include <cfloat>
#include <cmath>
#include <cstddef>

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/debug/debug_overlay.h"
#include "platform/sdl/imgui_debug_gui.h"

namespace zv {

bool ImGuiOverlay::Init(SDL_Window* window, SDL_Renderer* renderer) {
  // A repeated Init starts afresh: the old context and font are released before new ones replace
  // the pointers.
  Shutdown();
  if (!renderer) return false;
  // Kept for the failure path, where destroying the new context would otherwise leave no context
  // current for other ImGui users. After success the new one stays current.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  io.LogFilename = nullptr;
  io.BackendRendererName = "zorvane_sdl_renderer";
  // Promises that VtxOffset is honoured, which lets ImGui put more than 65536 vertices in one list
  // while using 16-bit indices. RenderDrawData keeps the promise by shifting its vertex base.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::StyleColorsDark();

  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  font_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!font_ || SDL_UpdateTexture(font_, nullptr, pixels, w * 4) != 0) {
    Log::Warning(std::string("debug overlay: no font texture: ") + SDL_GetError());
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    if (font_) SDL_DestroyTexture(font_);
    font_ = nullptr;
    ImGui::SetCurrentContext(previous);
    return false;
  }
  SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
  // ImGui stores this handle in its draw commands, and RenderDrawData casts it back to an
  // SDL_Texture.
  io.Fonts->SetTexID(static_cast<ImTextureID>(font_));

  window_ = window;
  renderer_ = renderer;
  // A null window short-circuits to false, which makes RenderFrame take its pointer from
  // SetPointer and ProcessEvent ignore events.
  platformBackend_ = window && ImGui_ImplSDL2_InitForSDLRenderer(window);
  return true;
}

void ImGuiOverlay::Shutdown() {
  if (!context_) return;
  // The platform backend keeps its data in the current context, so it must be shut down while
  // context_ is selected and before it is destroyed.
  ImGui::SetCurrentContext(context_);
  if (platformBackend_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  context_ = nullptr;
  if (font_) SDL_DestroyTexture(font_);
  font_ = nullptr;
  window_ = nullptr;
  renderer_ = nullptr;
  platformBackend_ = false;
  shown_ = false;
  ClearPointer();
}

bool ImGuiOverlay::ProcessEvent(const SDL_Event& event) {
  // shown_ dates from the last RenderFrame, so after a toggle events follow the old state until
  // the next one.
  if (!context_ || !platformBackend_ || !shown_) return false;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // The event has been queued or applied either way; this flag, which ImGui works out in
      // NewFrame, says whether the pointer belongs to a panel.
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      // The debug key itself always reaches the game, so the overlay can be closed.
      if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_F3)
        return false;
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void ImGuiOverlay::SetPointer(float x, float y, bool down) {
  hasPointer_ = true;
  pointerX_ = x;
  pointerY_ = y;
  pointerDown_ = down;
}

void ImGuiOverlay::RenderFrame(Engine& engine) {
  DebugOverlay& overlay = engine.Extension<DebugOverlay>();
  // Stored before the early return, so hiding the overlay also stops ProcessEvent from taking
  // events.
  shown_ = overlay.visible();
  if (!context_ || !shown_) return;
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();

  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (platformBackend_) {
    ImGui_ImplSDL2_NewFrame();
    // The platform backend speaks window coordinates; the panels live in the game's screen,
    // which is the viewport in drawable pixels.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    // -FLT_MAX is ImGui's mark for no mouse and must stay unscaled. Otherwise, with an 800-wide
    // window, a 1600-wide output and a viewport starting at x = 100, window x 400 becomes 400 * 2
    // - 100 = 700.
    if (io.MousePos.x != -FLT_MAX && io.MousePos.y != -FLT_MAX) {
      io.MousePos = ImVec2(io.MousePos.x * sx - viewport.x, io.MousePos.y * sy - viewport.y);
    }
  } else {
    // No platform backend supplies time or mouse here, so a fixed step is used and an unset
    // pointer is reported as absent.
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = hasPointer_ ? ImVec2(pointerX_, pointerY_) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = hasPointer_ && pointerDown_;
  }
  // Replaces the window size the platform backend put there. The scale is 1 because panel
  // coordinates are already drawable pixels.
  io.DisplaySize = ImVec2(static_cast<float>(viewport.w), static_cast<float>(viewport.h));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui needs a positive time step, and two frames within one clock tick could give zero.
  if (io.DeltaTime <= 0.0f) io.DeltaTime = 1.0f / 60.0f;

  // The order is fixed: widgets are legal only between NewFrame and Render, and GetDrawData is
  // valid only after Render.
  ImGui::NewFrame();
  ImGuiDebugGui gui;
  overlay.DrawPanels(gui);
  ImGui::Render();
  RenderDrawData(renderer_, ImGui::GetDrawData());
}

void ImGuiOverlay::RenderDrawData(SDL_Renderer* renderer, const ImDrawData* data) {
  if (!renderer || !data || data->CmdListsCount == 0) return;
  SDL_Rect oldClip;
  // Each command below sets its own clip rectangle, so the caller's is remembered and put back at
  // the end.
  const bool hadClip = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  SDL_RenderGetClipRect(renderer, &oldClip);

  const ImVec2 origin = data->DisplayPos;  // (0, 0) for our single screen
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* vertices = list->VtxBuffer.Data;
    const ImDrawIdx* indices = list->IdxBuffer.Data;
    for (int c = 0; c < list->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = list->CmdBuffer[c];
      if (cmd.UserCallback) {
        // ImDrawCallback_ResetRenderState is a marker value and not a real function, so it must
        // not be called. Either way the command carries no triangles.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      const float x1 = cmd.ClipRect.x - origin.x, y1 = cmd.ClipRect.y - origin.y;
      const float x2 = cmd.ClipRect.z - origin.x, y2 = cmd.ClipRect.w - origin.y;
      // A clip area with no width or height shows nothing, so the command is dropped.
      if (x2 <= x1 || y2 <= y1) continue;
      const SDL_Rect clip{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                          static_cast<int>(std::ceil(x2 - x1)),
                          static_cast<int>(std::ceil(y2 - y1))};
      SDL_RenderSetClipRect(renderer, &clip);

      // ImDrawVert is pos, uv, col: hand SDL the three strided arrays as they lie.
      const ImDrawVert* first = vertices + cmd.VtxOffset;
      const auto* base = reinterpret_cast<const char*>(first);
      const auto* xy = reinterpret_cast<const float*>(base + offsetof(ImDrawVert, pos));
      const auto* uv = reinterpret_cast<const float*>(base + offsetof(ImDrawVert, uv));
      // IM_COL32 packs bytes R, G, B, A in memory order, as SDL_Color lays them out.
      const auto* colour = reinterpret_cast<const SDL_Color*>(base + offsetof(ImDrawVert, col));
      // Indices count from VtxOffset, so both the base and the vertex count shift: 1000 vertices
      // with an offset of 600 leave 400. The stride is a whole ImDrawVert for all three arrays
      // because they are interleaved.
      SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), xy,
                            sizeof(ImDrawVert), colour, sizeof(ImDrawVert), uv, sizeof(ImDrawVert),
                            list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                            indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
                            sizeof(ImDrawIdx));
    }
  }
  // A null rectangle turns clipping off, restoring the state of a caller that had none.
  SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
}

}  // namespace zv

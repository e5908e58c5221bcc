/*
 * Makes SDL's clipboard the backend of ClipboardService; a read gives nullopt when there is no
 * text or SDL hands back null.
 */
#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/services/clipboard.h"

namespace zv {

bool InstallSdlClipboard() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  ClipboardService::Get().SetBackend(
      [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
      []() -> std::optional<std::string> {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string out(text);
        // SDL allocates the returned text, so it is freed here once the string holds its own copy.
        SDL_free(text);
        return out;
      });
  return true;
}

}  // namespace zv

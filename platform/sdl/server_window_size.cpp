#include "platform/sdl/server_window_size.h"

#include <SDL.h>

// Xlib's headers define macros such as None and Status: they stay inside this file.
#ifdef ZV_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace zv {

void ServerWindowSize(SDL_Window* window, int* width, int* height) {
  SDL_GetWindowSize(window, width, height);
#ifdef ZV_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes a;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) != 0) {
      *width = a.width;
      *height = a.height;
    }
  }
#endif
}

}  // namespace zv

// The size of an SDL window as the display server has it. SDL reports a fullscreen window at
// its display's size as soon as fullscreen is asked for, whether or not a window manager carried
// that out; the server knows what is really on screen. On X11 this asks the X server; elsewhere
// (Wayland, the browser, the dummy driver) it is SDL's own answer.
#pragma once

struct SDL_Window;

namespace zv {

// Fills `width` and `height` (window coordinates).
void ServerWindowSize(SDL_Window* window, int* width, int* height);

}  // namespace zv

#include "platform/sdl/screen_share.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"

namespace zv {

std::optional<std::filesystem::path> PicturesFolder() {
  const char* home = std::getenv("HOME");
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
    std::string dir = xdg;
    if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
    if (dir.rfind("$HOME", 0) == 0) {
      if (!home) return std::nullopt;
      dir = std::string(home) + dir.substr(5);
    }
    if (!dir.empty()) return std::filesystem::path(dir);
  }
  if (home && *home) return std::filesystem::path(home) / "Pictures";
  return std::nullopt;
}

std::optional<std::filesystem::path> SharePicture(const RgbaImage& picture, const std::string& message,
                                                  std::string* error) {
  const auto folder = PicturesFolder();
  if (!folder) {
    if (error) *error = "no pictures folder: neither XDG_PICTURES_DIR nor HOME is set";
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  if (ec) {
    if (error) *error = "cannot make " + folder->string() + ": " + ec.message();
    return std::nullopt;
  }
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = *folder / (std::string("zorvane-") + stamp + ".png");
  for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n) {
    file = *folder / (std::string("zorvane-") + stamp + "-" + std::to_string(n) + ".png");
  }
  if (!WritePng(picture, file, error)) return std::nullopt;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(message.c_str()) == 0) {
    Log::Info("share: saved " + file.string() + "; the message is on the clipboard");
  } else {
    Log::Info("share: saved " + file.string() + "; message: " + message);
  }
  return file;
}

std::optional<std::filesystem::path> SharePicture(const Texture& picture, const std::string& message,
                                                  std::string* error) {
  if (!picture.hasPixels()) {
    if (error) *error = "the picture has no pixels";
    return std::nullopt;
  }
  RgbaImage img;
  img.width = picture.width;
  img.height = picture.height;
  img.pixels = picture.pixels;
  return SharePicture(img, message, error);
}

}  // namespace zv

// Sharing on the desktop: a captured frame is saved as a PNG in the player's pictures folder and
// the share message is put on the clipboard, ready to paste next to the picture.
//
// Pictures folder: $XDG_PICTURES_DIR when set (a leading "$HOME" in it is expanded, surrounding
// quotes are dropped), else ~/Pictures; created when missing. Files are named
// zorvane-YYYYMMDD-HHMMSS.png, with -2, -3... added rather than overwriting an older picture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "platform/sdl/rgba_image.h"

namespace zv {

// The folder pictures are saved in (not created here); nullopt when neither the variable nor
// HOME is set.
std::optional<std::filesystem::path> PicturesFolder();

// Saves `picture` and copies `message` to the clipboard (when SDL video runs; otherwise the
// message is only logged). Returns the file written, or nullopt with `*error`.
std::optional<std::filesystem::path> SharePicture(const RgbaImage& picture, const std::string& message,
                                                  std::string* error = nullptr);
std::optional<std::filesystem::path> SharePicture(const Texture& picture, const std::string& message,
                                                  std::string* error = nullptr);

}  // namespace zv

// Sharing on the desktop: a captured frame is saved as a PNG in the player's pictures folder
// and the share message is put on the clipboard, ready to paste next to the picture.
//
// Pictures folder: what `xdg-user-dir PICTURES` prints (run directly, without a shell; the
// program may be missing), when that is an absolute folder other than the home folder itself
// (which is what the tool prints when no pictures folder is configured); otherwise the folder
// the caller gives (the save folder). Created when missing. Files are named
// zorvane-YYYYMMDD-HHMMSS.png, with -2, -3... added rather than overwriting an older picture.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/services/share.h"
#include "platform/sdl/rgba_image.h"

namespace zv {

// The configured pictures folder as `program PICTURES` reports it, or nullopt (program missing,
// failing, printing nothing usable, or printing $HOME).
std::optional<std::filesystem::path> UserPicturesFolder(
    const std::string& program = "xdg-user-dir");
// UserPicturesFolder(), else `fallback`.
std::filesystem::path PicturesFolder(const std::filesystem::path& fallback);

// Saves `picture` into `folder` (made when missing) and copies `message` to the clipboard when
// SDL video runs (otherwise the message is only logged). Returns the file written, or nullopt
// with `*error`.
std::optional<std::filesystem::path> SharePicture(const RgbaImage& picture,
                                                  const std::string& message,
                                                  const std::filesystem::path& folder,
                                                  std::string* error = nullptr);
std::optional<std::filesystem::path> SharePicture(const Texture& picture,
                                                  const std::string& message,
                                                  const std::filesystem::path& folder,
                                                  std::string* error = nullptr);

// A sharer for ShareService that saves into the folder `folder()` names at each share.
ShareService::Sharer FolderSharer(std::function<std::filesystem::path()> folder);

}  // namespace zv

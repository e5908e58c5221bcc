// The sprite generator's pictures: galaxy thumbnails, info-item pictures, UI icons and galaxy
// title pictures, painted with the game's own procedural art (platform/sdl/procedural_art.h,
// sky_art.h) and SDL2_ttf for the titles. Every picture is a pure function of its arguments.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_settings.h"
#include "platform/sdl/rgba_image.h"

namespace zv::spritegen {

constexpr int kGalaxyCount = 10;
constexpr int kInfoItemCount = 30;

// The sky of each galaxy (its sky material's values): the thumbnails are painted from these.
SkyLook GalaxySky(int galaxy);

RgbaImage GalaxyThumbnail(int galaxy, int size);
RgbaImage InfoItemPicture(int item, int size);
RgbaImage PlayIcon(int size);
RgbaImage RestartIcon(int size);
RgbaImage EnergyIcon(int size);
// The UI icon set (icon_art.cpp): white or two-tone silhouettes, square, written as
// UI/Icons/<name> at 1x and UI/Icons/<name>@2x at twice the size.
std::vector<std::string> IconNames();
// The icon `name` at size x size pixels; empty for an unknown name.
RgbaImage IconPicture(const std::string& name, int size);
// Every icon at 1x and 2x on a dark background, for looking at the set.
RgbaImage IconContactSheet(int size1x);
// The program's icon (app_icon_art.cpp) at size x size pixels, and the sizes installed in the
// desktop's hicolor icon theme.
RgbaImage AppIcon(int size);
std::vector<int> AppIconSizes();
// The galaxy's name in bold white with a glow in the galaxy's colours, on transparency;
// empty when no font is installed.
RgbaImage GalaxyTitle(int galaxy, const std::string& name);

// ---- painting helpers, pixel coordinates from the top-left corner ----
void AddGlow(RgbaImage& img, glm::vec2 centre, float radius, glm::vec3 color, float strength);
void FillDisc(RgbaImage& img, glm::vec2 centre, float radius, glm::vec4 color);
void StrokeEllipse(RgbaImage& img, glm::vec2 centre, glm::vec2 radii, float angle, float width,
                   glm::vec4 color, bool frontHalfOnly = false);
void StrokeLine(RgbaImage& img, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
// A lit sphere in one of the planet looks, `radius` pixels.
void PaintSphere(RgbaImage& img, glm::vec2 centre, float radius, int look, glm::vec3 color);
// Faint stars over the whole picture.
void Starfield(RgbaImage& img, unsigned seed, float density);

}  // namespace zv::spritegen

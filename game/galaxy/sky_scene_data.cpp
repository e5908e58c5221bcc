/*
 * Lists the fields of a sky palette and of the sky table for scene data, with their limits, and
 * turns a palette into a sky material.
 */
#include "game/galaxy/sky_scene_data.h"

#include "engine/render/render_settings.h"

namespace zv {

void VisitSceneFields(SceneFields& f, SkyPalette& p) {
  f("name", p.name, Items(1, 64));
  f("top", p.top);
  f("bottom", p.bottom);
  f("nebulaA", p.nebulaA);
  f("nebulaB", p.nebulaB);
  f("stars", p.stars);
  f("starDensity", p.starDensity, In(0, 100));
  f("nebulaStrength", p.nebulaStrength, In(0, 1));
  f("seed", p.seed);
}

void VisitSceneFields(SceneFields& f, SkyTable& t) {
  f("skies", t.skies, Items(1, 1000));
}

// Fills a default SkyLook from the palette; `stars` becomes starColor, and the palette's name is
// passed on for the material.
std::shared_ptr<Material> SkyPalette::ToMaterial() const {
  SkyLook look;
  look.top = top;
  look.bottom = bottom;
  look.nebulaA = nebulaA;
  look.nebulaB = nebulaB;
  look.starColor = stars;
  look.starDensity = starDensity;
  look.nebulaStrength = nebulaStrength;
  look.seed = seed;
  return look.ToMaterial(name);
}

}  // namespace zv

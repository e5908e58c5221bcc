/*
 * Describes the ship's scene data to a SceneFields visitor: for every record it passes each field
 * under a text name, mostly with the range its value must lie in. The overload for ShipSceneData
 * is the entry point and names the sections, whose own records have overloads above it. No value
 * is checked or changed here directly; that is left to the visitor.
 */
#include "game/player/ship_scene_data.h"

namespace zv {
namespace {

// Used with both signs, for positions and offsets that may lie on either side of the origin.
constexpr double kBig = 1.0e4;  // bound of positions and sizes: anything past it is a typo

}  // namespace

void VisitSceneFields(SceneFields& f, ShipModelData& m) {
  f("variant", m.variant, In(0, 99));
  // The lower bound is above zero, so a model cannot be scaled away to nothing.
  f("size", m.size, In(0.01, 100));
  f("color", m.color);
}

void VisitSceneFields(SceneFields& f, ShipParticleData& p) {
  f("rate", p.rate, In(0, 1000));
  f("lifetime", p.lifetime, In(0.01, 30));
  f("speed", p.speed, In(0, 100));
  f("size", p.size, In(0, 100));
  f("radius", p.radius, In(0, 100));
  f("angle", p.angle, In(0, 90));
  f("offset", p.offset, In(-kBig, kBig));
  f("rotation", p.rotation, In(-360, 360));
}

void VisitSceneFields(SceneFields& f, ShipBodyData& b) {
  f("startPosition", b.startPosition, In(-kBig, kBig));
  // Kept above zero so that the ship's trigger volume always has some extent.
  f("colliderSize", b.colliderSize, In(0.001, 100));
}

void VisitSceneFields(SceneFields& f, ShipTrailData& t) {
  f("time", t.time, In(0, 30));
  f("startWidth", t.startWidth, In(0, 100));
  f("endWidth", t.endWidth, In(0, 100));
  f("minVertexDistance", t.minVertexDistance, In(0, 100));
  f("color", t.color);
}

void VisitSceneFields(SceneFields& f, ShipEffectsData& e) {
  f("glowSize", e.glowSize, In(0, 100));
  f("glowColor", e.glowColor);
  f("flashSize", e.flashSize, In(0, 100));
  f("arrowSize", e.arrowSize, In(0, 100));
  f("arrowOffset", e.arrowOffset, In(-kBig, kBig));
  f("fuelIndicatorSize", e.fuelIndicatorSize, In(0, 100));
  f("fuelIndicatorOffset", e.fuelIndicatorOffset, In(-kBig, kBig));
  // A fraction of the full fuel time, not a percentage: a quarter of the tank is 0.25.
  f("lowFuelFraction", e.lowFuelFraction, In(0, 1));
  f("startPulseScale", e.startPulseScale, In(0.1, 10));
  f("startPulseSeconds", e.startPulseSeconds, In(0.01, 30));
  f("engine", e.engine);
  f("startParticles", e.startParticles);
}

void VisitSceneFields(SceneFields& f, MainCameraData& c) {
  f("position", c.position, In(-kBig, kBig));
  f("orthographic", c.orthographic);
  // In degrees; a perspective view breaks down at 0 and at 180, so both ends are left out.
  f("fieldOfView", c.fieldOfView, In(1, 179));
  f("orthographicSize", c.orthographicSize, In(0.01, 1000));
  f("adaptPosition", c.adaptPosition, In(-1, 1));
  f("maintainWidth", c.maintainWidth);
  f("minimumOrthographicSize", c.minimumOrthographicSize, In(0, 1000));
  f("viewCenter", c.viewCenter, In(0, 1));
  f("background", c.background);
}

void VisitSceneFields(SceneFields& f, LightData& l) {
  f("rotation", l.rotation, In(-360, 360));
  f("color", l.color);
  f("intensity", l.intensity, In(0, 100));
}

void VisitSceneFields(SceneFields& f, ShipSceneData& d) {
  // The names are independent of the members: `body` is known as "ship" and `ships` as "models".
  // Renaming a member is harmless, while changing a text changes the data's own vocabulary.
  f("ship", d.body);
  f("models", d.ships);
  f("trail", d.trail);
  f("effects", d.effects);
  f("camera", d.camera);
  f("light", d.light);
}

}  // namespace zv

// The field lists of assets/data/effects.json.
#include "game/effects/effect_scene_data.h"

#include <array>

namespace zv {
namespace {

constexpr double kBig = 1.0e4;      // bound of positions and sizes: anything past it is a typo
constexpr double kLongest = 600.0;  // seconds: no effect runs for ten minutes

// Both the field visitor and EffectPictureName use this table, so a picture reads and prints under
// one name. Its length is kEffectPictureCount, so a new picture needs a row here as well as a
// larger count.
constexpr std::array<EnumName<EffectPicture>, kEffectPictureCount> kPictures{{
    {"dot", EffectPicture::Dot},
    {"spark", EffectPicture::Spark},
    {"shard", EffectPicture::Shard},
    {"ring", EffectPicture::Ring},
    {"puff", EffectPicture::Puff},
    {"planet", EffectPicture::Planet},
}};

// "none" is no emitter shape at all: particles are born at the centre (shapeEnabled false).
constexpr auto kNoShape = static_cast<ParticleShapeType>(-1);
constexpr std::array<EnumName<ParticleShapeType>, 7> kShapes{{
    {"sphere", ParticleShapeType::Sphere},
    {"hemisphere", ParticleShapeType::Hemisphere},
    {"circle", ParticleShapeType::Circle},
    {"cone", ParticleShapeType::Cone},
    {"box", ParticleShapeType::Box},
    {"edge", ParticleShapeType::Edge},
    {"none", kNoShape},
}};

// Shared by plain effects, the boost trail and the title, which differ in the least number of
// layers they need. It reads into the object the caller has open, which is why the title's own
// keys sit beside "spin" and "layers".
void EffectFields(SceneFields& f, EffectData& e, std::size_t minLayers) {
  f("spin", e.spin, Optional().In(-3600, 3600));
  f("parallax", e.parallax, Optional().In(0, 1));
  // Kept whole: the game plays children by position, so the list must be long enough.
  f("layers", e.layers, Items(minLayers, 64));
}

}  // namespace

// A value with no row in the table is named "dot".
const char* EffectPictureName(EffectPicture picture) {
  for (const auto& n : kPictures) {
    if (n.value == picture) return n.name;
  }
  return "dot";
}

void VisitSceneFields(SceneFields& f, EffectBurstData& b) {
  f("time", b.time, Optional().In(0, kLongest));
  f("count", b.count, Optional().In(0, 10000));
  f("cycles", b.cycles, Optional().In(1, 1000));
  f("interval", b.interval, Optional().In(0, kLongest));
}

void VisitSceneFields(SceneFields& f, EffectLayerData& l) {
  // Const, so each chained call below leaves it a plain optional spec for the next field.
  const FieldSpec opt = Optional();
  f("name", l.name, opt.Items(1, 64));
  f("position", l.position, opt.In(-kBig, kBig));
  f("rotation", l.rotation, opt.In(-360, 360));
  f("duration", l.duration, opt.In(0.01, kLongest));
  f("looping", l.looping, opt);
  f("startDelay", l.startDelay, opt.In(0, kLongest));
  f("realTime", l.realTime, opt);
  f("world", l.world, opt);
  f("maxParticles", l.maxParticles, opt.In(0, 10000));
  f.Span("lifetime", l.lifetime.min, l.lifetime.max, opt.In(0.01, kLongest));
  f.Span("speed", l.speed.min, l.speed.max, opt.In(-100, 100));
  f.Span("size", l.size.min, l.size.max, opt.In(0, 100));
  f.Span("startRotation", l.startRotation.min, l.startRotation.max, opt.In(-3600, 3600));
  f.Span("spin", l.spin.min, l.spin.max, opt.In(-3600, 3600));
  f("color", l.color, opt);
  // There is no "randomColor" key: the flag is tied to whether color2 is present.
  f("color2", l.color2, opt.Presence(&l.randomColor));
  f("gravity", l.gravity, opt.In(-10, 10));
  f("rate", l.rate, opt.In(0, 10000));
  f("bursts", l.bursts, opt.Items(0, 64));
  // Two members share one key. The local starts from the layer's present state, so a missing key
  // changes nothing: the default layer goes in as Circle and comes out enabled with Circle. With
  // "none" the layer ends disabled and keeps its earlier shape.
  ParticleShapeType shape = l.shapeEnabled ? l.shape : kNoShape;
  f("shape", shape, kShapes, opt);
  l.shapeEnabled = shape != kNoShape;
  if (l.shapeEnabled) l.shape = shape;
  f("radius", l.radius, opt.In(0, kBig));
  f("thickness", l.thickness, opt.In(0, 1));
  f("angle", l.angle, opt.In(0, 90));
  f("arc", l.arc, opt.In(0, 360));
  f("box", l.box, opt.In(0, kBig));
  f("shapeRotation", l.shapeRotation, opt.In(-360, 360));
  f("textureClip", l.textureClip, opt.In(0, 1));
  f("endColor", l.endColor, opt.In(0, 1));
  f("fadeIn", l.fadeIn, opt.In(0, 1));
  f("fadeOut", l.fadeOut, opt.In(0, 1));
  // LifetimeColor in effect_templates.cpp lists its alpha keys as 0, fadeIn, fadeOut, 1, and this
  // check keeps those ages in order. Equal values pass.
  f.Check(l.fadeIn <= l.fadeOut, "fadeIn", "is after fadeOut");
  f("sizeKeys", l.sizeKeys, opt.Items(0, 64).In(0, 100));
  // The range above covers both halves of a pair, so it must allow multipliers up to 100. Ages
  // need this tighter bound: (0.5, 3) passes, (1.5, 1) does not.
  bool agesInRange = true;
  for (const glm::vec2& k : l.sizeKeys) agesInRange = agesInRange && k.x <= 1.0f;
  f.Check(agesInRange, "sizeKeys", "ages must lie in [0, 1]");
  f("velocity", l.velocity, opt.In(-100, 100));
  f("picture", l.picture, kPictures, opt);
  f("additive", l.additive, opt);
  f("sortingOrder", l.sortingOrder, opt.In(-1000, 1000));
  f("shipColor", l.shipColor, opt);
}

void VisitSceneFields(SceneFields& f, EffectData& e) {
  EffectFields(f, e, 1);
}

// Unlike a layer's keys, the title's own keys are required. Its fadeIn and fadeOut are seconds,
// not ages from 0 to 1.
void VisitSceneFields(SceneFields& f, TitleEffectData& t) {
  EffectFields(f, t.effect, 1);
  f("position", t.position, In(-kBig, kBig));
  f("pictureHeight", t.pictureHeight, In(0.01, kBig));
  f("pictureMaxWidth", t.pictureMaxWidth, In(0.01, kBig));
  f("fadeIn", t.fadeIn, In(0, kLongest));
  f("fadeOut", t.fadeOut, In(0, kLongest));
  f("calmFade", t.calmFade, In(0, kLongest));
  f("sortingOrder", t.sortingOrder, In(-1000, 1000));
}

void VisitSceneFields(SceneFields& f, EffectSceneData& d) {
  f("characterExplode", d.characterExplode);
  f("planetExplode", d.planetExplode);
  f("blastOffEffect", d.blastOffEffect);
  f("portalEffect", d.portalEffect);
  // Opened by hand, because the plain EffectData visitor would accept a single layer and the boost
  // trail needs its root and two children.
  f.Object("boostModeEffect",
           [&] { EffectFields(f, d.boostModeEffect, EffectSceneData::kBoostLayers); });
  f("winEffect", d.winEffect);
  f("winEffect2", d.winEffect2);
  f("galaxyTitleEffect", d.galaxyTitleEffect);
  f("galaxyBackgroundEffect", d.galaxyBackgroundEffect,
    Items(EffectSceneData::kBackgroundCount, EffectSceneData::kBackgroundCount));
  f("bgPlanetsParticle", d.bgPlanetsParticle);
}

}  // namespace zv

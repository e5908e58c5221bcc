// The built-in looks of the particle effects, equal to the shipped assets/data/effects.json.
//
// Scale: the camera shows about 10.8 x 19.2 units, so one unit is about a twentieth of the
// screen's width; a planet's gravity field is 2.5 units across and the ship 0.45. Effects are
// sized so they read at arm's length on a phone: bursts reach two or three units, sparks are
// never under 0.08 units (four pixels at 540 px across). Glows add light; smoke, shards and
// the title picture blend by alpha. Layers marked shipColor start in the default green at the
// 0.3 alpha the ship colour is given (a level start re-tints them).
#include "game/effects/effect_scene_data.h"

#include <cmath>
#include <initializer_list>

namespace zv {
namespace {

const glm::vec4 kShipTint{0.0f, 1.0f, 0.0f, 0.3f};

// A layer written as a chain of the values that differ from the layer defaults.
class L {
 public:
  explicit L(const char* name) { d_.name = name; }
  operator EffectLayerData() const { return d_; }  // NOLINT: the point of the builder

  L& At(glm::vec3 p) { d_.position = p; return *this; }
  L& Timing(float duration, bool looping = false) { d_.duration = duration; d_.looping = looping; return *this; }
  L& Delay(float s) { d_.startDelay = s; return *this; }
  L& RealTime() { d_.realTime = true; return *this; }
  L& Local() { d_.world = false; return *this; }
  L& Max(int n) { d_.maxParticles = n; return *this; }
  L& Life(float a, float b) { d_.lifetime = {a, b}; return *this; }
  L& Speed(float a, float b) { d_.speed = {a, b}; return *this; }
  L& Size(float a, float b) { d_.size = {a, b}; return *this; }
  L& Turn(float a, float b) { d_.startRotation = {a, b}; return *this; }
  L& Spin(float a, float b) { d_.spin = {a, b}; return *this; }
  L& Color(glm::vec4 c) { d_.color = c; return *this; }
  L& Colors(glm::vec4 a, glm::vec4 b) { d_.color = a; d_.color2 = b; d_.randomColor = true; return *this; }
  L& Gravity(float g) { d_.gravity = g; return *this; }
  L& Rate(float r) { d_.rate = r; return *this; }
  L& Burst(int count, float time = 0.0f, int cycles = 1, float interval = 0.01f) {
    d_.bursts.push_back({time, count, cycles, interval});
    return *this;
  }
  L& NoShape() { d_.shapeEnabled = false; return *this; }
  L& Circle(float radius, float thickness = 1.0f) {
    d_.shape = ParticleShapeType::Circle;
    d_.radius = radius;
    d_.thickness = thickness;
    return *this;
  }
  L& Cone(float radius, float angle, glm::vec3 rotation) {
    d_.shape = ParticleShapeType::Cone;
    d_.radius = radius;
    d_.angle = angle;
    d_.shapeRotation = rotation;
    return *this;
  }
  L& Box(glm::vec3 box) { d_.shape = ParticleShapeType::Box; d_.box = box; return *this; }
  L& Clip(float alpha) { d_.textureClip = alpha; return *this; }
  L& EndColor(glm::vec3 c) { d_.endColor = c; return *this; }
  L& Fade(float in, float out) { d_.fadeIn = in; d_.fadeOut = out; return *this; }
  L& SizeKeys(std::initializer_list<glm::vec2> keys) { d_.sizeKeys = keys; return *this; }
  L& Shrink() { return SizeKeys({{0.0f, 1.0f}, {1.0f, 0.0f}}); }
  L& Grow(float from, float to) { return SizeKeys({{0.0f, from}, {1.0f, to}}); }
  L& Velocity(glm::vec3 v) { d_.velocity = v; return *this; }
  L& Picture(EffectPicture p) { d_.picture = p; return *this; }
  L& Blended() { d_.additive = false; return *this; }
  L& Order(int o) { d_.sortingOrder = o; return *this; }
  L& ShipColor() { d_.shipColor = true; d_.color = kShipTint; return *this; }

 private:
  EffectLayerData d_;
};

EffectData Effect(std::initializer_list<EffectLayerData> layers, float spin = 0.0f,
                  float parallax = 0.0f) {
  EffectData e;
  e.layers = layers;
  e.spin = spin;
  e.parallax = parallax;
  return e;
}

// ---- one-shot effects (copies of templates) ----

// A white-hot flash, sparks, tumbling hull shards, smoke and a shock ring in the ship colour;
// all gone within 1.8 s of the 2.5 s the copy lives.
EffectData CharacterExplode() {
  return Effect({
      L("CharacterExplode").RealTime().Burst(1).Life(0.35f, 0.35f).Size(3.4f, 3.4f).NoShape()
          .Color({1.0f, 0.9f, 0.7f, 1.0f}).Fade(0.0f, 0.0f)
          .SizeKeys({{0.0f, 0.4f}, {0.25f, 1.0f}, {1.0f, 1.2f}}).Order(5),
      L("Sparks").RealTime().Burst(44).Life(0.5f, 1.1f).Speed(3.0f, 8.0f).Size(0.16f, 0.3f)
          .Circle(0.1f).Colors({1.0f, 0.85f, 0.4f, 1.0f}, {1.0f, 0.5f, 0.15f, 1.0f})
          .EndColor({1.0f, 0.4f, 0.2f}).Shrink().Order(4),
      L("Debris").RealTime().Burst(12).Life(0.9f, 1.5f).Speed(1.5f, 4.0f).Size(0.2f, 0.36f)
          .Circle(0.15f).Turn(0.0f, 360.0f).Spin(-360.0f, 360.0f)
          .Color({0.85f, 0.88f, 0.95f, 1.0f}).Fade(0.0f, 0.6f).Picture(EffectPicture::Shard)
          .Blended().Order(3),
      L("Smoke").RealTime().Burst(10).Life(1.0f, 1.8f).Speed(0.4f, 1.2f).Size(0.5f, 0.9f)
          .Circle(0.2f).Turn(0.0f, 360.0f).Color({0.35f, 0.33f, 0.4f, 0.55f}).Fade(0.1f, 0.4f)
          .Grow(0.5f, 1.6f).Picture(EffectPicture::Puff).Blended().Order(1),
      L("Ring").RealTime().Burst(1).Life(0.5f, 0.5f).Size(4.5f, 4.5f).NoShape().ShipColor()
          .Fade(0.0f, 0.3f).Grow(0.15f, 1.0f).Picture(EffectPicture::Ring).Order(2),
  });
}

// A planet smashed in boost mode: rock shards flung wide, dust, embers and a pale shock ring.
EffectData PlanetExplode() {
  return Effect({
      L("PlanetExplode").RealTime().Burst(1).Life(0.25f, 0.25f).Size(3.2f, 3.2f).NoShape()
          .Color({0.8f, 0.9f, 1.0f, 0.9f}).Fade(0.0f, 0.0f).Grow(0.3f, 1.0f).Order(5),
      L("Shards").RealTime().Burst(22).Life(0.8f, 1.4f).Speed(2.5f, 6.0f).Size(0.18f, 0.4f)
          .Circle(0.4f).Turn(0.0f, 360.0f).Spin(-400.0f, 400.0f)
          .Colors({0.62f, 0.55f, 0.5f, 1.0f}, {0.85f, 0.75f, 0.62f, 1.0f})
          .SizeKeys({{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}}).Picture(EffectPicture::Shard)
          .Blended().Order(3),
      L("Dust").RealTime().Burst(16).Life(0.8f, 1.4f).Speed(0.6f, 1.8f).Size(0.5f, 1.0f)
          .Circle(0.4f).Turn(0.0f, 360.0f).Color({0.55f, 0.5f, 0.5f, 0.5f}).Fade(0.05f, 0.4f)
          .Grow(0.6f, 1.5f).Picture(EffectPicture::Puff).Blended().Order(1),
      L("Embers").RealTime().Burst(30).Life(0.3f, 0.7f).Speed(5.0f, 10.0f).Size(0.08f, 0.14f)
          .Circle(0.3f).Color({1.0f, 0.8f, 0.5f, 1.0f}).EndColor({1.0f, 0.45f, 0.2f}).Shrink()
          .Order(4),
      L("Ring").RealTime().Burst(1).Life(0.35f, 0.35f).Size(4.0f, 4.0f).NoShape()
          .Color({0.8f, 0.9f, 1.0f, 0.8f}).Fade(0.0f, 0.2f).Grow(0.2f, 1.0f)
          .Picture(EffectPicture::Ring).Order(2),
  });
}

// Local +y points along the launch: a ring of puffs in the ship colour, exhaust shot backwards
// (the cone turned to -y) and a small flash; over within 0.6 s of the copy's 1 s.
EffectData BlastOffEffect() {
  return Effect({
      L("BlastOffEffect").RealTime().Burst(18).Life(0.35f, 0.6f).Speed(1.2f, 2.6f)
          .Size(0.4f, 0.6f).Circle(0.12f).ShipColor().Fade(0.0f, 0.5f).Grow(1.0f, 1.6f),
      L("Exhaust").RealTime().Burst(10, 0.0f, 2, 0.04f).Life(0.25f, 0.5f).Speed(4.0f, 8.0f)
          .Size(0.2f, 0.3f).Cone(0.06f, 18.0f, {90.0f, 0.0f, 0.0f})
          .Color({1.0f, 0.95f, 0.8f, 0.9f}).EndColor({1.0f, 0.6f, 0.3f}).Shrink().Order(1),
      L("Flash").RealTime().Burst(1).Life(0.18f, 0.18f).Size(1.3f, 1.3f).NoShape()
          .Color({1.0f, 1.0f, 1.0f, 0.8f}).Fade(0.0f, 0.0f).Grow(0.5f, 1.0f).Order(2),
  });
}

// Sparks drawn in from the rim while the whole effect turns, so they spiral into the portal;
// then a collapsing ring, a pop at the centre and sparks thrown out.
EffectData PortalEffect() {
  return Effect(
      {
          L("PortalEffect").RealTime().Local().Timing(0.6f).Burst(24).Rate(30.0f)
              .Life(0.6f, 0.6f).Speed(-1.6f, -1.6f).Size(0.12f, 0.2f).Circle(1.0f, 0.0f)
              .Colors({0.65f, 0.45f, 1.0f, 1.0f}, {0.35f, 0.8f, 1.0f, 1.0f}).Fade(0.2f, 1.0f)
              .SizeKeys({{0.0f, 0.6f}, {0.5f, 1.0f}, {1.0f, 0.2f}}).Order(2),
          L("Ring").RealTime().Local().Burst(1).Life(0.45f, 0.45f).Size(2.6f, 2.6f).NoShape()
              .Color({0.7f, 0.5f, 1.0f, 0.9f}).Fade(0.1f, 0.6f).Grow(1.0f, 0.1f)
              .Picture(EffectPicture::Ring).Order(1),
          L("Core").RealTime().Local().Burst(1, 0.3f).Life(0.5f, 0.5f).Size(1.6f, 1.6f)
              .NoShape().Color({0.85f, 0.75f, 1.0f, 0.9f}).Fade(0.0f, 0.2f).Grow(0.2f, 1.0f)
              .Order(3),
          L("Sparks").RealTime().Burst(20, 0.3f).Life(0.3f, 0.6f).Speed(2.0f, 5.0f)
              .Size(0.2f, 0.32f).Circle(0.2f).Color({0.8f, 0.7f, 1.0f, 1.0f}).Shrink()
              .Picture(EffectPicture::Spark).Order(4),
      },
      /*spin=*/360.0f);
}

// ---- effects played on the scene's objects ----

// On the ship: a golden shock ring when the boost starts; a glowing trail in the ship colour
// (child 0) and sparks spraying off it (child 1), both emitting for the boost's duration.
EffectData BoostModeEffect() {
  return Effect({
      L("BoostModeEffect").Timing(0.5f).Burst(1).Life(0.4f, 0.4f).Size(3.0f, 3.0f).NoShape()
          .Color({1.0f, 0.85f, 0.35f, 0.9f}).Fade(0.0f, 0.3f).Grow(0.1f, 1.0f)
          .Picture(EffectPicture::Ring).Order(6),
      L("BoostStreaks").Rate(90.0f).Life(0.3f, 0.45f).Speed(0.0f, 0.3f).Size(0.3f, 0.42f)
          .Circle(0.05f).ShipColor().Shrink().Order(5),
      L("BoostSparks").Rate(45.0f).Life(0.25f, 0.5f).Speed(1.0f, 2.5f).Size(0.08f, 0.14f)
          .Circle(0.15f).Colors({1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.6f, 0.2f, 1.0f}).Shrink()
          .Order(6),
  });
}

// A zone passed: golden star bursts every 0.6 s and confetti falling across the screen.
EffectData WinEffect() {
  return Effect({
      L("WinEffect").RealTime().Timing(0.6f, true).Burst(36).Life(0.6f, 1.1f)
          .Speed(3.0f, 7.0f).Size(0.3f, 0.45f).Circle(0.2f).Gravity(0.2f)
          .Colors({1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.45f, 0.7f, 1.0f}).Shrink()
          .Picture(EffectPicture::Spark).Order(8),
      L("WinConfetti").At({0.0f, 6.0f, 0.0f}).RealTime().Timing(2.0f, true).Burst(20)
          .Rate(40.0f).Life(2.0f, 3.0f).Size(0.14f, 0.24f).Box({9.0f, 0.5f, 0.0f})
          .Turn(0.0f, 360.0f).Spin(-300.0f, 300.0f).Gravity(0.05f).Velocity({0.0f, -2.5f, 0.0f})
          .Colors({1.0f, 0.3f, 0.5f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f}).Fade(0.0f, 0.8f)
          .Picture(EffectPicture::Shard).Blended().Order(7),
  });
}

// Glow motes rising around the ship and a ring pulsing out every 0.75 s.
EffectData WinEffect2() {
  return Effect({
      L("WinEffect2").RealTime().Timing(1.0f, true).Rate(30.0f).Life(0.8f, 1.4f)
          .Speed(0.5f, 1.5f).Size(0.15f, 0.3f).Circle(1.2f).Velocity({0.0f, 1.5f, 0.0f})
          .Colors({1.0f, 0.95f, 0.6f, 0.8f}, {0.6f, 1.0f, 0.8f, 0.8f}).Fade(0.2f, 0.6f)
          .Order(6),
      L("WinRings").RealTime().Timing(0.75f, true).Burst(1).Life(0.7f, 0.7f).Size(5.0f, 5.0f)
          .NoShape().Color({1.0f, 0.9f, 0.5f, 0.7f}).Fade(0.0f, 0.3f).Grow(0.1f, 1.0f)
          .Picture(EffectPicture::Ring).Order(6),
  });
}

// The galaxy's name across the top of the screen: a soft glow behind it (the root, which times
// the picture), sparkles that light up on the letters (child 1) and, at the end, the letters
// blown away as dust (child 2). Children 1 and 2 take their colours from the picture.
TitleEffectData GalaxyTitleEffect() {
  TitleEffectData t;
  t.effect = Effect({
      L("GalaxyTitleEffect").RealTime().Local().Timing(2.8f).Burst(1).Life(2.8f, 2.8f)
          .Size(6.0f, 6.0f).NoShape().Color({0.55f, 0.45f, 1.0f, 0.3f}).Fade(0.15f, 0.75f)
          .Order(55),
      L("TitleSparkles").RealTime().Local().Timing(2.2f).Burst(40).Rate(40.0f)
          .Life(0.4f, 0.8f).Size(0.3f, 0.5f).Box({7.0f, 1.9f, 0.0f}).Clip(0.5f)
          .Color({1.0f, 0.85f, 0.45f, 1.0f}).Turn(0.0f, 45.0f)
          .SizeKeys({{0.0f, 0.0f}, {0.4f, 1.0f}, {1.0f, 0.0f}}).Picture(EffectPicture::Spark)
          .Order(61),
      L("TitleStardust").RealTime().Local().Timing(2.8f).Burst(400, 2.05f).Life(0.6f, 1.4f)
          .Size(0.1f, 0.18f).Box({7.0f, 1.9f, 0.0f}).Clip(0.5f).Velocity({1.8f, 0.9f, 0.0f})
          .Colors({0.85f, 0.75f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}).Fade(0.0f, 0.3f)
          .Shrink().Order(61),
  });
  return t;
}

// ---- backgrounds: a looping field covering the camera's view, filled at once ----

constexpr glm::vec3 kView{14.0f, 24.0f, 0.0f};  // emitter box: the view plus a margin
constexpr int kBackOrder = -40;

L Background(const char* name, int count, float lifeMin, float lifeMax) {
  L l(name);
  // The burst fills the view when the effect is switched on; the rate keeps `count` alive.
  const float rate = std::round(static_cast<float>(count) * 20.0f / (lifeMin + lifeMax)) / 10.0f;
  l.Timing(30.0f, true).Burst(count).Rate(rate)
      .Max(count).Life(lifeMin, lifeMax).Box(kView).Order(kBackOrder);
  return l;
}

std::vector<EffectData> Backgrounds() {
  const float parallax = 0.85f;
  return {
      // 0 (zones 7, 14, ...): aurora veils with a few stars.
      Effect({Background("AuroraVeil", 10, 8.0f, 12.0f).Size(4.0f, 7.0f).Turn(0.0f, 360.0f)
                  .Colors({0.2f, 1.0f, 0.6f, 0.1f}, {0.6f, 0.3f, 1.0f, 0.1f})
                  .Velocity({0.25f, 0.0f, 0.0f}).Fade(0.3f, 0.6f).Picture(EffectPicture::Puff),
              Background("AuroraStars", 40, 2.0f, 4.0f).Size(0.14f, 0.28f)
                  .Color({0.8f, 1.0f, 0.9f, 0.7f}).Fade(0.3f, 0.6f)
                  .Picture(EffectPicture::Spark)},
             0.0f, parallax),
      // 1 (zones 1, 8, ...): twinkling star dust.
      Effect({Background("StarDust", 70, 2.0f, 4.0f).Size(0.16f, 0.34f)
                  .Colors({1.0f, 1.0f, 1.0f, 0.8f}, {0.6f, 0.8f, 1.0f, 0.8f}).Fade(0.3f, 0.6f)
                  .Picture(EffectPicture::Spark)},
             0.0f, parallax),
      // 2: warm motes rising slowly.
      Effect({Background("DriftingMotes", 50, 4.0f, 7.0f).Size(0.1f, 0.2f)
                  .Colors({1.0f, 0.8f, 0.4f, 0.5f}, {1.0f, 0.6f, 0.3f, 0.5f})
                  .Velocity({0.0f, 0.3f, 0.0f}).Fade(0.25f, 0.7f)},
             0.0f, parallax),
      // 3: a meteor shower across faint stars.
      Effect({Background("Comets", 3, 1.2f, 2.0f).Rate(0.8f).Size(0.35f, 0.35f)
                  .Color({0.8f, 0.9f, 1.0f, 0.9f}).Velocity({-5.0f, -3.0f, 0.0f})
                  .SizeKeys({{0.0f, 0.4f}, {0.2f, 1.0f}, {1.0f, 0.0f}}),
              Background("CometStars", 40, 3.0f, 5.0f).Size(0.1f, 0.2f)
                  .Color({0.8f, 0.85f, 1.0f, 0.6f}).Fade(0.3f, 0.7f)},
             0.0f, parallax),
      // 4: nebula clouds in magenta and teal.
      Effect({Background("NebulaClouds", 14, 8.0f, 12.0f).Size(3.0f, 6.0f).Turn(0.0f, 360.0f)
                  .Colors({1.0f, 0.3f, 0.8f, 0.12f}, {0.2f, 0.8f, 0.9f, 0.12f}).Fade(0.3f, 0.6f)
                  .Picture(EffectPicture::Puff),
              Background("NebulaStars", 30, 2.0f, 4.0f).Size(0.14f, 0.26f)
                  .Color({1.0f, 0.9f, 1.0f, 0.7f}).Fade(0.3f, 0.6f)
                  .Picture(EffectPicture::Spark)},
             0.0f, parallax),
      // 5: ice crystals glinting as they turn.
      Effect({Background("IceGlints", 40, 3.0f, 6.0f).Size(0.16f, 0.3f).Turn(0.0f, 360.0f)
                  .Spin(-60.0f, 60.0f).Color({0.6f, 0.9f, 1.0f, 0.5f})
                  .Velocity({0.0f, -0.2f, 0.0f}).Fade(0.3f, 0.7f)
                  .Picture(EffectPicture::Shard)},
             0.0f, parallax),
      // 6: embers rising with a sideways drift.
      Effect({Background("Embers", 60, 3.0f, 5.0f).Size(0.1f, 0.18f)
                  .Colors({1.0f, 0.4f, 0.2f, 0.7f}, {1.0f, 0.7f, 0.3f, 0.7f})
                  .Velocity({0.15f, 0.5f, 0.0f}).Fade(0.2f, 0.6f)},
             0.0f, parallax),
  };
}

// A few large dim planets far behind everything, nearly fixed on screen.
EffectData BackgroundPlanets() {
  return Effect({Background("BackgroundPlanets", 3, 20.0f, 30.0f).Size(0.9f, 2.2f)
                     .Colors({0.3f, 0.35f, 0.55f, 0.3f}, {0.5f, 0.35f, 0.5f, 0.3f})
                     .Fade(0.1f, 0.85f).Picture(EffectPicture::Planet).Blended()
                     .Order(kBackOrder - 5)},
                0.0f, 0.95f);
}

}  // namespace

EffectSceneData EffectSceneData::Defaults() {
  EffectSceneData d;
  d.characterExplode = CharacterExplode();
  d.planetExplode = PlanetExplode();
  d.blastOffEffect = BlastOffEffect();
  d.portalEffect = PortalEffect();
  d.boostModeEffect = BoostModeEffect();
  d.winEffect = WinEffect();
  d.winEffect2 = WinEffect2();
  d.galaxyTitleEffect = GalaxyTitleEffect();
  d.galaxyBackgroundEffect = Backgrounds();
  d.bgPlanetsParticle = BackgroundPlanets();
  return d;
}

}  // namespace zv

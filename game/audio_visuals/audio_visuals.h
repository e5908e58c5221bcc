// The audio-reactive visuals placed in the game scene, built from the audio visuals scene data
// (audio_visuals_data.h). BuildAudioVisuals creates, in `scene`:
//   "SpectrumManager"        SpectrumKernel (samples the mix once a frame) and the AudioSource
//                            the sound manager keeps on the music edition (its spetrumManager)
//   on "Directional Light"   SpectrumLight: the light flashes with the kick
//   under the main camera:
//     "LightFlare"           LightFlare: the glow the player sees of that light
//     "BeatStars"            a star field: SpectrumPartStartColor (colour and size on the
//                            beat) and SpectrumPartVelZ (the stars rush down on the beat: the
//                            object is turned so its z axis points down the screen)
//     "ChannelDebugDot"      ChannelDebug, the tuning aid of the debug overlay (F3); the dot
//                            itself is drawn only while the overlay is shown
//   "MusicRing" (SpectrumSize) appended as the last child of each ordinary planet template,
//                            so every planet of a level carries a ring that swells on the beat
//   on the ending area:      "BeatHalo" (SpectrumSize) and "SpectrumBars" (SpectrumVis with
//                            its bars as children)
//   "ReflectionProbe"        ReflectionProbe + RealTimeReflect, mirrored under the camera, and
//                            "ReflectionSheen" under the ship's visible elements showing its
//                            reflection (ReflectionTint)
// None of these carries a collider or moves anything the game plays with: the rings, halo and
// bars are extra children, never the planets' own bodies or gravity fields.
//
// Wires the sound manager's spetrumManager when there is one. Parts whose objects are missing
// (no ship, no camera, no ending area) are left out. Ownership: the scene owns everything; the
// pointers returned are for tools and tests.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "game/audio_visuals/audio_visuals_data.h"
#include "game/audio_visuals/reflection_probe.h"

namespace zv {

struct GameScene;
class ChannelDebug;
class ParticleSystem;
class SpectrumKernel;
class SpectrumLight;
class SpectrumVis;

// A glow whose opacity follows a light's intensity: baseAlpha at intensity 1, gain more per
// unit above it, at most maxAlpha. Writes its renderer's own material after the frame's steps.
class LightFlare : public Behaviour {
  ZV_COMPONENT(LightFlare)
 public:
  bool LooksOnly() const override { return true; }
  LightFlare() = default;
  LightFlare(const LightFlare&) = default;

  Ref<Light> light;
  glm::vec4 color{1.0f};
  float baseAlpha = 0.05f;
  float gain = 0.2f;
  float maxAlpha = 0.5f;

  float AlphaFor(float intensity) const;
  void LateUpdate() override;
};

// Shows on this object's renderer what a reflection probe last reflected: colour =
// reflection * scale, at opacity `alpha`.
class ReflectionTint : public Behaviour {
  ZV_COMPONENT(ReflectionTint)
 public:
  bool LooksOnly() const override { return true; }
  ReflectionTint() = default;
  ReflectionTint(const ReflectionTint&) = default;

  Ref<ReflectionProbe> probe;
  float alpha = 0.3f;
  float scale = 0.45f;

  void LateUpdate() override;
};

// The renderers on this object are drawn only while the debug overlay is shown.
class ShowWithDebugOverlay : public Behaviour {
  ZV_COMPONENT(ShowWithDebugOverlay)
 public:
  ShowWithDebugOverlay() = default;
  ShowWithDebugOverlay(const ShowWithDebugOverlay&) = default;

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

struct AudioVisualObjects {
  GameObject* spectrumManager = nullptr;
  SpectrumKernel* kernel = nullptr;
  SpectrumLight* light = nullptr;
  LightFlare* flare = nullptr;
  ParticleSystem* stars = nullptr;
  std::vector<GameObject*> planetRings;  // on the templates
  GameObject* endingHalo = nullptr;
  SpectrumVis* bars = nullptr;
  ChannelDebug* channelDebug = nullptr;
  GameObject* reflectionProbe = nullptr;
  GameObject* sheen = nullptr;
};

AudioVisualObjects BuildAudioVisuals(Scene& scene, GameScene& game, const AudioVisualsData& data);
// The same with the scene data of assets/data/audio_visuals.json (or the built-in values).
AudioVisualObjects BuildAudioVisuals(Scene& scene, GameScene& game);

}  // namespace zv

// Scene data of the audio-reactive visuals (audio_visuals.h): which spectrum bin each one
// watches, how sensitive it is, and how it looks. Read from assets/data/audio_visuals.json.
//
// Bins: bin k of the spectrum covers k * mix rate / 2048 Hz (about 21.5 Hz per bin at the
// game's 44.1 kHz), so bins 3 and 4 carry the music's kick drum. A bin beats when its value
// times `threshold` reaches a visual's sensitivity.
//
// Every key of the file is required (ranges in audio_visuals_data.cpp); the file reads whole
// or not at all (engine/data/scene_data.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

// What a visual listens to.
struct BeatWatch {
  int audioChannel{};  // spectrum bin, 0 to 1023
  float audioSensibility{};
  bool operator==(const BeatWatch&) const = default;
};

struct AudioVisualsData {
  // Gain applied to a bin before it is compared with a sensitivity.
  float threshold{};
  // The audio source kept on the music edition, analysed with the rest of the mix. Muted, it
  // only doubles nothing: the music channel already carries the music.
  bool analysedSourceMute{};

  // The directional light flashes with the kick; the flare is the glow the player sees of it
  // (a soft light in a corner of the view, brighter as the light's intensity rises).
  struct Light {
    bool enabled{};
    BeatWatch watch{};
    float intensity{};          // beat intensity = bin value * intensity * threshold
    float lerpTime{};           // settling back toward 1, per second
    glm::vec3 flarePosition{};  // from the main camera
    float flareSize{};          // world units
    glm::vec4 flareColor{};
    float flareBaseAlpha{};  // at intensity 1
    float flareGain{};       // alpha per unit of intensity above 1
    float flareMaxAlpha{};
    bool operator==(const Light&) const = default;
  } light;

  // A field of faint stars in front of the sky that flash a colour on the beat and, on the
  // beat, rush down the screen as if the ship surged upward.
  struct Stars {
    bool enabled{};
    BeatWatch colorWatch{};
    glm::vec4 beatColor{};
    glm::vec4 normalColor{};
    BeatWatch velocityWatch{};
    float particleVelocity{};  // units per second down the screen on a beat
    float rate{};              // stars per second
    float lifetime{};          // seconds
    float sizeMultiplier{};    // a star's size in units at start size 1 (2 on a beat)
    glm::vec2 area{};          // width and height of the field, units
    int sortingOrder{};
    bool operator==(const Stars&) const = default;
  } stars;

  // A thin ring around every planet's body that swells on the beat.
  struct PlanetRings {
    bool enabled{};
    BeatWatch watch{};
    float radiusFactor{};  // ring radius over the body radius
    float scaleFactor{};   // the ring's scale on a beat
    float lerpTime{};
    glm::vec4 color{};
    int sortingOrder{};
    bool operator==(const PlanetRings&) const = default;
  } planetRings;

  // The ending area: a halo that swells on the beat and a ring of spectrum bars (bar i shows
  // bin i) around its core.
  struct EndingArea {
    bool haloEnabled{};
    BeatWatch haloWatch{};
    float haloSizeFactor{};  // halo diameter over the core radius
    float haloScaleFactor{};
    float haloLerpTime{};
    glm::vec4 haloColor{};
    bool barsEnabled{};
    int barCount{};
    float barRadiusFactor{};  // distance of the bars' centres over the core radius
    float arcDegrees{};       // spread of the bars, starting at the top, clockwise
    glm::vec2 barSize{};      // a bar at scale 1, units
    glm::vec4 barColor{};
    float sizePower{};
    int stretchAxis{};   // 0 x, 1 y, 2 z, 3 y and z, 4 all
    int colorChannel{};  // 0 red, 1 green, 2 blue, 3 all three follow the bins
    float colorPower{};
    int sortingOrder{};
    bool operator==(const EndingArea&) const = default;
  } endingArea;

  // The tuning aid: a dot in a corner of the view that pops on the watched bin, shown with the
  // debug overlay (F3) whose panel picks the bin and the sensitivity.
  struct ChannelDebug {
    bool enabled{};
    BeatWatch watch{};
    float scalefactor{};
    float lerpTime{};
    glm::vec3 position{};  // from the main camera, below the pause control
    float size{};
    glm::vec4 color{};
    bool operator==(const ChannelDebug&) const = default;
  } channelDebug;

  // The reflection probe mirrored under the camera, and the sheen on the ship that shows what
  // it reflects (the sky's colour and the light, so it brightens with the light's flashes).
  struct Reflection {
    bool enabled{};
    float intensity{};
    float sheenSize{};   // units
    float sheenAlpha{};  // the sheen's opacity
    float sheenScale{};  // the reflected colour's share in the sheen
    bool operator==(const Reflection&) const = default;
  } reflection;

  bool operator==(const AudioVisualsData&) const = default;
};

inline constexpr const char* kAudioVisualsResource = "data/audio_visuals";

void VisitSceneFields(SceneFields& f, BeatWatch& v);
void VisitSceneFields(SceneFields& f, AudioVisualsData::Light& v);
void VisitSceneFields(SceneFields& f, AudioVisualsData::Stars& v);
void VisitSceneFields(SceneFields& f, AudioVisualsData::PlanetRings& v);
void VisitSceneFields(SceneFields& f, AudioVisualsData::EndingArea& v);
void VisitSceneFields(SceneFields& f, AudioVisualsData::ChannelDebug& v);
void VisitSceneFields(SceneFields& f, AudioVisualsData::Reflection& v);
void VisitSceneFields(SceneFields& f, AudioVisualsData& v);

}  // namespace zv

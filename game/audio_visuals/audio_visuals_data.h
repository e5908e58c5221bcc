// Scene data of the audio-reactive visuals (audio_visuals.h): which spectrum bin each one
// watches, how sensitive it is, and how it looks. Read from assets/data/audio_visuals.json.
//
// Bins: bin k of the spectrum covers k * mix rate / 2048 Hz (about 21.5 Hz per bin at the
// game's 44.1 kHz), so bins 3 and 4 carry the music's kick drum. A bin beats when its value
// times `threshold` reaches a visual's sensitivity.
//
// Loading never fails: a missing or unparsable file gives the built-in defaults (equal to the
// shipped file), with one log line saying so; a value of the wrong type or out of range keeps
// its default and is named in a log line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

// What a visual listens to.
struct BeatWatch {
  int audioChannel = 4;          // spectrum bin, 0 to 1023
  float audioSensibility = 0.15f;
  bool operator==(const BeatWatch&) const = default;
};

struct AudioVisualsData {
  // Gain applied to a bin before it is compared with a sensitivity.
  float threshold = 3.0f;
  // The audio source kept on the music edition, analysed with the rest of the mix. Muted, it
  // only doubles nothing: the music channel already carries the music.
  bool analysedSourceMute = true;

  // The directional light flashes with the kick; the flare is the glow the player sees of it
  // (a soft light in a corner of the view, brighter as the light's intensity rises).
  struct Light {
    bool enabled = true;
    BeatWatch watch{4, 0.15f};
    float intensity = 3.0f;  // beat intensity = bin value * intensity * threshold
    float lerpTime = 2.0f;   // settling back toward 1, per second
    glm::vec3 flarePosition{-3.6f, 7.6f, 10.0f};  // from the main camera
    float flareSize = 9.0f;                       // world units
    glm::vec4 flareColor{1.0f, 0.92f, 0.75f, 1.0f};
    float flareBaseAlpha = 0.08f;  // at intensity 1
    float flareGain = 0.45f;       // alpha per unit of intensity above 1
    float flareMaxAlpha = 0.6f;
    bool operator==(const Light&) const = default;
  } light;

  // A field of faint stars in front of the sky that flash a colour on the beat and, on the
  // beat, rush down the screen as if the ship surged upward.
  struct Stars {
    bool enabled = true;
    BeatWatch colorWatch{3, 0.1f};
    glm::vec4 beatColor{1.0f, 0.45f, 0.85f, 1.0f};
    glm::vec4 normalColor{0.55f, 0.6f, 0.75f, 0.8f};
    BeatWatch velocityWatch{3, 0.1f};
    float particleVelocity = 14.0f;  // units per second down the screen on a beat
    float rate = 36.0f;              // stars per second
    float lifetime = 4.0f;           // seconds
    float sizeMultiplier = 0.07f;    // a star's size in units at start size 1 (2 on a beat)
    glm::vec2 area{12.0f, 21.0f};    // width and height of the field, units
    int sortingOrder = -6;
    bool operator==(const Stars&) const = default;
  } stars;

  // A thin ring around every planet's body that swells on the beat.
  struct PlanetRings {
    bool enabled = true;
    BeatWatch watch{4, 0.15f};
    float radiusFactor = 1.3f;  // ring radius over the body radius
    float scaleFactor = 1.22f;  // the ring's scale on a beat
    float lerpTime = 5.0f;
    glm::vec4 color{0.7f, 0.85f, 1.0f, 0.45f};
    int sortingOrder = 1;
    bool operator==(const PlanetRings&) const = default;
  } planetRings;

  // The ending area: a halo that swells on the beat and a ring of spectrum bars (bar i shows
  // bin i) around its core.
  struct EndingArea {
    bool haloEnabled = true;
    BeatWatch haloWatch{4, 0.15f};
    float haloSizeFactor = 3.2f;  // halo diameter over the core radius
    float haloScaleFactor = 1.35f;
    float haloLerpTime = 5.0f;
    glm::vec4 haloColor{1.0f, 0.8f, 0.4f, 0.55f};
    bool barsEnabled = true;
    int barCount = 32;
    float barRadiusFactor = 1.8f;   // distance of the bars' centres over the core radius
    float arcDegrees = 360.0f;      // spread of the bars, starting at the top, clockwise
    glm::vec2 barSize{0.18f, 0.6f}; // a bar at scale 1, units
    glm::vec4 barColor{0.25f, 0.55f, 1.0f, 0.9f};
    float sizePower = 20.0f;
    int stretchAxis = 1;     // 0 x, 1 y, 2 z, 3 y and z, 4 all
    int colorChannel = 3;    // 0 red, 1 green, 2 blue, 3 all three follow the bins
    float colorPower = 12.0f;
    int sortingOrder = 1;
    bool operator==(const EndingArea&) const = default;
  } endingArea;

  // The tuning aid: a dot in a corner of the view that pops on the watched bin, shown with the
  // debug overlay (F3) whose panel picks the bin and the sensitivity.
  struct ChannelDebug {
    bool enabled = true;
    BeatWatch watch{4, 0.15f};
    float scalefactor = 2.0f;
    float lerpTime = 5.0f;
    glm::vec3 position{4.3f, 4.0f, 10.0f};  // from the main camera, below the pause control
    float size = 0.6f;
    glm::vec4 color{1.0f, 0.3f, 0.3f, 1.0f};
    bool operator==(const ChannelDebug&) const = default;
  } channelDebug;

  // The reflection probe mirrored under the camera, and the sheen on the ship that shows what
  // it reflects (the sky's colour and the light, so it brightens with the light's flashes).
  struct Reflection {
    bool enabled = true;
    float intensity = 1.0f;
    float sheenSize = 1.8f;   // units
    float sheenAlpha = 0.3f;  // the sheen's opacity
    float sheenScale = 0.45f; // the reflected colour's share in the sheen
    bool operator==(const Reflection&) const = default;
  } reflection;

  // "data/audio_visuals" or "built-in defaults".
  std::string source = "built-in defaults";

  bool SameValues(const AudioVisualsData& o) const;
  static AudioVisualsData Defaults() { return AudioVisualsData{}; }
};

// Reads the file's text into `out` (which should hold the defaults). False when the text is not
// a JSON object (out untouched); otherwise every rejected value adds a line to `problems`.
bool ParseAudioVisualsData(std::string_view text, AudioVisualsData& out,
                           std::vector<std::string>* problems = nullptr);

// The data from the resource "data/audio_visuals", or the defaults; logs which, and each
// rejected value.
AudioVisualsData LoadAudioVisualsData();

}  // namespace zv

// The UI kit's values: the colours, radii, shadows and control looks every screen is built from,
// and the one slide every panel moves in with. Scene data: assets/data/ui_kit.json holds the
// values (this struct only names them), and game/ui/ui_kit.h turns them into the engine's looks.
//
// Units: lengths in canvas pixels of the 540 x 960 reference canvas; durations in seconds
// (real time: panels slide while the game is paused); colours straight RGBA in [0, 1].
#pragma once

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"
#include "engine/tween/ease.h"

namespace zv {

// A control's colours in one state and how it moves (pressed buttons sink and shrink a little).
struct UIKitStateData {
  glm::vec4 top{0.0f};     // fill colour at the top edge
  glm::vec4 bottom{0.0f};  // and at the bottom edge (the same colour draws a flat fill)
  glm::vec4 border{0.0f};
  float offsetY = 0.0f;  // canvas pixels, y up (negative sinks); optional in the file, default 0
  float scale = 1.0f;    // about the control's centre; optional in the file, default 1
};

// A kind of button: its shape and its three states.
struct UIKitButtonData {
  float cornerRadius = 0.0f;  // past half the height: a pill
  float borderWidth = 0.0f;
  float shadowOffsetY = 0.0f;
  float shadowBlur = 0.0f;
  glm::vec4 shadowColor{0.0f};
  glm::vec4 highlight{0.0f};  // the gloss over the upper half (alpha 0: none)
  UIKitStateData normal, pressed, disabled;
};

struct UIKitData {
  // The screen behind everything and the text colours.
  glm::vec4 backdrop{0.0f};
  glm::vec4 text{0.0f};
  glm::vec4 textDim{0.0f};
  // Captions (bold) carry a hard drop shadow so they read on bright buttons.
  glm::vec4 captionShadow{0.0f};
  float captionShadowOffsetY = 0.0f;

  // Panels (windows, cards, the pause menu).
  struct Panel {
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    glm::vec4 top{0.0f}, bottom{0.0f}, border{0.0f};
    float shadowOffsetY = 0.0f;
    float shadowBlur = 0.0f;
    glm::vec4 shadowColor{0.0f};
  } panel;

  // Every panel slides in (and out) with this duration and ease.
  float panelSlideDuration = 0.0f;
  Ease panelSlideEase = Ease::Linear;
  // Counters pulse to this scale and back when an icon lands on them.
  float counterPulseScale = 1.0f;
  float counterPulseDuration = 0.0f;

  UIKitButtonData primaryButton;    // the main call to action (play, continue)
  UIKitButtonData secondaryButton;  // everything else (settings, back, share)
  UIKitButtonData iconButton;       // round buttons holding one icon (pause, close)

  // A pill switch: the track's on and off colours, the knob's colour and inset.
  struct Switch {
    glm::vec4 on{0.0f}, off{0.0f}, knob{0.0f};
    float knobInset = 0.0f;  // canvas pixels between the knob and the track's edge
  } toggle;

  // Progress bars: a rounded track with a rounded fill.
  struct Bar {
    float cornerRadius = 0.0f;
    glm::vec4 track{0.0f};
    glm::vec4 fillTop{0.0f}, fillBottom{0.0f};
    float borderWidth = 0.0f;
    glm::vec4 border{0.0f};
  } bar;

  // Counters: a rounded chip behind an icon and its number.
  struct Counter {
    float cornerRadius = 0.0f;
    glm::vec4 chip{0.0f};
    float iconSize = 0.0f;  // canvas pixels, square
  } counter;

  // The keyboard and gamepad focus ring (engine/ui/focus_navigator.h): an outline `gap` outside
  // the focused control in the kit's accent colour, with a thin dark edge on both sides so it
  // reads on every background.
  struct FocusRing {
    glm::vec4 accent{0.0f};
    glm::vec4 edge{0.0f};
    float gap = 0.0f;
    float width = 0.0f;
    float edgeWidth = 0.0f;
  } focusRing;

  // Nothing pressable is smaller than this on the reference canvas.
  float minTouchSize = 0.0f;
};

inline constexpr const char* kUIKitResource = "data/ui_kit";

// The kit as the player's copy of the game ships it (LoadSceneData: the file on disk, or the
// shipped values with the problems logged when it does not read).
UIKitData LoadUIKitData();

void VisitSceneFields(SceneFields& f, UIKitStateData& s);
void VisitSceneFields(SceneFields& f, UIKitButtonData& b);
void VisitSceneFields(SceneFields& f, UIKitData::Panel& p);
void VisitSceneFields(SceneFields& f, UIKitData::Switch& s);
void VisitSceneFields(SceneFields& f, UIKitData::Bar& b);
void VisitSceneFields(SceneFields& f, UIKitData::Counter& c);
void VisitSceneFields(SceneFields& f, UIKitData::FocusRing& r);
void VisitSceneFields(SceneFields& f, UIKitData& d);

}  // namespace zv

// UI access by name, for tests and the bot: find a widget, read where it is on screen, and
// press it the way a finger would.
//
// Paths: "Board/PlayButton" names a chain of objects, each a child of the one before. The first
// name may be any object of the tree (the root included), found breadth first, so the shallowest
// match wins; later names are direct children. Lookups include inactive objects; check
// activeInHierarchy or IsPressable before pressing.
//
// Presses go through the real routing: events are queued on the engine's input at the element's
// screen centre (computed when the call is made, after refreshing its canvas's layout), so an
// element covered by another is not reached, and clicks fire only while the control can respond.
// Frames are counted from the call: Press and Click put the pointer down at the next frame;
// Click releases it one frame later, so its click fires in the input phase of the second frame.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/ui_rect.h"

namespace zv {

class GameObject;

class UI {
 public:
  // Searches every active canvas of the current scene, in creation order.
  static GameObject* Find(std::string_view path);
  // Searches the tree of `root` (root included).
  static GameObject* Find(GameObject& root, std::string_view path);

  // The centre of the element's rectangle in screen pixels (its position if it has none).
  static glm::vec2 ScreenCenter(GameObject& element);
  // The element's rectangle in screen pixels (y up; a point at its position if it has none).
  static Rect ScreenRect(GameObject& element);
  // Active and overlapping the screen: a closed panel rests off it, so its controls are not shown.
  static bool IsOnScreen(GameObject& element);
  // Whether a press at the element's centre would reach it now (it or one of its children is the
  // top-most hit there, or it is that hit's press target).
  static bool IsPressable(GameObject& element);
  // The same with the layout as it stands (the caller refreshed the canvases this frame).
  static bool IsPressableNow(GameObject& element);

  // Pointer down at the element's centre next frame, held until Release.
  static void Press(GameObject& element);
  // Pointer up next frame, where the last scripted press or move left it.
  static void Release();
  // A tap: down at the centre next frame, up there the frame after.
  static void Click(GameObject& element);
  // Down at the centre next frame, then `frames` frames of even moves covering `screenDelta`
  // (pixels), then up at the end point the frame after the last move.
  static void Drag(GameObject& element, glm::vec2 screenDelta, int frames);

  // By path; false (and a log warning) when no element has that path.
  static bool Press(std::string_view path);
  static bool Click(std::string_view path);

  static bool IsPointerOverUI();
};

}  // namespace zv

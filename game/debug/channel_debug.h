// ChannelDebug: a tuning aid for choosing the spectrum bin and sensitivity of the other
// spectrum components. Its object pops to `scalefactor` on every beat of the watched bin and
// eases back; its overlay (shown behind the debug key, F3) picks the bin with one of 40
// buttons along the bottom of the screen and the sensitivity with a slider, and prints both.
//
// The overlay is immediate-mode UI (engine/debug/debug_gui.h) drawn in screen pixels, origin
// top-left, on a display of W x H pixels (the GUI's display size):
//   the title in boxes (10, 10 + 27 k, W - 20, 25), one a line, its words wrapped to fit the
//   box (TitleLines); bin buttons "0".."39" at (x0 + i * (W / 40), H - 100, W / 40, 25) with
//   integer division, the row centred (x0 = (W - 40 * (W / 40)) / 2), in 3/4 type, the chosen
//   one red with white text, the others white with black text; the sensitivity slider
//   (15, H - 60, W - 30, 40) over [0, 1] on black, printed with 3 decimals; a white marker line
//   2 px wide from x = 10, W - 20 long, that climbs with the sensitivity from 8 px above the bin
//   row (0) to 8 px below the title (1); a status box (10, H - 30, W - 20, 25).
// Everything stays inside the display at every size.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace zv {

class DebugGui;
class DebugOverlay;

class ChannelDebug : public Behaviour {
  ZV_COMPONENT(ChannelDebug)

 public:
  static constexpr int kChannelButtons = 40;
  static constexpr const char* kTitle =
      "USE THIS TOOL TO SETUP THE COMPONENTS VARS : AUDIO CHANNEL / AUDIO SENSIBILITY "
      "(Usually, only channels 0 => 20 are useful)";

  ChannelDebug() = default;
  // A copy registers its own overlay panel when enabled.
  ChannelDebug(const ChannelDebug& other);
  ~ChannelDebug() override;

  Ref<GameObject> theObject;  // when unset, this object
  int audioChannel = 4;
  float audioSensibility = 0.15f;
  float scalefactor = 2.0f;
  float lerpTime = 5.0f;
  int currentChannel = 4;
  glm::vec3 oldLocalScale{1.0f};

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Draws the overlay's widgets on `gui` (the overlay's DrawPanels calls it each shown frame)
  // and applies what was pressed: a bin button chooses the channel, the slider the sensitivity.
  void OnGUI(DebugGui& gui);
  // The title's lines as the overlay wraps them for a box `width` pixels wide on `gui`.
  static std::vector<std::string> TitleLines(const DebugGui& gui, float width);
  // The status line of the bottom box.
  std::string StatusText() const;

 private:
  DebugOverlay* overlay_ = nullptr;
  int panel_ = -1;
};

}  // namespace zv

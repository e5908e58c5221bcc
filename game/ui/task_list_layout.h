// TaskListLayout: the look of the task list screen as scene data (assets/data/task_list.json,
// the only copy of the shipped values): where the panel, its title, the rows and the close
// control sit, their sizes, colours and symbols, and the timing of a completed row's pulse (the
// panel slides with the kit's one slide of every panel).
//
// Units: canvas pixels of the 540 x 960 reference canvas, positions of an element's centre
// from its parent's centre (y up); seconds; colours [r, g, b, a] in 0..1. A sprite is a
// resource path ("UI/Icons/diamond"); an empty one draws a plain block of the colour.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

inline constexpr const char* kTaskListLayoutResource = "data/task_list";

// A placed element: its size and where its centre sits in its parent.
struct TaskListBox {
  glm::vec2 size{0.0f};
  glm::vec2 at{0.0f};
};

struct TaskListLayout {
  struct Panel {
    glm::vec4 color{0.0f};
    glm::vec3 rest{0.0f};  // where it waits, off screen; it slides in with the kit's slide
    TaskListBox card;      // the kit's panel behind the title, the rows and the close control
  } panel;
  struct Title {
    TaskListBox box;
    float textSize = 0.0f;
  } title;
  struct Grid {
    TaskListBox box;
    float rowSpacing = 0.0f;  // between two rows
  } grid;
  struct Row {
    glm::vec2 size{0.0f};
    glm::vec4 color{0.0f};
    std::string sprite;  // the row's background
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    glm::vec4 borderColor{0.0f};
    float textSize = 0.0f;
    TaskListBox description;  // the task's text and progress, left aligned, wrapping
    TaskListBox rewardImg;    // the reward's symbol, where the flying icons start
    TaskListBox rewardAmount;
    TaskListBox checkMark;
    TaskListBox progressBar;         // under the description, in the kit's bar look
    glm::vec4 checkSlotColor{0.0f};  // the round slot the check mark appears in
    glm::vec4 diamondColor{0.0f};    // a diamond reward's symbol
    std::string diamondSprite;
    glm::vec4 checkColor{0.0f};
    std::string checkSprite;
    float pulseScale = 1.0f;  // the completion animation: a pulse to this scale and back
    float pulseSeconds = 0.0f;
  } row;
  struct Close {
    TaskListBox box;  // at least 44 px each way: it is pressed with a thumb
    float textSize = 0.0f;
  } close;
  struct OpenButton {
    glm::vec2 size{0.0f};         // at least 44 px each way
    glm::vec2 fromTopLeft{0.0f};  // its centre from the screen's upper left corner (y down)
    float textSize = 0.0f;
  } openButton;
};

void VisitSceneFields(SceneFields& f, TaskListBox& b);
void VisitSceneFields(SceneFields& f, TaskListLayout& l);

}  // namespace zv

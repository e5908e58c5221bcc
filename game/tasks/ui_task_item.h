// UITaskItem: one row of the task list — the task's text with its progress, its reward, the
// reward's symbol and a check mark shown once the task is completed — and the payout of a
// completed task's reward as a stream of icons, one reward unit per icon.
//
// Children of a row (the row template builds them so; a copy finds its own by name when it is
// created): "Description" (Text), "RewardAmount" (Text), "RewardImg" (Image; the icons start
// there), "CheckMark" (Image, inactive until the task is completed) and
// "ProgressTrack/Fill" (a Filled Image: the share of a target reached, count / requirement;
// for a limit task, full while the counter is within the limit and empty past it). The row's own
// ElementAnimation is its completion animation.
//
// The payout runs in real time, so it proceeds while the game is frozen. Every unit is paid
// even when the row, or an icon in flight, is destroyed before it lands (the list rebuilds its
// rows 0.5 s after it closes): only the picture is lost then, never a diamond or an XP point.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/tasks/task_manager.h"

namespace zv {

class Image;
class Text;

class UITaskItem : public Behaviour {
  ZV_COMPONENT(UITaskItem)

 public:
  static constexpr const char* kDescriptionName = "Description";
  static constexpr const char* kRewardAmountName = "RewardAmount";
  static constexpr const char* kRewardImgName = "RewardImg";
  static constexpr const char* kCheckMarkName = "CheckMark";
  static constexpr const char* kProgressTrackName = "ProgressTrack";
  static constexpr const char* kProgressFillName = "Fill";  // under the track
  // The symbol of an XP reward; a diamond reward keeps the row's own symbol.
  static constexpr const char* kEnergySprite = "UI/Energy";
  // Seconds each icon flies (real time); icon j of n leaves j / n seconds after the first.
  static constexpr float kIconFlySeconds = 0.2f;

  UITaskItem() = default;
  UITaskItem(const UITaskItem&) = default;

  // --- fields ---
  std::shared_ptr<TaskData> taskData;  // shared with the task engine
  Ref<Text> description;
  Ref<Text> rewardAmount;
  Ref<Image> checkMark;
  Ref<Image> rewardImg;
  Ref<Image> progressFill;  // the progress as a bar, in [0, 1]
  std::int32_t count = 0;   // the progress shown

  // Shows `data`: "<translated term> (<count>/<requirement>)", "+<reward>", the XP symbol for
  // an XP reward, and the progress bar.
  void RefleshTaskItem(const std::shared_ptr<TaskData>& data);
  // Replays the completion animation, shows the check mark and pays the reward.
  void GetRewardAnimation();
  // The icons, one per unit, each paying its unit when it lands.
  void GetRewardCollectAnimation();
  // One unit of `data`'s reward into the player record, and the HUD refreshed.
  static void UpdateRewardData(const TaskData& data);

  // Pays `data`'s reward on the same timing without icons (a completed task without a row).
  static void PayRewardWithoutIcons(const std::shared_ptr<TaskData>& data);

  // The bar's share for a task that has seen `count`: see the header comment.
  static float Progress(const TaskData& data, std::int32_t count);

  // Points the element fields at this row's own children (copies do it at creation).
  void ResolveOwnReferences();
  void Awake() override;
};

}  // namespace zv

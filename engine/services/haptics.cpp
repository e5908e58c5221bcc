/*
 * Counts each impact while switched on, then hands it to any output set.
 */
#include "engine/services/haptics.h"

namespace zv {

Haptics& Haptics::Get() {
  return Engine::Current()->Extension<Haptics>();
}

void Haptics::Impact(HapticImpact kind) {
  if (!enabled_) return;
  ++counts_[static_cast<std::size_t>(kind)];
  if (output_) output_(kind);
}

}  // namespace zv

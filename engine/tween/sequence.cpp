// Sequences: building the timeline and playing it. A sequence is a record of kind Sequence
// whose "value" is a time on its timeline; applying it sweeps the items up to that time in
// timeline order (backwards in reverse order), so when several items move one object the
// later item has the last word.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace zv {

using namespace tween_detail;

namespace {

// The sequence a caller may still add to, or nullptr after logging why not.
Record* OpenSequence(Record* s, const char* what) {
  if (!s) return nullptr;
  if (s->kind != Kind::Sequence) {
    Log::Warning(std::string("sequence: ") + what + " on a tween that is not a sequence");
    return nullptr;
  }
  if (s->flags & kStarted) {
    Log::Warning(std::string("sequence: ") + what + " ignored: the sequence is already playing");
    return nullptr;
  }
  if (s->flags & kInSequence) {
    Log::Warning(std::string("sequence: ") + what + " ignored: the sequence is nested in another");
    return nullptr;
  }
  return s;
}

double ValidTime(float seconds) {
  return std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
}

}  // namespace

bool TweenSystem::AddItem(TweenId sequence, Place place, float atSeconds, TweenId item) {
  Record* s = OpenSequence(Find(sequence), "adding an item");
  if (!s) return false;
  Record* it = Find(item);
  if (!it) {
    Log::Warning("sequence: the item to add does not exist (any more)");
    return false;
  }
  if (item.index == sequence.index) {
    Log::Warning("sequence: a sequence cannot contain itself");
    return false;
  }
  if (it->flags & (kStarted | kInSequence)) {
    Log::Warning("sequence: the item has already started or belongs to another sequence");
    return false;
  }
  if (it->loops < 0) {
    Log::Warning("sequence: an item cannot loop forever inside a sequence; it plays once");
    it->loops = 1;
  }
  if (it->flags & kSpeedBased) {
    Log::Warning("sequence: speed-based items are not supported; the speed is taken as seconds");
    it->flags &= ~kSpeedBased;
  }
  if (it->kind == Kind::Sequence) it->duration = ActionsAt(item.index).sequence->length;
  SequenceData& data = *ActionsAt(sequence.index).sequence;
  SequenceItem entry;
  entry.start = place == Place::Append ? data.length
                : place == Place::Join ? data.lastItemStart
                                       : ValidTime(atSeconds);
  entry.span = static_cast<double>(it->delay) + it->duration * static_cast<double>(it->loops);
  entry.index = item.index;
  entry.serial = item.serial;
  data.lastItemStart = entry.start;
  data.length = std::max(data.length, entry.start + entry.span);
  data.items.push_back(std::move(entry));
  // The advance loop skips it from now on; the end-of-advance sweep takes it off the list.
  it->flags |= kInSequence;
  it->flags &= ~kPaused;
  needSweep_ = true;
  if (!advancing_ && !active_.empty() && active_.back() == item.index) active_.pop_back();
  return true;
}

bool TweenSystem::AddCallback(TweenId sequence, Place place, float atSeconds,
                              std::function<void()> fn) {
  Record* s = OpenSequence(Find(sequence), "adding a callback");
  if (!s) return false;
  SequenceData& data = *ActionsAt(sequence.index).sequence;
  SequenceItem entry;
  entry.start = place == Place::Append ? data.length
                : place == Place::Join ? data.lastItemStart
                                       : ValidTime(atSeconds);
  entry.isCallback = true;
  entry.callback = std::move(fn);
  data.lastItemStart = entry.start;
  data.length = std::max(data.length, entry.start);
  data.items.push_back(std::move(entry));
  return true;
}

bool TweenSystem::AddInterval(TweenId sequence, float seconds, bool prepend) {
  Record* s = OpenSequence(Find(sequence), "adding an interval");
  if (!s) return false;
  const double d = ValidTime(seconds);
  SequenceData& data = *ActionsAt(sequence.index).sequence;
  if (prepend) {
    for (SequenceItem& item : data.items) item.start += d;
    data.lastItemStart += d;
  }
  data.length += d;
  return true;
}

double TweenSystem::SequenceTime(uint32_t index, int64_t cycle, float t, double local) {
  const Record& r = At(index);
  const bool mirrored = r.loopType == LoopType::Yoyo && (cycle & 1);
  const double length = r.duration;
  // Linear (the default): the exact time, so items ending on a frame boundary end in that frame.
  if (r.ease == Ease::Linear) return std::clamp(mirrored ? length - local : local, 0.0, length);
  if (mirrored) t = 1.0f - t;
  return std::clamp(length * static_cast<double>(EaseProgress(r.ease, t)), 0.0, length);
}

void TweenSystem::ApplySequence(uint32_t index, int64_t fromCycle, int64_t toCycle, float t,
                                double local, bool forward) {
  const Record& r = At(index);
  if (forward) {
    // Play out every cycle finished on the way, so their items' actions all run. A frame
    // crossing an absurd number of cycles plays only the last ones.
    int64_t c = std::max(fromCycle, toCycle - 1000);
    for (; c < toCycle; ++c) {
      SweepSequence(index, SequenceTime(index, c, 1.0f, r.duration));
      if (r.loopType == LoopType::Restart) RewindSequence(index);
    }
  }
  // Played backwards, a looping sequence goes straight to the time within the target cycle.
  SweepSequence(index, SequenceTime(index, toCycle, t, local));
}

void TweenSystem::SweepSequence(uint32_t index, double time) {
  SequenceData& s = *ActionsAt(index).sequence;
  std::vector<SequenceItem>& items = s.items;  // fixed once the sequence has started
  if (time >= s.time) {
    for (size_t i = 0; i < items.size(); ++i) {
      SequenceItem& item = items[i];
      if (item.start > time) break;  // sorted by start
      if (item.isCallback) {
        if (!item.fired) {
          item.fired = true;
          Invoke(index, item.callback, "sequence callback");
        }
        continue;
      }
      if (item.dead) continue;
      // Compared the way the length was summed, so the item's end is reached exactly.
      const double local = time >= item.start + item.span ? item.span : time - item.start;
      if (local != item.lastLocal) GotoItem(item, local);
    }
  } else {
    for (size_t i = items.size(); i-- > 0;) {
      SequenceItem& item = items[i];
      if (item.isCallback) {
        if (item.fired && item.start > time) {
          item.fired = false;
          Invoke(index, item.callback, "sequence callback");
        }
        continue;
      }
      if (item.dead || item.lastLocal < 0.0) continue;
      const double local = time >= item.start + item.span
                               ? item.span
                               : std::clamp(time - item.start, 0.0, item.span);
      if (local != item.lastLocal) GotoItem(item, local);
    }
  }
  s.time = time;
}

void TweenSystem::RewindSequence(uint32_t index) {
  SequenceData& s = *ActionsAt(index).sequence;
  std::vector<SequenceItem>& items = s.items;
  // Reverse order, so the first item's start value is the one left showing.
  for (size_t i = items.size(); i-- > 0;) {
    SequenceItem& item = items[i];
    if (item.isCallback) {
      item.fired = false;
      continue;
    }
    if (item.dead || item.lastLocal <= 0.0) continue;
    GotoItem(item, 0.0);
  }
  s.time = 0.0;
}

void TweenSystem::GotoItem(SequenceItem& item, double local) {
  Record& c = At(item.index);
  GameObject* go = c.serial == item.serial ? c.target.get() : nullptr;
  if (c.serial != item.serial || (c.flags & kKilled) || (!go && (c.flags & kHasTarget)) ||
      ((c.flags & kHasLink) && !c.link.get())) {
    // Its object is gone (or it was killed): skip it for good; the sequence plays on.
    item.dead = true;
    if (c.serial == item.serial) {
      c.flags |= kKilled;
      deadItems_.push_back({item.index, item.serial});
    }
    return;
  }
  item.lastLocal = local;
  const double delay = c.delay;
  if (local < delay) {
    // Before the item's own delay: back at its start if it had begun.
    if (c.flags & kStarted) Goto(item.index, 0.0, false, go);
    return;
  }
  // At the item's end, go past it rather than trust (delay + length) - delay to round back.
  Goto(item.index, local >= item.span ? std::numeric_limits<double>::infinity() : local - delay,
       false, go);
}

}  // namespace zv

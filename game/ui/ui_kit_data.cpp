/*
 * Reads the UI kit's resource into UIKitData and bounds its numbers on the way. Loading starts at
 * the visitor for the whole kit, whose nested parts are handled by the smaller visitors before it;
 * the button kinds share one visitor, and so do the three states within a button. A field added to
 * the data structs has to be visited here too, or the scene data cannot set it.
 */
#include "game/ui/ui_kit_data.h"

#include <array>
#include <cstddef>

#include "engine/data/scene_data.h"

namespace zv {
namespace {

constexpr double kLength = 1.0e4;  // bound of lengths: anything past it is a typo

// Every ease by the name the tween code uses ("OutBack").
const std::array<EnumName<Ease>, static_cast<std::size_t>(Ease::Count)>& EaseNames() {
  // Built once, on the first call, and kept for the life of the program, so the returned reference
  // and the names in it stay valid.
  static const auto names = [] {
    std::array<EnumName<Ease>, static_cast<std::size_t>(Ease::Count)> table{};
    // Takes the eases as numbered from 0 to Count - 1 without gaps; one added before Count joins
    // the table by itself, provided EaseName knows it.
    for (std::size_t i = 0; i < table.size(); ++i) {
      const Ease e = static_cast<Ease>(i);
      table[i] = {EaseName(e).data(), e};  // the names are literals, so they end in a zero
    }
    return table;
  }();
  return names;
}

}  // namespace

UIKitData LoadUIKitData() {
  return LoadSceneData<UIKitData>(kUIKitResource);
}

void VisitSceneFields(SceneFields& f, UIKitStateData& s) {
  f("top", s.top);
  f("bottom", s.bottom);
  f("border", s.border);
  // Offset and scale may be left out, for a state that differs by colour alone; the three colours
  // above have to be given.
  f("offsetY", s.offsetY, In(-100, 100).Optional());
  f("scale", s.scale, In(0.5, 1.5).Optional());
}

void VisitSceneFields(SceneFields& f, UIKitButtonData& b) {
  f("cornerRadius", b.cornerRadius, In(0, kLength));
  f("borderWidth", b.borderWidth, In(0, 50));
  f("shadowOffsetY", b.shadowOffsetY, In(-100, 100));
  f("shadowBlur", b.shadowBlur, In(0, 200));
  f("shadowColor", b.shadowColor);
  f("highlight", b.highlight);
  f("normal", b.normal);
  f("pressed", b.pressed);
  f("disabled", b.disabled);
}

// The corner radius may be far larger than any panel, while border, shadow offset and blur have
// tight bounds of their own.
void VisitSceneFields(SceneFields& f, UIKitData::Panel& p) {
  f("cornerRadius", p.cornerRadius, In(0, kLength));
  f("borderWidth", p.borderWidth, In(0, 50));
  f("top", p.top);
  f("bottom", p.bottom);
  f("border", p.border);
  f("shadowOffsetY", p.shadowOffsetY, In(-100, 100));
  f("shadowBlur", p.shadowBlur, In(0, 200));
  f("shadowColor", p.shadowColor);
}

void VisitSceneFields(SceneFields& f, UIKitData::Switch& s) {
  f("on", s.on);
  f("off", s.off);
  f("knob", s.knob);
  f("knobInset", s.knobInset, In(0, 50));
}

void VisitSceneFields(SceneFields& f, UIKitData::Bar& b) {
  f("cornerRadius", b.cornerRadius, In(0, kLength));
  f("track", b.track);
  f("fillTop", b.fillTop);
  f("fillBottom", b.fillBottom);
  f("borderWidth", b.borderWidth, In(0, 50));
  f("border", b.border);
}

void VisitSceneFields(SceneFields& f, UIKitData::Counter& c) {
  f("cornerRadius", c.cornerRadius, In(0, kLength));
  f("chip", c.chip);
  f("iconSize", c.iconSize, In(8, 512));
}

void VisitSceneFields(SceneFields& f, UIKitData::FocusRing& r) {
  f("accent", r.accent);
  f("edge", r.edge);
  f("gap", r.gap, In(0, 40));
  // At least 1, so the ring cannot be configured away; the gap and the edge may be 0.
  f("width", r.width, In(1, 20));
  f("edgeWidth", r.edgeWidth, In(0, 10));
}

void VisitSceneFields(SceneFields& f, UIKitData& d) {
  f("backdrop", d.backdrop);
  f("text", d.text);
  f("textDim", d.textDim);
  f("captionShadow", d.captionShadow);
  f("captionShadowOffsetY", d.captionShadowOffsetY, In(-20, 20));
  f("panel", d.panel);
  // The lower bound is above zero, so a slide always takes some time; the counter's pulse below
  // has the same limits.
  f("panelSlideDuration", d.panelSlideDuration, In(0.01, 5));
  // Given in the data as a name, which is looked up in the table of eases.
  f("panelSlideEase", d.panelSlideEase, EaseNames());
  // From 1 upwards, so the pulse can enlarge a counter but not shrink it.
  f("counterPulseScale", d.counterPulseScale, In(1, 3));
  f("counterPulseDuration", d.counterPulseDuration, In(0.01, 5));
  f("primaryButton", d.primaryButton);
  f("secondaryButton", d.secondaryButton);
  f("iconButton", d.iconButton);
  f("toggle", d.toggle);
  f("bar", d.bar);
  f("counter", d.counter);
  f("focusRing", d.focusRing);
  // Every control the kit styles must stay pressable with one thumb.
  f("minTouchSize", d.minTouchSize, In(44, 200));
}

}  // namespace zv

#include "game/services/access_scene_data.h"

#include "engine/data/scene_data.h"

namespace zv {

void VisitSceneFields(SceneFields& f, ColorBlindPalette& p) {
  f("hazardMark", p.hazardMark, In(0, 1));
  f("helperMark", p.helperMark, In(0, 1));
  f("planets", p.planets, In(0, 1));
  f("meteor", p.meteor, In(0, 1));
  f("lightning", p.lightning, In(0, 1));
  f("powerUp", p.powerUp, In(0, 1));
  f("diamond", p.diamond, In(0, 1));
  f("energy", p.energy, In(0, 1));
  f("bouncy", p.bouncy, In(0, 1));
  f("portal", p.portal, In(0, 1));
}

void VisitSceneFields(SceneFields& f, AccessSceneData& d) {
  // Past 1.6 the captions of the narrowest controls would only shrink back.
  f("largeTextScale", d.largeTextScale, In(1, 1.6));
  // Shorter than a reaction to the ring landing on a control, and the switch can't catch it.
  f("scanStepSeconds", d.scanStepSeconds, In(0.5, 10));
  f("colorBlind", d.colorBlind);
}

AccessSceneData LoadAccessSceneData(bool shipped) {
  return shipped ? ShippedSceneData<AccessSceneData>(kAccessSceneResource)
                 : LoadSceneData<AccessSceneData>(kAccessSceneResource);
}

}  // namespace zv

/*
 * Describes the layout, ranges and cross-field rules of the level data, then loads that data and
 * joins the skies to it. The LevelSceneData visitor is the root, and the nested structs it hands
 * to `f` have visitors of their own here. A Check stands after the fields it compares, because its
 * condition is evaluated on the spot and needs the values just read.
 */
#include "game/level/level_scene_data.h"

#include "engine/data/scene_data.h"

namespace zv {

void VisitSceneFields(SceneFields& f, PlanetTemplateData& p) {
  f("fieldRadius", p.fieldRadius, In(0.05, 50));
  f("bodyRadius", p.bodyRadius, In(0.01, 50));
  f("spinSpeed", p.spinSpeed, In(0.01, 20));
  f("gravity", p.gravity, In(0.01, 200));
  f("variant", p.variant, In(0, 63));
  f("color", p.color);
  // The ranges alone would let a body of 50 sit in a field of 0.05. Equality fails too: 2 and 2
  // would leave no band between the field's edge and the body.
  f.Check(p.bodyRadius < p.fieldRadius, "bodyRadius", "must be smaller than fieldRadius");
}

// The ending area's planet fields sit beside its own in one object.
void VisitSceneFields(SceneFields& f, EndingAreaData& e) {
  VisitSceneFields(f, e.planet);
  f("startPosition", e.startPosition, In(-100000, 100000));
  f("index", e.index, In(-1, 1000000));
}

void VisitSceneFields(SceneFields& f, GeneratorData& g) {
  f("baseMaxMinY", g.baseMaxMinY, In(0, 100));
  f.Check(g.baseMaxMinY.x <= g.baseMaxMinY.y, "baseMaxMinY",
          "the smallest gap exceeds the largest");
  f("MaxAngle", g.maxAngle, In(-90, 90));
  f("MinAngle", g.minAngle, In(-90, 90));
  f("excludeAngle", g.excludeAngle, In(0, 90));
  f("powerUpEnableLevel", g.powerUpEnableLevel, In(0, 1000000));
}

void VisitSceneFields(SceneFields& f, MeteorData& m) {
  f("orbitRadius", m.orbitRadius, In(0, 5));
  f("rockRadius", m.rockRadius, In(0.001, 2));
  f("speedMin", m.speedMin, In(0.1, 3600));
  f("speedMax", m.speedMax, In(0.1, 3600));
  // Equal speeds pass. The lightning meteor takes its speeds from this pair as well.
  f.Check(m.speedMin <= m.speedMax, "speedMin", "exceeds speedMax");
}

void VisitSceneFields(SceneFields& f, LightningData& l) {
  f("innerRadius", l.innerRadius, In(0, 5));
  f("outerRadius", l.outerRadius, In(0, 5));
  f("width", l.width, In(0.001, 2));
  // Strict, because the bolt's length is outerRadius - innerRadius: 0.5 and 0.5 would build a
  // collider box of zero length.
  f.Check(l.innerRadius < l.outerRadius, "innerRadius", "must be smaller than outerRadius");
}

void VisitSceneFields(SceneFields& f, BouncyData& b) {
  f("rootScale", b.rootScale, In(0.01, 10));
  f("bodyRadius", b.bodyRadius, In(0.01, 20));
  f("ringRadius", b.ringRadius, In(0.01, 20));
}

void VisitSceneFields(SceneFields& f, RewardZoneShape& z) {
  f("name", z.name, Items(1, 64));
  f("pointRadius", z.pointRadius, In(0.01, 5));
  // A zone needs at least one waypoint, but its list of pickup spots may be empty.
  f("points", z.points, Items(1, 64).In(-20, 20));
  f("spots", z.spots, Items(0, 256).In(-20, 20));
}

void VisitSceneFields(SceneFields& f, LevelSceneData& d) {
  f("generator", d.generator);
  f("planets", d.planets);
  f("powerUp", d.powerUp);
  f("endingArea", d.endingArea);
  f("meteor", d.meteor);
  f("lightningMeteor", d.lightning);
  // In the file this radius and the next three sit in small objects of their own; the struct keeps
  // them as plain floats.
  f.Object("diamond", [&] { f("radius", d.diamondRadius, In(0.01, 5)); });
  f.Object("energy", [&] { f("radius", d.energyRadius, In(0.01, 5)); });
  f.Object("infoItem", [&] { f("radius", d.infoItemRadius, In(0.01, 5)); });
  f.Object("portal", [&] { f("radius", d.portalRadius, In(0.01, 5)); });
  f("bouncyPlanet", d.bouncy);
  f("rewardZones", d.rewardZones, Items(1, 64));
}

LevelSceneData LoadLevelSceneData(bool shipped) {
  LevelSceneData data = shipped ? ShippedSceneData<LevelSceneData>(kLevelSceneResource)
                                : LoadSceneData<LevelSceneData>(kLevelSceneResource);
  // The level's field list leaves `skies` unfilled, so they are added from their own resource.
  data.skies = (shipped ? ShippedSceneData<SkyTable>(kSkyTableResource)
                        : LoadSceneData<SkyTable>(kSkyTableResource))
                   .skies;
  return data;
}

}  // namespace zv

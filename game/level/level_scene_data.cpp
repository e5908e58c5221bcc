#include "game/level/level_scene_data.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace zv {
namespace {

using nlohmann::json;

constexpr const char* kResource = "data/level";

// Reads the values of one JSON object into fields, keeping a field's value when the key is
// missing, and keeping it with a problem line when the value is unusable.
class Reader {
 public:
  Reader(const json* object, std::string path, std::vector<std::string>* problems)
      : object_(object), path_(std::move(path)), problems_(problems) {}

  // A sub-object; a missing one reads as empty, one of another type is reported.
  Reader Child(const char* key) const {
    const json* v = Find(key);
    if (v && !v->is_object()) {
      Problem(key, "expected an object");
      v = nullptr;
    }
    return Reader(v, Path(key), problems_);
  }

  // A number in [lo, hi].
  void Number(const char* key, float& field, float lo, float hi) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) return Problem(key, "expected a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
      return Problem(key, "out of range [" + Fmt(lo) + ", " + Fmt(hi) + "]");
    }
    field = static_cast<float>(d);
  }

  void Integer(const char* key, int& field, int lo, int hi) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer()) return Problem(key, "expected an integer");
    const auto i = v->get<long long>();
    if (i < lo || i > hi) return Problem(key, "out of range");
    field = static_cast<int>(i);
  }

  // [x, y] (or [x, y, z] when `z` is given) numbers within [lo, hi].
  void Vec2(const char* key, glm::vec2& field, float lo, float hi) const {
    glm::vec2 out;
    if (ReadArray(key, &out.x, 2, lo, hi)) field = out;
  }
  void Vec3(const char* key, glm::vec3& field, float lo, float hi) const {
    glm::vec3 out;
    if (ReadArray(key, &out.x, 3, lo, hi)) field = out;
  }
  // A colour [r, g, b] or [r, g, b, a], each in [0, 1].
  void Color(const char* key, glm::vec4& field) const {
    const json* v = Find(key);
    if (!v) return;
    glm::vec4 out(1.0f);
    if (!v->is_array() || (v->size() != 3 && v->size() != 4)) {
      return Problem(key, "expected [r, g, b] or [r, g, b, a]");
    }
    for (size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      if (!e.is_number() || e.get<double>() < 0.0 || e.get<double>() > 1.0) {
        return Problem(key, "colour components must be numbers in [0, 1]");
      }
      out[static_cast<int>(i)] = e.get<float>();
    }
    field = out;
  }

  const json* Find(const char* key) const {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
  }
  std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  void Problem(const char* key, const std::string& what) const {
    if (problems_) problems_->push_back(Path(key) + ": " + what + "; the default is kept");
  }
  std::vector<std::string>* problems() const { return problems_; }

 private:
  bool ReadArray(const char* key, float* out, size_t n, float lo, float hi) const {
    const json* v = Find(key);
    if (!v) return false;
    if (!v->is_array() || v->size() != n) {
      Problem(key, "expected an array of " + std::to_string(n) + " numbers");
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      const json& e = (*v)[i];
      if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < lo ||
          e.get<double>() > hi) {
        Problem(key, "numbers must lie in [" + Fmt(lo) + ", " + Fmt(hi) + "]");
        return false;
      }
      out[i] = e.get<float>();
    }
    return true;
  }
  static std::string Fmt(float f) {
    std::string s = std::to_string(f);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const json* object_;
  std::string path_;
  std::vector<std::string>* problems_;
};

void ReadPlanet(const Reader& r, PlanetTemplateData& p) {
  PlanetTemplateData next = p;
  r.Number("fieldRadius", next.fieldRadius, 0.05f, 50.0f);
  r.Number("bodyRadius", next.bodyRadius, 0.01f, 50.0f);
  r.Number("spinSpeed", next.spinSpeed, 0.01f, 20.0f);
  r.Number("gravity", next.gravity, 0.01f, 200.0f);
  r.Integer("variant", next.variant, 0, 63);
  r.Color("color", next.color);
  if (next.bodyRadius >= next.fieldRadius) {
    r.Problem("bodyRadius", "must be smaller than fieldRadius");
    next.bodyRadius = p.bodyRadius < next.fieldRadius ? p.bodyRadius : next.fieldRadius * 0.35f;
  }
  p = next;
}

// One reward-zone shape; false (and a problem line) when it has no waypoint.
bool ReadShape(const json& v, const std::string& path, RewardZoneShape& shape,
               std::vector<std::string>* problems) {
  auto problem = [&](const std::string& what) {
    if (problems) problems->push_back(path + ": " + what + "; the shape is left out");
    return false;
  };
  if (!v.is_object()) return problem("expected an object");
  Reader r(&v, path, problems);
  if (const json* name = r.Find("name"); name && name->is_string()) {
    shape.name = name->get<std::string>();
  }
  r.Number("pointRadius", shape.pointRadius, 0.01f, 5.0f);
  auto points = [&](const char* key, std::vector<glm::vec2>& out) {
    const json* list = r.Find(key);
    if (!list || !list->is_array()) return false;
    for (const json& p : *list) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
          std::fabs(p[0].get<double>()) > 20.0 || std::fabs(p[1].get<double>()) > 20.0) {
        return false;
      }
      out.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    return true;
  };
  if (!points("points", shape.points) || shape.points.empty()) {
    return problem("\"points\" must be a non-empty list of [x, y] within 20 units");
  }
  if (!points("spots", shape.spots)) {
    return problem("\"spots\" must be a list of [x, y] within 20 units");
  }
  if (shape.name.empty()) shape.name = "Zone";
  return true;
}

}  // namespace

LevelSceneData LevelSceneData::Defaults() {
  LevelSceneData d;
  d.skies = DefaultSkyPalettes();
  d.planets[0] = {1.25f, 0.42f, 1.0f, 2.0f, 0, {0.35f, 0.75f, 1.0f, 1.0f}};
  d.planets[1] = {1.6f, 0.55f, 1.1f, 2.4f, 1, {1.0f, 0.62f, 0.3f, 1.0f}};
  d.planets[2] = {2.0f, 0.7f, 1.2f, 2.8f, 2, {0.85f, 0.4f, 1.0f, 1.0f}};
  d.powerUp = {1.4f, 0.45f, 1.0f, 8.0f, 3, {1.0f, 0.9f, 0.25f, 1.0f}};
  d.endingArea.planet = {1.5f, 0.45f, 1.0f, 10.0f, 0, {0.4f, 1.0f, 0.6f, 1.0f}};
  d.rewardZones = {
      {"Arc", 0.25f,
       {{-1.0f, 0.0f}, {-0.5f, 0.45f}, {0.0f, 0.6f}, {0.5f, 0.45f}, {1.0f, 0.0f}},
       {{-1.0f, 0.0f}, {-0.75f, 0.25f}, {-0.5f, 0.45f}, {-0.25f, 0.55f}, {0.0f, 0.6f},
        {0.25f, 0.55f}, {0.5f, 0.45f}, {0.75f, 0.25f}, {1.0f, 0.0f}}},
      {"Loop", 0.25f,
       {{0.0f, -0.8f}, {0.8f, 0.0f}, {0.0f, 0.8f}, {-0.8f, 0.0f}},
       {{0.0f, -0.8f}, {0.4f, -0.4f}, {0.8f, 0.0f}, {0.4f, 0.4f}, {0.0f, 0.8f},
        {-0.4f, 0.4f}, {-0.8f, 0.0f}, {-0.4f, -0.4f}}},
      {"Zigzag", 0.25f,
       {{-1.0f, -0.35f}, {-0.6f, 0.35f}, {-0.2f, -0.35f}, {0.2f, 0.35f}, {0.6f, -0.35f},
        {1.0f, 0.35f}},
       {{-1.0f, -0.35f}, {-0.6f, 0.35f}, {-0.2f, -0.35f}, {0.2f, 0.35f}, {0.6f, -0.35f},
        {1.0f, 0.35f}}},
  };
  return d;
}

bool ParseLevelSceneData(std::string_view text, LevelSceneData& out,
                         std::vector<std::string>* problems) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    if (problems) problems->push_back("the text is not a JSON object");
    return false;
  }
  LevelSceneData d = out;
  const Reader top(&root, "", problems);

  const Reader gen = top.Child("generator");
  gen.Vec2("baseMaxMinY", d.generator.baseMaxMinY, 0.0f, 100.0f);
  if (d.generator.baseMaxMinY.x > d.generator.baseMaxMinY.y) {
    gen.Problem("baseMaxMinY", "the smallest gap exceeds the largest");
    d.generator.baseMaxMinY = out.generator.baseMaxMinY;
  }
  gen.Number("MaxAngle", d.generator.maxAngle, -90.0f, 90.0f);
  gen.Number("MinAngle", d.generator.minAngle, -90.0f, 90.0f);
  gen.Number("excludeAngle", d.generator.excludeAngle, 0.0f, 90.0f);
  gen.Integer("powerUpEnableLevel", d.generator.powerUpEnableLevel, 0, 1000000);

  if (const json* list = top.Find("planets")) {
    if (!list->is_array() || list->size() != d.planets.size()) {
      top.Problem("planets", "expected a list of 3 planet templates");
    } else {
      for (size_t i = 0; i < d.planets.size(); ++i) {
        const json& e = (*list)[i];
        const std::string path = "planets[" + std::to_string(i) + "]";
        if (!e.is_object()) {
          if (problems) problems->push_back(path + ": expected an object; the default is kept");
          continue;
        }
        ReadPlanet(Reader(&e, path, problems), d.planets[i]);
      }
    }
  }
  ReadPlanet(top.Child("powerUp"), d.powerUp);
  const Reader ending = top.Child("endingArea");
  ReadPlanet(ending, d.endingArea.planet);
  ending.Vec3("startPosition", d.endingArea.startPosition, -100000.0f, 100000.0f);
  ending.Integer("index", d.endingArea.index, -1, 1000000);

  const Reader meteor = top.Child("meteor");
  meteor.Number("orbitRadius", d.meteor.orbitRadius, 0.0f, 5.0f);
  meteor.Number("rockRadius", d.meteor.rockRadius, 0.001f, 2.0f);
  meteor.Number("speedMin", d.meteor.speedMin, 0.1f, 3600.0f);
  meteor.Number("speedMax", d.meteor.speedMax, 0.1f, 3600.0f);
  if (d.meteor.speedMin > d.meteor.speedMax) {
    meteor.Problem("speedMin", "exceeds speedMax");
    d.meteor.speedMin = out.meteor.speedMin;
    d.meteor.speedMax = out.meteor.speedMax;
  }
  const Reader lightning = top.Child("lightningMeteor");
  lightning.Number("innerRadius", d.lightning.innerRadius, 0.0f, 5.0f);
  lightning.Number("outerRadius", d.lightning.outerRadius, 0.0f, 5.0f);
  lightning.Number("width", d.lightning.width, 0.001f, 2.0f);
  if (d.lightning.innerRadius >= d.lightning.outerRadius) {
    lightning.Problem("innerRadius", "must be smaller than outerRadius");
    d.lightning.innerRadius = out.lightning.innerRadius;
    d.lightning.outerRadius = out.lightning.outerRadius;
  }
  top.Child("diamond").Number("radius", d.diamondRadius, 0.01f, 5.0f);
  top.Child("energy").Number("radius", d.energyRadius, 0.01f, 5.0f);
  top.Child("infoItem").Number("radius", d.infoItemRadius, 0.01f, 5.0f);
  top.Child("portal").Number("radius", d.portalRadius, 0.01f, 5.0f);
  const Reader bouncy = top.Child("bouncyPlanet");
  bouncy.Number("rootScale", d.bouncy.rootScale, 0.01f, 10.0f);
  bouncy.Number("bodyRadius", d.bouncy.bodyRadius, 0.01f, 20.0f);
  bouncy.Number("ringRadius", d.bouncy.ringRadius, 0.01f, 20.0f);

  if (const json* zones = top.Find("rewardZones")) {
    std::vector<RewardZoneShape> shapes;
    if (zones->is_array()) {
      for (size_t i = 0; i < zones->size(); ++i) {
        RewardZoneShape shape;
        if (ReadShape((*zones)[i], "rewardZones[" + std::to_string(i) + "]", shape, problems)) {
          shapes.push_back(std::move(shape));
        }
      }
    }
    if (shapes.empty()) {
      top.Problem("rewardZones", "expected a list with at least one usable shape");
    } else {
      d.rewardZones = std::move(shapes);
    }
  }
  out = std::move(d);
  return true;
}

LevelSceneData LoadLevelSceneData() {
  LevelSceneData data = LevelSceneData::Defaults();
  data.skies = LoadSkyPalettes();
  const std::optional<std::string> text = Resources::Shared().LoadText(kResource);
  if (!text) {
    Log::Warning("Level scene data: assets/data/level.json is missing; using the built-in values");
    return data;
  }
  std::vector<std::string> problems;
  if (!ParseLevelSceneData(*text, data, &problems)) {
    Log::Warning("Level scene data: assets/data/level.json is not a JSON object; using the "
                 "built-in values");
    return data;
  }
  for (const std::string& p : problems) Log::Warning("Level scene data: " + p);
  data.source = kResource;
  Log::Info("Level scene data: loaded assets/data/level.json" +
            (problems.empty() ? std::string()
                              : " (" + std::to_string(problems.size()) + " values kept default)"));
  return data;
}

}  // namespace zv

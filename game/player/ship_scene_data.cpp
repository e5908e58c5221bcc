#include "game/player/ship_scene_data.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace zv {
namespace {

using nlohmann::json;

constexpr const char* kResource = "data/ship";
constexpr float kBig = 1.0e4f;  // bound of positions and sizes: anything past it is a typo

// Reads the members of one JSON object into fields. A missing key keeps the field silently; a
// value of the wrong type or out of range keeps it and records a problem naming the key.
class Reader {
 public:
  Reader(const json* object, std::string path, std::vector<std::string>* problems)
      : object_(object), path_(std::move(path)), problems_(problems) {}

  Reader Child(const char* key) const {
    const json* v = Find(key);
    if (v && !v->is_object()) {
      Problem(key, "expected an object");
      v = nullptr;
    }
    return Reader(v, Path(key), problems_);
  }

  void Number(const char* key, float& field, float lo, float hi) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) return Problem(key, "expected a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return Problem(key, "out of range");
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

  void Bool(const char* key, bool& field) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) return Problem(key, "expected true or false");
    field = v->get<bool>();
  }

  void Vec3(const char* key, glm::vec3& field, float lo, float hi) const {
    glm::vec3 out;
    if (Array(key, &out.x, 3, 3, lo, hi)) field = out;
  }

  // [r, g, b] or [r, g, b, a], each in [0, 1]; alpha 1 when left out.
  void Color(const char* key, glm::vec4& field) const {
    glm::vec4 out(1.0f);
    if (Array(key, &out.x, 3, 4, 0.0f, 1.0f)) field = out;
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
  bool Array(const char* key, float* out, size_t minN, size_t maxN, float lo, float hi) const {
    const json* v = Find(key);
    if (!v) return false;
    if (!v->is_array() || v->size() < minN || v->size() > maxN) {
      Problem(key, "expected an array of " + std::to_string(minN) +
                       (minN == maxN ? "" : " or " + std::to_string(maxN)) + " numbers");
      return false;
    }
    for (size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < lo ||
          e.get<double>() > hi) {
        Problem(key, "numbers out of range");
        return false;
      }
      out[i] = e.get<float>();
    }
    return true;
  }

  const json* object_;
  std::string path_;
  std::vector<std::string>* problems_;
};

void ReadParticles(const Reader& r, ShipParticleData& p) {
  r.Number("rate", p.rate, 0.0f, 1000.0f);
  r.Number("lifetime", p.lifetime, 0.01f, 30.0f);
  r.Number("speed", p.speed, 0.0f, 100.0f);
  r.Number("size", p.size, 0.0f, 100.0f);
  r.Number("radius", p.radius, 0.0f, 100.0f);
  r.Number("angle", p.angle, 0.0f, 90.0f);
  r.Vec3("offset", p.offset, -kBig, kBig);
  r.Vec3("rotation", p.rotation, -360.0f, 360.0f);
}

}  // namespace

ShipSceneData ShipSceneData::Defaults() {
  ShipSceneData d;
  // Five silhouettes, each with its own body colour; the chosen colour tints the effects.
  const glm::vec4 bodies[5] = {{0.92f, 0.94f, 0.98f, 1.0f}, {0.98f, 0.78f, 0.35f, 1.0f},
                               {0.55f, 0.85f, 1.0f, 1.0f},  {0.85f, 0.55f, 1.0f, 1.0f},
                               {1.0f, 0.45f, 0.55f, 1.0f}};
  for (int i = 0; i < 5; ++i) {
    d.ships[static_cast<size_t>(i)] = ShipModelData{i, 0.45f, bodies[i]};
  }
  d.effects.engine = ShipParticleData{40.0f, 0.35f, 1.8f, 0.12f, 0.04f, 12.0f,
                                      {0.0f, -0.22f, 0.0f}, {90.0f, 0.0f, 0.0f}};
  d.effects.startParticles = ShipParticleData{25.0f, 0.8f, 0.6f, 0.08f, 0.35f, 30.0f,
                                              {0.0f, 0.0f, 0.0f}, {-90.0f, 0.0f, 0.0f}};
  return d;
}

bool ParseShipSceneData(std::string_view text, ShipSceneData& out,
                        std::vector<std::string>* problems) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return false;
  ShipSceneData d = out;
  const Reader top(&root, "", problems);

  const Reader body = top.Child("ship");
  body.Vec3("startPosition", d.body.startPosition, -kBig, kBig);
  body.Vec3("colliderSize", d.body.colliderSize, 0.001f, 100.0f);

  if (const json* list = top.Find("models")) {
    if (!list->is_array() || list->size() != d.ships.size()) {
      top.Problem("models", "expected a list of exactly 5 ship models");
    } else {
      for (size_t i = 0; i < d.ships.size(); ++i) {
        const std::string key = "models[" + std::to_string(i) + "]";
        const json& item = (*list)[i];
        if (!item.is_object()) {
          top.Problem(key.c_str(), "expected an object");
          continue;
        }
        const Reader m(&item, key, problems);
        m.Integer("variant", d.ships[i].variant, 0, 99);
        m.Number("size", d.ships[i].size, 0.01f, 100.0f);
        m.Color("color", d.ships[i].color);
      }
    }
  }

  const Reader trail = top.Child("trail");
  trail.Number("time", d.trail.time, 0.0f, 30.0f);
  trail.Number("startWidth", d.trail.startWidth, 0.0f, 100.0f);
  trail.Number("endWidth", d.trail.endWidth, 0.0f, 100.0f);
  trail.Number("minVertexDistance", d.trail.minVertexDistance, 0.0f, 100.0f);
  trail.Color("color", d.trail.color);

  const Reader fx = top.Child("effects");
  fx.Number("glowSize", d.effects.glowSize, 0.0f, 100.0f);
  fx.Color("glowColor", d.effects.glowColor);
  fx.Number("flashSize", d.effects.flashSize, 0.0f, 100.0f);
  fx.Number("arrowSize", d.effects.arrowSize, 0.0f, 100.0f);
  fx.Vec3("arrowOffset", d.effects.arrowOffset, -kBig, kBig);
  fx.Number("fuelIndicatorSize", d.effects.fuelIndicatorSize, 0.0f, 100.0f);
  fx.Vec3("fuelIndicatorOffset", d.effects.fuelIndicatorOffset, -kBig, kBig);
  fx.Number("startPulseScale", d.effects.startPulseScale, 0.1f, 10.0f);
  fx.Number("startPulseSeconds", d.effects.startPulseSeconds, 0.01f, 30.0f);
  ReadParticles(fx.Child("engine"), d.effects.engine);
  ReadParticles(fx.Child("startParticles"), d.effects.startParticles);

  const Reader cam = top.Child("camera");
  cam.Vec3("position", d.camera.position, -kBig, kBig);
  cam.Bool("orthographic", d.camera.orthographic);
  cam.Number("fieldOfView", d.camera.fieldOfView, 1.0f, 179.0f);
  cam.Number("orthographicSize", d.camera.orthographicSize, 0.01f, 1000.0f);
  cam.Integer("adaptPosition", d.camera.adaptPosition, -1, 1);
  cam.Bool("maintainWidth", d.camera.maintainWidth);
  cam.Color("background", d.camera.background);

  const Reader light = top.Child("light");
  light.Vec3("rotation", d.light.rotation, -360.0f, 360.0f);
  light.Color("color", d.light.color);
  light.Number("intensity", d.light.intensity, 0.0f, 100.0f);

  out = std::move(d);
  return true;
}

ShipSceneData LoadShipSceneData() {
  ShipSceneData data = ShipSceneData::Defaults();
  const std::optional<std::string> text = Resources::Shared().LoadText(kResource);
  if (!text) {
    Log::Warning("Ship scene data: assets/data/ship.json is missing; using the built-in values");
    return data;
  }
  std::vector<std::string> problems;
  if (!ParseShipSceneData(*text, data, &problems)) {
    Log::Warning("Ship scene data: assets/data/ship.json is not a JSON object; using the "
                 "built-in values");
    return data;
  }
  for (const std::string& p : problems) Log::Warning("Ship scene data: " + p);
  data.source = kResource;
  Log::Info("Ship scene data: loaded assets/data/ship.json" +
            (problems.empty() ? std::string()
                              : " (" + std::to_string(problems.size()) + " values kept default)"));
  return data;
}

}  // namespace zv

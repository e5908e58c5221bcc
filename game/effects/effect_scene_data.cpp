// Reading assets/data/effects.json. The built-in looks are in effect_defaults.cpp.
#include "game/effects/effect_scene_data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace zv {
namespace {

using nlohmann::json;

constexpr const char* kResource = "data/effects";
constexpr float kBig = 1.0e4f;       // bound of positions and sizes: anything past it is a typo
constexpr float kLongest = 600.0f;   // seconds: no effect runs for ten minutes
constexpr size_t kLongestName = 64;

struct PictureName {
  EffectPicture picture;
  const char* name;
};
constexpr PictureName kPictures[] = {
    {EffectPicture::Dot, "dot"},     {EffectPicture::Spark, "spark"},
    {EffectPicture::Shard, "shard"}, {EffectPicture::Ring, "ring"},
    {EffectPicture::Puff, "puff"},   {EffectPicture::Planet, "planet"},
};

struct ShapeName {
  ParticleShapeType shape;
  const char* name;
};
constexpr ShapeName kShapes[] = {
    {ParticleShapeType::Sphere, "sphere"}, {ParticleShapeType::Hemisphere, "hemisphere"},
    {ParticleShapeType::Circle, "circle"}, {ParticleShapeType::Cone, "cone"},
    {ParticleShapeType::Box, "box"},       {ParticleShapeType::Edge, "edge"},
};

// Reads the members of one JSON object into fields. A missing key keeps the field silently; a
// value of the wrong type or out of range keeps it and records a problem naming the key.
class Reader {
 public:
  Reader(const json* object, std::string path, std::vector<std::string>* problems)
      : object_(object), path_(std::move(path)), problems_(problems) {}

  const json* Find(const char* key) const {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
  }
  std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  void Problem(const std::string& key, const std::string& what) const {
    if (problems_) problems_->push_back(Path(key) + ": " + what);
  }
  void Rejected(const std::string& key, const std::string& what) const {
    Problem(key, what + "; the default is kept");
  }
  std::vector<std::string>* problems() const { return problems_; }

  // Keys a designer may have misspelt are reported rather than silently ignored; keys starting
  // with '_' are notes.
  void CheckKeys(std::initializer_list<const char*> known) const {
    if (!object_) return;
    for (auto it = object_->begin(); it != object_->end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;
      const bool ok = std::any_of(known.begin(), known.end(),
                                  [&](const char* k) { return it.key() == k; });
      if (!ok) Problem(it.key(), "unknown key; ignored");
    }
  }

  void Number(const char* key, float& field, float lo, float hi) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) return Rejected(key, "expected a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return Rejected(key, "out of range");
    field = static_cast<float>(d);
  }

  void Integer(const char* key, int& field, int lo, int hi) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer()) return Rejected(key, "expected an integer");
    const auto i = v->get<long long>();
    if (i < lo || i > hi) return Rejected(key, "out of range");
    field = static_cast<int>(i);
  }

  void Bool(const char* key, bool& field) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) return Rejected(key, "expected true or false");
    field = v->get<bool>();
  }

  void Name(const char* key, std::string& field) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_string() || v->get<std::string>().empty() ||
        v->get<std::string>().size() > kLongestName) {
      return Rejected(key, "expected a name of 1 to 64 characters");
    }
    field = v->get<std::string>();
  }

  void Vec3(const char* key, glm::vec3& field, float lo, float hi) const {
    glm::vec3 out(0.0f);
    if (Floats(key, &out.x, 3, 3, lo, hi)) field = out;
  }

  // [r, g, b] or [r, g, b, a], each in [0, 1]; alpha 1 when left out.
  bool Color(const char* key, glm::vec4& field) const {
    glm::vec4 out(1.0f);
    if (!Floats(key, &out.x, 3, 4, 0.0f, 1.0f)) return false;
    field = out;
    return true;
  }

  // A number (a constant) or [min, max].
  void Range(const char* key, EffectRange& field, float lo, float hi) const {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_number()) {
      const double d = v->get<double>();
      if (!std::isfinite(d) || d < lo || d > hi) return Rejected(key, "out of range");
      field = {static_cast<float>(d), static_cast<float>(d)};
      return;
    }
    float pair[2] = {0.0f, 0.0f};
    if (!Floats(key, pair, 2, 2, lo, hi)) return;
    if (pair[0] > pair[1]) return Rejected(key, "the first number is above the second");
    field = {pair[0], pair[1]};
  }

  template <class E, size_t N, class T>
  void Enum(const char* key, E& field, const T (&names)[N]) const {
    const json* v = Find(key);
    if (!v) return;
    std::string allowed;
    for (const T& n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n.name);
    if (v->is_string()) {
      for (const T& n : names) {
        if (v->get<std::string>() == n.name) {
          field = Value(n);
          return;
        }
      }
    }
    Rejected(key, "expected one of " + allowed);
  }

  bool Floats(const char* key, float* out, size_t minN, size_t maxN, float lo, float hi) const {
    const json* v = Find(key);
    if (!v) return false;
    if (!v->is_array() || v->size() < minN || v->size() > maxN) {
      Rejected(key, "expected a list of " + std::to_string(minN) +
                        (minN == maxN ? "" : " or " + std::to_string(maxN)) + " numbers");
      return false;
    }
    for (size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < lo ||
          e.get<double>() > hi) {
        Rejected(key, "numbers out of range");
        return false;
      }
      out[i] = e.get<float>();
    }
    return true;
  }

 private:
  static EffectPicture Value(const PictureName& n) { return n.picture; }
  static ParticleShapeType Value(const ShapeName& n) { return n.shape; }

  const json* object_;
  std::string path_;
  std::vector<std::string>* problems_;
};

void ReadBursts(const Reader& r, std::vector<EffectBurstData>& field) {
  const json* v = r.Find("bursts");
  if (!v) return;
  if (!v->is_array()) return r.Rejected("bursts", "expected a list of bursts");
  std::vector<EffectBurstData> out;
  const size_t before = r.problems() ? r.problems()->size() : 0;
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string key = "bursts[" + std::to_string(i) + "]";
    const json& item = (*v)[i];
    if (!item.is_object()) {
      r.Rejected(key, "expected an object");
      return;
    }
    const Reader b(&item, r.Path(key), r.problems());
    b.CheckKeys({"time", "count", "cycles", "interval"});
    EffectBurstData burst;
    b.Number("time", burst.time, 0.0f, kLongest);
    b.Integer("count", burst.count, 0, 10000);
    b.Integer("cycles", burst.cycles, 1, 1000);
    b.Number("interval", burst.interval, 0.0f, kLongest);
    out.push_back(burst);
  }
  // A burst list with a bad entry is dropped whole: half a list is nobody's intent.
  if (!r.problems() || r.problems()->size() == before) field = std::move(out);
}

void ReadSizeKeys(const Reader& r, std::vector<glm::vec2>& field) {
  const json* v = r.Find("sizeKeys");
  if (!v) return;
  std::vector<glm::vec2> out;
  bool ok = v->is_array();
  for (size_t i = 0; ok && i < v->size(); ++i) {
    const json& k = (*v)[i];
    ok = k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number();
    if (!ok) break;
    const double t = k[0].get<double>(), s = k[1].get<double>();
    ok = std::isfinite(t) && std::isfinite(s) && t >= 0.0 && t <= 1.0 && s >= 0.0 && s <= 100.0;
    out.emplace_back(static_cast<float>(t), static_cast<float>(s));
  }
  if (!ok) return r.Rejected("sizeKeys", "expected a list of [age 0..1, size 0..100] pairs");
  field = std::move(out);
}

void ReadLayer(const Reader& r, EffectLayerData& l) {
  r.CheckKeys({"name", "position", "rotation", "duration", "looping", "startDelay", "realTime",
               "world", "maxParticles", "lifetime", "speed", "size", "startRotation", "spin",
               "color", "color2", "gravity", "rate", "bursts", "shape", "radius", "thickness",
               "angle", "arc", "box", "shapeRotation", "textureClip", "endColor", "fadeIn",
               "fadeOut", "sizeKeys", "velocity", "picture", "additive", "sortingOrder",
               "shipColor"});
  r.Name("name", l.name);
  r.Vec3("position", l.position, -kBig, kBig);
  r.Vec3("rotation", l.rotation, -360.0f, 360.0f);
  r.Number("duration", l.duration, 0.01f, kLongest);
  r.Bool("looping", l.looping);
  r.Number("startDelay", l.startDelay, 0.0f, kLongest);
  r.Bool("realTime", l.realTime);
  r.Bool("world", l.world);
  r.Integer("maxParticles", l.maxParticles, 0, 10000);
  r.Range("lifetime", l.lifetime, 0.01f, kLongest);
  r.Range("speed", l.speed, -100.0f, 100.0f);
  r.Range("size", l.size, 0.0f, 100.0f);
  r.Range("startRotation", l.startRotation, -3600.0f, 3600.0f);
  r.Range("spin", l.spin, -3600.0f, 3600.0f);
  r.Color("color", l.color);
  if (r.Color("color2", l.color2)) l.randomColor = true;
  r.Number("gravity", l.gravity, -10.0f, 10.0f);
  r.Number("rate", l.rate, 0.0f, 10000.0f);
  ReadBursts(r, l.bursts);
  if (const json* shape = r.Find("shape"); shape && shape->is_string() && *shape == "none") {
    l.shapeEnabled = false;
  } else {
    r.Enum("shape", l.shape, kShapes);
  }
  r.Number("radius", l.radius, 0.0f, kBig);
  r.Number("thickness", l.thickness, 0.0f, 1.0f);
  r.Number("angle", l.angle, 0.0f, 90.0f);
  r.Number("arc", l.arc, 0.0f, 360.0f);
  r.Vec3("box", l.box, 0.0f, kBig);
  r.Vec3("shapeRotation", l.shapeRotation, -360.0f, 360.0f);
  r.Number("textureClip", l.textureClip, 0.0f, 1.0f);
  r.Vec3("endColor", l.endColor, 0.0f, 1.0f);
  float fadeIn = l.fadeIn, fadeOut = l.fadeOut;
  r.Number("fadeIn", fadeIn, 0.0f, 1.0f);
  r.Number("fadeOut", fadeOut, 0.0f, 1.0f);
  if (fadeIn > fadeOut) {
    r.Rejected("fadeIn", "is after fadeOut");
  } else {
    l.fadeIn = fadeIn;
    l.fadeOut = fadeOut;
  }
  ReadSizeKeys(r, l.sizeKeys);
  r.Vec3("velocity", l.velocity, -100.0f, 100.0f);
  r.Enum("picture", l.picture, kPictures);
  r.Bool("additive", l.additive);
  r.Integer("sortingOrder", l.sortingOrder, -1000, 1000);
  r.Bool("shipColor", l.shipColor);
}

// The layer list of an effect. Kept whole or not at all: the game plays children by position,
// so a list with a hole would move every later layer.
void ReadLayers(const Reader& r, std::vector<EffectLayerData>& field, size_t minLayers) {
  const json* v = r.Find("layers");
  if (!v) return;
  if (!v->is_array() || v->size() < minLayers) {
    return r.Problem("layers", "expected a list of at least " + std::to_string(minLayers) +
                                   (minLayers == 1 ? " layer" : " layers") +
                                   "; the built-in layers are kept");
  }
  std::vector<EffectLayerData> out;
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string key = "layers[" + std::to_string(i) + "]";
    if (!(*v)[i].is_object()) {
      return r.Problem(key, "expected an object; the built-in layers are kept");
    }
    EffectLayerData layer;
    ReadLayer(Reader(&(*v)[i], r.Path(key), r.problems()), layer);
    out.push_back(std::move(layer));
  }
  field = std::move(out);
}

void ReadEffectObject(const Reader& r, EffectData& e, size_t minLayers) {
  r.CheckKeys({"spin", "parallax", "layers"});
  r.Number("spin", e.spin, -3600.0f, 3600.0f);
  r.Number("parallax", e.parallax, 0.0f, 1.0f);
  ReadLayers(r, e.layers, minLayers);
}

// The object under `key` of `top`, or nullptr (with a problem when it is not an object).
const json* Object(const Reader& top, const char* key) {
  const json* v = top.Find(key);
  if (v && !v->is_object()) {
    top.Problem(key, "expected an object; the built-in look is kept");
    return nullptr;
  }
  return v;
}

void ReadEffect(const Reader& top, const char* key, EffectData& e, size_t minLayers = 1) {
  if (const json* v = Object(top, key)) {
    ReadEffectObject(Reader(v, top.Path(key), top.problems()), e, minLayers);
  }
}

void ReadTitle(const Reader& top, TitleEffectData& t) {
  const json* v = Object(top, "galaxyTitleEffect");
  if (!v) return;
  const Reader r(v, "galaxyTitleEffect", top.problems());
  r.CheckKeys({"spin", "parallax", "layers", "position", "pictureHeight", "pictureMaxWidth",
               "fadeIn", "fadeOut",
               "sortingOrder"});
  r.Number("spin", t.effect.spin, -3600.0f, 3600.0f);
  r.Number("parallax", t.effect.parallax, 0.0f, 1.0f);
  ReadLayers(r, t.effect.layers, 1);
  r.Vec3("position", t.position, -kBig, kBig);
  r.Number("pictureHeight", t.pictureHeight, 0.01f, kBig);
  r.Number("pictureMaxWidth", t.pictureMaxWidth, 0.01f, kBig);
  r.Number("fadeIn", t.fadeIn, 0.0f, kLongest);
  r.Number("fadeOut", t.fadeOut, 0.0f, kLongest);
  r.Integer("sortingOrder", t.sortingOrder, -1000, 1000);
}

void ReadBackgrounds(const Reader& top, std::vector<EffectData>& list) {
  const json* v = top.Find("galaxyBackgroundEffect");
  if (!v) return;
  if (!v->is_array() || v->size() != EffectSceneData::kBackgroundCount) {
    return top.Problem("galaxyBackgroundEffect",
                       "expected a list of exactly 7 background effects; the built-in ones "
                       "are kept");
  }
  std::vector<EffectData> out = list;
  out.resize(EffectSceneData::kBackgroundCount);
  for (size_t i = 0; i < out.size(); ++i) {
    const std::string key = "galaxyBackgroundEffect[" + std::to_string(i) + "]";
    if (!(*v)[i].is_object()) {
      top.Problem(key, "expected an object; the built-in look is kept");
      continue;
    }
    ReadEffectObject(Reader(&(*v)[i], key, top.problems()), out[i], 1);
  }
  list = std::move(out);
}

}  // namespace

const char* EffectPictureName(EffectPicture picture) {
  for (const PictureName& n : kPictures) {
    if (n.picture == picture) return n.name;
  }
  return "dot";
}

bool EffectSceneData::SameValues(const EffectSceneData& o) const {
  return characterExplode == o.characterExplode && planetExplode == o.planetExplode &&
         blastOffEffect == o.blastOffEffect && portalEffect == o.portalEffect &&
         boostModeEffect == o.boostModeEffect && winEffect == o.winEffect &&
         winEffect2 == o.winEffect2 && galaxyTitleEffect == o.galaxyTitleEffect &&
         galaxyBackgroundEffect == o.galaxyBackgroundEffect &&
         bgPlanetsParticle == o.bgPlanetsParticle;
}

bool ParseEffectSceneData(std::string_view text, EffectSceneData& out,
                          std::vector<std::string>* problems) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return false;
  EffectSceneData d = out;
  const Reader top(&root, "", problems);
  top.CheckKeys({"characterExplode", "planetExplode", "blastOffEffect", "portalEffect",
                 "boostModeEffect", "winEffect", "winEffect2", "galaxyTitleEffect",
                 "galaxyBackgroundEffect", "bgPlanetsParticle"});
  ReadEffect(top, "characterExplode", d.characterExplode);
  ReadEffect(top, "planetExplode", d.planetExplode);
  ReadEffect(top, "blastOffEffect", d.blastOffEffect);
  ReadEffect(top, "portalEffect", d.portalEffect);
  ReadEffect(top, "boostModeEffect", d.boostModeEffect, EffectSceneData::kBoostLayers);
  ReadEffect(top, "winEffect", d.winEffect);
  ReadEffect(top, "winEffect2", d.winEffect2);
  ReadTitle(top, d.galaxyTitleEffect);
  ReadBackgrounds(top, d.galaxyBackgroundEffect);
  ReadEffect(top, "bgPlanetsParticle", d.bgPlanetsParticle);
  out = std::move(d);
  return true;
}

EffectSceneData LoadEffectSceneData() {
  EffectSceneData data = EffectSceneData::Defaults();
  const std::optional<std::string> text = Resources::Shared().LoadText(kResource);
  if (!text) {
    Log::Warning("Effect scene data: assets/data/effects.json is missing; using the built-in "
                 "looks");
    return data;
  }
  std::vector<std::string> problems;
  if (!ParseEffectSceneData(*text, data, &problems)) {
    Log::Warning("Effect scene data: assets/data/effects.json is not a JSON object; using the "
                 "built-in looks");
    return data;
  }
  for (const std::string& p : problems) Log::Warning("Effect scene data: " + p);
  data.source = kResource;
  Log::Info("Effect scene data: loaded assets/data/effects.json" +
            (problems.empty() ? std::string()
                              : " (" + std::to_string(problems.size()) + " problems, see above)"));
  return data;
}

}  // namespace zv

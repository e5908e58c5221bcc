#include "game/audio_visuals/audio_visuals_data.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {
namespace {

using nlohmann::json;

constexpr const char* kResource = "data/audio_visuals";
constexpr float kBig = 1.0e4f;  // bound of positions, sizes and gains: anything past it is a typo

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

  void Vec2(const char* key, glm::vec2& field, float lo, float hi) const {
    glm::vec2 out;
    if (Array(key, &out.x, 2, 2, lo, hi)) field = out;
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

  // {"audioChannel": bin, "audioSensibility": s}
  void Watch(const char* key, BeatWatch& field) const {
    const Reader r = Child(key);
    r.Integer("audioChannel", field.audioChannel, 0, SpectrumKernel::kBins - 1);
    r.Number("audioSensibility", field.audioSensibility, 0.0f, kBig);
  }

 private:
  bool Array(const char* key, float* out, int minCount, int maxCount, float lo, float hi) const {
    const json* v = Find(key);
    if (!v) return false;
    if (!v->is_array() || static_cast<int>(v->size()) < minCount || static_cast<int>(v->size()) > maxCount) {
      Problem(key, "expected " + std::to_string(minCount) +
                       (minCount == maxCount ? "" : " or " + std::to_string(maxCount)) + " numbers");
      return false;
    }
    float values[4] = {};
    for (std::size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      const double d = e.is_number() ? e.get<double>() : NAN;
      if (!std::isfinite(d) || d < lo || d > hi) {
        Problem(key, "element " + std::to_string(i) + " is not a number in range");
        return false;
      }
      values[i] = static_cast<float>(d);
    }
    for (std::size_t i = 0; i < v->size(); ++i) out[i] = values[i];
    return true;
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

  const json* object_;
  std::string path_;
  std::vector<std::string>* problems_;
};

}  // namespace

bool AudioVisualsData::SameValues(const AudioVisualsData& o) const {
  return threshold == o.threshold && analysedSourceMute == o.analysedSourceMute && light == o.light &&
         stars == o.stars && planetRings == o.planetRings && endingArea == o.endingArea &&
         channelDebug == o.channelDebug && reflection == o.reflection;
}

bool ParseAudioVisualsData(std::string_view text, AudioVisualsData& out, std::vector<std::string>* problems) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return false;
  AudioVisualsData d = out;
  const Reader top(&root, "", problems);
  top.Number("threshold", d.threshold, 0.0f, kBig);
  top.Bool("analysedSourceMute", d.analysedSourceMute);

  const Reader light = top.Child("light");
  light.Bool("enabled", d.light.enabled);
  light.Watch("watch", d.light.watch);
  light.Number("intensity", d.light.intensity, 0.0f, kBig);
  light.Number("lerpTime", d.light.lerpTime, 0.0f, kBig);
  light.Vec3("flarePosition", d.light.flarePosition, -kBig, kBig);
  light.Number("flareSize", d.light.flareSize, 0.0f, kBig);
  light.Color("flareColor", d.light.flareColor);
  light.Number("flareBaseAlpha", d.light.flareBaseAlpha, 0.0f, 1.0f);
  light.Number("flareGain", d.light.flareGain, 0.0f, kBig);
  light.Number("flareMaxAlpha", d.light.flareMaxAlpha, 0.0f, 1.0f);

  const Reader stars = top.Child("stars");
  stars.Bool("enabled", d.stars.enabled);
  stars.Watch("colorWatch", d.stars.colorWatch);
  stars.Color("beatColor", d.stars.beatColor);
  stars.Color("normalColor", d.stars.normalColor);
  stars.Watch("velocityWatch", d.stars.velocityWatch);
  stars.Number("particleVelocity", d.stars.particleVelocity, -kBig, kBig);
  stars.Number("rate", d.stars.rate, 0.0f, 1000.0f);
  stars.Number("lifetime", d.stars.lifetime, 0.01f, 600.0f);
  stars.Number("sizeMultiplier", d.stars.sizeMultiplier, 0.0f, kBig);
  stars.Vec2("area", d.stars.area, 0.0f, kBig);
  stars.Integer("sortingOrder", d.stars.sortingOrder, -1000, 1000);

  const Reader rings = top.Child("planetRings");
  rings.Bool("enabled", d.planetRings.enabled);
  rings.Watch("watch", d.planetRings.watch);
  rings.Number("radiusFactor", d.planetRings.radiusFactor, 0.0f, kBig);
  rings.Number("scaleFactor", d.planetRings.scaleFactor, 0.0f, kBig);
  rings.Number("lerpTime", d.planetRings.lerpTime, 0.0f, kBig);
  rings.Color("color", d.planetRings.color);
  rings.Integer("sortingOrder", d.planetRings.sortingOrder, -1000, 1000);

  const Reader end = top.Child("endingArea");
  end.Bool("haloEnabled", d.endingArea.haloEnabled);
  end.Watch("haloWatch", d.endingArea.haloWatch);
  end.Number("haloSizeFactor", d.endingArea.haloSizeFactor, 0.0f, kBig);
  end.Number("haloScaleFactor", d.endingArea.haloScaleFactor, 0.0f, kBig);
  end.Number("haloLerpTime", d.endingArea.haloLerpTime, 0.0f, kBig);
  end.Color("haloColor", d.endingArea.haloColor);
  end.Bool("barsEnabled", d.endingArea.barsEnabled);
  end.Integer("barCount", d.endingArea.barCount, 0, SpectrumKernel::kBins);
  end.Number("barRadiusFactor", d.endingArea.barRadiusFactor, 0.0f, kBig);
  end.Number("arcDegrees", d.endingArea.arcDegrees, 0.0f, 360.0f);
  end.Vec2("barSize", d.endingArea.barSize, 0.0f, kBig);
  end.Color("barColor", d.endingArea.barColor);
  end.Number("sizePower", d.endingArea.sizePower, 0.0f, kBig);
  end.Integer("stretchAxis", d.endingArea.stretchAxis, 0, 4);
  end.Integer("colorChannel", d.endingArea.colorChannel, 0, 4);
  end.Number("colorPower", d.endingArea.colorPower, 0.0f, kBig);
  end.Integer("sortingOrder", d.endingArea.sortingOrder, -1000, 1000);

  const Reader debug = top.Child("channelDebug");
  debug.Bool("enabled", d.channelDebug.enabled);
  debug.Watch("watch", d.channelDebug.watch);
  debug.Number("scalefactor", d.channelDebug.scalefactor, 0.0f, kBig);
  debug.Number("lerpTime", d.channelDebug.lerpTime, 0.0f, kBig);
  debug.Vec3("position", d.channelDebug.position, -kBig, kBig);
  debug.Number("size", d.channelDebug.size, 0.0f, kBig);
  debug.Color("color", d.channelDebug.color);

  const Reader reflection = top.Child("reflection");
  reflection.Bool("enabled", d.reflection.enabled);
  reflection.Number("intensity", d.reflection.intensity, 0.0f, kBig);
  reflection.Number("sheenSize", d.reflection.sheenSize, 0.0f, kBig);
  reflection.Number("sheenAlpha", d.reflection.sheenAlpha, 0.0f, 1.0f);
  reflection.Number("sheenScale", d.reflection.sheenScale, 0.0f, kBig);

  out = d;
  return true;
}

AudioVisualsData LoadAudioVisualsData() {
  AudioVisualsData d = AudioVisualsData::Defaults();
  const std::optional<std::string> text = Resources::Shared().LoadText(kResource);
  if (!text) {
    Log::Warning(std::string("audio visuals: no ") + kResource + ".json; using the built-in defaults");
    return d;
  }
  std::vector<std::string> problems;
  if (!ParseAudioVisualsData(*text, d, &problems)) {
    Log::Warning(std::string("audio visuals: ") + kResource +
                 ".json is not a JSON object (damaged?); using the built-in defaults");
    return d;
  }
  d.source = kResource;
  for (const std::string& p : problems) Log::Warning(std::string("audio visuals: ") + kResource + ".json: " + p);
  Log::Info(std::string("audio visuals: scene data from ") + kResource + ".json" +
            (problems.empty() ? "" : " (" + std::to_string(problems.size()) + " value(s) rejected)"));
  return d;
}

}  // namespace zv

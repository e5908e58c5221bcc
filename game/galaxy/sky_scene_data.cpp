#include "game/galaxy/sky_scene_data.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/storage/resources.h"

namespace zv {
namespace {

using nlohmann::json;

constexpr const char* kResource = "data/skies";
constexpr float kMaxStarDensity = 100.0f;

SkyPalette Palette(const char* name, glm::vec3 top, glm::vec3 bottom, glm::vec3 nebulaA,
                   glm::vec3 nebulaB, glm::vec3 stars, float density, float strength,
                   std::uint32_t seed) {
  SkyPalette p;
  p.name = name;
  p.top = glm::vec4(top, 1.0f);
  p.bottom = glm::vec4(bottom, 1.0f);
  p.nebulaA = glm::vec4(nebulaA, 1.0f);
  p.nebulaB = glm::vec4(nebulaB, 1.0f);
  p.stars = glm::vec4(stars, 1.0f);
  p.starDensity = density;
  p.nebulaStrength = strength;
  p.seed = seed;
  return p;
}

// [r, g, b] or [r, g, b, a], each in [0, 1]; nullopt otherwise.
std::optional<glm::vec4> Colour(const json& v) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return std::nullopt;
  glm::vec4 c(1.0f);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return std::nullopt;
    const double d = v[i].get<double>();
    if (!std::isfinite(d) || d < 0.0 || d > 1.0) return std::nullopt;
    c[static_cast<int>(i)] = static_cast<float>(d);
  }
  return c;
}

void ReadPalette(const json& e, const std::string& path, SkyPalette& p,
                 std::vector<std::string>* problems) {
  auto problem = [&](const char* key, const char* what) {
    if (problems) problems->push_back(path + "." + key + ": " + what + "; the default is kept");
  };
  if (const auto it = e.find("name"); it != e.end()) {
    if (it->is_string() && !it->get<std::string>().empty()) {
      p.name = it->get<std::string>();
    } else {
      problem("name", "expected a non-empty text");
    }
  }
  const struct {
    const char* key;
    glm::vec4* field;
  } colours[] = {{"top", &p.top},
                 {"bottom", &p.bottom},
                 {"nebulaA", &p.nebulaA},
                 {"nebulaB", &p.nebulaB},
                 {"stars", &p.stars}};
  for (const auto& c : colours) {
    const auto it = e.find(c.key);
    if (it == e.end()) continue;
    if (const std::optional<glm::vec4> v = Colour(*it)) {
      *c.field = *v;
    } else {
      problem(c.key, "expected [r, g, b] or [r, g, b, a] within [0, 1]");
    }
  }
  const struct {
    const char* key;
    float* field;
    float hi;
  } numbers[] = {{"starDensity", &p.starDensity, kMaxStarDensity},
                 {"nebulaStrength", &p.nebulaStrength, 1.0f}};
  for (const auto& n : numbers) {
    const auto it = e.find(n.key);
    if (it == e.end()) continue;
    const double d = it->is_number() ? it->get<double>() : -1.0;
    if (!it->is_number() || !std::isfinite(d) || d < 0.0 || d > n.hi) {
      problem(n.key, "expected a number within range");
    } else {
      *n.field = static_cast<float>(d);
    }
  }
  if (const auto it = e.find("seed"); it != e.end()) {
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= 0xFFFFFFFFull) {
      p.seed = static_cast<std::uint32_t>(it->get<std::uint64_t>());
    } else {
      problem("seed", "expected a whole number from 0 to 4294967295");
    }
  }
}

}  // namespace

std::shared_ptr<Material> SkyPalette::ToMaterial() const {
  SkyLook look;
  look.top = top;
  look.bottom = bottom;
  look.nebulaA = nebulaA;
  look.nebulaB = nebulaB;
  look.starColor = stars;
  look.starDensity = starDensity;
  look.nebulaStrength = nebulaStrength;
  look.seed = seed;
  return look.ToMaterial(name);
}

std::vector<SkyPalette> DefaultSkyPalettes() {
  return {
      Palette("Sky0_Indigo", {0.02f, 0.03f, 0.10f}, {0.0f, 0.0f, 0.02f}, {0.35f, 0.10f, 0.45f},
              {0.05f, 0.25f, 0.45f}, {1.0f, 1.0f, 1.0f}, 1.5f, 0.5f, 101),
      Palette("Sky1_Lagoon", {0.0f, 0.08f, 0.10f}, {0.0f, 0.02f, 0.03f}, {0.05f, 0.45f, 0.45f},
              {0.10f, 0.20f, 0.50f}, {0.85f, 1.0f, 1.0f}, 1.8f, 0.55f, 211),
      Palette("Sky2_Crimson", {0.10f, 0.01f, 0.03f}, {0.02f, 0.0f, 0.01f}, {0.60f, 0.08f, 0.12f},
              {0.45f, 0.20f, 0.05f}, {1.0f, 0.9f, 0.85f}, 1.3f, 0.6f, 307),
      Palette("Sky3_Emerald", {0.01f, 0.08f, 0.03f}, {0.0f, 0.02f, 0.01f}, {0.10f, 0.50f, 0.20f},
              {0.30f, 0.45f, 0.10f}, {0.9f, 1.0f, 0.9f}, 1.6f, 0.5f, 401),
      Palette("Sky4_Amber", {0.09f, 0.06f, 0.01f}, {0.02f, 0.01f, 0.0f}, {0.55f, 0.35f, 0.05f},
              {0.40f, 0.15f, 0.05f}, {1.0f, 0.95f, 0.8f}, 1.4f, 0.55f, 503),
      Palette("Sky5_Violet", {0.06f, 0.01f, 0.10f}, {0.01f, 0.0f, 0.03f}, {0.50f, 0.10f, 0.55f},
              {0.20f, 0.05f, 0.50f}, {0.95f, 0.9f, 1.0f}, 1.7f, 0.65f, 601),
      Palette("Sky6_Frost", {0.05f, 0.08f, 0.14f}, {0.01f, 0.02f, 0.05f}, {0.45f, 0.60f, 0.75f},
              {0.20f, 0.35f, 0.60f}, {1.0f, 1.0f, 1.0f}, 2.2f, 0.4f, 709),
      Palette("Sky7_Ember", {0.08f, 0.02f, 0.0f}, {0.02f, 0.0f, 0.0f}, {0.70f, 0.25f, 0.02f},
              {0.60f, 0.50f, 0.05f}, {1.0f, 0.85f, 0.6f}, 1.2f, 0.7f, 809),
      Palette("Sky8_Jade", {0.02f, 0.07f, 0.07f}, {0.0f, 0.01f, 0.02f}, {0.10f, 0.55f, 0.40f},
              {0.55f, 0.15f, 0.40f}, {1.0f, 0.95f, 1.0f}, 1.9f, 0.6f, 907),
      Palette("Sky9_Void", {0.01f, 0.01f, 0.02f}, {0.0f, 0.0f, 0.0f}, {0.45f, 0.05f, 0.30f},
              {0.05f, 0.10f, 0.40f}, {0.9f, 0.9f, 1.0f}, 2.5f, 0.35f, 1009),
  };
}

bool ParseSkyPalettes(std::string_view text, std::vector<SkyPalette>& out,
                      std::vector<std::string>* problems) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    if (problems) problems->push_back("the text is not a JSON object");
    return false;
  }
  const auto list = root.find("skies");
  if (list == root.end() || !list->is_array() || list->empty()) {
    if (problems) problems->push_back("skies: expected a non-empty list of sky palettes");
    return false;
  }
  std::vector<SkyPalette> palettes;
  for (size_t i = 0; i < list->size(); ++i) {
    // Each entry starts from the built-in palette at its position (or plain values past them).
    SkyPalette p = i < out.size() ? out[i] : SkyPalette{};
    const std::string path = "skies[" + std::to_string(i) + "]";
    const json& e = (*list)[i];
    if (e.is_object()) {
      ReadPalette(e, path, p, problems);
    } else if (problems) {
      problems->push_back(path + ": expected an object; the default palette is kept");
    }
    palettes.push_back(std::move(p));
  }
  out = std::move(palettes);
  return true;
}

std::vector<SkyPalette> LoadSkyPalettes() {
  std::vector<SkyPalette> palettes = DefaultSkyPalettes();
  const std::optional<std::string> text = Resources::Shared().LoadText(kResource);
  if (!text) {
    Log::Warning("Sky palettes: assets/data/skies.json is missing; using the built-in skies");
    return palettes;
  }
  std::vector<std::string> problems;
  if (!ParseSkyPalettes(*text, palettes, &problems)) {
    Log::Warning(
        "Sky palettes: assets/data/skies.json holds no list of skies; using the "
        "built-in skies");
    return palettes;
  }
  for (const std::string& p : problems) Log::Warning("Sky palettes: " + p);
  Log::Info("Sky palettes: loaded " + std::to_string(palettes.size()) +
            " skies from assets/data/skies.json");
  return palettes;
}

}  // namespace zv

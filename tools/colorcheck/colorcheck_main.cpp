// zv_colorcheck: checks the colour-blind mode's looks.
//   zv_colorcheck table
//       prints every hazard-helper pair of the shipped colour-blind palette with its CIEDE2000
//       difference normally and under protanopia and deuteranopia (Machado 2009, severity
//       1.0); exits 1 when a simulated difference falls under 20.
//   zv_colorcheck simulate protanopia|deuteranopia IN.png OUT.png
//       writes the picture as a player with that dichromacy sees it.
#include <cstdio>
#include <string>

#include "engine/render/color_vision.h"
#include "game/level/color_blind_pairs.h"
#include "game/services/access_scene_data.h"
#include "platform/sdl/rgba_image.h"

namespace {

constexpr float kLeastDifference = 20.0f;

int Usage() {
  std::fprintf(stderr,
               "usage: zv_colorcheck table\n"
               "       zv_colorcheck simulate protanopia|deuteranopia IN.png OUT.png\n");
  return 2;
}

int Table() {
  const auto pairs = zv::PaletteDifferences(zv::LoadAccessSceneData(true).colorBlind);
  std::fputs(zv::DifferenceTable(pairs).c_str(), stdout);
  for (const zv::PairDifference& d : pairs) {
    if (d.seenMin() < kLeastDifference) return 1;
  }
  return 0;
}

int Simulate(const std::string& kind, const std::string& in, const std::string& out) {
  zv::color::Dichromacy d;
  if (kind == "protanopia") {
    d = zv::color::Dichromacy::Protanopia;
  } else if (kind == "deuteranopia") {
    d = zv::color::Dichromacy::Deuteranopia;
  } else {
    std::fprintf(stderr, "zv_colorcheck: unknown simulation \"%s\"\n", kind.c_str());
    return 2;
  }
  std::string error;
  zv::RgbaImage img = zv::ReadPng(in, &error);
  if (img.width == 0) {
    std::fprintf(stderr, "zv_colorcheck: can't read %s: %s\n", in.c_str(), error.c_str());
    return 1;
  }
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const glm::vec4 c = img.Get(x, y);
      img.Set(x, y, glm::vec4(zv::color::Simulate(d, glm::vec3(c)), c.a));
    }
  }
  if (!zv::WritePng(img, out, &error)) {
    std::fprintf(stderr, "zv_colorcheck: can't write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "table") return Table();
  if (argc == 5 && std::string(argv[1]) == "simulate") return Simulate(argv[2], argv[3], argv[4]);
  return Usage();
}

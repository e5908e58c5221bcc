// spritegen: paints the sprites the game loads by path into the assets folder.
//
//   spritegen [--assets DIR] [--dist DIR]
//             [--only galaxies|infoitems|ships|ui|icons|titles|appicon]
//             [--contact-sheet FILE]
//
// Writes, under DIR (default: the source tree's assets/):
//   Sprites/Galaxy<n>.png      n = 0..9, the galaxy thumbnails, in each galaxy's sky colours,
//                              at 256 px
//   Sprites/InfoItem<n>.png    n = 0..29, the info-item pictures, at 256 px
//   Sprites/Ship<n>.png        n = 0..4, the ships as the game draws them (light grey, tinted
//                              by the colour they are shown in), and Sprites/Ship<n>@2x.png
//   UI/play.png, UI/restart.png, UI/Energy.png
//   UI/Icons/<name>.png        the icon set at 64 px, and UI/Icons/<name>@2x.png at 128 px
//   <title path><n>.png        the galaxy titles, one set per language of the translation
//                              files; the path is the language's text of the term
//                              "TitleTexture" (the game loads the same), and
//                              UI/GalaxyTitle/<lang>/Galaxy when the term is missing
// and under the --dist DIR (default: the source tree's dist/linux/):
//   icons/hicolor/<n>x<n>/apps/<app id>.png   the program's icon for the desktop, n = 16..512
// --contact-sheet FILE also writes every icon at both sizes on a dark background to FILE.
// The titles need DejaVu Sans Bold (fonts-dejavu-core). Same inputs, same files.
// Exit status: 0 done; 1 a picture could not be written; 2 bad arguments.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/localization_table.h"
#include "engine/storage/resources.h"
#include "platform/sdl/procedural_art.h"
#include "tools/spritegen/sprite_art.h"

namespace fs = std::filesystem;
using namespace zv;

namespace {

constexpr int kThumbSize = 128;
// The collection pictures fill the information panel (300 canvas pixels): drawn large enough
// not to be blown up there.
constexpr int kCollectionPictureSize = 256;
constexpr int kIconSize = 64;  // 1x; the @2x pictures are twice as large
constexpr int kShipCount = 5;
constexpr int kShipSize = 128;  // 1x, like the icons' @2x twice as large
constexpr const char* kAppId = "io.github.zorvane.Zorvane";  // as in dist/linux's files

struct Writer {
  fs::path root;
  int written = 0;
  int failed = 0;

  void Put(const std::string& resource, const RgbaImage& img) {
    if (!Resources::IsSafePath(resource)) {
      std::fprintf(stderr, "spritegen: refusing the path '%s'\n", resource.c_str());
      ++failed;
      return;
    }
    const fs::path file = root / (resource + ".png");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (img.empty()) {
      std::fprintf(stderr, "spritegen: nothing to write for %s\n", resource.c_str());
      ++failed;
    } else if (!WritePng(img, file, &error)) {
      std::fprintf(stderr, "spritegen: %s\n", error.c_str());
      ++failed;
    } else {
      ++written;
    }
  }
};

LocalizationTable LoadTerms(const fs::path& assets) {
  LocalizationTable table;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(assets / "Localization", ec)) {
    if (e.path().extension() == ".csv") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    table.AddFile(f.filename().string(), text.str());
  }
  return table;
}

std::string Term(const LocalizationTable& t, const std::string& term, int language) {
  const auto found = t.Find(term, language);
  return found.text ? *found.text : std::string();
}

int Usage(const char* why) {
  if (why) std::fprintf(stderr, "spritegen: %s\n", why);
  std::fprintf(
      why ? stderr : stdout,
      "usage: spritegen [--assets DIR] [--dist DIR] "
      "[--only galaxies|infoitems|ships|ui|icons|titles|appicon] [--contact-sheet FILE]\n");
  return why ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path assets = fs::path(ZV_SOURCE_DIR) / "assets";
  fs::path dist = fs::path(ZV_SOURCE_DIR) / "dist" / "linux";
  std::string only;
  fs::path contactSheet;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") return Usage(nullptr);
    if ((a == "--assets" || a == "--dist" || a == "--only" || a == "--contact-sheet") &&
        i + 1 >= argc)
      return Usage(("missing value after " + a).c_str());
    if (a == "--assets") {
      assets = argv[++i];
    } else if (a == "--dist") {
      dist = argv[++i];
    } else if (a == "--contact-sheet") {
      contactSheet = argv[++i];
    } else if (a == "--only") {
      only = argv[++i];
      if (only != "galaxies" && only != "infoitems" && only != "ships" && only != "ui" &&
          only != "icons" && only != "titles" && only != "appicon") {
        return Usage(("unknown kind '" + only + "'").c_str());
      }
    } else {
      return Usage(("unknown argument '" + a + "'").c_str());
    }
  }
  Log::SetEcho(false);
  const auto want = [&](const char* kind) { return only.empty() || only == kind; };
  Writer out{assets};

  if (want("galaxies")) {
    for (int g = 0; g < spritegen::kGalaxyCount; ++g) {
      out.Put("Sprites/Galaxy" + std::to_string(g),
              spritegen::GalaxyThumbnail(g, kCollectionPictureSize));
    }
  }
  if (want("infoitems")) {
    for (int n = 0; n < spritegen::kInfoItemCount; ++n) {
      out.Put("Sprites/InfoItem" + std::to_string(n),
              spritegen::InfoItemPicture(n, kCollectionPictureSize));
    }
  }
  if (want("ships")) {
    for (int n = 0; n < kShipCount; ++n) {
      out.Put("Sprites/Ship" + std::to_string(n), art::ShipArt(n, kShipSize));
      out.Put("Sprites/Ship" + std::to_string(n) + "@2x", art::ShipArt(n, kShipSize * 2));
    }
  }
  if (want("ui")) {
    out.Put("UI/play", spritegen::PlayIcon(kThumbSize));
    out.Put("UI/restart", spritegen::RestartIcon(kThumbSize));
    out.Put("UI/Energy", spritegen::EnergyIcon(kThumbSize));
  }
  if (want("icons")) {
    for (const std::string& name : spritegen::IconNames()) {
      out.Put("UI/Icons/" + name, spritegen::IconPicture(name, kIconSize));
      out.Put("UI/Icons/" + name + "@2x", spritegen::IconPicture(name, kIconSize * 2));
    }
  }
  if (!contactSheet.empty()) {
    std::string error;
    if (!WritePng(spritegen::IconContactSheet(kIconSize), contactSheet, &error)) {
      std::fprintf(stderr, "spritegen: %s\n", error.c_str());
      ++out.failed;
    }
  }
  if (want("titles")) {
    const LocalizationTable terms = LoadTerms(assets);
    if (terms.languages().empty())
      std::fprintf(stderr, "spritegen: no translation files under %s\n", assets.c_str());
    for (size_t l = 0; l < terms.languages().size(); ++l) {
      const std::string& lang = terms.languages()[l];
      const int li = static_cast<int>(l);
      std::string prefix = Term(terms, "TitleTexture", li);
      if (prefix.empty()) prefix = "UI/GalaxyTitle/" + lang + "/Galaxy";
      for (int g = 0; g < spritegen::kGalaxyCount; ++g) {
        std::string name = Term(terms, "Galaxy_" + std::to_string(g) + "_Name", li);
        if (name.empty()) name = "Galaxy " + std::to_string(g + 1);
        out.Put(prefix + std::to_string(g), spritegen::GalaxyTitle(g, name));
      }
    }
  }
  Writer desktop{dist};
  if (want("appicon")) {
    for (const int n : spritegen::AppIconSizes()) {
      const std::string size = std::to_string(n);
      desktop.Put("icons/hicolor/" + size + "x" + size + "/apps/" + kAppId, spritegen::AppIcon(n));
    }
  }
  std::printf("spritegen: wrote %d pictures under %s", out.written, assets.c_str());
  if (desktop.written > 0) std::printf(" and %d under %s", desktop.written, dist.c_str());
  std::printf("\n");
  return out.failed || desktop.failed ? 1 : 0;
}

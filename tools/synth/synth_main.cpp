// zv_synth: makes the game's music and sound effects with our own synthesiser and writes them
// as 16-bit mono WAV files:
//   <out>/Music/Theme_0.wav .. Theme_5.wav   the six editions of the theme (16 s loops)
//   <out>/Sfx/<Name>.wav                      the twelve effects, named after their identifiers
// The output is the same, bit for bit, on every run and every machine.
//
// Usage: zv_synth [--out DIR] [--rate HZ]
//   (default: the source tree's tools/synth/masters, 22050 Hz; scripts/encode-audio turns the
//   masters into the Ogg files the game ships in assets/Audio)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/wav_writer.h"
#include "tools/synth/music.h"
#include "tools/synth/sfx.h"

namespace {

int Usage(const char* why) {
  if (why) std::fprintf(stderr, "zv_synth: %s\n", why);
  std::fprintf(stderr, "usage: zv_synth [--out DIR] [--rate HZ]\n");
  return 2;
}

bool Write(const std::filesystem::path& file, const zv::AudioClip& clip, std::uintmax_t& total) {
  std::string error;
  if (!zv::WavWriter::Save(file, clip, &error)) {
    std::fprintf(stderr, "zv_synth: %s\n", error.c_str());
    return false;
  }
  const auto size = std::filesystem::file_size(file);
  total += size;
  std::printf("%-40s %6.2f s %8.1f KiB\n", file.string().c_str(), clip.lengthSeconds(),
              size / 1024.0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = std::filesystem::path(ZV_SOURCE_DIR) / "tools" / "synth" / "masters";
  int rate = 22050;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(nullptr);
      return 0;
    }
    if (i + 1 >= argc) return Usage(("missing value after " + std::string(arg)).c_str());
    const std::string value = argv[++i];
    if (arg == "--out") {
      out = value;
    } else if (arg == "--rate") {
      char* end = nullptr;
      const long r = std::strtol(value.c_str(), &end, 10);
      if (!end || *end != '\0' || r < 8000 || r > 96000) return Usage("--rate takes 8000 to 96000");
      rate = static_cast<int>(r);
    } else {
      return Usage(("unknown option " + std::string(arg)).c_str());
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(out / "Music", ec);
  std::filesystem::create_directories(out / "Sfx", ec);
  if (ec) {
    std::fprintf(stderr, "zv_synth: cannot create %s: %s\n", out.string().c_str(),
                 ec.message().c_str());
    return 1;
  }

  std::uintmax_t total = 0;
  for (int e = 0; e < zv::synth::kEditionCount; ++e) {
    zv::AudioClip clip = zv::synth::RenderEdition(e, rate);
    if (!Write(out / "Music" / (clip.name + ".wav"), clip, total)) return 1;
  }
  for (int s = 0; s < zv::synth::kSfxCount; ++s) {
    zv::AudioClip clip = zv::synth::RenderSfx(s, rate);
    if (!Write(out / "Sfx" / (clip.name + ".wav"), clip, total)) return 1;
  }
  std::printf("total %.2f MiB\n", total / (1024.0 * 1024.0));
  return 0;
}

// zv_spectrogram: draws the spectrogram of a WAV file into a PNG file (see spectrogram.h).
//
// Usage: zv_spectrogram IN.wav OUT.png [--size WxH] [--low HZ] [--range DB]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/spectrogram/spectrogram.h"

namespace {

// Returns 2 for a bad command line, while main returns 1 when reading or writing a file fails. An
// empty reason prints the usage text alone.
int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "zv_spectrogram: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: zv_spectrogram IN.wav OUT.png [--size WxH] [--low HZ] [--range DB]\n");
  return 2;
}

// Accepts the text only if strtof consumes all of it and the value lies in [lo, hi]; otherwise out
// keeps its value. The range test is negated as a whole so that NaN, which fails every comparison,
// is rejected too.
bool ParseFloat(const char* text, float lo, float hi, float& out) {
  char* end = nullptr;
  const float v = std::strtof(text, &end);
  if (!end || *end != '\0' || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string in, out;
  zv::tools::SpectrogramOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--size" && hasValue) {
      int w = 0, h = 0;
      char tail = 0;
      // The trailing %c catches leftovers: "640x480" converts two fields and passes, "640x480px"
      // converts three and "640" only one, so both are refused.
      if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 ||
          h > 8192) {
        return Usage(std::string("bad size '") + argv[i] + "' (expected WxH, 16 to 8192 each)");
      }
      options.width = w;
      options.height = h;
    } else if (a == "--low" && hasValue) {
      if (!ParseFloat(argv[++i], 1.0f, 20000.0f, options.lowHz))
        return Usage("bad --low (1 to 20000 Hz)");
    } else if (a == "--range" && hasValue) {
      if (!ParseFloat(argv[++i], 10.0f, 200.0f, options.rangeDb))
        return Usage("bad --range (10 to 200 dB)");
    } else if (a.starts_with("--")) {
      // An option given last without its value also ends up here, since its own branch requires
      // hasValue.
      return Usage("unknown option " + std::string(a));
    } else if (in.empty()) {
      in = a;
    } else if (out.empty()) {
      out = a;
    } else {
      return Usage("too many files");
    }
  }
  if (in.empty() || out.empty()) return Usage("");
  const zv::ClipResult clip = zv::LoadWavFile(in);
  // Checked before clip.clip is dereferenced below.
  if (!clip) {
    std::fprintf(stderr, "zv_spectrogram: %s: %s\n", in.c_str(), clip.error.c_str());
    return 1;
  }
  const zv::RgbaImage picture = zv::tools::DrawSpectrogram(*clip.clip, options);
  std::string error;
  if (!zv::WritePng(picture, out, &error)) {
    std::fprintf(stderr, "zv_spectrogram: %s\n", error.c_str());
    return 1;
  }
  // Reports the picture's own size, read back from the image drawn.
  std::printf("%s: %.2f s at %d Hz -> %s (%dx%d)\n", in.c_str(), clip.clip->lengthSeconds(),
              clip.clip->sampleRate, out.c_str(), picture.width, picture.height);
  return 0;
}

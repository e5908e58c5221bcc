// A spectrogram of a sound, drawn with the engine's spectrum analyser (the same 2048-sample
// Blackman-Harris transform the audio-reactive visuals read), so the picture shows what they see.
//
// Time runs left to right, one column per `hop` of the sound; frequency bottom to top on a
// logarithmic scale from `lowHz` to half the sample rate. A bin's magnitude is shown in
// decibels relative to `topDb` over a range of `rangeDb`, from black through violet and red to
// pale yellow. Faint lines mark each second and the octaves' 100 Hz, 1 kHz and 10 kHz.
#pragma once

#include "engine/audio/audio_clip.h"
#include "platform/sdl/rgba_image.h"

namespace zv::tools {

struct SpectrogramOptions {
  int width = 1200;  // columns
  int height = 480;  // rows
  float lowHz = 30.0f;
  float topDb = 0.0f;  // magnitude 1 is 0 dB
  float rangeDb = 90.0f;
  bool grid = true;
};

RgbaImage DrawSpectrogram(const AudioClip& clip, const SpectrogramOptions& options);

}  // namespace zv::tools

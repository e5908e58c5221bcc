// SdlAudioDevice: the sound device, opened through SDL_mixer, playing what our Mixer mixes.
//
// SDL_mixer opens the device and runs its callback on the audio thread; our mixer is hooked in
// as its music player (so every sound, music and effects alike, is mixed by the one Mixer the
// offline mode uses too), and SDL_mixer's post-mix hook hands the finished mix to the
// spectrum analyser. The device runs 16-bit; its rate and channel count are what the driver
// grants (the Mixer is switched to them before the first callback).
//
// Fallback: when no device opens, the silent "dummy" driver is tried (unless disabled); it
// pulls sound at real time, so the spectrum and the visuals still follow the music.
//
// One device per process: SDL_mixer has one. A second Open while another device object holds
// it fails with a message. SDL headers stay in the .cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace zv {

class SpectrumAnalyzer;

struct AudioDeviceOptions {
  int sampleRate = 44100;
  int channels = 2;
  int bufferFrames = 1024;  // per callback: about 23 ms at 44.1 kHz
  // SDL driver to use ("dummy" forces the silent one); empty: SDL's own choice, which honours
  // the SDL_AUDIODRIVER environment variable.
  std::string driver;
  bool allowDummyFallback = true;
};

class SdlAudioDevice {
 public:
  SdlAudioDevice(Mixer& mixer, SpectrumAnalyzer& analyzer) : mixer_(mixer), analyzer_(analyzer) {}
  ~SdlAudioDevice() { Close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the device (or the dummy driver as fallback). On failure `error` says why and
  // nothing stays open.
  bool Open(const AudioDeviceOptions& options, std::string* error);
  // Stops the callbacks and closes the device; waits for a running callback to finish.
  void Close();

  bool isOpen() const { return open_; }
  bool isDummy() const { return driver_ == "dummy"; }
  const std::string& driverName() const { return driver_; }
  MixFormat format() const { return format_; }

 private:
  bool TryOpen(const AudioDeviceOptions& options, const std::string& driver, std::string* error);
  static void MixCallback(void* self, unsigned char* stream, int bytes);
  static void PostMixCallback(void* self, unsigned char* stream, int bytes);

  Mixer& mixer_;
  SpectrumAnalyzer& analyzer_;
  bool open_ = false;
  bool floatDevice_ = false;
  int deviceChannels_ = 0;
  MixFormat format_;
  std::string driver_;
  // Audio-thread buffers, sized at open for one callback.
  std::vector<float> mix_;
  std::vector<float> post_;
};

}  // namespace zv

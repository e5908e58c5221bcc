// SdlAudioDevice: the desktop's sound device (engine/audio/audio_device.h), opened through
// SDL's audio, playing what the engine's Mixer mixes.
//
// SDL runs the device's callback on the audio thread: it renders the Mixer (so every sound,
// music and effects alike, is mixed by the one Mixer the offline mode uses too), converts it to
// the device's samples and hands what the device is about to play to the spectrum analyser.
// The device runs 16-bit; its rate and channel count are what the driver grants (the Mixer is
// switched to them before the first callback).
//
// Fallback: when no device opens, the silent "dummy" driver is tried (unless disabled); it
// pulls sound at real time, so the spectrum and the visuals still follow the music.
//
// One device per process, as there is one Mixer to hear. A second Open while another device object
// holds it fails with a message. SDL headers stay in the .cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace zv {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override { Close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the device (or the dummy driver as fallback); opening an open device does nothing.
  bool Open(const AudioDeviceOptions& options, Mixer& mixer, SpectrumAnalyzer& analyzer,
            std::string* error) override;
  // Stops the callbacks and closes the device; waits for a running callback to finish.
  void Close() override;

  bool isOpen() const override { return open_; }
  bool isDummy() const override { return driver_ == "dummy"; }
  std::string driverName() const override { return driver_; }
  MixFormat format() const override { return format_; }

 private:
  bool TryOpen(const AudioDeviceOptions& options, const std::string& driver, std::string* error);
  static void Callback(void* self, unsigned char* stream, int bytes);
  static void MixCallback(void* self, unsigned char* stream, int bytes);
  static void AnalyseCallback(void* self, unsigned char* stream, int bytes);

  Mixer* mixer_ = nullptr;
  SpectrumAnalyzer* analyzer_ = nullptr;
  unsigned device_ = 0;  // SDL's device id; 0 while closed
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

// AudioDevice: a sound device that plays what the engine's Mixer mixes. The engine owns the
// interface; the devices live in platform/ (platform/sdl/sdl_audio_device.h on the desktop),
// and the backend that opens a window hands one to AudioSystem::OpenDevice.
//
// Contract for an implementation:
// - Open starts pulling sound: before its first callback it switches the Mixer to the format
//   it was granted (Mixer::SetFormat), then on its own thread it renders the Mixer and feeds
//   the SpectrumAnalyzer with what it is about to play (the first channel is enough). Both
//   references stay valid until Close returns. On failure Open returns false, `*error` says
//   why and nothing stays open.
// - Close stops the callbacks: when it returns none runs any more. Closing a closed device does
//   nothing. The destructor closes.
// - One open device per process may be a limit of the implementation (the SDL device's is); a
//   second Open then fails with a message.
#pragma once

#include <string>

#include "engine/audio/mixer.h"

namespace zv {

class SpectrumAnalyzer;

struct AudioDeviceOptions {
  int sampleRate = 44100;
  int channels = 2;
  int bufferFrames = 1024;  // per callback: about 23 ms at 44.1 kHz
  // The driver to use ("dummy" forces the silent one); empty: the platform's own choice (on
  // SDL, which honours the SDL_AUDIODRIVER environment variable).
  std::string driver;
  // When no device opens, try the silent dummy driver, which still pulls the mix at real time.
  bool allowDummyFallback = true;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual bool Open(const AudioDeviceOptions& options, Mixer& mixer, SpectrumAnalyzer& analyzer,
                    std::string* error) = 0;
  virtual void Close() = 0;

  virtual bool isOpen() const = 0;
  // True when the silent dummy driver plays (nothing is heard, the clock still runs).
  virtual bool isDummy() const = 0;
  // The driver playing ("dummy", "pulseaudio"...), empty while closed.
  virtual std::string driverName() const = 0;
  // The format the Mixer was switched to at Open.
  virtual MixFormat format() const = 0;
};

}  // namespace zv

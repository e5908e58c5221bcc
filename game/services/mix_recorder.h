// MixRecorder: writes what a headless run played — the game's offline mix of music and sound
// effects, as the player would hear it — to a 16-bit PCM WAV file. Used by the `--audio-out`
// option of `zorvane sim` and `zorvane render`; no sound device is involved.
//
// The game keeps mixing at its own rate (so the spectrum visuals see exactly what they see in
// play); the mix is recorded at that rate into "<file>.part" beside the target, and Finish
// turns it into the file asked for: cut to the wanted length, converted to the wanted rate
// (cubic interpolation), and the part file removed. With a length, recording stops as soon as
// that much has been mixed, and the file holds exactly round(seconds * sampleRate) frames —
// fewer when the run ended sooner (Finish tells how long the file is).
//
// An engine extension (one per engine); call Start before the engine's first frame (or at any
// point: the file starts there) and Finish before the engine goes. Audio must be offline.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"

namespace zv {

struct MixRecordingOptions {
  std::filesystem::path path;
  int sampleRate = 22050;  // of the file
  int channels = 1;        // 1: the mix's channels averaged; 2: stereo
  double seconds = 0.0;    // > 0: the first this many seconds; 0: everything until Finish
};

class MixRecorder : public EngineExtension {
 public:
  // The current engine's recorder.
  static MixRecorder& Get();

  // A text saying what is wrong with `options` (rate, channels, length, the target's folder);
  // empty when they are usable.
  static std::string Check(const MixRecordingOptions& options);

  // Starts recording. False with `*error` set when the options are unusable or the part file
  // cannot be written.
  bool Start(const MixRecordingOptions& options, std::string* error);
  // Ends the recording and writes the file. False with `*error` when it could not be written
  // (the part file is removed either way). `*seconds` gets the file's length.
  bool Finish(std::string* error, double* seconds = nullptr);
  // Ends the recording without writing the file (a run that failed); removes the part file.
  void Cancel();
  bool recording() const { return active_; }

  // Stops the recording once the wanted length has been mixed (after each frame's steps).
  void OnPhase(FramePhase phase) override;

 private:
  std::filesystem::path PartPath() const;

  MixRecordingOptions options_;
  bool active_ = false;
  int mixRate_ = 0;
  std::int64_t startFrames_ = 0;   // frames the audio had mixed when recording began
  std::int64_t wantedFrames_ = 0;  // at the mix rate; 0: no limit
};

}  // namespace zv

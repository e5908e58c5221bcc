/*
 * Captures the audio system's offline mix in a temporary part file and turns it into the requested
 * WAV when the run is over. Start checks the options, opens the recording and notes the audio's
 * frame counter; OnPhase compares that counter with the wanted count and can end the capture
 * early; Finish converts the result, while Cancel discards it. They hinge on active_, which only a
 * successful Start sets and either ending clears, so a second ending has nothing to work on.
 */
#include "game/services/mix_recorder.h"

#include <cmath>
#include <system_error>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace zv {

namespace {
// Ten hours: past this a length is a typo, and the frame counts stay far from overflowing.
constexpr double kMaxSeconds = 36000.0;
}  // namespace

MixRecorder& MixRecorder::Get() {
  return Engine::Current()->Extension<MixRecorder>();
}

std::filesystem::path MixRecorder::PartPath() const {
  std::filesystem::path p = options_.path;
  // Appends to the file name itself: mix.wav becomes mix.wav.part, where /= would make a path
  // below it.
  p += ".part";
  return p;
}

std::string MixRecorder::Check(const MixRecordingOptions& o) {
  if (o.path.empty()) return "no file to write the sound to";
  if (o.sampleRate < AudioClip::kMinSampleRate || o.sampleRate > AudioClip::kMaxSampleRate) {
    return "the sample rate must be " + std::to_string(AudioClip::kMinSampleRate) + " to " +
           std::to_string(AudioClip::kMaxSampleRate) + " Hz, not " + std::to_string(o.sampleRate);
  }
  if (o.channels != 1 && o.channels != 2) return "the sound must have 1 or 2 channels";
  // NaN passes both range comparisons, so it needs its own test; Start would otherwise read it as
  // no limit.
  if (!std::isfinite(o.seconds) || o.seconds < 0.0 || o.seconds > kMaxSeconds) {
    return "the length must be 0 (everything) to " + std::to_string(static_cast<int>(kMaxSeconds)) +
           " seconds";
  }
  std::error_code ec;
  // A bare file name has an empty parent path, which is_directory would reject, so the current
  // folder stands in.
  const std::filesystem::path folder =
      o.path.has_parent_path() ? o.path.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec))
    return "no folder '" + folder.string() + "' to write '" + o.path.string() + "' in";
  if (std::filesystem::is_directory(o.path, ec)) return "'" + o.path.string() + "' is a folder";
  return {};
}

bool MixRecorder::Start(const MixRecordingOptions& options, std::string* error) {
  const std::string problem = Check(options);
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  AudioSystem& audio = *AudioSystem::Current();
  if (audio.mode() != AudioMode::Offline) {
    if (error) *error = "the sound is going to a device; only a headless run can be recorded";
    return false;
  }
  // Stored before the recording opens, because PartPath builds its result from options_.
  options_ = options;
  mixRate_ = audio.format().sampleRate;
  if (!audio.StartRecording(PartPath(), options.channels)) {
    if (error) *error = "cannot write '" + PartPath().string() + "'";
    return false;
  }
  active_ = true;
  startFrames_ = audio.framesMixed();
  // Counted at the mix rate, not the file's: 2.5 s at 48000 Hz is 120000 frames.
  wantedFrames_ = options.seconds > 0.0 ? std::llround(options.seconds * mixRate_) : 0;
  return true;
}

void MixRecorder::OnPhase(FramePhase phase) {
  if (phase != FramePhase::LateFrame || !active_ || wantedFrames_ <= 0) return;
  AudioSystem* audio = AudioSystem::Current();
  if (audio && audio->isRecording() && audio->framesMixed() - startFrames_ >= wantedFrames_) {
    // Enough is in; Finish cuts the last frame's surplus.
    audio->StopRecording();
  }
}

void MixRecorder::Cancel() {
  if (!active_) return;
  active_ = false;
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopRecording();
  std::error_code ec;
  std::filesystem::remove(PartPath(), ec);
}

bool MixRecorder::Finish(std::string* error, double* seconds) {
  if (seconds) *seconds = 0.0;
  if (!active_) {
    if (error) *error = "nothing was being recorded";
    return false;
  }
  active_ = false;
  AudioSystem* audio = AudioSystem::Current();
  const bool complete = !audio || audio->StopRecording();
  const std::filesystem::path part = PartPath();
  bool ok = complete;
  std::string why = complete ? std::string() : "the recording could not be written completely";
  if (ok) {
    ClipResult recorded = LoadWavFile(part);
    if (!recorded) {
      ok = false;
      why = "cannot read the recording back: " + recorded.error;
    } else {
      AudioClip clip = *recorded.clip;
      // The cut comes before resampling because wantedFrames_ is at the mix rate. Samples are
      // interleaved, so 120000 stereo frames keep 240000 values.
      if (wantedFrames_ > 0 && clip.frames() > wantedFrames_) {
        clip.samples.resize(static_cast<std::size_t>(wantedFrames_) *
                            static_cast<std::size_t>(clip.channels));
      }
      if (clip.sampleRate != options_.sampleRate) clip = ResampleClip(clip, options_.sampleRate);
      std::string saveError;
      ok = WavWriter::Save(options_.path, clip, &saveError);
      if (!ok)
        why = saveError.empty() ? "cannot write '" + options_.path.string() + "'" : saveError;
      // Measured after the cut and conversion; on failure the caller keeps the 0.0 set at the top.
      if (ok && seconds) *seconds = clip.lengthSeconds();
    }
  }
  std::error_code ec;
  std::filesystem::remove(part, ec);
  if (!ok && error) *error = why;
  if (ok) Log::Info("audio: recorded the mix into " + options_.path.string());
  return ok;
}

}  // namespace zv

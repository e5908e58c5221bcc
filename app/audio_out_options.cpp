/*
 * Binds the four --audio-* options to one shared MixRecordingOptions and brackets a run with the
 * recorder. StartAudioOut comes before the run and FinishAudioOut after it; both succeed without
 * touching the recorder when no path was given.
 */
#include "app/audio_out_options.h"

#include <cstdio>

#include "app/cli_values.h"

namespace zv::app {

void AddAudioOutOptions(CLI::App* sub, const std::shared_ptr<MixRecordingOptions>& o) {
  // Kept so the options below can require it: any of them without --audio-out is a parse error.
  CLI::Option* out =
      sub->add_option("--audio-out", o->path,
                      "Write the sound of the run (music and effects) to this WAV file")
          ->type_name("FILE");
  sub->add_option("--audio-seconds", o->seconds,
                  "With --audio-out: only the first S seconds (default: all)")
      ->check(CLI::Range(0.0, 36000.0))
      ->needs(out);
  WholeNumber(sub->add_option("--audio-rate", o->sampleRate,
                              "With --audio-out: sample rate in Hz (default 22050)"),
              8000, 192000)
      ->needs(out);
  WholeNumber(
      sub->add_option("--audio-channels", o->channels, "With --audio-out: 1 (mono, default) or 2"),
      1, 2)
      ->needs(out);
}

bool StartAudioOut(const MixRecordingOptions& options, std::string* error) {
  if (options.path.empty()) return true;
  return MixRecorder::Get().Start(options, error);
}

bool FinishAudioOut(const MixRecordingOptions& options, const char* command, std::string* error) {
  if (options.path.empty()) return true;
  double seconds = 0.0;
  if (!MixRecorder::Get().Finish(error, &seconds)) return false;
  // The 1e-6 absorbs rounding: 1.9999995 s of 2 asked for stays silent, 1.5 s prints the note.
  // Either way the result is success.
  if (options.seconds > 0.0 && seconds + 1e-6 < options.seconds) {
    std::fprintf(stderr, "zorvane %s: the run ended after %.2f s of sound; %s holds only that\n",
                 command, seconds, options.path.string().c_str());
  }
  return true;
}

}  // namespace zv::app

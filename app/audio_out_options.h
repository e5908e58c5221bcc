// The `--audio-out` options shared by the headless commands (sim, render): the mix of what
// played, written as a WAV file (game/services/mix_recorder.h).
//   --audio-out FILE.wav   write the sound there
//   --audio-seconds S      only the first S seconds (default: all of it)
//   --audio-rate HZ        sample rate of the file (default 22050, the rate of the game's clips)
//   --audio-channels N     1 (default) or 2
#pragma once

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "game/services/mix_recorder.h"

namespace zv::app {

void AddAudioOutOptions(CLI::App* sub, const std::shared_ptr<MixRecordingOptions>& options);

// Starts recording the current engine's mix when a file was asked for. False: `*error` says
// why (the command stops before playing anything).
bool StartAudioOut(const MixRecordingOptions& options, std::string* error);
// Completes the file, when one was asked for; prints a note when the run was shorter than the
// length asked for. False: `*error` says why.
bool FinishAudioOut(const MixRecordingOptions& options, const char* command, std::string* error);

}  // namespace zv::app

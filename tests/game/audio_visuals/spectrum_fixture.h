// A scene for the spectrum components: an engine at 60 frames per second and a hand-set
// spectrum (no kernel overwrites it), restored to its defaults afterwards so tests do not leak
// the shared static state into each other.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/audio_visuals/spectrum_kernel.h"
#include "platform/headless/headless_backend.h"

namespace zv::test {

class SpectrumScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  SpectrumScene() : backend(engine, kDt) {
    Log::SetEcho(false);
    Log::ClearRecent();
    SpectrumKernel::spects.assign(SpectrumKernel::kBins, 0.0f);
    SpectrumKernel::threshold = SpectrumKernel::kDefaultThreshold;
  }
  ~SpectrumScene() override {
    SpectrumKernel::spects.clear();
    SpectrumKernel::threshold = SpectrumKernel::kDefaultThreshold;
  }
  void SetBin(int bin, float value) {
    SpectrumKernel::spects.at(static_cast<std::size_t>(bin)) = value;
  }

  Engine engine;
  HeadlessBackend backend;
};

}  // namespace zv::test

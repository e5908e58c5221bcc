// DeviceInfo: the names of the device the game runs on, its model and its operating system, as
// the feedback mail reports them. An engine extension of Engine::Current().
//
// A backend installs the names it reads from the system (platform/sdl/device_names.h); tests
// set their own. Until then both read "Unknown". Names are plain one-line text.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace zv {

struct DeviceNames {
  std::string model = "Unknown";  // "LENOVO ThinkPad X1 Carbon", else the machine type
  std::string os = "Unknown";     // "Linux 6.1.0-18-amd64"
};

class DeviceInfo : public EngineExtension {
 public:
  static DeviceInfo& Get() { return Engine::Current()->Extension<DeviceInfo>(); }

  const DeviceNames& names() const { return names_; }
  void SetNames(DeviceNames names) { names_ = std::move(names); }

 private:
  DeviceNames names_;
};

}  // namespace zv

// The real names of this device for DeviceInfo (engine/services/device_info.h), and the
// desktop's URL opener for UrlOpener (engine/services/url_opener.h).
//
// ReadDeviceNames: the model is the firmware's vendor and product name where the system shows
// them (/sys/devices/virtual/dmi/id on Linux), else the machine type (uname); the OS is SDL's
// platform name with the kernel's release ("Linux 6.1.0-18-amd64"). Read once per call; each
// name is one line of at most 120 characters, never empty.
#pragma once

#include "engine/services/device_info.h"
#include "engine/services/url_opener.h"

namespace zv {

DeviceNames ReadDeviceNames();

// Asks the system to open a link (SDL_OpenURL). SDL reports success even where no program
// opens links; a failure it does see returns false.
UrlOpener::Opener SdlUrlOpener();

}  // namespace zv

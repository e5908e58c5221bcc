// The desktop's clipboard for ClipboardService (engine/services/clipboard.h): SDL's, which
// needs the video subsystem. Before SDL's video is up (a headless run) the service is left to
// keep the text itself: InstallSdlClipboard then does nothing and returns false.
#pragma once

namespace zv {

bool InstallSdlClipboard();

}  // namespace zv

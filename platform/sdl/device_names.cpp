/*
 * Gathers the model from the firmware's files or the machine type and the OS from SDL and the
 * kernel, and passes both through OneLine, so whatever the system reports becomes one bounded
 * line. A name that comes out empty is not assigned, which leaves the value DeviceNames starts
 * with. The URL opener shares nothing with this and just turns SDL's zero-on-success result into a
 * bool.
 */
#include "platform/sdl/device_names.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace zv {
namespace {

constexpr std::size_t kMaxName = 120;

// One line of printable text, trimmed, at most kMaxName bytes (cut at a character's start).
std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.size() > kMaxName) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back to its first
    // byte: with a three-byte character starting at 119, text[120] is its second byte and the cut
    // becomes 119.
    std::size_t cut = kMaxName;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

// A file that can't be opened gives an empty string, which the caller treats like a filler name.
std::string FirstLineOf(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return OneLine(line);
}

}  // namespace

DeviceNames ReadDeviceNames() {
  DeviceNames names;
  utsname u{};
  const bool haveUname = uname(&u) == 0;

  // Firmware fillers such as "To be filled by O.E.M." say nothing; the machine type does.
  const std::string vendor = FirstLineOf("/sys/devices/virtual/dmi/id/sys_vendor");
  const std::string product = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
  const auto meaningful = [](const std::string& s) {
    return !s.empty() && s.find("O.E.M") == std::string::npos && s != "System Product Name";
  };
  std::string model;
  if (meaningful(vendor)) model = vendor;
  if (meaningful(product)) model += (model.empty() ? "" : " ") + product;
  if (model.empty() && haveUname) model = OneLine(u.machine);
  // Vendor and product are bounded one by one, so joined with a space they can reach 241 bytes;
  // the second pass cuts them back to 120.
  if (!model.empty()) names.model = OneLine(model);

  std::string os = SDL_GetPlatform();
  if (haveUname && *u.release) os += std::string(" ") + u.release;
  os = OneLine(os);
  if (!os.empty()) names.os = os;
  return names;
}

UrlOpener::Opener SdlUrlOpener() {
  return [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

}  // namespace zv

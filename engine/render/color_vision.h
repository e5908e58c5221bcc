// Colour science for checking that the game's looks read for every player: the simulation of
// dichromat vision (Machado, Oliveira and Fernandes 2009, severity 1.0) and the CIEDE2000
// colour difference.
//
// Colours are sRGB in 0..1 (the values the materials and pictures hold, gamma-encoded);
// Lab is CIE L*a*b* under D65 (L 0..100). Values outside 0..1 are clamped on the way in.
#pragma once

#include <glm/glm.hpp>

namespace zv::color {

enum class Dichromacy { None, Protanopia, Deuteranopia };

const char* DichromacyName(Dichromacy d);

// The sRGB colour a player with `d` sees for `srgb`: the Machado matrix applied in linear RGB,
// clamped back into the gamut.
glm::vec3 Simulate(Dichromacy d, glm::vec3 srgb);

glm::vec3 SrgbToLab(glm::vec3 srgb);

// CIEDE2000 difference of two Lab colours (kL = kC = kH = 1).
float DeltaE2000(glm::vec3 lab1, glm::vec3 lab2);

// The difference of two sRGB colours as seen with `d`.
float SeenDifference(Dichromacy d, glm::vec3 srgb1, glm::vec3 srgb2);

}  // namespace zv::color

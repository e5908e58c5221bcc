// PlanetData: the spin speed and gravity in force on one planet, as the flight code reads them.
//
// `spinSpeed` is the time scale of the planet's capture spin (one turn takes 3 / spinSpeed
// seconds); `gravity` sets the pull on a captured ship (the flight code multiplies it by 0.1).
// A plain value; each planet holds its own copy and replaces it when its values change.
#pragma once

namespace zv {

struct PlanetData {
  float spinSpeed = 1.0f;
  float gravity = 1.0f;

  PlanetData() = default;
  PlanetData(float _spinSpeed, float _gravity) : spinSpeed(_spinSpeed), gravity(_gravity) {}

  bool operator==(const PlanetData&) const = default;
};

}  // namespace zv

/*
 * Measures how far apart two sRGB colours look to a given viewer. SeenDifference is the whole
 * chain: Simulate maps each colour to what that viewer sees, SrgbToLab converts the results, and
 * DeltaE2000 compares them. The functions share no mutable state, and the arithmetic runs in
 * double with float at the interfaces.
 */
#include "engine/render/color_vision.h"

#include <algorithm>
#include <cmath>

namespace zv::color {
namespace {

constexpr double kPi = 3.14159265358979323846;

double ToLinear(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The clamp brings matrix results back into range: pure green under kProtanopia gives a linear red
// of 1.052583, which becomes 1.
double ToSrgb(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Machado et al. 2009, severity 1.0, rows applied to linear (r, g, b).
constexpr double kProtanopia[3][3] = {{0.152286, 1.052583, -0.204868},
                                      {0.114503, 0.786281, 0.099216},
                                      {-0.003882, -0.048116, 1.051998}};
// Each row of both matrices sums to 1 within rounding, so greys come out practically unchanged;
// altered coefficients need to keep that.
constexpr double kDeuteranopia[3][3] = {{0.367322, 0.860646, -0.227968},
                                        {0.280085, 0.672501, 0.047413},
                                        {-0.011820, 0.042940, 0.968881}};

// The straight line meets the cube root at t = e, where k * t is 8 and both give 24 / 116. At t =
// 0 it gives 16 / 116, which makes L 0 for black.
double LabF(double t) {
  constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
  return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double Degrees(double radians) {
  const double d = radians * 180.0 / kPi;
  return d < 0.0 ? d + 360.0 : d;
}
double Radians(double degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace

const char* DichromacyName(Dichromacy d) {
  switch (d) {
    case Dichromacy::None:
      return "normal";
    case Dichromacy::Protanopia:
      return "protanopia";
    case Dichromacy::Deuteranopia:
      return "deuteranopia";
  }
  return "?";
}

glm::vec3 Simulate(Dichromacy d, glm::vec3 srgb) {
  if (d == Dichromacy::None) return glm::clamp(srgb, 0.0f, 1.0f);
  // Any remaining value other than Protanopia takes the deuteranopia matrix, so a new enumerator
  // needs its own branch.
  const auto& m = d == Dichromacy::Protanopia ? kProtanopia : kDeuteranopia;
  const double lin[3] = {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
  glm::vec3 out;
  for (int row = 0; row < 3; ++row) {
    const double v = m[row][0] * lin[0] + m[row][1] * lin[1] + m[row][2] * lin[2];
    out[row] = static_cast<float>(ToSrgb(v));
  }
  return out;
}

glm::vec3 SrgbToLab(glm::vec3 srgb) {
  const double r = ToLinear(srgb.r), g = ToLinear(srgb.g), b = ToLinear(srgb.b);
  // sRGB primaries, D65 white.
  const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  const double fx = LabF(x / 0.95047), fy = LabF(y / 1.0), fz = LabF(z / 1.08883);
  return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
          static_cast<float>(200.0 * (fy - fz))};
}

float DeltaE2000(glm::vec3 lab1, glm::vec3 lab2) {
  const double L1 = lab1.x, a1 = lab1.y, b1 = lab1.z;
  const double L2 = lab2.x, a2 = lab2.y, b2 = lab2.z;
  const double C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2);
  const double Cbar = 0.5 * (C1 + C2);
  const double Cbar7 = std::pow(Cbar, 7.0);
  // G falls from 0.5 at zero chroma towards 0 for vivid colours, so the a axis is stretched most
  // near grey.
  const double G = 0.5 * (1.0 - std::sqrt(Cbar7 / (Cbar7 + std::pow(25.0, 7.0))));
  const double a1p = (1.0 + G) * a1, a2p = (1.0 + G) * a2;
  const double C1p = std::hypot(a1p, b1), C2p = std::hypot(a2p, b2);
  const double h1p = (a1p == 0.0 && b1 == 0.0) ? 0.0 : Degrees(std::atan2(b1, a1p));
  const double h2p = (a2p == 0.0 && b2 == 0.0) ? 0.0 : Degrees(std::atan2(b2, a2p));

  const double dLp = L2 - L1;
  const double dCp = C2p - C1p;
  double dhp = 0.0;
  if (C1p * C2p != 0.0) {
    // Takes the short way round the hue circle: 350 to 10 gives -340, then 20.
    dhp = h2p - h1p;
    if (dhp > 180.0) dhp -= 360.0;
    if (dhp < -180.0) dhp += 360.0;
  }
  const double dHp = 2.0 * std::sqrt(C1p * C2p) * std::sin(Radians(dhp) / 2.0);

  const double Lbarp = 0.5 * (L1 + L2);
  const double Cbarp = 0.5 * (C1p + C2p);
  double hbarp = h1p + h2p;
  // The mean hue must lie on the same short arc: 340 and 10 differ by 330 and sum to 350, so the
  // result is 355, not 175. A grey has hue 0, so without the halving the sum is simply the other
  // colour's hue.
  if (C1p * C2p != 0.0) {
    if (std::abs(h1p - h2p) <= 180.0) {
      hbarp *= 0.5;
    } else if (h1p + h2p < 360.0) {
      hbarp = 0.5 * (h1p + h2p + 360.0);
    } else {
      hbarp = 0.5 * (h1p + h2p - 360.0);
    }
  }
  const double T =
      1.0 - 0.17 * std::cos(Radians(hbarp - 30.0)) + 0.24 * std::cos(Radians(2.0 * hbarp)) +
      0.32 * std::cos(Radians(3.0 * hbarp + 6.0)) - 0.20 * std::cos(Radians(4.0 * hbarp - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((hbarp - 275.0) / 25.0, 2.0));
  const double Cbarp7 = std::pow(Cbarp, 7.0);
  const double Rc = 2.0 * std::sqrt(Cbarp7 / (Cbarp7 + std::pow(25.0, 7.0)));
  const double l50 = (Lbarp - 50.0) * (Lbarp - 50.0);
  const double Sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
  const double Sc = 1.0 + 0.045 * Cbarp;
  const double Sh = 1.0 + 0.015 * Cbarp * T;
  // Rt is zero or negative and ties the chroma and hue differences together; it matters around hue
  // 275, where dTheta peaks at 30.
  const double Rt = -std::sin(Radians(2.0 * dTheta)) * Rc;
  const double l = dLp / Sl, c = dCp / Sc, h = dHp / Sh;
  return static_cast<float>(std::sqrt(l * l + c * c + h * h + Rt * c * h));
}

float SeenDifference(Dichromacy d, glm::vec3 srgb1, glm::vec3 srgb2) {
  return DeltaE2000(SrgbToLab(Simulate(d, srgb1)), SrgbToLab(Simulate(d, srgb2)));
}

}  // namespace zv::color

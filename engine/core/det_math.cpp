#include "engine/core/det_math.h"

#include <cmath>
#include <limits>

// The kernels are the classic minimax polynomials of the freely distributable Sun math library
// (the same coefficients most C libraries started from), evaluated in double precision: for a
// float result that leaves about 29 bits to spare, so the one rounding to float at the end is
// nearly always the correct one. Only IEEE-exact operations are used, in a fixed order, so the
// bits cannot depend on the platform.

namespace zv::dm {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiOver2 = 1.57079632679489655800e+00;
constexpr double kPiOver4 = 7.85398163397448278999e-01;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// sin on [-pi/4, pi/4].
double KernelSin(double x) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const double z = x * x;
  return x + x * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
}

// cos on [-pi/4, pi/4].
double KernelCos(double x) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const double z = x * x;
  return 1.0 - 0.5 * z + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
}

// x = k * pi/2 + r with |r| <= pi/4 (about), k returned modulo 4. pi/2 is split in three parts
// of 33 bits so that k times each part is exact for |k| < 2^20, which covers every float angle
// below about 1.6e6 radians; larger angles still reduce the same way on every platform, only
// less accurately.
int Reduce(double x, double* r) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double P1 = 1.57079632673412561417e+00, P2 = 6.07710050630396597660e-11,
                   P3 = 2.02226624871116645580e-21;
  const double k = std::nearbyint(x * kTwoOverPi);
  *r = ((x - k * P1) - k * P2) - k * P3;
  // k may exceed int's range for huge x: take it modulo 4 in double, exactly.
  const double q = k - 4.0 * std::floor(k * 0.25);
  return static_cast<int>(q);
}

double SinD(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (x == 0.0) return x;  // keeps the zero's sign, which the polynomial would lose
  if (std::fabs(x) <= kPiOver4) return KernelSin(x);
  double r;
  switch (Reduce(x, &r)) {
    case 0:
      return KernelSin(r);
    case 1:
      return KernelCos(r);
    case 2:
      return -KernelSin(r);
    default:
      return -KernelCos(r);
  }
}

double CosD(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (std::fabs(x) <= kPiOver4) return KernelCos(x);
  double r;
  switch (Reduce(x, &r)) {
    case 0:
      return KernelCos(r);
    case 1:
      return -KernelSin(r);
    case 2:
      return -KernelCos(r);
    default:
      return KernelSin(r);
  }
}

// atan for any double, reduced by the breakpoints atan(1/2), atan(1), atan(3/2) and pi/2.
double AtanD(double x) {
  constexpr double kHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                            9.82793723247329054082e-01, 1.57079632679489655800e+00};
  constexpr double kLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                            1.39033110312309984516e-17, 6.12323399573676603587e-17};
  constexpr double aT[] = {
      3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
      -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
      6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
      -3.65315727442169155270e-02, 1.62858201153657823623e-02};
  if (std::isnan(x)) return x;
  const bool negative = std::signbit(x);
  double a = std::fabs(x);
  int id;
  if (a < 0.4375) {
    id = -1;
  } else if (a < 0.6875) {
    id = 0;
    a = (2.0 * a - 1.0) / (2.0 + a);
  } else if (a < 1.1875) {
    id = 1;
    a = (a - 1.0) / (a + 1.0);
  } else if (a < 2.4375) {
    id = 2;
    a = (a - 1.5) / (1.0 + 1.5 * a);
  } else {
    id = 3;
    a = -1.0 / a;  // -0 for an infinite x, which leaves pi/2
  }
  const double z = a * a;
  const double w = z * z;
  const double s1 =
      z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
  const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
  double result;
  if (id < 0) {
    result = a - a * (s1 + s2);
  } else {
    result = kHi[id] - ((a * (s1 + s2) - kLo[id]) - a);
  }
  return negative ? -result : result;
}

double Atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const double sy = std::signbit(y) ? -1.0 : 1.0;
  if (y == 0.0) {
    // +0 or -0 along +x keeps y's zero; along -x it is +-pi.
    return std::signbit(x) ? sy * kPi : y;
  }
  if (x == 0.0) return sy * kPiOver2;
  if (std::isinf(x)) {
    if (std::isinf(y)) return sy * (x > 0.0 ? kPiOver4 : 3.0 * kPiOver4);
    return x > 0.0 ? sy * 0.0 : sy * kPi;
  }
  if (std::isinf(y)) return sy * kPiOver2;
  // Float inputs: the ratio neither overflows nor underflows in double.
  const double z = AtanD(std::fabs(y / x));
  return sy * (x > 0.0 ? z : kPi - z);
}

// e^x for |x| within float range; 2^k scaling with ldexp is exact.
double ExpD(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.0) return kInf;
  if (x < -745.0) return 0.0;
  constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10,
                   kInvLn2 = 1.44269504088896338700e+00;
  constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03,
                   P3 = 6.61375632143793436117e-05, P4 = -1.65339022054652515390e-06,
                   P5 = 4.13813679705723846039e-08;
  const double k = std::nearbyint(x * kInvLn2);
  const double hi = x - k * kLn2Hi;
  const double lo = k * kLn2Lo;
  const double r = hi - lo;
  const double t = r * r;
  const double c = r - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
  const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
  return std::ldexp(y, static_cast<int>(k));
}

double Exp2D(double x) {
  if (std::isnan(x)) return x;
  if (x > 1100.0) return kInf;
  if (x < -1100.0) return 0.0;
  constexpr double kLn2 = 6.93147180559945286227e-01;
  const double k = std::nearbyint(x);
  return std::ldexp(ExpD((x - k) * kLn2), static_cast<int>(k));
}

// log2 of a positive finite double: x = m 2^e with m in [sqrt(1/2), sqrt(2)), log(m) from the
// series of atanh in s = (m - 1) / (m + 1).
double Log2Positive(double x) {
  constexpr double Lg1 = 6.666666666666735130e-01, Lg2 = 3.999999999940941908e-01,
                   Lg3 = 2.857142874366239149e-01, Lg4 = 2.222219843214978396e-01,
                   Lg5 = 1.818357216161805012e-01, Lg6 = 1.531383769920937332e-01,
                   Lg7 = 1.479819860511658591e-01;
  constexpr double kSqrtHalf = 7.07106781186547524401e-01, kInvLn2 = 1.44269504088896338700e+00;
  int e;
  double m = std::frexp(x, &e);  // [0.5, 1)
  if (m < kSqrtHalf) {
    m *= 2.0;
    --e;
  }
  const double f = m - 1.0;
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double w = z * z;
  const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
  const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
  const double hfsq = 0.5 * f * f;
  const double log1p = f - (hfsq - s * (hfsq + t1 + t2));
  return static_cast<double>(e) + log1p * kInvLn2;
}

double Log2D(double x) {
  if (std::isnan(x) || x < 0.0) return kNaN;
  if (x == 0.0) return -kInf;
  if (std::isinf(x)) return x;
  return Log2Positive(x);
}

// Whether a finite y is an integer, and if so whether it is odd.
bool IsInteger(double y) {
  return std::nearbyint(y) == y;
}
bool IsOddInteger(double y) {
  return IsInteger(y) && std::fmod(y, 2.0) != 0.0;
}

double PowD(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  if (std::isinf(y)) {
    const double ax = std::fabs(x);
    if (ax == 1.0) return 1.0;
    return (ax > 1.0) == (y > 0.0) ? kInf : 0.0;
  }
  const bool odd = IsOddInteger(y);
  if (x == 0.0 || std::isinf(x)) {
    // The magnitude is 0 or infinity; an odd integer power keeps the base's sign.
    const bool big = (x == 0.0) == (y < 0.0);
    const double magnitude = big ? kInf : 0.0;
    return odd && std::signbit(x) ? -magnitude : magnitude;
  }
  if (x < 0.0) {
    if (!IsInteger(y)) return kNaN;
    const double p = Exp2D(y * Log2Positive(-x));
    return odd ? -p : p;
  }
  return Exp2D(y * Log2Positive(x));
}

float F(double v) {
  return static_cast<float>(v);
}

}  // namespace

float Sin(float x) {
  return F(SinD(x));
}
float Cos(float x) {
  return F(CosD(x));
}

float Tan(float x) {
  const double c = CosD(x);
  return F(SinD(x) / c);
}

float Atan2(float y, float x) {
  return F(Atan2D(y, x));
}

float Asin(float x) {
  const double d = x;
  if (!(std::fabs(d) <= 1.0)) return F(kNaN);
  return F(Atan2D(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float Acos(float x) {
  const double d = x;
  if (!(std::fabs(d) <= 1.0)) return F(kNaN);
  return F(Atan2D(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Exp(float x) {
  return F(ExpD(x));
}
float Exp2(float x) {
  return F(Exp2D(x));
}
float Log2(float x) {
  return F(Log2D(x));
}
float Pow(float x, float y) {
  return F(PowD(x, y));
}

glm::quat AngleAxis(float radians, const glm::vec3& axis) {
  const float half = radians * 0.5f;
  const glm::vec3 v = axis * Sin(half);
  return glm::quat(Cos(half), v.x, v.y, v.z);
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
  float cosTheta = glm::dot(from, to);
  glm::quat z = to;
  if (cosTheta < 0.0f) {
    z = -to;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon()) {
    // Nearly the same rotation: a straight blend avoids dividing by a vanishing sine.
    return glm::quat(glm::mix(from.w, z.w, t), glm::mix(from.x, z.x, t), glm::mix(from.y, z.y, t),
                     glm::mix(from.z, z.z, t));
  }
  const float angle = Acos(cosTheta);
  return (Sin((1.0f - t) * angle) * from + Sin(t * angle) * z) / Sin(angle);
}

}  // namespace zv::dm

// The gameplay math: sine, cosine, tangent, arc functions, exponentials, logarithms and powers
// of our own, so that a seed gives the same levels, the same flight and the same bot on every
// platform. The C libraries we ship on (glibc natively, musl in the browser) round their float
// functions differently in the last bit, and one bit is enough for a generated level or a long
// sim to part ways.
//
// Contract:
//  - Every function here is built from IEEE additions, multiplications, divisions, square roots
//    and exact operations (nearbyint, frexp, ldexp) in double precision, then rounded once to
//    float. It calls no C library function whose result may differ between libraries, so the
//    same input gives the same bits everywhere (the tree builds with -ffp-contract=off and never
//    with fast-math).
//  - The results are within about one unit in the last place of the float result, not always
//    correctly rounded: close to the C library's, identical across platforms.
//  - NaN in gives NaN out; infinities and zeros follow the C library's rules.
//  - Use these for everything that decides gameplay (level generation, physics, orbits, tweens
//    that move the ship, the bot). Drawing and sound may keep the C library's functions.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zv::dm {

// Angles in radians.
float Sin(float x);
float Cos(float x);
float Tan(float x);
// The angle of (x, y) in [-pi, pi], as std::atan2(y, x).
float Atan2(float y, float x);
float Asin(float x);  // [-pi/2, pi/2]; NaN outside [-1, 1]
float Acos(float x);  // [0, pi]; NaN outside [-1, 1]

float Exp(float x);
float Exp2(float x);
float Log2(float x);  // -inf at 0, NaN below
// x to the power y, with std::pow's rules for zeros, negative bases and infinities.
float Pow(float x, float y);

// glm::angleAxis with our sine and cosine: `radians` about the unit vector `axis`.
glm::quat AngleAxis(float radians, const glm::vec3& axis);
// glm::slerp (the short way round) with our trigonometry; t in [0, 1].
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);

}  // namespace zv::dm

// The UI icon set: white silhouettes (some two-tone, with a grey part) that buttons and counters
// tint. Each icon is a signed distance over [-1, 1]^2 (y up), so it is painted exactly at any
// size: anti-aliased over one pixel, with a margin of about a tenth of the picture so icons of
// the set look the same size side by side and read at 40 px.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/procedural_art.h"
#include "tools/spritegen/sprite_art.h"

namespace zv::spritegen {
namespace {

constexpr float kPi = 3.14159265f;
using V = glm::vec2;

// ---- signed distances (negative inside) ----
float Circle(V p, V c, float r) {
  return glm::length(p - c) - r;
}
// A rectangle centred at c, half sizes h, corner radius r.
float Box(V p, V c, V h, float r) {
  const V q = glm::abs(p - c) - h + V(r);
  return glm::length(glm::max(q, V(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// A stroke from a to b with round ends, half width w.
float Capsule(V p, V a, V b, float w) {
  const V e = b - a;
  const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
  return glm::length(p - a - e * t) - w;
}
// An arc of the circle (c, r) between angles a0 and a1 (radians, counter-clockwise), half width
// w, round ends.
float Arc(V p, V c, float r, float a0, float a1, float w) {
  float a = std::atan2(p.y - c.y, p.x - c.x);
  while (a < a0) a += 2.0f * kPi;
  if (a <= a1) return std::abs(glm::length(p - c) - r) - w;
  const V e0 = c + r * V(std::cos(a0), std::sin(a0)), e1 = c + r * V(std::cos(a1), std::sin(a1));
  return std::min(glm::length(p - e0), glm::length(p - e1)) - w;
}
float Poly(V p, std::initializer_list<V> points) {
  return art::PolygonDistance(p, points.begin(), static_cast<int>(points.size()));
}
// Rounds a polygon's corners by r (its distance pulled in by r first).
float Rounded(float d, float r) {
  return d - r;
}
float Union(float a, float b) {
  return std::min(a, b);
}
float Cut(float a, float b) {
  return std::max(a, -b);
}

// What an icon is at a point: the silhouette and, inside it, the grey part of two-tone icons.
struct Sample {
  float body;
  float shade = 1e9f;
};

Sample Diamond(V p) {
  // A cut gem: the crown's left facets in grey, the pavilion split down the middle.
  const float gem = Rounded(
      Poly(p, {{-0.78f, 0.22f}, {-0.42f, 0.62f}, {0.42f, 0.62f}, {0.78f, 0.22f}, {0.0f, -0.74f}}),
      0.04f);
  const float girdle = std::abs(p.y - 0.22f) - 0.035f;
  const float body = Cut(gem, girdle);
  const float shade =
      Union(Poly(p, {{-0.82f, 0.22f}, {-0.42f, 0.66f}, {-0.2f, 0.66f}, {-0.3f, 0.22f}}),
            Poly(p, {{-0.3f, 0.22f}, {0.0f, 0.22f}, {0.0f, -0.8f}}));
  return {body, shade};
}

Sample Star(V p) {
  // Five points, outer radius 0.82, inner 0.36, pointing up; rounded a little.
  V pts[10];
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + i * kPi / 5;
    const float r = i % 2 ? 0.37f : 0.84f;
    pts[i] = V(std::cos(a), std::sin(a) - 0.06f) * r;
  }
  return {Rounded(art::PolygonDistance(p, pts, 10), 0.03f)};
}

Sample Fuel(V p) {
  // A fuel can: a body with its top-left corner cut, a spout there, a handle with a hole on top
  // and a grey cross pressed into the side.
  const float can = Cut(Box(p, {0.04f, -0.12f}, {0.58f, 0.7f}, 0.12f),
                        Poly(p, {{-0.7f, 0.2f}, {-0.7f, 0.7f}, {-0.2f, 0.7f}}));
  const float spout = Capsule(p, {-0.4f, 0.34f}, {-0.66f, 0.66f}, 0.1f);
  const float handle = Cut(Box(p, {0.28f, 0.62f}, {0.3f, 0.2f}, 0.08f),
                           Box(p, {0.28f, 0.64f}, {0.16f, 0.07f}, 0.04f));
  const float body =
      Union(Union(Cut(can, Box(p, {0.28f, 0.6f}, {0.4f, 0.03f}, 0.0f)), spout), handle);
  const float cross = Union(Capsule(p, {-0.26f, -0.5f}, {0.34f, 0.12f}, 0.07f),
                            Capsule(p, {-0.26f, 0.12f}, {0.34f, -0.5f}, 0.07f));
  return {body, cross};
}

Sample Pause(V p) {
  return {Union(Box(p, {-0.3f, 0.0f}, {0.17f, 0.66f}, 0.08f),
                Box(p, {0.3f, 0.0f}, {0.17f, 0.66f}, 0.08f))};
}

Sample Play(V p) {
  return {Rounded(Poly(p, {{-0.42f, 0.66f}, {0.7f, 0.0f}, {-0.42f, -0.66f}}), 0.08f)};
}

Sample Restart(V p) {
  // Three quarters of a ring ending in an arrow head pointing along the turn (clockwise).
  const float ring = Arc(p, {0.0f, 0.0f}, 0.56f, kPi * 0.62f, kPi * 2.45f, 0.12f);
  const V tip(0.0f, 0.56f);
  const float head =
      Rounded(Poly(p, {tip + V(-0.22f, 0.3f), tip + V(0.3f, 0.0f), tip + V(-0.22f, -0.3f)}), 0.03f);
  return {Union(ring, head)};
}

Sample Video(V p) {
  // A camera: a body and a lens cone, with a grey reel on top.
  const float body = Box(p, {-0.2f, -0.12f}, {0.52f, 0.36f}, 0.12f);
  const float lens = Rounded(Poly(p, {{0.28f, -0.12f}, {0.78f, 0.22f}, {0.78f, -0.46f}}), 0.04f);
  const float reels = Union(Circle(p, {-0.45f, 0.47f}, 0.2f), Circle(p, {0.04f, 0.47f}, 0.2f));
  return {Union(Union(body, lens), reels), Cut(reels, body - 0.04f)};
}

Sample Share(V p) {
  const V a(0.5f, 0.52f), b(-0.5f, 0.0f), c(0.5f, -0.52f);
  float d = Union(Circle(p, a, 0.21f), Union(Circle(p, b, 0.21f), Circle(p, c, 0.21f)));
  d = Union(d, Union(Capsule(p, a, b, 0.075f), Capsule(p, b, c, 0.075f)));
  return {d};
}

Sample Info(V p) {
  const float disc = Circle(p, {0.0f, 0.0f}, 0.82f);
  const float mark =
      Union(Circle(p, {0.0f, 0.42f}, 0.12f), Box(p, {0.0f, -0.16f}, {0.1f, 0.34f}, 0.05f));
  return {Cut(disc, mark)};
}

Sample Close(V p) {
  return {Union(Capsule(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.15f),
                Capsule(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.15f))};
}

Sample Settings(V p) {
  // A gear of eight teeth with a hole.
  const float r = glm::length(p);
  float a = std::atan2(p.y, p.x);
  const float step = 2.0f * kPi / 8.0f;
  a = std::fmod(a + 2.0f * kPi + step * 0.5f, step) - step * 0.5f;  // angle to the nearest tooth
  const V q = V(std::cos(a), std::sin(a)) * r;  // the point turned onto that tooth
  const float tooth = Box(q, {0.66f, 0.0f}, {0.18f, 0.13f}, 0.05f);
  const float wheel = Circle(p, {0.0f, 0.0f}, 0.6f);
  return {Cut(Union(wheel, tooth), Circle(p, {0.0f, 0.0f}, 0.24f))};
}

Sample Shop(V p) {
  // A shopping bag with its handle; the bag's fold in grey.
  const float bag =
      Rounded(Poly(p, {{-0.62f, 0.26f}, {0.62f, 0.26f}, {0.68f, -0.72f}, {-0.68f, -0.72f}}), 0.06f);
  const float handle = Arc(p, {0.0f, 0.28f}, 0.3f, 0.0f, kPi, 0.08f);
  const float fold = Box(p, {0.0f, 0.16f}, {0.66f, 0.06f}, 0.0f);
  return {Union(bag, handle), Cut(fold, -bag)};
}

Sample Statistics(V p) {
  float d = Box(p, {-0.46f, -0.36f}, {0.15f, 0.34f}, 0.05f);
  d = Union(d, Box(p, {0.0f, -0.14f}, {0.15f, 0.56f}, 0.05f));
  d = Union(d, Box(p, {0.46f, 0.06f}, {0.15f, 0.76f}, 0.05f));
  return {d};
}

Sample Ship(V p) {
  // A rocket pointing up: nose and body, two fins, a round window cut out, a grey flame.
  const float hull = Rounded(
      Poly(p, {{0.0f, 0.84f}, {0.22f, 0.5f}, {0.27f, -0.42f}, {-0.27f, -0.42f}, {-0.22f, 0.5f}}),
      0.04f);
  const float fins = Union(
      Rounded(Poly(p, {{0.24f, -0.02f}, {0.58f, -0.4f}, {0.58f, -0.62f}, {0.24f, -0.42f}}), 0.03f),
      Rounded(Poly(p, {{-0.24f, -0.02f}, {-0.58f, -0.4f}, {-0.58f, -0.62f}, {-0.24f, -0.42f}}),
              0.03f));
  const float flame = Rounded(Poly(p, {{-0.14f, -0.5f}, {0.14f, -0.5f}, {0.0f, -0.84f}}), 0.03f);
  const float body = Cut(Union(Union(hull, fins), flame), Circle(p, {0.0f, 0.22f}, 0.11f));
  return {body, flame};
}

Sample Lock(V p) {
  const float body = Box(p, {0.0f, -0.3f}, {0.52f, 0.42f}, 0.1f);
  const float shackle = Arc(p, {0.0f, 0.14f}, 0.32f, 0.0f, kPi, 0.1f);
  const float legs =
      Union(Box(p, {-0.32f, 0.1f}, {0.1f, 0.1f}, 0.0f), Box(p, {0.32f, 0.1f}, {0.1f, 0.1f}, 0.0f));
  const float hole =
      Union(Circle(p, {0.0f, -0.22f}, 0.11f), Box(p, {0.0f, -0.4f}, {0.045f, 0.16f}, 0.03f));
  return {Cut(Union(body, Union(shackle, legs)), hole)};
}

Sample Check(V p) {
  const V a(-0.6f, 0.02f), b(-0.16f, -0.46f), c(0.66f, 0.52f);
  return {Union(Capsule(p, a, b, 0.15f), Capsule(p, b, c, 0.15f))};
}

Sample Back(V p) {
  const V tip(-0.6f, 0.0f);
  float d = Capsule(p, tip, {0.64f, 0.0f}, 0.13f);
  d = Union(d, Capsule(p, tip, {-0.1f, 0.52f}, 0.13f));
  d = Union(d, Capsule(p, tip, {-0.1f, -0.52f}, 0.13f));
  return {d};
}

Sample Sound(V p) {
  // A speaker: the box and its cone, two sound waves in grey.
  const float speaker = Union(
      Box(p, {-0.5f, 0.0f}, {0.16f, 0.22f}, 0.04f),
      Rounded(Poly(p, {{-0.42f, 0.2f}, {0.02f, 0.56f}, {0.02f, -0.56f}, {-0.42f, -0.2f}}), 0.03f));
  const float waves = Union(Arc(p, {0.02f, 0.0f}, 0.34f, -kPi * 0.3f, kPi * 0.3f, 0.07f),
                            Arc(p, {0.02f, 0.0f}, 0.62f, -kPi * 0.3f, kPi * 0.3f, 0.07f));
  return {Union(speaker, waves), waves};
}

Sample Music(V p) {
  // Two eighth notes joined by a beam.
  const float heads = Union(Circle(p, {-0.4f, -0.5f}, 0.22f), Circle(p, {0.42f, -0.36f}, 0.22f));
  const float stems = Union(Box(p, {-0.22f, 0.06f}, {0.06f, 0.56f}, 0.02f),
                            Box(p, {0.6f, 0.2f}, {0.06f, 0.56f}, 0.02f));
  const float beam = Poly(p, {{-0.28f, 0.5f}, {0.66f, 0.7f}, {0.66f, 0.86f}, {-0.28f, 0.66f}});
  return {Union(Union(heads, stems), beam)};
}

Sample Vibration(V p) {
  // A phone with a hole for its screen, shaking: short grey strokes either side.
  const float phone =
      Cut(Box(p, {0.0f, 0.0f}, {0.3f, 0.62f}, 0.1f), Box(p, {0.0f, 0.04f}, {0.2f, 0.44f}, 0.03f));
  const float shake = Union(Union(Capsule(p, {-0.56f, 0.3f}, {-0.56f, -0.3f}, 0.06f),
                                  Capsule(p, {0.56f, 0.3f}, {0.56f, -0.3f}, 0.06f)),
                            Union(Capsule(p, {-0.78f, 0.18f}, {-0.78f, -0.18f}, 0.06f),
                                  Capsule(p, {0.78f, 0.18f}, {0.78f, -0.18f}, 0.06f)));
  return {Union(phone, shake), shake};
}

Sample Games(V p) {
  // A gamepad: a rounded body with two grips, a cross and two buttons cut out.
  const float body =
      Union(Box(p, {0.0f, 0.1f}, {0.72f, 0.32f}, 0.3f),
            Union(Circle(p, {-0.46f, -0.22f}, 0.28f), Circle(p, {0.46f, -0.22f}, 0.28f)));
  const float cross = Union(Box(p, {-0.4f, 0.06f}, {0.2f, 0.06f}, 0.02f),
                            Box(p, {-0.4f, 0.06f}, {0.06f, 0.2f}, 0.02f));
  const float buttons = Union(Circle(p, {0.32f, 0.16f}, 0.08f), Circle(p, {0.5f, -0.02f}, 0.08f));
  return {Cut(body, Union(cross, buttons))};
}

Sample Social(V p) {
  // Two people, the one behind in grey.
  const float front =
      Union(Circle(p, {-0.14f, 0.26f}, 0.24f), Box(p, {-0.14f, -0.46f}, {0.42f, 0.28f}, 0.26f));
  const float back =
      Union(Circle(p, {0.38f, 0.38f}, 0.2f), Box(p, {0.42f, -0.22f}, {0.32f, 0.26f}, 0.22f));
  const float behind = Cut(back, front - 0.08f);
  return {Union(front, behind), behind};
}

Sample News(V p) {
  // A speech bubble with three lines of text cut out.
  const float bubble =
      Union(Box(p, {0.0f, 0.12f}, {0.76f, 0.5f}, 0.2f),
            Rounded(Poly(p, {{-0.5f, -0.3f}, {-0.1f, -0.3f}, {-0.56f, -0.74f}}), 0.03f));
  const float lines = Union(Box(p, {-0.06f, 0.34f}, {0.46f, 0.06f}, 0.05f),
                            Union(Box(p, {-0.06f, 0.12f}, {0.46f, 0.06f}, 0.05f),
                                  Box(p, {-0.18f, -0.1f}, {0.34f, 0.06f}, 0.05f)));
  return {Cut(bubble, lines)};
}

Sample Mail(V p) {
  // An envelope with its flap's fold cut in.
  const float envelope = Box(p, {0.0f, 0.0f}, {0.76f, 0.52f}, 0.08f);
  const float fold = Union(Capsule(p, {-0.62f, 0.38f}, {0.0f, -0.06f}, 0.06f),
                           Capsule(p, {0.62f, 0.38f}, {0.0f, -0.06f}, 0.06f));
  return {Cut(envelope, fold)};
}

Sample Trophy(V p) {
  // A cup on a stem and a base, with two handles; the cup's rim band in grey.
  const float cup =
      Rounded(Poly(p, {{-0.5f, 0.72f}, {0.5f, 0.72f}, {0.3f, 0.02f}, {-0.3f, 0.02f}}), 0.06f);
  const float bowl = Circle(p, {0.0f, 0.16f}, 0.3f);
  const float handles = Union(Arc(p, {-0.5f, 0.4f}, 0.2f, 0.5f * kPi, 1.5f * kPi, 0.07f),
                              Arc(p, {0.5f, 0.4f}, 0.2f, -0.5f * kPi, 0.5f * kPi, 0.07f));
  const float stem = Box(p, {0.0f, -0.26f}, {0.09f, 0.24f}, 0.02f);
  const float base = Box(p, {0.0f, -0.62f}, {0.4f, 0.13f}, 0.05f);
  const float body = Union(Union(Union(cup, bowl), handles), Union(stem, base));
  const float band = Box(p, {0.0f, 0.6f}, {0.6f, 0.06f}, 0.0f);
  return {body, Cut(band, -body)};
}

Sample Medal(V p) {
  // A round medal hanging from a ribbon; the ribbon in grey, a star cut into the disc.
  const float ribbon = Union(
      Rounded(Poly(p, {{-0.42f, 0.84f}, {-0.16f, 0.84f}, {0.1f, 0.1f}, {-0.16f, 0.1f}}), 0.03f),
      Rounded(Poly(p, {{0.16f, 0.84f}, {0.42f, 0.84f}, {0.16f, 0.1f}, {-0.1f, 0.1f}}), 0.03f));
  const float disc = Circle(p, {0.0f, -0.3f}, 0.5f);
  V star[10];
  for (int i = 0; i < 10; ++i) {
    const float a = 0.5f * kPi + static_cast<float>(i) * kPi / 5.0f;
    const float r = i % 2 == 0 ? 0.3f : 0.13f;
    star[i] = V(r * std::cos(a), -0.3f + r * std::sin(a));
  }
  const float cut = art::PolygonDistance(p, star, 10);
  return {Union(Cut(disc, cut), ribbon), ribbon};
}

Sample Palette(V p) {
  // An eye: the colour-blind mode; the iris in grey, a pupil cut out.
  const float upper = Circle(p, {0.0f, -0.55f}, 1.0f);
  const float lower = Circle(p, {0.0f, 0.55f}, 1.0f);
  const float lid = std::max(upper, lower);
  const float iris = Circle(p, {0.0f, 0.0f}, 0.3f);
  const float white = Cut(lid, Circle(p, {0.0f, 0.0f}, 0.36f));
  return {Union(white, Cut(iris, Circle(p, {0.0f, 0.0f}, 0.12f))), iris};
}

Sample Motion(V p) {
  // A ball with speed lines behind it, the lines short and grey: less motion.
  const float ball = Circle(p, {0.36f, 0.0f}, 0.34f);
  const float lines = Union(Capsule(p, {-0.78f, 0.26f}, {-0.22f, 0.26f}, 0.07f),
                            Union(Capsule(p, {-0.66f, 0.0f}, {-0.14f, 0.0f}, 0.07f),
                                  Capsule(p, {-0.78f, -0.26f}, {-0.22f, -0.26f}, 0.07f)));
  return {Union(ball, lines), lines};
}

Sample TextSize(V p) {
  // A large A beside a small one in grey.
  const float big = Cut(Rounded(Poly(p, {{-0.82f, -0.62f},
                                         {-0.32f, 0.7f},
                                         {-0.08f, 0.7f},
                                         {0.42f, -0.62f},
                                         {0.18f, -0.62f},
                                         {-0.2f, 0.42f},
                                         {-0.58f, -0.62f}}),
                                0.02f),
                        Poly(p, {{-0.5f, -0.2f}, {0.1f, -0.2f}, {0.1f, -0.05f}, {-0.5f, -0.05f}}));
  const float bar = Box(p, {-0.2f, -0.14f}, {0.24f, 0.07f}, 0.01f);
  const float small = Rounded(Poly(p, {{0.38f, -0.62f},
                                       {0.6f, 0.02f},
                                       {0.72f, 0.02f},
                                       {0.94f, -0.62f},
                                       {0.82f, -0.62f},
                                       {0.66f, -0.14f},
                                       {0.5f, -0.62f}}),
                              0.01f);
  return {Union(Union(big, bar), small), small};
}

Sample Scan(V p) {
  // One big round switch on a base, pressed by a single touch; the base in grey.
  const float button = Circle(p, {0.0f, 0.14f}, 0.44f);
  const float base = Box(p, {0.0f, -0.48f}, {0.72f, 0.18f}, 0.12f);
  const float ring = std::abs(Circle(p, {0.0f, 0.14f}, 0.6f)) - 0.05f;
  return {Union(Union(button, Cut(ring, Circle(p, {0.0f, -0.5f}, 0.5f))), base), base};
}

Sample Code(V p) {
  // A hash sign: two slanted strokes crossed by two level ones.
  const float up = Union(Capsule(p, {-0.18f, -0.72f}, {-0.02f, 0.72f}, 0.11f),
                         Capsule(p, {0.2f, -0.72f}, {0.36f, 0.72f}, 0.11f));
  const float across = Union(Capsule(p, {-0.62f, 0.26f}, {0.66f, 0.26f}, 0.11f),
                             Capsule(p, {-0.66f, -0.26f}, {0.62f, -0.26f}, 0.11f));
  return {Union(up, across)};
}

Sample Calendar(V p) {
  // A calendar page with its binding rings; the header band in grey.
  const float page = Box(p, {0.0f, -0.08f}, {0.7f, 0.64f}, 0.1f);
  const float header = Box(p, {0.0f, 0.38f}, {0.7f, 0.18f}, 0.06f);
  const float rings = Union(Capsule(p, {-0.36f, 0.5f}, {-0.36f, 0.82f}, 0.08f),
                            Capsule(p, {0.36f, 0.5f}, {0.36f, 0.82f}, 0.08f));
  // The page stays blank: the daily entry writes the day of the month on it.
  return {Union(page, rings), std::max(header, page)};
}

Sample Copy(V p) {
  // Two overlapping sheets: the one behind is an outline.
  const float front = Box(p, {0.16f, -0.16f}, {0.44f, 0.52f}, 0.1f);
  const float back = Box(p, {-0.2f, 0.22f}, {0.44f, 0.52f}, 0.1f);
  const float backOutline = std::abs(back) - 0.07f;
  return {Union(front, Cut(backOutline, front - 0.12f))};
}

Sample Erase(V p) {
  // A key pointing left with a cross cut into it (the key that takes a character back).
  const float key = Rounded(
      Poly(p, {{-0.82f, 0.0f}, {-0.34f, 0.52f}, {0.78f, 0.52f}, {0.78f, -0.52f}, {-0.34f, -0.52f}}),
      0.06f);
  const float cross = Union(Capsule(p, {-0.06f, -0.22f}, {0.42f, 0.22f}, 0.08f),
                            Capsule(p, {-0.06f, 0.22f}, {0.42f, -0.22f}, 0.08f));
  return {Cut(key, cross)};
}

struct IconEntry {
  const char* name;
  Sample (*shape)(V);
};

constexpr IconEntry kIcons[] = {
    {"diamond", Diamond},
    {"xp", Star},
    {"fuel", Fuel},
    {"pause", Pause},
    {"play", Play},
    {"restart", Restart},
    {"video", Video},
    {"share", Share},
    {"info", Info},
    {"close", Close},
    {"settings", Settings},
    {"shop", Shop},
    {"statistics", Statistics},
    {"ship", Ship},
    {"lock", Lock},
    {"check", Check},
    {"back", Back},
    {"star", Star},
    {"sound", Sound},
    {"music", Music},
    {"vibration", Vibration},
    {"games", Games},
    {"social", Social},
    {"news", News},
    {"mail", Mail},
    {"trophy", Trophy},
    {"medal", Medal},
    {"palette", Palette},
    {"motion", Motion},
    {"text", TextSize},
    {"scan", Scan},
    {"code", Code},
    {"calendar", Calendar},
    {"copy", Copy},
    {"erase", Erase},
};

// The grey of two-tone parts: dark enough to read as a second tone once tinted, light enough to
// keep the tint's hue.
constexpr float kShadeTone = 0.62f;

}  // namespace

std::vector<std::string> IconNames() {
  std::vector<std::string> names;
  for (const IconEntry& e : kIcons) names.emplace_back(e.name);
  return names;
}

RgbaImage IconPicture(const std::string& name, int size) {
  const auto it = std::find_if(std::begin(kIcons), std::end(kIcons),
                               [&](const IconEntry& e) { return name == e.name; });
  if (it == std::end(kIcons) || size <= 0) return RgbaImage();
  RgbaImage img(size, size);
  art::Paint(img, [&](V p, float px) {
    const Sample s = it->shape(p);
    const float tone = glm::mix(1.0f, kShadeTone, art::Coverage(s.shade, px));
    return glm::vec4(tone, tone, tone, art::Coverage(s.body, px));
  });
  return img;
}

RgbaImage IconContactSheet(int size1x) {
  // Each icon at 1x and 2x side by side, on the game's dark panel colour, four to a row.
  const int cell = size1x * 3 + 3 * 8, rows = (static_cast<int>(std::size(kIcons)) + 3) / 4;
  RgbaImage sheet(cell * 4, rows * (size1x * 2 + 16), glm::vec4(0.06f, 0.07f, 0.16f, 1.0f));
  for (size_t i = 0; i < std::size(kIcons); ++i) {
    const int x = static_cast<int>(i % 4) * cell + 8,
              y = static_cast<int>(i / 4) * (size1x * 2 + 16) + 8;
    sheet.Draw(IconPicture(kIcons[i].name, size1x), x, y + size1x / 2);
    sheet.Draw(IconPicture(kIcons[i].name, size1x * 2), x + size1x + 8, y);
  }
  return sheet;
}

}  // namespace zv::spritegen
